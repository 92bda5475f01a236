// The look of a panel of text and shapes, compared with a reviewed picture.
#include <gtest/gtest.h>

#include "gfx/drawing_fixture.h"
#include "gfx/offscreendraw.h"
#include "support/golden.h"
#include "support/surface_image.h"

namespace {

// Paints from back to front: the background covers the whole panel, and later shapes and text lie
// on top. Since the result is compared with a stored picture, changing a coordinate, colour or the
// order here changes what that picture must show.
void PaintPanel(CDibDC& dc) {
    const COLORREF back = MakeColor(32, 48, 80);
    const COLORREF face = MakeColor(70, 110, 170);
    const COLORREF white = MakeColor(255, 255, 255);
    dc.FillRect(back, 0, 0, 240, 160, false);
    dc.FillBevelBoxStd(face, face, true, 4, 4, 235, 155, 2);
    FillGlassRect(dc, MakeColor(40, 120, 200), CZVRect(10, 10, 220, 28), 1.0f);
    // Colour and font are state of the surface and apply to the text that follows, so they are set
    // again before a text that needs others.
    dc.SetColor(white);
    dc.SetFont(18, 0, 0);
    dc.DrawText("Pool Temperature", CZVRect(10, 10, 220, 28), kTextCentred);

    dc.FillRoundRect(MakeColor(230, 230, 230), 12, 46, 100, 40, 10, 0);
    dc.SetColor(MakeColor(0, 0, 0));
    dc.SetFont(14, 0, 0);
    dc.DrawText("Heater\nOn", CZVRect(12, 46, 100, 40), kTextCentred);

    dc.FillRoundRect(MakeColor(200, 60, 40), 120, 46, 108, 40, 20, 1);
    dc.SetColor(white);
    dc.SetFont(13, 0, 0);
    // The text is shortened to 96 pixels, the width of the rectangle it is drawn in.
    dc.DrawText(dc.EllipsizeText("Filter pump schedule", 96), CZVRect(126, 46, 96, 40), kTextLeftCentred);

    int lines = 3;
    CZVString wrapped = dc.WrapTextCopy("Spa jets stay on for twenty minutes after the last touch", 150, 10, &lines);
    dc.SetColor(MakeColor(255, 240, 160));
    dc.SetFont(12, 0, 0);
    dc.DrawText(wrapped, CZVRect(12, 94, 150, 56), 0x01);

    dc.FrameRect(white, 170, 94, 28, 56);
    // Runs corner to corner inside the frame: 170 + 28 - 1 is 197 and 94 + 56 - 1 is 149.
    dc.Line(MakeColor(255, 200, 0), 170, 94, 197, 149);
    dc.SetColor(white);
    DrawVerticalText(dc, "SPA", 14, MakeColor(0, 0, 0), CZVRect(204, 94, 24, 56), true, kTextCentred);
}

class Golden : public drawtest::DrawingTest {};

TEST_F(Golden, PanelOfTextAndShapes) {
    CDibDC panel(240, 160, 0, 0, false);
    PaintPanel(panel);
    // A second surface is compared because the panel itself may still lack its queued text.
    CDibDC shown(240, 160, 0, 0, false);
    shown.BitBltAll(&panel, 0, 0);  // draws the queued text
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(shown), "panel"));
}

}  // namespace
