/*
 * Checks the shaded look at three levels: the pixel colours CShadeColor computes, the corners,
 * edges and rectangles painted with them, and the cache through which corners of one look share a
 * picture. Expected edge pixels are taken from CShadeColor itself, so those tests rest on the
 * numeric cases for Shade. Shapes get their cuts, outlines and swapped colours before Render, and
 * are then read through their surface or drawn onto a target. Depth, curve, style flags and the
 * current cache are shared state, so tests that depend on them set them up before rendering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/bitmapcache.h"
#include "gfx/dibdc.h"
#include "gfx/effects_fixture.h"
#include "gfx/shadecolor.h"
#include "gfx/shadecorner.h"
#include "gfx/shadeedge.h"
#include "gfx/shaderect.h"
#include "gfx/shadeshape.h"
#include "support/assert_counter.h"
#include "support/bitmapcache_peer.h"
#include "support/png_image.h"
#include "support/shadecorner_peer.h"
#include "support/shadeedge_peer.h"

namespace {

using fxtest::Fields;

// The corner tests count these two reds to show that a finished surface has none left, unless the
// face itself is that colour. In 565, 200 becomes 200 >> 3 = 25, and 25 << 11 is 0xC800.
constexpr uint16_t kMarker1 = 0xF800;  // (255, 0, 0)
constexpr uint16_t kMarker2 = 0xC800;  // (200, 0, 0)
constexpr COLORREF kFace = MakeColor(96, 128, 160);
constexpr COLORREF kBack = MakeColor(40, 40, 40);

uint16_t Grey(int v) { return ToRgb565(MakeColor(v, v, v)); }

class ShadeColor : public fxtest::EffectsTest {};

TEST_F(ShadeColor, TheCentreKeepsTheBaseAndBlackNeverTurnsTransparent) {
    CShadeColor colour;
    colour.Set(Grey(96), 4, 3, false);
    // At a = b = 0 there is no direction to light from, so the base must come back unchanged for
    // all three kinds.
    for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(colour.Shade(2, 0, 0, kind), Grey(96));
    colour.Set(0, 4, 3, false);
    // Black darkened further would stay 0, which the surfaces treat as transparent. The result is
    // lifted to 0x0821 instead, one step in each of the three channels.
    EXPECT_EQ(colour.Shade(4, 3, 3, 1), 0x0821);   // g = 75 - 100
    EXPECT_EQ(colour.Shade(3, 2, -1, 2), 0x0821);  // flat: 1 - 70
}

TEST_F(ShadeColor, HeightSlopeAndCurveMakeTheLight) {
    const struct {
        int offset, width, inverted, quadrant, a, b, kind, depth, curve, lift;
    } cases[] = {
        // d raised to 50, e = 100: 2500 x 100 x 4 / 10000 + 75 - 100.
        {1, 1, 0, 2, -10, -10, 0, 75, 10000, 75},
        {1, 1, 0, 2, -10, -10, 0, 75, 2500, 375},
        {1, 1, 0, 2, -10, -10, 0, 25, 10000, 50},
        // The crest line: g = max(0, depth) - 100.
        {5, 3, 0, 2, -3, -4, 1, 75, 10000, -25},
        // On the profile's top (r = c): d = 100; quadrant 4 has no slope, g = 0.
        {6, 3, 0, 4, 3, 4, 0, 75, 10000, 0},
        // Flat kind: quadrant 1, v = -5 x 50 / 10 + 51 = 26, lift 26 - 70.
        {0, 3, 1, 1, 10, -5, 2, 75, 10000, -44},
        {0, 3, 1, 2, 10, -5, 2, 75, 10000, -69},
    };
    for (const auto& c : cases) {
        // Depth and curve are not arguments of Set or Shade, so they have to be in place before
        // the colour is set up.
        SetShadeDepth(c.depth);
        SetShadeCurve(c.curve);
        CShadeColor colour;
        colour.Set(Grey(96), c.offset, c.width, c.inverted);
        // The lift is added to each channel and clamped: 96 + 75 gives 171, while 96 + 375 = 471
        // ends at 255.
        const int v = std::clamp(96 + c.lift, 0, 255);
        EXPECT_EQ(colour.Shade(c.quadrant, c.a, c.b, c.kind), ToRgb565(MakeColor(v, v, v)))
            << "quadrant " << c.quadrant << " a " << c.a << " b " << c.b << " kind " << c.kind;
    }
}

TEST_F(ShadeColor, TheSunkenLookIsTheOppositeQuadrantLitFromOneFurtherOut) {
    CShadeColor sunken, raised;
    sunken.Set(Grey(96), 5, 3, true);
    raised.Set(Grey(96), 7, 3, false);
    for (int a = -6; a <= 6; ++a)
        for (int b = -6; b <= 6; ++b) {
            // Points on an axis are skipped because a slope there would divide by a zero a or b;
            // the next test covers those divisions.
            if ((a == 0 && b == 0) || a == 0 || b == 0) continue;
            // Negating both coordinates moves a point to the opposite quadrant, 2 to 4 and 1 to 3,
            // where the raised colour with offset 7 must match the sunken one with offset 5.
            EXPECT_EQ(sunken.Shade(2, a, b, 0), raised.Shade(4, -a, -b, 0)) << a << "," << b;
            EXPECT_EQ(sunken.Shade(1, a, b, 0), raised.Shade(3, -a, -b, 0)) << a << "," << b;
        }
}

TEST_F(ShadeColor, EveryDivisionIsGuarded) {
    testsupport::AssertCounter asserts;
    CShadeColor colour;
    colour.Set(Grey(96), 4, 3, false);
    // Each division reports under its own number, as the gateway's logs know it.
    const struct {
        int quadrant, a, b, kind, line;
    } divisions[] = {
        {1, 0, 3, 2, 680},   // flat, quadrant 1: b x 50 / a with a = 0
        {3, 0, -2, 0, 775},  // slope b x 50 / a with a = 0
        {1, -3, 0, 0, 747},  // slope a x 50 / b with b = 0
    };
    for (const auto& d : divisions) {
        // The returned colour is ignored; what counts is that the division by zero is reported and
        // the call still returns.
        colour.Shade(d.quadrant, d.a, d.b, d.kind);
        EXPECT_EQ(asserts.LastSource(), "shadepoly");
        EXPECT_EQ(asserts.LastLine(), d.line);
    }
    // One report per case: a guard that fired twice, or a second division hit on the way, would
    // raise the count.
    EXPECT_EQ(asserts.Count(), 3);
    colour.Set(Grey(96), 4, 0, false);  // no rim width
    colour.Shade(2, -2, -2, 0);
    EXPECT_EQ(asserts.Count(), 4);
    EXPECT_EQ(asserts.LastSource(), "shadepoly");
    EXPECT_EQ(asserts.LastLine(), 647);
    // The curve is itself a divisor in the height formula, so 0 is stored as 1 and the call below
    // needs no report.
    SetShadeCurve(0);  // counts as 1
    EXPECT_EQ(GetShadeCurve(), 1);
    colour.Set(Grey(96), 4, 3, false);
    EXPECT_NE(colour.Shade(2, -2, -2, 0), 0);
}

class ShadeShapes : public fxtest::EffectsTest {
protected:
    // A missing surface counts as -1, so two such counts add up to -2 and cannot pass for the 0
    // that the marker checks expect.
    static int CountIn(CDibDC* dc, uint16_t pixel) { return dc ? Count(*dc, pixel) : -1; }
    // Each test gets a new fixture and with it an empty cache. As a member it outlives the corners
    // declared in the test body, which may still release their entries when they end.
    CBitmapCache m_cache;
};

TEST_F(ShadeShapes, ARimlessCornerIsAPlainDiscWithoutMarkers) {
    CShadeCorner corner(1, 10, 0, 0, 0);
    corner.Render(kFace, kBack, 0, true, nullptr);
    CDibDC* s = corner.GetSurface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CountIn(s, kMarker1) + CountIn(s, kMarker2), 0);
    // Face and transparent pixels together make up all 10 x 10 = 100, so there is no blended third
    // colour along the arc.
    EXPECT_EQ(CountIn(s, ToRgb565(kFace)) + CountIn(s, 0), 100);
    EXPECT_EQ(Px(*s, 9, 9), ToRgb565(kFace));  // the disc's centre corner
    EXPECT_EQ(Px(*s, 0, 0), 0);                // outside the disc
    EXPECT_GT(s->GetRegion()->GetCount(), 0);
}

TEST_F(ShadeShapes, LitCornersLeaveNoMarkersAndKeepARedFaceRed) {
    // Types 0 to 3 are the four raised corners, and 4 to 7 the same corners sunken.
    for (int type = 0; type < 8; ++type) {
        CShadeCorner corner(type, 16, 0, 0, 0);
        corner.Render(kFace, kBack, 4, true, nullptr);
        EXPECT_EQ(CountIn(corner.GetSurface(), kMarker1) + CountIn(corner.GetSurface(), kMarker2), 0) << type;
    }
    // A face that happens to be a marker colour is not lit as a rim.
    CShadeCorner red(3, 16, 0, 0, 0);
    red.Render(MakeColor(255, 0, 0), kBack, 4, true, nullptr);
    EXPECT_EQ(Px(*red.GetSurface(), 0, 0), kMarker1);
    // A type 3 corner has its centre at (0, 0), so (5, 5) lies about 7 pixels out, well inside the
    // rim that starts near 16 - 4 = 12.
    EXPECT_EQ(Px(*red.GetSurface(), 5, 5), kMarker1);
}

TEST_F(ShadeShapes, CornersOfOneLookShareTheCachedPicture) {
    auto first = std::make_unique<CShadeCorner>(1, 12, 0, 0, 0);
    first->Render(kFace, kBack, 3, true, nullptr);
    // The first corner paints the picture and leaves it in the cache, but is not a user of the
    // entry; hence the user count of 0 below.
    EXPECT_FALSE(CShadeCornerTestPeer::IsShared(*first));
    ASSERT_EQ(CBitmapCacheTestPeer::ShapeCount(m_cache), 1);
    const std::shared_ptr<CShadeCorner> cached = m_cache.FindShape(first.get());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetUsers(), 0);

    // The position differs from the first corner's, so sharing here shows that position is no part
    // of a look.
    auto second = std::make_unique<CShadeCorner>(1, 12, 40, 40, 0);
    second->Render(kFace, kBack, 3, true, nullptr);
    EXPECT_TRUE(CShadeCornerTestPeer::IsShared(*second));
    EXPECT_EQ(second->GetSurface(), cached->GetSurface());
    EXPECT_EQ(cached->GetUsers(), 1);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(m_cache), 1);

    // With a target the cached picture is drawn there and nothing is kept.
    CDibDC target(30, 30, 0, 0, false);
    Fill(target, 0x1111);
    CShadeCorner third(1, 12, 5, 5, 0);
    third.Render(kFace, kBack, 3, true, &target);
    EXPECT_EQ(third.GetSurface(), nullptr);
    // The corner sits at (5, 5), so target pixel (16, 16) is pixel (11, 11) of the cached picture.
    EXPECT_EQ(Px(target, 16, 16), Px(*cached->GetSurface(), 11, 11));
    // The corner's own (0, 0) is outside the disc and transparent, so the fill shows through.
    EXPECT_EQ(Px(target, 5, 5), 0x1111);
    EXPECT_EQ(cached->GetUsers(), 1);

    // Destroying a sharing corner gives its use back, which is what later makes the entry free for
    // eviction.
    second.reset();
    EXPECT_EQ(cached->GetUsers(), 0);

    // Other colours, an inner outline, another circle, another shading depth: each is a look
    // of its own, which corners alike share.
    const struct {
        const char* what;
        int swapped, innerOutline, circleFlags, depth;
    } looks[] = {
        {"colours", 1, 0, 0, 75},
        {"inner outline", 0, 1, 0, 75},
        {"circle", 0, 0, 2, 75},
        {"depth", 0, 0, 0, 40},
    };
    for (const auto& look : looks) {
        SetShadeDepth(look.depth);
        // Both corners end with each round, but their picture stays cached, so the entries add up
        // over the loop.
        std::unique_ptr<CShadeCorner> corners[2];
        for (auto& corner : corners) {
            corner = std::make_unique<CShadeCorner>(1, 12, 0, 0, look.circleFlags);
            corner->swapped = look.swapped;
            corner->innerOutline = look.innerOutline;
            corner->Render(kFace, kBack, 3, true, nullptr);
        }
        EXPECT_FALSE(CShadeCornerTestPeer::IsShared(*corners[0])) << look.what;
        EXPECT_TRUE(CShadeCornerTestPeer::IsShared(*corners[1])) << look.what;
        EXPECT_EQ(corners[1]->GetSurface(), m_cache.FindShape(corners[0].get())->GetSurface()) << look.what;
    }
    // The first look and the four variants make 5; the second corner of each pair added none.
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(m_cache), 5);
}

TEST_F(ShadeShapes, ACornerOutlivingItsCacheEntryKeepsItsPictureAndLetsGoQuietly) {
    testsupport::AssertCounter asserts;
    CShadeCorner first(2, 12, 0, 0, 0);
    first.Render(kFace, kBack, 3, true, nullptr);
    auto sharing = std::make_unique<CShadeCorner>(2, 12, 0, 0, 0);
    sharing->Render(kFace, kBack, 3, true, nullptr);
    ASSERT_TRUE(CShadeCornerTestPeer::IsShared(*sharing));
    // Passing true drops the shapes as well. The sharing corner must keep the picture alive by
    // itself, as the Draw below still reads it.
    m_cache.Clear(true);
    CDibDC target(12, 12, 0, 0, false);
    Fill(target, 0);
    sharing->Draw(&target, kShadePlain, nullptr);
    EXPECT_EQ(Px(target, 11, 0), Px(*first.GetSurface(), 11, 0));

    // The same look cached anew, with a user of its own: the corner of the
    // cleared entry ends without touching the new entry's count.
    CShadeCorner renewed(2, 12, 0, 0, 0);
    renewed.Render(kFace, kBack, 3, true, nullptr);
    CShadeCorner user(2, 12, 30, 0, 0);
    user.Render(kFace, kBack, 3, true, nullptr);
    const std::shared_ptr<CShadeCorner> entry = m_cache.FindShape(&user);
    ASSERT_NE(entry, nullptr);
    // The count comes from user alone; renewed made the entry and is not counted.
    ASSERT_EQ(entry->GetUsers(), 1);
    // If a corner looked its entry up again by look when it ends, it would find the new one and
    // lower its count to 0, marking a picture in use as free.
    sharing.reset();
    EXPECT_EQ(entry->GetUsers(), 1);
    EXPECT_EQ(asserts.Count(), 0);
    // A corner that already has its picture reports an error when rendered again, so a changed
    // look needs a new corner.
    first.Render(kFace, kBack, 3, true, nullptr);  // a second render is refused
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "shadecorner");
    EXPECT_EQ(asserts.LastLine(), 133);
}

TEST_F(ShadeShapes, PressedCornersGetShadedOutlinesOnlyWithTheStyleFlag) {
    auto render = [](uint32_t flags, fxtest::FakeStyle& style) {
        style.flags = flags;
        CShadeCorner corner(1, 12, 0, 0, 0);
        corner.innerOutline = 1;
        corner.Render(kFace, MakeColor(255, 255, 255), 3, false, nullptr);
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) pixels.push_back(Px(*corner.GetSurface(), x, y));
        return pixels;
    };
    EXPECT_EQ(render(0, m_style), render(0, m_style));
    // Pictures of this look were already rendered without the flag, so a cache that ignored the
    // flag would return those pixels and fail here.
    EXPECT_NE(render(kStyleOutlines, m_style), render(0, m_style));
}

TEST_F(ShadeShapes, ToggleAndMirrorMoveTypesSidesAndPositions) {
    CShadeCorner corner(1, 10, 5, 7, 0);
    corner.Toggle(true);
    // Sunken types are the raised ones plus 4. Toggle(true) also flips the colour swap, and a
    // second call undoes both.
    EXPECT_EQ(corner.GetType(), 5);
    EXPECT_EQ(corner.swapped, 1);
    corner.Toggle(true);
    EXPECT_EQ(corner.GetType(), 1);
    EXPECT_EQ(corner.swapped, 0);
    corner.Mirror(true, false, 100, 50);
    EXPECT_EQ(corner.GetType(), 2);
    // Mirroring keeps the distance to the opposite side: 100 - 5 - 10 = 85. The vertical mirror
    // below gives 50 - 7 - 10 = 33 in the same way.
    EXPECT_EQ(corner.GetX(), 85);
    corner.Toggle(false);
    corner.Mirror(false, true, 100, 50);
    EXPECT_EQ(corner.GetType(), 7);  // sunken stays, top-right becomes bottom-right
    EXPECT_EQ(corner.GetY(), 33);

    CShadeEdge edge(1, 2, 3, 4, 20);
    edge.SetCuts(1 | 8, 0);
    edge.Toggle(false);
    EXPECT_EQ(CShadeEdgeTestPeer::Side(edge), 3);
    edge.Toggle(false);
    EXPECT_EQ(CShadeEdgeTestPeer::Side(edge), 1);
    edge.Mirror(true, false, 50, 40);
    EXPECT_EQ(CShadeEdgeTestPeer::Side(edge), 3);
    EXPECT_EQ(edge.GetX(), 44);
    // The cuts move with the mirrored edge: the diagonal pair 1 and 8 becomes the other diagonal,
    // 2 and 4, and the vertical mirror below turns it back.
    EXPECT_EQ(edge.GetCutFlags(), 2 | 4);
    edge.Mirror(false, true, 50, 40);
    // An upright edge stays on its side when mirrored vertically; its position and cuts alone
    // change, with y = 40 - 3 - 20 = 17.
    EXPECT_EQ(CShadeEdgeTestPeer::Side(edge), 3);
    EXPECT_EQ(edge.GetY(), 17);
    EXPECT_EQ(edge.GetCutFlags(), 8 | 1);
}

TEST_F(ShadeShapes, EdgesLightEachLineParallelToTheEdge) {
    CShadeColor lit;
    lit.Set(ToRgb565(kFace), 0, 4, false);
    CShadeEdge top(0, 0, 0, 10, 4);
    top.Render(kFace, kBack, 0, true, nullptr);
    // Lines are measured from the innermost one: row 0 of 4 is at -3, row 1 at -2 and row 3 at 0,
    // which is why row 3 keeps the plain face colour. The outermost line uses kind 1 instead of 0.
    EXPECT_EQ(Px(*top.GetSurface(), 5, 0), lit.Shade(2, 0, -3, 1));  // the darker outer line
    EXPECT_EQ(Px(*top.GetSurface(), 5, 1), lit.Shade(2, 0, -2, 0));
    EXPECT_EQ(Px(*top.GetSurface(), 9, 3), ToRgb565(kFace));

    CShadeEdge right(3, 0, 0, 4, 10);
    right.Render(kFace, kBack, 0, true, nullptr);
    // On the right the distance grows with the column: column 3 is the outer line, and column 1 is
    // one step from the inner one.
    EXPECT_EQ(Px(*right.GetSurface(), 3, 5), lit.Shade(4, 3, 0, 1));
    EXPECT_EQ(Px(*right.GetSurface(), 1, 9), lit.Shade(4, 1, 0, 0));

    CShadeColor thin;
    thin.Set(ToRgb565(kFace), 0, 1, false);
    CShadeEdge hairline(1, 0, 0, 1, 6);
    hairline.Render(kFace, kBack, 0, true, nullptr);
    // An edge one pixel thick is both inner and outer line; it is lit as kind 0 from a fixed
    // point, not with the darker kind 1.
    EXPECT_EQ(Px(*hairline.GetSurface(), 0, 3), thin.Shade(2, -4, -1, 0));

    CShadeColor flat;
    flat.Set(ToRgb565(kBack), 0, 4, true);
    CShadeEdge pressed(2, 0, 0, 10, 4);
    pressed.swapped = 1;
    pressed.Render(kFace, kBack, 0, false, nullptr);
    // Pressed edges use the flat kind, so all 10 x 4 = 40 pixels share one colour, based on kBack
    // because the colours are swapped.
    EXPECT_EQ(Count(*pressed.GetSurface(), flat.Shade(2, 0, 1, 2)), 40);
}

TEST_F(ShadeShapes, CutEdgesLeaveTransparentTriangles) {
    CShadeEdge top(0, 0, 0, 10, 4);
    top.SetCuts(1, 0);  // bottom-left
    top.Render(kFace, kBack, 0, true, nullptr);
    CDibDC& s = *top.GetSurface();
    // The cut runs at 45 degrees: row 0 is whole and each row below starts one pixel further
    // right.
    const int firstPainted[4] = {0, 1, 2, 3};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < firstPainted[row]; ++col) EXPECT_EQ(Px(s, col, row), 0) << col << "," << row;
        EXPECT_NE(Px(s, firstPainted[row], row), 0) << row;
        EXPECT_NE(Px(s, 9, row), 0) << row;
    }
    // Every row starts at another column, so no two can share a region rectangle: one for each of
    // the 4 rows.
    EXPECT_EQ(s.GetRegion()->GetCount(), 4);

    CShadeEdge length(0, 0, 0, 10, 3);
    length.SetCuts(0, 3);  // both lower corners
    length.Render(kFace, kBack, 0, true, nullptr);
    EXPECT_EQ(Px(*length.GetSurface(), 0, 2), 0);
    // The two ends are not cut alike: on the last row, columns 0 and 1 are clear on the left, but
    // on the right column 9 is checked.
    EXPECT_EQ(Px(*length.GetSurface(), 1, 2), 0);
    EXPECT_EQ(Px(*length.GetSurface(), 9, 2), 0);
    EXPECT_NE(Px(*length.GetSurface(), 5, 2), 0);
}

TEST_F(ShadeShapes, RectanglesFillAroundTheirHoles) {
    const struct {
        CZVRect rect;
        std::vector<CZVRect> holes;
        // Holes are clipped to the rectangle: the one at (-5, -5), 8 wide and high, covers 3 x 3
        // inside it, leaving 100 - 9 = 91. The two side strips leave one piece of 6 x 10.
        int area, pieces;
    } cases[] = {
        {{0, 0, 10, 10}, {}, 100, 1},
        {{0, 0, 10, 10}, {{3, 3, 4, 4}}, 84, 4},
        {{0, 0, 10, 10}, {{-5, -5, 8, 8}}, 91, 2},
        {{0, 0, 10, 10}, {{-5, -5, 30, 30}}, 0, 0},
        {{0, 0, 10, 10}, {{0, 0, 2, 10}, {8, 0, 2, 10}}, 60, 1},
    };
    // The cuts into one pair of buffers kept from case to case give what fresh buffers give.
    std::vector<CZVRect> kept, spare;
    for (const auto& c : cases) {
        const auto pieces = SubtractRects(c.rect, c.holes);
        int area = 0;
        for (const auto& p : pieces) area += p.w * p.h;
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(static_cast<int>(pieces.size()), c.pieces);
        // The reused buffers arrive with the previous case's pieces in them, so leftovers would
        // show, above all in the case that expects none.
        SubtractRectsInto(c.rect, c.holes, kept, spare);
        EXPECT_EQ(kept, pieces);
    }
    CShadeRect rect(2, 2, 7, 7);
    CDibDC target(10, 10, 0, 0, false);
    Fill(target, 0);
    rect.Render(kFace, kBack, 0, true, nullptr);
    const std::vector<CZVRect> holes{{4, 4, 2, 2}};
    rect.Draw(&target, kShadePlain, &holes);
    // The ends are inclusive, so 2 to 7 makes 6 x 6 = 36 pixels, less the 2 x 2 hole that keeps
    // the target's fill.
    EXPECT_EQ(Count(target, ToRgb565(kFace)), 36 - 4);
    // A rectangle takes its colour when drawn, so toggling it after Render is enough to switch it
    // to kBack.
    rect.Toggle(false);
    rect.Draw(&target, kShadePlain, nullptr);
    EXPECT_EQ(Count(target, ToRgb565(kBack)), 36);
}

TEST_F(ShadeShapes, CornersDrawnOntoAWindowFillTheirTransparentPixels) {
    CShadeCorner corner(1, 8, 0, 0, 0);
    corner.Render(kFace, kBack, 2, true, nullptr);
    CDibDC onto(8, 8, 0, 0, false);
    Fill(onto, 0x1234);
    corner.Draw(&onto, kShadePlain, nullptr);
    EXPECT_EQ(Px(onto, 0, 0), 0x1234);  // a pixel surface keeps what lies under the key
}

class BitmapCache : public fxtest::EffectsTest {};

TEST_F(BitmapCache, WindowBitmapsAreFoundByKeyAndClearedWithoutTheShapes) {
    CBitmapCache cache;
    // Constructing a cache makes it the current one, which is how the corners below reach it
    // without being handed it.
    EXPECT_EQ(CBitmapCache::Instance(), &cache);
    EXPECT_EQ(cache.FindWindowBitmap(42), nullptr);
    auto made = std::make_unique<CDibDC>(4, 4, 0, 0, false);
    // The cache takes ownership on the next line. This pointer is kept for comparison and must not
    // be followed once the cache is cleared.
    CDibDC* face = made.get();
    cache.AddWindowBitmap(std::move(made), 42);
    cache.AddWindowBitmap(std::make_unique<CDibDC>(4, 4, 0, 0, false), 43);
    EXPECT_EQ(cache.FindWindowBitmap(42), face);
    CShadeCorner corner(0, 10, 0, 0, 0);
    corner.Render(kFace, kBack, 2, true, nullptr);
    cache.Clear(false);
    EXPECT_EQ(cache.FindWindowBitmap(42), nullptr);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(cache), 1);
}

TEST_F(BitmapCache, TheShapeBudgetEvictsTheOldestUnusedCorners) {
    CBitmapCache cache;
    std::vector<std::unique_ptr<CShadeCorner>> corners;
    for (int i = 0; i < 7; ++i) {
        corners.push_back(std::make_unique<CShadeCorner>(0, 200, 0, 0, 0));
        // A different red for each corner gives it a look of its own, so each adds 200 x 200 x 2 =
        // 80,000 bytes.
        corners.back()->Render(MakeColor(i * 10, 50, 50), kBack, 0, true, nullptr);
    }
    // The seventh picture would bring the total to 560,000 bytes, over the budget, so the oldest
    // goes and 480,000 remain. The corners in the vector are still alive, but as makers they do
    // not count as users.
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(cache), 6);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeBytes(cache), 480000);
    EXPECT_EQ(cache.FindShape(corners[0].get()), nullptr);
    EXPECT_NE(cache.FindShape(corners[1].get()), nullptr);
}

TEST_F(BitmapCache, CornersInUseAreNeverEvicted) {
    CBitmapCache cache;
    std::vector<std::unique_ptr<CShadeCorner>> owners, users;
    for (int i = 0; i < 7; ++i) {
        owners.push_back(std::make_unique<CShadeCorner>(0, 200, 0, 0, 0));
        owners.back()->Render(MakeColor(i * 10, 50, 50), kBack, 0, true, nullptr);
        users.push_back(std::make_unique<CShadeCorner>(0, 200, 0, 0, 0));
        // The second corner of each pair shares the picture just cached, and that use is what
        // protects the entry.
        users.back()->Render(MakeColor(i * 10, 50, 50), kBack, 0, true, nullptr);
    }
    // The seventh arrived unused while all six before it were in use: it went.
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(cache), 6);
    EXPECT_FALSE(CShadeCornerTestPeer::IsShared(*users[6]));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(CShadeCornerTestPeer::IsShared(*users[i])) << i;
    users[6].reset();
    CShadeCorner extra(0, 300, 0, 0, 0);
    // The total would be 480,000 + 180,000, and all older entries are in use, so the new picture
    // itself is dropped again.
    extra.Render(kFace, kBack, 0, true, nullptr);  // 180,000 more, nothing to evict but itself
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(cache), 6);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeBytes(cache), 480000);
    // Once the oldest is free again it goes first, then the newcomer.
    users[0].reset();
    CShadeCorner heavy(4, 300, 0, 0, 0);
    // Dropping the freed entry leaves 660,000 - 80,000 = 580,000, still too much, so the new
    // picture goes as well and 400,000 remain in 5 entries.
    heavy.Render(kFace, kBack, 0, true, nullptr);
    EXPECT_EQ(cache.FindShape(owners[0].get()), nullptr);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeCount(cache), 5);
    EXPECT_EQ(CBitmapCacheTestPeer::ShapeBytes(cache), 400000);
}

}  // namespace
