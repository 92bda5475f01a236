/*
 * Checks the drawing surface itself: fills, lines, copies, scaling, views, alpha planes, pixel
 * regions, text and the handling of bad sizes. Colours go in as COLORREF and are read back as 565
 * pixels, mostly through the fixture's Px for one pixel and Inked for the number that differ from
 * a background. Clear sets that background first, since an ink count means nothing without it.
 * Some tests also depend on when things happen: text may wait in a queue until the pixels are
 * needed, and a clone must not follow later changes to its source.
 */
#include "gfx/dibdc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "gfx/alphadibdc.h"
#include "gfx/dibview.h"
#include "gfx/drawing_fixture.h"
#include "support/zvdc_peer.h"

namespace {

constexpr uint16_t kWhite565 = 0xFFFF;
constexpr COLORREF kRed = MakeColor(255, 0, 0);
// What kRed looks like once stored: the five red bits are set and the green and blue bits are 0.
// Drawing calls take the first form, pixel checks the second.
constexpr uint16_t kRed565 = 0xF800;

class Surface : public drawtest::DrawingTest {};

// A width of 13 is stored as 14, and GetWidth reports the stored one. Code that walks the picture
// has to use GetRequestedWidth or it will include column 13, which holds no picture.
TEST_F(Surface, OddWidthsHaveASpareColumnThatDrawingNeverTouches) {
    CDibDC dc(13, 4, 0, 0, false);
    EXPECT_EQ(dc.GetWidth(), 14);
    EXPECT_EQ(dc.GetRequestedWidth(), 13);
    Clear(dc, 0x1111);
    dc.FillRect(kRed, -5, -5, 100, 100, false);
    EXPECT_EQ(Px(dc, 12, 3), kRed565);
    EXPECT_EQ(Px(dc, 13, 3), 0x1111);

    CDibDC copy(20, 4, 0, 0, false);
    Clear(copy, 0);
    // The whole-surface copy takes 13 columns, not 14, so the 0x1111 in the spare column must not
    // arrive in the copy.
    copy.BitBltAll(&dc, 0, 0);
    EXPECT_EQ(Px(copy, 12, 0), kRed565);
    EXPECT_EQ(Px(copy, 13, 0), 0);
}

// The surface starts at root position (100, 50), so the origin (102, 53) is its pixel (2, 3). The
// clip bounds include their last column and row, 0 to 3, while the fill takes a width and a
// height. From 1 to 3 both ways makes 9 pixels, and after PopClip the full 10 x 10.
TEST_F(Surface, FillsHonourOriginAndClip) {
    CDibDC dc(20, 20, 100, 50, false);
    Clear(dc, 0);
    dc.SetOrigin(102, 53);  // root coordinates: (2, 3) on the surface
    dc.PushClipBounds(0, 0, 3, 3);
    dc.FillRect(kRed, 1, 1, 10, 10, false);
    EXPECT_EQ(Inked(dc, 0), 9);
    EXPECT_EQ(Px(dc, 3, 4), kRed565);
    EXPECT_EQ(Px(dc, 5, 6), kRed565);
    dc.PopClip();
    dc.FillRect(kRed, 1, 1, 10, 10, false);
    EXPECT_EQ(Inked(dc, 0), 100);
}

// A line from 0 to 5 has six pixels, and one that starts where it ends still draws a single pixel.
// The frame is given by width and height: 4 x 3 has 12 pixels, less the 2 inside, which leaves 10.
TEST_F(Surface, LinesIncludeBothEnds) {
    CDibDC dc(10, 10, 0, 0, false);
    Clear(dc, 0);
    dc.Line(kRed, 0, 0, 5, 0);
    EXPECT_EQ(Inked(dc, 0), 6);
    dc.Line(kRed, 9, 9, 9, 9);
    EXPECT_EQ(Inked(dc, 0), 7);
    Clear(dc, 0);
    dc.Line(kRed, 0, 0, 9, 4);
    EXPECT_EQ(Px(dc, 0, 0), kRed565);
    EXPECT_EQ(Px(dc, 9, 4), kRed565);
    EXPECT_EQ(Inked(dc, 0), 10);  // one pixel per column
    Clear(dc, 0);
    dc.FrameRect(kRed, 1, 1, 4, 3);
    EXPECT_EQ(Inked(dc, 0), 10);
    EXPECT_EQ(Px(dc, 2, 2), 0);
}

// A radius of 100 is limited to half the shorter side, here 10, so both surfaces must match pixel
// for pixel. Radius 0 leaves a plain rectangle with all 100 pixels set.
TEST_F(Surface, RoundRectsRoundTheirCornersAndLimitTheRadius) {
    CDibDC a(40, 20, 0, 0, false), b(40, 20, 0, 0, false);
    Clear(a, 0);
    Clear(b, 0);
    a.FillRoundRect(kRed, 0, 0, 40, 20, 100, 0);
    b.FillRoundRect(kRed, 0, 0, 40, 20, 10, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(Px(a, x, y), Px(b, x, y)) << x << "," << y;
    EXPECT_EQ(Px(a, 0, 0), 0);
    EXPECT_EQ(Px(a, 39, 19), 0);
    EXPECT_EQ(Px(a, 20, 0), kRed565);
    EXPECT_EQ(Px(a, 0, 10), kRed565);
    EXPECT_EQ(Px(a, 20, 19), kRed565);
    // Left-right and top-bottom symmetric.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(Px(a, x, y), Px(a, 39 - x, 19 - y));
    Clear(a, 0);
    a.FillRoundRect(kRed, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(Inked(a, 0), 100);
}

TEST_F(Surface, BlitsWithinOneSurfaceCopyOverlapsIntact) {
    CDibDC dc(30, 40, 0, 0, false);
    // Each pixel gets its own number, because x stays below 64. The added 1 keeps 0 free, which
    // serves as the key for the transparent copies below.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) *dc.GetPixelAddress(x, y) = static_cast<uint16_t>(y * 64 + x + 1);
    // Rows 10 to 19 are both read and written. Copying from the top would overwrite row 10 before
    // it is read for row 20, which must end up with 10 x 64 + 4 at column 3.
    dc.BitBlt(0, 10, &dc, 0, 0, 30, 20);
    for (int y = 10; y < 30; ++y) ASSERT_EQ(Px(dc, 3, y), (y - 10) * 64 + 4) << y;
    dc.BitBlt(5, 0, &dc, 0, 0, 20, 1);  // to the right, within the row
    for (int x = 5; x < 25; ++x) ASSERT_EQ(Px(dc, x, 0), x - 5 + 1);
    // The two copies above have changed the pattern, so it is written anew before the keyed copies
    // are tested.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) *dc.GetPixelAddress(x, y) = static_cast<uint16_t>(y * 64 + x + 1);
    dc.TransparentBlt(0, 1, &dc, 0, 0, 30, 5, 0);  // keyed, downward overlap
    for (int y = 1; y <= 5; ++y) ASSERT_EQ(Px(dc, 10, y), (y - 1) * 64 + 11) << y;
    // The row moves one pixel to the right onto itself. Copied from the left, the first pixel
    // would spread along the whole row; instead column x has to hold the old value of column x -
    // 1, which is x.
    dc.TransparentBlt(1, 0, &dc, 0, 0, 29, 1, 0);  // keyed, to the right within the row
    for (int x = 1; x < 30; ++x) ASSERT_EQ(Px(dc, x, 0), x) << x;
}

TEST_F(Surface, KeyedBlitsSkipTheKey) {
    CDibDC src(4, 1, 0, 0, false), dst(4, 1, 0, 0, false);
    uint16_t in[4] = {0, 0x1234, 0, 0xF00F};
    for (int x = 0; x < 4; ++x) *src.GetPixelAddress(x, 0) = in[x];
    Clear(dst, 0x5555);
    dst.TransparentBlt(0, 0, &src, 0, 0, 4, 1, 0);
    EXPECT_EQ(Px(dst, 0, 0), 0x5555);
    EXPECT_EQ(Px(dst, 1, 0), 0x1234);
    EXPECT_EQ(Px(dst, 2, 0), 0x5555);
    EXPECT_EQ(Px(dst, 3, 0), 0xF00F);
}

// Rows of two surfaces of different widths: each source row lands on its own destination row.
TEST_F(Surface, KeyedBlitsBetweenSurfacesSkipTheKeyOnEveryRow) {
    CDibDC src(5, 3, 0, 0, false), dst(20, 6, 0, 0, false);
    const auto source = [](int x, int y) {
        // The key falls on a diagonal pattern that shifts from row to row. A row read or written
        // at the wrong offset would therefore leave its holes in the wrong columns.
        return (x + y) % 3 == 0 ? uint16_t{0} : static_cast<uint16_t>(y * 64 + x + 1);
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) *src.GetPixelAddress(x, y) = source(x, y);
    Clear(dst, 0x5555);
    dst.TransparentBlt(3, 2, &src, 0, 0, 5, 3, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 5;
            // Outside the 5 x 3 target, and wherever the source held the key, the background must
            // show unchanged.
            const uint16_t shown = inside && source(x - 3, y - 2) != 0 ? source(x - 3, y - 2) : uint16_t{0x5555};
            ASSERT_EQ(Px(dst, x, y), shown) << x << ", " << y;
        }
}

// Each field is scaled by the alpha and rounded down: 128 takes white's 31 and 63 to 15 and 31
// over black, and 64 takes them to 7 and 15. White over white at 128 must stay white, so the
// rounding may not cost a step when both colours agree.
TEST_F(Surface, AlphaBlendsByTheSourcePlane) {
    struct Case {
        uint8_t alpha;
        uint16_t under;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {255, 0, kWhite565},
        {128, 0, (15 << 11) | (31 << 5) | 15},
        {128, kWhite565, kWhite565},  // a colour blended with itself stays
        {64, 0, (7 << 11) | (15 << 5) | 7},
    };
    for (const Case& c : cases) {
        CAlphaDibDC src(2, 1, 0, 0);
        Clear(src, kWhite565);
        src.FillAlpha(c.alpha);
        CDibDC dst(2, 1, 0, 0, false);
        Clear(dst, c.under);
        dst.AlphaBlt(&src, 0, 0, 0, 0, 2, 1);
        EXPECT_EQ(Px(dst, 0, 0), c.expected) << int(c.alpha);
    }
}

TEST_F(Surface, AlphaPicturesDrawOntoWindowsThroughTheirPlane) {
    // Takes the place of the shell's screen before the CZVDC exists, so that what is drawn to the
    // window can be read back as pixels.
    m_shell.screen = std::make_unique<CDibDC>(20, 20, 0, 0, true);
    Clear(*m_shell.screen, 0);
    CAlphaDibDC picture(4, 4, 0, 0);
    Clear(picture, kWhite565);
    // Gives alpha 255 to the white pixels, all 16 of them. One is then set back to 0, so 15 should
    // reach the screen and the black beneath it stays.
    picture.SetAlphaForColor(kWhite565, 255);
    *picture.GetAlphaAt(0, 0) = 0;
    {
        CZVDC window;
        picture.AlphaBltTo(&window, 5, 5, 0, 0, 4, 4);
    }
    EXPECT_EQ(Px(*m_shell.screen, 5, 5), 0);
    EXPECT_EQ(Px(*m_shell.screen, 6, 5), kWhite565);
    EXPECT_EQ(Inked(*m_shell.screen, 0), 15);
}

TEST_F(Surface, NearestScalingRepeatsPixelsAndNeverReadsTheSpareColumn) {
    CDibDC two(2, 2, 0, 0, false);
    uint16_t in[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) *two.GetPixelAddress(i % 2, i / 2) = in[i];
    std::unique_ptr<CDibDC> four(two.Scale(4, 4, false));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*four, x, y), in[(y / 2) * 2 + x / 2]);

    // Stored four columns wide. Scaling from the stored width would send target column 7 to source
    // column 7 x 4 / 8 = 3, the spare one, and bring 0xDEAD into the picture. With the true width
    // it is 7 x 3 / 8 = 2.
    CDibDC three(3, 1, 0, 0, false);
    Clear(three, 0xDEAD);  // the spare column too
    for (int x = 0; x < 3; ++x) *three.GetPixelAddress(x, 0) = static_cast<uint16_t>(x + 1);
    std::unique_ptr<CDibDC> wide(three.ScaleNearest(8, 1));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(*wide, x, 0), x * 3 / 8 + 1);
}

