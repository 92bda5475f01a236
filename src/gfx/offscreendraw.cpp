#include "gfx/offscreendraw.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "gfx/quietcuttext.h"
#include "gfx/zvdc.h"

void FillGlassRect(CZVDC& dc, COLORREF colour, CZVRect rect, float strength) {
    if (rect.w <= 0 || rect.h <= 0) return;
    CDibDC glass(rect.w, rect.h, 0, 0, false);
    glass.FillGlassGradient(colour, strength);
    dc.BitBltAll(&glass, rect.x, rect.y);
}

void DrawVerticalText(CZVDC& dc, const CZVString& text, int fontSize, COLORREF keyColour, CZVRect rect, bool clockwise,
                      int format, FontKind font) {
    int w = (rect.w + 1) & ~1;
    int h = (rect.h + 1) & ~1;
    if (rect.w <= 0 || rect.h <= 0) return;
    CDibDC across(h, w, 0, 0, true);
    // Every pixel of the upright picture is written by the turn below.
    CDibDC upright(w, h, 0, 0, false);
    across.FillRect(keyColour, 0, 0, h, w, false);
    across.SetFont(fontSize, 0, font);
    across.SetColor(dc.GetColor());
    {
        // The text is told against the upright rectangle below, not the turned one.
        CQuietCutText quiet;
        across.DrawText(text, CZVRect(0, 0, h, w), format);
    }
    // The text's size has a pixel to spare each way over its lines.
    const CTextSize size = across.GetTextSize(text);
    if (size.cx - 1 > rect.h || size.cy - 1 > rect.w) {
        int originX = 0, originY = 0;
        dc.GetOrigin(&originX, &originY);
        CZVString copy = text;
        ReportCutText(CCutText::Kind::kCut, copy.GetWide(), {rect.x + originX, rect.y + originY, rect.w, rect.h});
    }
    uint16_t* const turned = upright.GetBits();
    if (!turned || !across.GetBits()) return;
    const ptrdiff_t stride = upright.GetParentRowLength();
    // Source row r becomes column w - 1 - r (clockwise) or column r read upward.
    for (int r = 0; r < w; ++r) {
        const uint16_t* row = across.GetPixelAddress(0, r);
        uint16_t* column = turned + (clockwise ? w - 1 - r : r);
        if (clockwise)
            for (int c = 0; c < h; ++c) column[c * stride] = row[c];
        else
            for (int c = 0; c < h; ++c) column[(h - 1 - c) * stride] = row[c];
    }
    dc.TransparentBlt(rect.x, rect.y, &upright, 0, 0, w, h, 0);
}
