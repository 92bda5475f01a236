/*
 * Shortens a text by dropping characters from its end, measuring after each cut, until the rest
 * and the dots fit.
 */
#include "widgets/lists/ellipsisfit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/textmeasure.h"

CZVString FitTextWithEllipsis(CZVString text, CTextMeasure& measure, int maxWidth, int ellipsisWidth,
                              ShortenRule rule) {
    const size_t length = std::strlen(text.GetAnsi());
    if (length <= rule.wholeUpTo || text.IsEmpty()) return text;
    if (measure.GetTextSize(text).cx < maxWidth) return text;
    measure.ReportShortened(text.GetWide(), maxWidth);
    if (maxWidth < ellipsisWidth && !rule.dotsWithoutRoom) return CZVString("");  // not even "..." would fit
    const char* chars = text.GetAnsi();  // taken after the wide form, which the string may keep in its place
    // With dotsReplaceAtLeast 3, a text of 10 characters starts at n = 7. The min keeps the
    // unsigned subtraction from wrapping. If the room for the prefix is negative, n runs down to 0
    // and the dots stand alone.
    int n = static_cast<int>(length - std::min(length, rule.dotsReplaceAtLeast));
    while (n > 0 && measure.GetTextExtent(chars, n).cx > maxWidth - ellipsisWidth) --n;
    return CZVString(std::string(chars, static_cast<size_t>(n)).append(kEllipsis).c_str());
}