// Two pixels stretched to four are sampled at steps of one half. Column 1 falls midway between
// black and 248, 252, 248 and gives 124, 126, 124; column 2 falls exactly on the white pixel.
TEST_F(Surface, BilinearScalingBlendsNeighbours) {
    CDibDC pair(2, 1, 0, 0, false);
    *pair.GetPixelAddress(0, 0) = 0;
    *pair.GetPixelAddress(1, 0) = kWhite565;
    std::unique_ptr<CDibDC> out(pair.Scale(4, 1, true));
    EXPECT_EQ(Px(*out, 0, 0), 0);
    EXPECT_EQ(Px(*out, 1, 0), ToRgb565(MakeColor(124, 126, 124)));  // half way
    EXPECT_EQ(Px(*out, 2, 0), kWhite565);

    CAlphaDibDC alpha(2, 1, 0, 0);
    *alpha.GetPixelAddress(0, 0) = 0;
    *alpha.GetPixelAddress(1, 0) = kWhite565;
    *alpha.GetAlphaAt(1, 0) = 255;
    // Lets a transparent pixel borrow the colour of its visible partner before mixing. Otherwise
    // its hidden black would darken the soft edge. The alpha still blends, 255 / 2 = 127, although
    // the last argument of Scale is false.
    alpha.spreadColours = true;
    std::unique_ptr<CDibDC> spread(alpha.Scale(4, 1, false));
    EXPECT_EQ(Px(*spread, 1, 0), kWhite565);  // the transparent one took its partner's colour
    EXPECT_EQ(*spread->GetAlphaAt(1, 0), 127);
    EXPECT_EQ(*spread->GetAlphaAt(0, 0), 0);
}

