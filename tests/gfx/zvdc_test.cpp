/*
 * Draws through window and bitmap contexts and then reads the pixels back. The fixture gives each
 * test a fresh black 100 x 60 screen and a stub window whose position, size and clip a test sets
 * before it makes a context. Fills, bevels and copies are compared pixel by pixel or by the number
 * of changed pixels, while text is judged mainly by the box around its ink, since letter shapes
 * depend on the font. Clips set on the window are in root coordinates; those pushed on a context
 * are in its own.
 */
#include "gfx/zvdc.h"
#include "gfx/offscreendraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

#include "gfx/cuttext.h"
#include "gfx/drawing_fixture.h"
#include "gfx/enclosingdc.h"
#include "gfx/paintwindow.h"
#include "support/zvdc_peer.h"

namespace {

constexpr COLORREF kWhiteColor = MakeColor(255, 255, 255);
constexpr COLORREF kRedColor = MakeColor(255, 0, 0);
constexpr uint16_t kRedPixel = 0xF800;

// A top-level window made of plain fields. Its methods read the fields on every call, so a test
// can move or clip it between contexts. GetClipRect leaves the rectangle untouched and returns
// false when no clip is set.
class Window : public CPaintWindow {
public:
    int ToRootX(int x) override { return x + rootX; }
    int ToRootY(int y) override { return y + rootY; }
    bool HasParent() override { return false; }
    std::unique_ptr<CEnclosingDC> GetEnclosingDC() override { return nullptr; }
    bool GetClipRect(CZVRect* rect) override {
        if (clip) *rect = *clip;
        return clip.has_value();
    }
    CZVRect GetRootArea() override { return CZVRect(rootX, rootY, width, height); }
    int rootX = 0;
    int rootY = 0;
    // The size does not limit drawing: with this default, tests below paint at (20, 20) and
    // beyond. It does decide the area that a context notes on the screen.
    int width = 10;
    int height = 10;
    std::optional<CZVRect> clip;
};

class DrawingContext : public drawtest::DrawingTest {
protected:
    DrawingContext() {
        m_shell.screen = std::make_unique<CDibDC>(100, 60, 0, 0, true);
        Clear(Screen(), 0);
    }
    CDibDC& Screen() { return *m_shell.screen; }
    Window m_window;
};

// Without a virtual destructor, deleting a derived context through a CZVDC pointer would be
// undefined.
static_assert(std::has_virtual_destructor_v<CZVDC>);

TEST_F(DrawingContext, AWindowContextDrawsIntoTheScreenAtTheWindowsPosition) {
    m_window.rootX = 10;
    m_window.rootY = 20;
    m_window.clip = CZVRect(10, 20, 5, 5);  // root coordinates
    CZVDC dc(&m_window);
    // The window stands at (10, 20), so its origin meets the clip's corner. Of the 50 x 50 box 5 x
    // 5 pixels remain, and the context reports the same clip as (0, 0, 5, 5).
    dc.FillRect(kRedColor, 0, 0, 50, 50, false);
    EXPECT_EQ(Inked(Screen(), 0), 25);
    EXPECT_EQ(Px(Screen(), 10, 20), kRedPixel);
    auto clip = dc.GetClipRect();
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, CZVRect(0, 0, 5, 5));
}

