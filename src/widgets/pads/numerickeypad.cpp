/*
 * Builds a numeric keypad as child buttons of a parent, from a table of twelve keys. Each key has
 * an equal cell in row order, and a key whose mask bit is missing leaves its cell empty. The first
 * button made is the look source of the later ones, and the two word keys are finally refitted to
 * one common font size.
 */
#include "widgets/pads/numerickeypad.h"

#include <algorithm>

#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kMaxKeypadFont = 40;

struct KeypadKey {
    const char* label;
    int id;
    int needsMask;  // 0: always made
};

constexpr KeypadKey kKeypad[12] = {
    {"1", 11001, 0}, {"2", 11002, 0}, {"3", 11003, 0}, {"4", 11004, 0},      {"5", 11005, 0}, {"6", 11006, 0},
    {"7", 11007, 0}, {"8", 11008, 0}, {"9", 11009, 0}, {"Cancel", 11010, 2}, {"0", 11000, 0}, {"Enter", 11011, 1},
};

}  // namespace

void BuildKeypad(CZVWindow* parent, CZVRect rect, int gap, int fontSize, const CZVString& pressSound, int keyMask,
                 CZV3DButton* keys[12], bool skinnedLook, int styleClass) {
    fontSize = std::min(fontSize, kMaxKeypadFont);
    const int rowHeight = rect.h / 4;
    const int columnWidth = rect.w / 3;
    CZV3DButton* first = nullptr;
    for (int i = 0; i < 12; ++i) {
        const KeypadKey& key = kKeypad[i];
        keys[i] = nullptr;
        if (key.needsMask && !(keyMask & key.needsMask)) continue;
        // Key index 10, the "0", lands in column 10 % 3 = 1 of row 10 / 3 = 3. What the divisions
        // by 3 and 4 leave over stays free at the right and bottom.
        CZVRect cell(rect.x + (i % 3) * columnWidth, rect.y + (i / 3) * rowHeight, columnWidth, rowHeight);
        cell.Deflate(gap, gap);
        CZV3DButton* button = Add3DButtonDefault(parent, cell, key.id, styleClass, key.label);
        if (first)
            button->SetLookSource(first);
        else
            first = button;
        button->SetPressSound(pressSound);
        button->SetClickSound("");
        button->SetFontSize(fontSize);
        button->SetStyleBit(k3DSkinned, skinnedLook);
        keys[i] = button;
    }
    // "Cancel" and "Enter" share the largest size at which both fit clear of
    // their keys' rounded ends.
    CCaptionFitter fitter(parent);
    for (int i : {9, 11}) {
        // An omitted key has a null entry, so only the word keys that exist limit the common size.
        if (!keys[i]) continue;
        CZVRect inner;
        keys[i]->GetInnerRect(&inner);
        inner.Deflate(keys[i]->GetCornerRadius() / 2, 0);
        fitter.AddCaption(keys[i]->GetText(), inner);
    }
    const int fitted = fitter.FindFontSize(1, 1, fontSize);
    for (int i : {9, 11})
        if (keys[i]) keys[i]->SetFontSize(fitted);
}