// A view that hangs over its parent is cut down, and dx and dy report how much was lost at the
// left and top: starting at -5 loses 5. Drawing in a view uses its own coordinates, with (0, 0) at
// its corner.
TEST_F(Surface, ViewsClipToTheirParentAndDrawWithTheirOffsetOnce) {
    CDibDC parent(10, 10, 0, 0, false);
    Clear(parent, 0);
    int dx = -1, dy = -1;
    CDibDC whole(&parent, -5, -5, 20, 20, &dx, &dy);
    EXPECT_EQ(whole.GetWidth(), 10);
    EXPECT_EQ(whole.GetHeight(), 10);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 5);

    CDibDC view(&parent, 4, 3, 3, 3, &dx, &dy);
    // Lands on parent pixel (4, 3). If the offset were added twice it would land on (8, 6),
    // outside the view.
    view.FillRect(kRed, 0, 0, 1, 1, false);
    view.Line(kRed, 2, 2, 2, 2);
    EXPECT_EQ(Px(parent, 4, 3), kRed565);
    EXPECT_EQ(Px(parent, 6, 5), kRed565);
    EXPECT_EQ(Inked(parent, 0), 2);
    view.FillRect(kRed, 0, 0, 100, 100, false);
    EXPECT_EQ(Inked(parent, 0), 9);

    CDibDC other(10, 10, 0, 0, false);
    Clear(other, 0);
    // Asks for 10 x 10 pixels from a view of 3 x 3. The copy must stop at the view's edge and not
    // read on into the parent.
    other.BitBlt(0, 0, &view, 0, 0, 10, 10);
    EXPECT_EQ(Inked(other, 0), 9);
    EXPECT_EQ(Px(other, 0, 0), kRed565);

    // Unlike the view above, PixelAt is asked in the parent's coordinates. Columns 4 to 6 lie
    // inside, and those next to them on either side give a null pointer.
    CDibView window(&parent, 4, 3, 3, 3);
    EXPECT_EQ(window.PixelAt(4, 3), parent.GetPixelAddress(4, 3));
    EXPECT_EQ(window.PixelAt(3, 3), nullptr);
    EXPECT_EQ(window.PixelAt(7, 3), nullptr);
}