TEST_F(DrawingContext, AContextOnTheScreenNotesWhatItsWindowMayDrawThere) {
    struct Case {
        const char* what;
        CZVRect window;  // root coordinates
        std::optional<CZVRect> clip;
        CZVRect noted;
    };
    // What is noted is the area the window may draw in, not the 2 x 2 box filled. In the second
    // case x 10 to 39 and y 20 to 34 meet a clip of x 15 to 24 and y 25 to 64, which leaves (15,
    // 25, 10, 10).
    const Case cases[] = {
        {"the window's area", CZVRect(10, 20, 30, 15), std::nullopt, CZVRect(10, 20, 30, 15)},
        {"within its clip", CZVRect(10, 20, 30, 15), CZVRect(15, 25, 10, 40), CZVRect(15, 25, 10, 10)},
        {"within the screen", CZVRect(90, 50, 30, 15), std::nullopt, CZVRect(90, 50, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_shell.drawn.clear();
        m_window.rootX = c.window.x;
        m_window.rootY = c.window.y;
        m_window.width = c.window.w;
        m_window.height = c.window.h;
        m_window.clip = c.clip;
        CZVDC(&m_window).FillRect(kRedColor, 0, 0, 2, 2, false);
        ASSERT_FALSE(m_shell.drawn.empty());
        for (const CZVRect& noted : m_shell.drawn) EXPECT_EQ(noted, c.noted);
    }
    // A context of no window may draw anywhere on the screen.
    m_shell.drawn.clear();
    CZVDC().FillRect(kRedColor, 0, 0, 2, 2, false);
    ASSERT_FALSE(m_shell.drawn.empty());
    for (const CZVRect& noted : m_shell.drawn) EXPECT_EQ(noted, CZVRect(0, 0, 100, 60));
    // A surface of its own is no part of the screen.
    m_shell.drawn.clear();
    CDibDC(20, 20, 0, 0, true).FillRect(kRedColor, 0, 0, 2, 2, false);
    EXPECT_TRUE(m_shell.drawn.empty());
}

TEST_F(DrawingContext, ClipsStackAndMeetTheFixedClip) {
    CZVDC dc(&m_window);
    // The bounds are inclusive: 10 to 19 is ten pixels each way, hence 100. ClipRectToDC cuts x 15
    // to 114 down to 15 to 19, which is 5 wide.
    dc.PushClipBounds(10, 10, 19, 19);
    dc.FillRect(kRedColor, 0, 0, 100, 100, false);
    EXPECT_EQ(Inked(Screen(), 0), 100);
    EXPECT_EQ(dc.ClipRectToDC(CZVRect(15, 0, 100, 100)), CZVRect(15, 10, 5, 10));

    Clear(Screen(), 0);
    CZVRect fixed(0, 0, 3, 2);
    dc.SetClipRect(&fixed);
    // A null clip sets aside the clip pushed before it, but not the fixed one, so 3 * 2 = 6 pixels
    // are drawn. GetClipRect then has nothing to return. It still takes up a place on the stack
    // and needs its own PopClip; the third pop finds the stack empty and is reported.
    dc.PushClip(nullptr);  // the fixed clip alone
    dc.FillRect(kRedColor, 0, 0, 100, 100, false);
    EXPECT_EQ(Inked(Screen(), 0), 6);
    EXPECT_FALSE(dc.GetClipRect());
    dc.PopClip();
    dc.PopClip();
    {
        testsupport::AssertCounter asserts;
        dc.PopClip();
        EXPECT_EQ(asserts.LastSource(), "zvdc");
    }
}

TEST_F(DrawingContext, WindowRoundRectsOfSmallRadiusArePlainAndThemedFillsGoToTheStyle) {
    CZVDC dc(&m_window);
    // Sixteen pixels are a full 4 x 4 square, corners included, so row and column 4 stay out. The
    // larger radius below does reach row and column 20.
    dc.RoundRect(kRedColor, 0, 0, 4, 4, 2);
    EXPECT_EQ(Inked(Screen(), 0), 16);
    Clear(Screen(), 0);
    dc.RoundRect(kRedColor, 0, 0, 20, 20, 6);  // covers 0..20 inclusive with round corners
    EXPECT_EQ(Px(Screen(), 10, 20), kRedPixel);
    EXPECT_EQ(Px(Screen(), 20, 10), kRedPixel);
    EXPECT_EQ(Px(Screen(), 0, 0), 0);
}

TEST_F(DrawingContext, BevelsLightTheRaisedSide) {
    CZVDC dc(&m_window);
    COLORREF grey = MakeColor(100, 100, 100);
    dc.FillBevelBoxStd(grey, grey, true, 0, 0, 9, 9, 2);
    EXPECT_EQ(Px(Screen(), 0, 5), ToRgb565(ScaleColor(1.207, grey)));
    EXPECT_EQ(Px(Screen(), 1, 5), ToRgb565(ScaleColor(1.207, grey)));
    EXPECT_EQ(Px(Screen(), 9, 5), ToRgb565(ScaleColor(0.5, grey)));
    EXPECT_EQ(Px(Screen(), 5, 5), ToRgb565(grey));
    dc.DrawBevel(CZVRect(20, 0, 10, 10), 1, grey, false);
    EXPECT_EQ(Px(Screen(), 20, 5), ToRgb565(ScaleColor(0.5, grey)));
    EXPECT_EQ(Px(Screen(), 29, 5), ToRgb565(ScaleColor(1.207, grey)));
}

// Every pixel of a bevel box of `frames` frames at (x, y), w x h: frame i stands i pixels inside
// the box; its bottom row and right column take the dark colour (the corners where a dark side
// meets a light one included), its top row and left column the light one; inside the frames the
// fill shows. Outside the box, or outside the clip, the background stays.
uint16_t ExpectedBevelPixel(int px, int py, CZVRect box, int frames, CZVRect clip, uint16_t light, uint16_t dark,
                            uint16_t fill, uint16_t background) {
    // This has to come first: outside the box the smallest distance is negative, would pass the
    // test against frames and be given a side's colour.
    if (!box.Contains(px, py) || !clip.Contains(px, py)) return background;
    const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
    // The distance to the nearest edge is the number of the frame. In the box (2, 3, 12, 9), right
    // is 13 and bottom 11: pixel (3, 4) is 1 from the left and top, so it is in frame 1 and light,
    // while the corner (2, 11) is in frame 0 and on the bottom row, so it is dark.
    const int frame = std::min({px - box.x, py - box.y, right - px, bottom - py});
    if (frame >= frames) return fill;
    return px == right - frame || py == bottom - frame ? dark : light;
}

TEST_F(DrawingContext, EachFrameOfABevelBoxTakesItsSidesColours) {
    const COLORREF grey = MakeColor(100, 100, 100);
    const uint16_t bright = ToRgb565(ScaleColor(1.207, grey)), dim = ToRgb565(ScaleColor(0.5, grey));
    const uint16_t background = 0x1234;
    // In the box (1, 1, 10, 5) row 3 is both the top and the bottom of frame 2, and the dark
    // colour wins. A box one pixel wide is dark from end to end for the same reason. A 6 x 6 box
    // has room for three frames, so the ten asked for leave no fill.
    const struct {
        const char* name;
        CZVRect box;
        int width;
        bool raised;
        std::optional<CZVRect> clip;  // root coordinates
    } cases[] = {
        {"raised, three frames", {2, 3, 12, 9}, 3, true, std::nullopt},
        {"sunken, three frames", {2, 3, 12, 9}, 3, false, std::nullopt},
        {"frames meet in a middle row", {1, 1, 10, 5}, 4, true, std::nullopt},
        {"frames meet in a middle column", {1, 1, 5, 10}, 4, false, std::nullopt},
        {"one pixel wide", {4, 4, 1, 7}, 2, true, std::nullopt},
        {"one pixel high", {4, 4, 7, 1}, 2, true, std::nullopt},
        {"more frames asked than fit", {0, 0, 6, 6}, 10, true, std::nullopt},
        {"clipped across the frames", {5, 5, 16, 14}, 3, true, CZVRect(9, 2, 20, 8)},
        {"clipped to the dark corner", {5, 5, 16, 14}, 2, false, CZVRect(18, 0, 30, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(Screen(), background);
        m_window.width = 100;
        m_window.height = 60;
        m_window.clip = c.clip;
        CZVDC dc(&m_window);
        // The corners are passed inclusively, hence the - 1.
        dc.FillBevelBoxStd(grey, grey, c.raised, c.box.x, c.box.y, c.box.x + c.box.w - 1, c.box.y + c.box.h - 1,
                           c.width);
        const CZVRect clip = c.clip.value_or(CZVRect(0, 0, 100, 60));
        // Here light means the colour of the top and left and dark that of the bottom and right; a
        // sunken box swaps the two.
        const uint16_t light = c.raised ? bright : dim, dark = c.raised ? dim : bright;
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (Px(Screen(), x, y) !=
                    ExpectedBevelPixel(x, y, c.box, c.width, clip, light, dark, ToRgb565(grey), background))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
        // Text drawn next takes the colour of the last sides drawn.
        EXPECT_EQ(dc.GetColor(), c.raised ? ScaleColor(0.5, grey) : ScaleColor(1.207, grey));
    }
}

// Boxes one pixel wide, a few pixels wide and as wide as the screen are filled by different
// loops; each covers exactly its box within the clip, filled or inverted.
TEST_F(DrawingContext, AFillCoversItsBoxWithinTheClipAtEveryWidth) {
    // A background other than 0 makes inversion visible as a colour of its own, ~0x1234 = 0xEDCB.
    // The column beside the clip is at x = 7 and the clip begins at 8, so nothing may change. The
    // whole screen is compared, which also catches pixels drawn outside the box.
    const uint16_t background = 0x1234;
    const struct {
        const char* name;
        CZVRect box;
        std::optional<CZVRect> clip;  // root coordinates
        bool invert;
    } cases[] = {
        {"a column", {7, 3, 1, 20}, std::nullopt, false},
        {"a column cut at top and bottom", {7, 3, 1, 20}, CZVRect(0, 5, 100, 10), false},
        {"a column beside the clip", {7, 3, 1, 20}, CZVRect(8, 0, 50, 60), false},
        {"an inverted column", {7, 3, 1, 20}, CZVRect(0, 5, 100, 10), true},
        {"a narrow box", {7, 3, 3, 20}, CZVRect(8, 5, 50, 10), false},
        {"a wide box", {7, 3, 70, 20}, CZVRect(8, 5, 50, 10), false},
        {"an inverted wide box", {7, 3, 70, 20}, CZVRect(8, 5, 50, 10), true},
        {"whole rows", {0, 3, 100, 20}, std::nullopt, false},
        {"whole rows inverted", {0, 3, 100, 20}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(Screen(), background);
        m_window.width = 100;
        m_window.height = 60;
        m_window.clip = c.clip;
        CZVDC dc(&m_window);
        dc.SetInvert(c.invert);
        dc.FillRect(kRedColor, c.box.x, c.box.y, c.box.w, c.box.h, false);
        const CZVRect clip = c.clip.value_or(CZVRect(0, 0, 100, 60));
        const uint16_t drawn = c.invert ? static_cast<uint16_t>(~background) : kRedPixel;
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                if (Px(Screen(), x, y) != (c.box.Contains(x, y) && clip.Contains(x, y) ? drawn : background)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawingContext, BltFromDCClipsSourceAndDestinationTogether) {
    CDibDC src(10, 10, 0, 0, false);
    // Each source pixel has its own value, since x stays below 16, and the + 1 keeps pixel (0, 0)
    // apart from the black screen.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) *src.GetPixelAddress(x, y) = static_cast<uint16_t>(y * 16 + x + 1);
    src.SetOrigin(2, 2);
    CZVDC dc(&m_window);
    // The three columns and two rows missing at the source also shift the start at the
    // destination: source (0, 0) lands on (23, 22), not on (20, 20). Columns 23 to 29 and rows 22
    // to 29 are drawn, 7 * 8 pixels.
    dc.BltFromDC(20, 20, &src, -5, -4, 10, 10);  // source from (-3, -2): clipped
    EXPECT_EQ(Px(Screen(), 20, 20), 0);
    EXPECT_EQ(Px(Screen(), 23, 22), 1);
    EXPECT_EQ(Px(Screen(), 29, 29), 7 * 16 + 6 + 1);
    EXPECT_EQ(Inked(Screen(), 0), 7 * 8);
}

TEST_F(DrawingContext, CaptureAndScrollCopyTheContextsPixels) {
    CZVDC dc(&m_window);
    dc.FillRect(kRedColor, 10, 10, 5, 5, false);
    CDibDC capture(10, 10, 0, 0, false);
    Clear(capture, 0);
    // Point (8, 8) of the context becomes (0, 0) of the capture, so the square at 10 appears at 2.
    // The scroll then moves its columns from 10 to 14 over to 15 to 19.
    dc.CaptureTo(&capture, 8, 8);
    EXPECT_EQ(Px(capture, 2, 2), kRedPixel);
    EXPECT_EQ(Px(capture, 1, 1), 0);
    EXPECT_EQ(Inked(capture, 0), 25);
    dc.ScrollArea(0, 0, 30, 30, 5, 0);
    EXPECT_EQ(Px(Screen(), 19, 10), kRedPixel);
    EXPECT_EQ(Px(Screen(), 20, 10), 0);
}

// ---- text

TEST_F(DrawingContext, TextWaitsForATargetAndIsDrawnWithTheValuesOfTheCall) {
    for (const FontKind kind : {kFontPlain, kFontSmooth}) {
        // The text is queued with origin (5, 5), white and size 20. The setters called after
        // DrawText must not reach it, and the new screen has to be in place before the context is
        // destroyed, because that is when the text is drawn.
        m_shell.screen.reset();  // no target while the text is queued
        auto dc = std::make_unique<CZVDC>();
        dc->SetOrigin(5, 5);
        dc->SetColor(kWhiteColor);
        dc->SetFont(20, 0, kind);
        dc->DrawText("Deferred", CZVRect(0, 0, 90, 30), kTextLeftCentred);
        dc->SetOrigin(40, 40);
        dc->SetColor(kRedColor);
        dc->SetFont(12, 0, kFontPlain);

        CDibDC expected(100, 60, 0, 0, true);
        Clear(expected, 0);
        expected.SetOrigin(5, 5);
        expected.SetColor(kWhiteColor);
        expected.SetFont(20, 0, kind);
        expected.DrawText("Deferred", CZVRect(0, 0, 90, 30), kTextLeftCentred);

        m_shell.screen = std::make_unique<CDibDC>(100, 60, 0, 0, true);
        Clear(Screen(), 0);
        dc.reset();
        // Without this, two blank pictures would pass the comparison below.
        EXPECT_GT(Inked(Screen(), 0), 50) << kind;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(Px(Screen(), x, y), Px(expected, x, y)) << kind << ": " << x << "," << y;
    }
}

TEST_F(DrawingContext, TextIsPlacedByItsFormat) {
    CZVDC dc(&m_window);
    dc.SetColor(kWhiteColor);
    dc.SetFont(16, 0, 0);
    struct Case {
        int format;
        bool left, right, top, bottom, vcentre;
    };
    // The table shows the bits at work: 0x04 is right, 0x08 added to it is bottom, 0x10 centres
    // vertically and 0x02 horizontally. With neither 0x08 nor 0x10 the text stands at the top.
    const Case cases[] = {
        {0x01, true, false, true, false, false},  {0x04, false, true, true, false, false},
        {0x0C, false, true, false, true, false},  {0x11, true, false, false, false, true},
        {0x12, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        Clear(Screen(), 0);
        dc.DrawText("Mm", CZVRect(10, 10, 80, 40), c.format);
        Box ink = InkBox(Screen(), 0);
        ASSERT_GE(ink.right, 0) << c.format;
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 89);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 49);
        if (c.left) {
            // The limits leave a few pixels because a letter need not fill its cell; the box
            // itself covers x 10 to 89 and y 10 to 49.
            EXPECT_LT(ink.left, 13) << c.format;
        }
        if (c.right) {
            EXPECT_GT(ink.right, 86) << c.format;
        }
        if (!c.left && !c.right) {
            EXPECT_NEAR(ink.left - 10, 89 - ink.right, 2) << c.format;
        }
        if (c.top) {
            EXPECT_LT(ink.top, 16) << c.format;
        }
        if (c.bottom) {
            EXPECT_GT(ink.bottom, 44) << c.format;
        }
        if (c.vcentre) {
            EXPECT_NEAR(ink.top - 10, 49 - ink.bottom, 5) << c.format;
        }
    }
}

TEST_F(DrawingContext, MultiLineTextIsCentredByItsMeasure) {
    CZVDC dc(&m_window);
    dc.SetColor(kWhiteColor);
    dc.SetFont(14, 0, 0);
    dc.DrawText("Line one\nLine two", CZVRect(0, 0, 100, 60), kTextCentred);
    Box ink = InkBox(Screen(), 0);
    EXPECT_NEAR(ink.top, 60 - 1 - ink.bottom, 6);
    EXPECT_GT(ink.bottom - ink.top, 20);  // two lines
    CTextSize size = dc.GetTextSize("Line one\nLine two");
    // Two lines of size 14 and one pixel more make 29.
    EXPECT_EQ(size.cy, 2 * 14 + 1);
    EXPECT_EQ(dc.GetTextSize("").cx, 0);
}

TEST_F(DrawingContext, TextOutPutsTheLineBottomAtY) {
    CZVDC dc(&m_window);
    dc.SetColor(kWhiteColor);
    dc.SetFont(20, 0, 0);
    EXPECT_EQ(CZVDCTestPeer::LineOffset(dc), 23);
    dc.TextOut("Hx", 2, 5, 40);
    Box ink = InkBox(Screen(), 0);
    EXPECT_GE(ink.top, 40 - 23);
    EXPECT_LT(ink.bottom, 40);
    EXPECT_EQ(ToRgb565(kWhiteColor), Px(Screen(), ink.left + 1, ink.top + 3));
}

TEST_F(DrawingContext, BlackTextIsNeverTheTransparentKey) {
    CDibDC dc(40, 20, 0, 0, true);
    Clear(dc, 0xFFFF);
    // Black converts to pixel 0, which a copy would treat as transparent, so text has to be drawn
    // in some other value. The white background makes the letters countable.
    dc.SetColor(MakeColor(0, 0, 0));
    dc.SetFont(16, 0, 0);
    dc.DrawText("HH", CZVRect(0, 0, 40, 20), kTextLeftCentred);
    EXPECT_GT(Inked(dc, 0xFFFF), 10);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_NE(Px(dc, x, y), 0);
}

TEST_F(DrawingContext, FitCharsBreaksAtABlankWithinTheLookback) {
    CZVDC dc(&m_window);
    dc.SetFont(16, 0, 0);
    // The width holds "hello wo". Looking back up to 10 characters finds the blank, and the line
    // keeps it: 6 characters. Looking back 1 does not reach it, so the word is cut at 8.
    int eight = dc.GetTextExtent("hello wo", 8).cx;
    EXPECT_EQ(dc.FitChars("hello world", eight, 10), 6);
    EXPECT_EQ(dc.FitChars("hello world", eight, 1), 8);
    EXPECT_EQ(dc.FitChars("hello world", 1, 10), 1);  // never an empty line
    int all = dc.GetTextExtent("hello world", 11).cx;
    EXPECT_EQ(dc.FitChars("hello world", all, 10), 11);  // an exact fit is all of it
    testsupport::AssertCounter asserts;
    EXPECT_EQ(dc.FitChars("", 100, 10), 0);
    EXPECT_EQ(asserts.Count(), 1);
}

TEST_F(DrawingContext, WrapTextKeepsEveryCharacterAndHonoursTheLineLimit) {
    CZVDC dc(&m_window);
    dc.SetFont(16, 0, 0);
    CZVString text("The pool pump runs until noon today");
    int width = dc.GetTextExtent("The pool pu", 11).cx;
    // lines goes in as the limit, with 0 for none, and comes back as the number of lines made, so
    // it is set again before each call. Breaks are added after a blank and replace nothing. With a
    // limit of 2 the rest of the text is left off, without a closing line break.
    int lines = 0;
    CZVString all = dc.WrapTextCopy(text, width, 10, &lines);
    EXPECT_STREQ(all.GetAnsi(), "The pool \npump runs \nuntil noon \ntoday");
    EXPECT_EQ(lines, 4);
    lines = 2;
    EXPECT_STREQ(dc.WrapTextCopy(text, width, 10, &lines).GetAnsi(), "The pool \npump runs ");
    EXPECT_EQ(lines, 2);
    lines = 0;
    EXPECT_STREQ(dc.WrapTextCopy("abc", 1, 10, &lines).GetAnsi(), "a\nb\nc");
    EXPECT_EQ(lines, 3);
}

// One context that switches between sizes and kinds of font, as a repaint of many captions does,
// measures each as a context of that font alone; after the server flushes its fonts (another face)
// it takes the new face's.
TEST_F(DrawingContext, TextSwitchingFontsMeasuresAsInItsOwnContext) {
    // Size 20 smooth returns after size 30 and after the plain font of the same size, so a measure
    // kept under the size alone, or kept from the last font, would show up. The shared context
    // also lives on through the change of face.
    const std::pair<int, int> fonts[] = {{20, kFontSmooth}, {30, kFontSmooth},  {20, kFontPlain},
                                         {20, kFontSmooth}, {12, kFontUpright}, {30, kFontSmooth}};
    CZVDC shared(&m_window);
    for (const char* face : {"Liberation Sans", "Liberation Serif"}) {
        m_fonts->SetFaceName(face, false);
        for (auto [size, kind] : fonts) {
            CZVDC own(&m_window);
            own.SetFont(size, 0, kind);
            const CTextSize alone = own.GetTextSize("Pool light");
            shared.SetFont(size, 0, kind);
            const CTextSize switched = shared.GetTextSize("Pool light");
            EXPECT_EQ(switched.cx, alone.cx) << face << ", size " << size << ", kind " << kind;
            EXPECT_EQ(switched.cy, alone.cy) << face << ", size " << size << ", kind " << kind;
        }
    }
}

TEST_F(DrawingContext, EllipsisOnlyWhenTheTextDoesNotFit) {
    CZVDC dc(&m_window);
    dc.SetFont(16, 0, 0);
    int exact = dc.GetTextExtent("Temperature", 11).cx;
    // A text exactly as wide as the space is left whole; one pixel less and the dots appear, with
    // their width counted in the limit. When no letter fits, the dots stand alone.
    EXPECT_STREQ(dc.EllipsizeText("Temperature", exact).GetAnsi(), "Temperature");
    CZVString cut = dc.EllipsizeText("Temperature", exact - 1);
    std::string shortened = cut.GetAnsi();
    ASSERT_GE(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
    EXPECT_LE(dc.GetTextExtent(shortened.c_str(), static_cast<int>(shortened.size())).cx, exact - 1);
    EXPECT_EQ(shortened.substr(0, shortened.size() - 3), std::string("Temperature").substr(0, shortened.size() - 3));
    EXPECT_STREQ(dc.EllipsizeText("Temperature", 2).GetAnsi(), "...");

    char buffer[32] = "Temperature";
    int length = 11;
    // The buffer is changed in place and length is updated with it, so the result is read by
    // length. A text of three characters, no longer than the dots, stays as it is even in one
    // pixel.
    dc.Measure().EllipsizeBuffer(buffer, &length, exact - 1);
    EXPECT_EQ(std::string(buffer, length), shortened);
    char small[8] = "abc";
    length = 3;
    dc.Measure().EllipsizeBuffer(small, &length, 1);
    EXPECT_STREQ(small, "abc");
}

// A text is told cut when a clip or its box hides some of its letters down to the baseline; the
// blank rows above the letters, the space beside them and the descenders may be hidden.
TEST_F(DrawingContext, ATextIsToldCutOnlyWhenItsLettersAreHidden) {
    CZVDC probe(&m_window);
    probe.SetFont(16, 0, 0);
    probe.SetColor(kWhiteColor);
    const int lineTop = 30 - CZVDCTestPeer::LineOffset(probe);  // the top of the cell of a line at y = 30
    probe.TextOut("H", 1, 2, 30);
    // InkBox gives the last inked row, and H has no descender, so the next row is the baseline.
    // The probe is then wiped from the screen.
    const int baseline = InkBox(Screen(), 0).bottom + 1;  // the row below the letters
    Clear(Screen(), 0);
    struct Case {
        const char* text;
        CZVRect clip;
        bool cut;
    };
    const Case cases[] = {
        {"Hx", CZVRect(0, 0, 100, 60), false},
        {"Hx", CZVRect(0, lineTop + 1, 100, 60), false},  // the cell's first row is blank
        {"Hx", CZVRect(0, lineTop + 8, 100, 60), true},   // the tops of the letters
        {"Hx", CZVRect(0, 0, 12, 60), true},              // the right of the x
        {"gy", CZVRect(0, 0, 100, baseline), false},      // the descenders only
        {"  ", CZVRect(0, lineTop + 8, 100, 60), false},
    };
    for (const Case& c : cases) {
        int told = 0;
        // The listener holds a reference to told, a local of this loop pass, so it is removed
        // before the pass ends.
        SetCutTextListener([&told](const CCutText& cut) { told += cut.kind == CCutText::Kind::kCut ? 1 : 0; });
        CZVDC dc(&m_window);
        dc.SetFont(16, 0, 0);
        CZVRect clip = c.clip;
        dc.PushClip(&clip);
        // Both calls place the same line: TextOut by its bottom at 30, DrawText by its top at
        // lineTop. Each has to tell a cut once, which makes 2. The blanks have no letters to hide,
        // so the same clip that cuts "Hx" tells nothing for them.
        dc.TextOut(c.text, -1, 2, 30);
        dc.DrawText(c.text, CZVRect(2, lineTop, 98, 30), 0);
        dc.PopClip();
        SetCutTextListener({});
        EXPECT_EQ(told, c.cut ? 2 : 0) << c.text << " in " << clip.y << ".." << clip.y + clip.h << ", x < " << clip.w;
    }
}

TEST_F(DrawingContext, VerticalTextIsTurnedAQuarter) {
    CZVDC dc(&m_window);
    dc.SetColor(kWhiteColor);
    DrawVerticalText(dc, "HELLO", 16, MakeColor(0, 0, 0), CZVRect(10, 2, 20, 56), true, kTextCentred);
    Box ink = InkBox(Screen(), 0);
    ASSERT_GE(ink.right, 0);
    // Five letters side by side are wider than high; turned, the ink is more than twice as high as
    // wide and stays within columns 10 to 29 of the box.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 29);
}

}  // namespace
