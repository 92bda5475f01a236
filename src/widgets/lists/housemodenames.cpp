/*
 * Turns a mask into text in two passes: the first counts the chosen modes, which settles the two
 * fixed words, and the second joins the names.
 */
#include "widgets/lists/housemodenames.h"

#include "widgets/lists/maskrecords.h"

void FormatMaskNames(CZVString* out, int mask, const IHouseModeNames& modes) {
    const int n = modes.GetCount();
    int chosen = 0;
    for (int i = 0; i < n; ++i) chosen += MaskHasBit(mask, i);
    // Tested before the zero case: with an empty list both conditions hold.
    if (chosen >= n) {
        *out = "All";
        return;
    }
    if (chosen == 0) {
        *out = "None";
        return;
    }
    CZVString text;
    for (int i = 0; i < n; ++i) {
        if (!MaskHasBit(mask, i)) continue;
        if (text.IsEmpty()) {
            text = modes.GetName(i);
        } else {
            // Formatted into a separate string, because text is itself an argument.
            CZVString joined;
            joined.Format("%s+%s", text.GetAnsi(), modes.GetName(i).GetAnsi());
            text = joined;
        }
    }
    *out = text;
}