TEST_F(Surface, ClonesAndFlipsAreIndependentCopies) {
    CDibDC dc(3, 2, 0, 0, false);
    for (int i = 0; i < 6; ++i) *dc.GetPixelAddress(i % 3, i / 3) = static_cast<uint16_t>(i + 1);
    dc.NewRegion()->Add(0, 0, 3);
    // The clone needs pixels and a region of its own: the source is altered and its region cleared
    // straight afterwards, and the clone must show neither change.
    std::unique_ptr<CDibDC> clone(dc.Clone());
    *dc.GetPixelAddress(0, 0) = 99;
    dc.ClearRegion();
    EXPECT_EQ(Px(*clone, 0, 0), 1);
    ASSERT_TRUE(clone->GetRegion());
    EXPECT_EQ(clone->GetRegion()->GetCount(), 1);

    // Flipped both ways, the last pixel, 6, comes first. With both flags false, Flip still hands
    // back a new surface, with the pixels in their old order.
    std::unique_ptr<CDibDC> turned(clone->Flip(true, true));
    EXPECT_EQ(Px(*turned, 0, 0), 6);
    EXPECT_EQ(Px(*turned, 2, 1), 1);
    std::unique_ptr<CDibDC> same(clone->Flip(false, false));
    EXPECT_EQ(Px(*same, 2, 1), 6);
}

TEST_F(Surface, AlphaPlanesAndRegions) {
    CAlphaDibDC dc(6, 5, 0, 0);
    EXPECT_EQ(*dc.GetAlphaAt(3, 3), 0);
    Clear(dc, 0);
    *dc.GetPixelAddress(2, 2) = kWhite565;
    dc.SetAlphaForColor(kWhite565, 200);
    EXPECT_EQ(*dc.GetAlphaAt(2, 2), 200);
    // Gives 50 to the transparent pixels around the opaque one, diagonals included, and leaves the
    // 200 as it is. Pixels reached in this pass must not spread further, or (0, 0) would be set by
    // way of (1, 1).
    dc.GrowAlphaEdge(50);
    EXPECT_EQ(*dc.GetAlphaAt(1, 1), 50);
    EXPECT_EQ(*dc.GetAlphaAt(3, 3), 50);
    EXPECT_EQ(*dc.GetAlphaAt(2, 2), 200);
    EXPECT_EQ(*dc.GetAlphaAt(0, 0), 0);  // grown by exactly one pixel

    std::unique_ptr<CDibDC> clone(dc.Clone());
    EXPECT_EQ(*clone->GetAlphaAt(3, 3), 50);

    *dc.GetPixelAddress(4, 2) = 0x1234;
    *dc.GetPixelAddress(5, 2) = 0x1234;
    // Both colours are left out, so the white pixel at (2, 2) starts no run. The two pixels at
    // columns 4 and 5 join into one run of length 2.
    dc.MakeRegionExcluding(0, kWhite565);
    CSpanList* region = dc.GetRegion();
    ASSERT_EQ(region->GetCount(), 1);
    EXPECT_EQ(region->GetX(0), 4);
    EXPECT_EQ(region->GetY(0), 2);
    EXPECT_EQ(region->GetLength(0), 2);
}

TEST_F(Surface, ARegionWithoutZeroFindsEveryRunAfterAnyClearStretch) {
    // Runs of set pixels that start and end on both sides of a four-pixel word, and reach the
    // row's end: the clear stretches between them are skipped, never the runs.
    const struct { int x, length; } runs[] = {{0, 1}, {3, 2}, {9, 7}, {22, 4}, {29, 1}, {36, 4}};
    CDibDC dc(40, 2, 0, 0, false);
    Clear(dc, 0);
    for (const auto& run : runs)
        for (int x = run.x; x < run.x + run.length; ++x) *dc.GetPixelAddress(x, 1) = 0x1234;
    dc.MakeRegionExcludingColor(0);
    std::vector<std::array<int, 3>> found;
    const CSpanList* region = dc.GetRegion();
    for (int i = 0; i < region->GetCount(); ++i)
        found.push_back({region->GetX(i), region->GetY(i), region->GetLength(i)});
    std::vector<std::array<int, 3>> expected;
    for (const auto& run : runs) expected.push_back({run.x, 1, run.length});
    EXPECT_EQ(found, expected);
}

TEST_F(Surface, ClipBlitTrimsBothSides) {
    CDibDC dst(10, 10, 0, 0, false), src(6, 6, 0, 0, false);
    // ClipBlit changes these variables in place. Two columns lie left of the target, so x becomes
    // 0, the source start moves to 2 and the width drops to 4. From row 8 only two rows remain of
    // the ten, so the height drops to 2.
    int x = -2, y = 8, w = 6, h = 6, sx = 0, sy = 1;
    ASSERT_TRUE(dst.ClipBlit(x, y, w, h, sx, sy, &src));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(h, 2);
    x = 20;
    EXPECT_FALSE(dst.ClipBlit(x, y, w, h, sx, sy, &src));
}

// Text drawn on a surface never read waits; it is drawn, beneath whatever comes next, as soon as the
// surface is copied or its pixels are handed out to be written directly.
TEST_F(Surface, QueuedTextIsDrawnWhenTheSurfaceIsCopiedOrItsPixelsTaken) {
    const uint16_t blue = ToRgb565(MakeColor(0, 0, 80));
    const auto label = [] {
        auto surface = std::make_unique<CDibDC>(60, 20, 0, 0, false);
        surface->FillRect(MakeColor(0, 0, 80), 0, 0, 60, 20, false);
        surface->SetFont(16, 0, 0);
        surface->SetColor(MakeColor(255, 255, 255));
        surface->DrawText("Pool", CZVRect(0, 0, 60, 20), kTextLeftCentred);
        return surface;
    };
    const std::unique_ptr<CDibDC> copied = label();
    EXPECT_EQ(CZVDCTestPeer::WaitingTexts(*copied), 1u);  // nothing drawn yet
    CDibDC screen(60, 20, 0, 0, false);
    screen.BitBltAll(copied.get(), 0, 0);
    EXPECT_GT(Inked(screen, blue), 20);
    // The waiting text is drawn on the source itself and not just on the copy, so both surfaces
    // must show it.
    EXPECT_GT(Inked(*copied, blue), 20);

    const std::unique_ptr<CDibDC> written = label();
    uint16_t* pixels = written->GetBits();
    // Handing out the pixel pointer has to empty the queue first. Text left waiting would be drawn
    // later, on top of whatever the caller writes through the pointer.
    EXPECT_EQ(CZVDCTestPeer::WaitingTexts(*written), 0u);
    std::fill_n(pixels, 60 * 20, blue);  // a picture written over the whole surface
    screen.BitBltAll(written.get(), 0, 0);
    EXPECT_EQ(Inked(screen, blue), 0) << "the text was drawn over what was written";
}

// A surface takes the font chosen before anything was drawn on it, of the size and kind asked for,
// and one chosen again of another size or kind, whatever it held.
TEST_F(Surface, TextTakesTheFontLastChosenWhenEverItWasChosen) {
    struct Choice {
        int size;
        FontKind kind;
    };
    const Choice choices[] = {{16, kFontSmooth}, {16, kFontPlain}, {22, kFontPlain}, {12, kFontSmooth}};
    auto drawn = [](CDibDC& dc) {
        dc.SetColor(MakeColor(255, 255, 255));
        dc.TextOut("Agw", 3, 2, 24);
    };
    for (const Choice& first : choices) {
        for (const Choice& then : choices) {
            CDibDC early(60, 30, 0, 0, false);  // chosen before the surface is first drawn on
            Clear(early, 0);
            early.SetFont(first.size, 0, first.kind);
            early.SetFont(then.size, 0, then.kind);
            drawn(early);
            CDibDC late(60, 30, 0, 0, false);
            Clear(late, 0);
            late.SetFont(first.size, 0, first.kind);
            drawn(late);  // the first font is made and held
            // Wipes the text drawn with the first font, so that only the second drawing is
            // compared.
            Clear(late, 0);
            late.SetFont(then.size, 0, then.kind);
            drawn(late);
            CDibDC expected(60, 30, 0, 0, true);
            Clear(expected, 0);
            expected.SetFont(then.size, 0, then.kind);
            drawn(expected);
            // Makes sure there is text to compare; three blank surfaces would also match one
            // another.
            EXPECT_GT(Inked(expected, 0), 10);
            for (CDibDC* dc : {&early, &late})
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 60; ++x)
                        ASSERT_EQ(Px(*dc, x, y), Px(expected, x, y))
                            << first.size << "/" << first.kind << " then " << then.size << "/" << then.kind << " at "
                            << x << "," << y;
        }
    }
}

// White at full strength gives 204 on the last row, four fifths of 255, and 245 in the middle
// instead of 255. The comparison is made in 565, so small differences that vanish in the dropped
// low bits are not noticed.
TEST_F(Surface, GlassGradientsDimTheEdgesAndStopShortOfWhite) {
    CDibDC glass(4, 100, 0, 0, false);
    glass.FillGlassGradient(MakeColor(255, 255, 255), 1.0f);
    EXPECT_EQ(Px(glass, 0, 99), ToRgb565(MakeColor(204, 204, 204)));
    EXPECT_EQ(Px(glass, 3, 50), ToRgb565(MakeColor(245, 245, 245)));
}

TEST_F(Surface, BadSizesAreReported) {
    // Has to exist before the first bad surface is built, as it counts the reports made from here
    // on.
    testsupport::AssertCounter asserts;
    CDibDC empty(0, 5, 0, 0, false);
    EXPECT_EQ(asserts.Count(), 1);
    // A surface without columns must still accept drawing calls and do nothing, and it has no
    // pixel address to give out.
    empty.FillRect(kRed, 0, 0, 5, 5, false);
    EXPECT_EQ(empty.GetPixelAddress(0, 0), nullptr);
    CDibDC parent(4, 4, 0, 0, false);
    CDibDC outside(&parent, 10, 10, 2, 2, nullptr, nullptr);
    EXPECT_EQ(asserts.LastSource(), "dibdc");
}

}  // namespace
