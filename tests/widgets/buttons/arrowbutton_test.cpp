/*
 * Checks the button shapes that have one rounded end or one rounded corner, from single shapes up
 * to whole buttons. The plain tests hand BuildEndShape a parentless button that only carries
 * settings, let it fill a CShadeWnd, and then look at the shapes or at the pixels they draw. The
 * fixture tests put real buttons on the harness root and paint, tap or press them. Settings go in
 * before the shape is built or painted, since the results are read afterwards.
 */
#include "widgets/buttons/arrowbutton.h"

#include <gtest/gtest.h>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/shadeedge.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/shadeedge_peer.h"
#include "support/shadewnd_peer.h"
#include "widgets/shade/shadewnd.h"

namespace {

using widgettest::ButtonTest;

// The two colours must stay different after conversion to 565, because the tests recognise an
// uncovered pixel by its being exactly the back colour.
constexpr COLORREF kBack = MakeColor(20, 30, 40);
constexpr COLORREF kFace = MakeColor(200, 120, 40);

class EndShapeTest : public ButtonTest {
protected:
    void SetUp() override {
        root.SetFaceColor(kBack);
        // Only the animation bit is cleared; the other style flags stay as the harness set them.
        harness.Style().SetFlags(harness.Style().GetFlags() & ~kStyleAnimate);
    }
    CZV3DButton* AddShaped(CZVRect rect, int kind, int radius, int bevel) {
        auto* button = new CZV3DButton(&root, rect, 1, 18);
        button->SetShapeKind(kind);
        button->SetCornerRadius(radius);
        button->SetBevel(bevel);
        // Without a margin the shape reaches the button's own border, so pixel positions can be
        // taken straight from the rectangle.
        button->SetMargin(0);
        button->SetColors(kFace, kBack);
        root.AddChild(button);
        return button;
    }
    // Shading gives the face many tones, so a pixel is only asked whether it is the back colour,
    // never whether it equals kFace.
    bool IsBack(int x, int y) { return harness.PixelAt(x, y) == ToRgb565(kBack); }
};

// The rounded end leaves its two corners (the rounded corner its one) in
// the back colour; every other corner and the middle of every side is face.
TEST(EndShape, OnlyTheRoundedEndLosesItsCorners) {
    // Kinds 0 to 3 round a whole end: top, bottom, left, right. Kinds 4 to 7 round a single
    // corner: bottom left, top left, top right, bottom right.
    const struct {
        int kind;
        bool roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight;
    } cases[] = {
        {0, true, true, false, false},  {1, false, false, true, true},  {2, true, false, true, false},
        {3, false, true, false, true},  {4, false, false, true, false}, {5, true, false, false, false},
        {6, false, true, false, false}, {7, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CZV3DButton probe(nullptr, CZVRect(0, 0, 80, 60), 1, 18);
        probe.SetCornerRadius(20);
        probe.SetBevel(4);
        CShadeWnd shade(nullptr, CZVRect(0, 0, 80, 60), 0);
        shade.SetColors(kFace, kBack);
        BuildEndShape(&probe, c.kind, &shade);
        CDibDC surface(80, 60, 0, 0, false);
        // The surface starts out entirely in the back colour, so whatever the shapes leave
        // uncovered still shows it when the corners are read.
        surface.FillRect(kBack, 0, 0, 80, 60, false);
        shade.RenderShapes(&surface);
        auto isBack = [&surface](int x, int y) { return *surface.GetPixelAddress(x, y) == ToRgb565(kBack); };
        EXPECT_EQ(isBack(0, 0), c.roundTopLeft);
        EXPECT_EQ(isBack(79, 0), c.roundTopRight);
        EXPECT_EQ(isBack(0, 59), c.roundBottomLeft);
        EXPECT_EQ(isBack(79, 59), c.roundBottomRight);
        for (auto [x, y] : {std::pair{40, 0}, {40, 59}, {0, 30}, {79, 30}, {40, 30}})
            EXPECT_FALSE(isBack(x, y)) << x << "," << y;
    }
}

// A wide button rounded at the bottom whose radius exceeds half its height
// still fills the bottom between its two corners.
TEST_F(EndShapeTest, AWideLowEndIsFilledBetweenItsCorners) {
    // The radius of 30 is more than half the height of 40, so the corner arcs cannot both fit
    // above one another, yet x = 100 lies far from either corner and must be covered down to y =
    // 38.
    AddShaped(CZVRect(0, 0, 200, 40), 1, 30, 3);
    harness.PaintAll();
    for (int y : {20, 30, 38}) EXPECT_FALSE(IsBack(100, y)) << y;
    // A probe with the same size, radius and bevel gives a shade whose shapes can be counted.
    CZV3DButton probe(nullptr, CZVRect(0, 0, 200, 40), 1, 18);
    probe.SetCornerRadius(30);
    probe.SetBevel(3);
    CShadeWnd shade(nullptr, CZVRect(0, 0, 200, 40), 0);
    BuildEndShape(&probe, 1, &shade);
    EXPECT_EQ(CShadeWndTestPeer::ShapeCount(shade), 8);
}

TEST(EndShape, TheTopEndsSideEdgesKeepTheirCutsMirrored) {
    CZV3DButton probe(nullptr, CZVRect(0, 0, 40, 100), 1, 18);
    probe.SetCornerRadius(10);
    probe.SetBevel(12);
    probe.SetShadeDepth(40);
    CShadeWnd shade(nullptr, CZVRect(0, 0, 40, 100), 0);
    BuildEndShape(&probe, 0, &shade);
    EXPECT_EQ(CShadeWndTestPeer::Depth(shade), 40);
    EXPECT_EQ(shade.GetBevel(), 12);
    std::vector<int> cuts;
    // No edge on side 0 would leave -1 here, which cannot be mistaken for a cut of length 0.
    int endCut = -1;
    for (int i = 0; i < CShadeWndTestPeer::ShapeCount(shade); ++i) {
        auto* edge = dynamic_cast<CShadeEdge*>(CShadeWndTestPeer::Shape(shade, i));
        // The shade also holds shapes that are not edges; they have no side or cut and are passed
        // over.
        if (!edge) continue;
        // Odd side numbers are the two upright edges. Their flags are collected in the order the
        // shapes were added, so the expected {2, 1} fixes that order as well as the mirroring.
        if (CShadeEdgeTestPeer::Side(*edge) & 1) cuts.push_back(edge->GetCutFlags());
        if (CShadeEdgeTestPeer::Side(*edge) == 0) endCut = edge->GetCutLength();
    }
    EXPECT_EQ(cuts, (std::vector<int>{2, 1}));
    // The straight part of the rounded end is cut by how far the bevel
    // exceeds the radius.
    EXPECT_EQ(endCut, 2);
}

TEST(EndShape, UnknownKindsAddNothing) {
    CZV3DButton probe(nullptr, CZVRect(0, 0, 40, 40), 1, 18);
    CShadeWnd shade(nullptr, CZVRect(0, 0, 40, 40), 0);
    // The counter has to exist before the two calls, so that it sees one assert from each. Neither
    // call may leave a shape behind.
    testsupport::AssertCounter asserts;
    BuildEndShape(&probe, 8, &shade);
    BuildEndShape(&probe, -2, &shade);
    EXPECT_EQ(CShadeWndTestPeer::ShapeCount(shade), 0);
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(asserts.LastSource(), "arrowbutton");
}

TEST_F(EndShapeTest, AnArrowButtonSendsItsCommand) {
    harness.Clock().Advance(200);
    auto* arrow = new CArrowButton(&root, CZVRect(10, 10, 60, 40), 3, 9001, 18);
    root.AddChild(arrow);
    EXPECT_EQ(arrow->GetShapeKind(), 3);
    EXPECT_EQ(arrow->GetFontSize(), 20);
    EXPECT_EQ(arrow->GetMargin(), 0);
    harness.Clock().Advance(200);
    // The point lies inside the button, which spans 10 to 70 across and 10 to 50 down; the root
    // must then have received 9001 exactly once and nothing else.
    harness.Tap(30, 30);
    EXPECT_EQ(root.commands, std::vector<int>{9001});
}

TEST_F(EndShapeTest, AnArrowButtonsBevelStaysInsideItsEnd) {
    auto* arrow = new CArrowButton(&root, CZVRect(10, 10, 60, 16), 2, 1, 18);
    arrow->SetBevel(20);
    root.AddChild(arrow);
    harness.PaintAll();
    // The 20 asked for is too much for a button 16 high: half the height less 2 leaves 6. The
    // value is read after painting, when the limit has been applied.
    EXPECT_EQ(arrow->GetBevel(), 16 / 2 - 2);
    EXPECT_NE(arrow->GetNormalImage(), nullptr);
}

TEST(ButtonLook, ARowOfEndShapesAndArrows) {
    // Pinned before the harness is made, so the "End" captions in the picture do not depend on the
    // machine's fonts.
    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness(320, 120);
    testsupport::TestMainWnd& root = harness.Root();
    root.SetFaceColor(MakeColor(40, 60, 90));
    harness.Style().SetFlags(harness.Style().GetFlags() & ~kStyleAnimate);
    const CZVRect places[] = {{8, 8, 70, 40},  {86, 8, 70, 40},  {164, 8, 70, 40},  {242, 8, 70, 40},
                              {8, 64, 70, 48}, {86, 64, 70, 48}, {164, 64, 70, 48}, {242, 64, 70, 48}};
    for (int kind = 0; kind < 4; ++kind) {
        auto* arrow = new CArrowButton(&root, places[kind], kind, 10 + kind, 18);
        arrow->SetFaceColor(MakeColor(60, 140, 70));
        arrow->SetText("End", false);
        root.AddChild(arrow);
    }
    for (int kind = 4; kind < 8; ++kind) {
        auto* bevelled = new CZV3DButton(&root, places[kind], 10 + kind, 18);
        // The lower row repeats shapes 0 to 3 on ordinary buttons with a radius of 16, under the
        // arrow buttons of the same kind.
        bevelled->SetShapeKind(kind - 4);
        bevelled->SetCornerRadius(16);
        bevelled->SetMargin(0);
        bevelled->SetFaceColor(MakeColor(150, 90, 60));
        root.AddChild(bevelled);
    }
    harness.Clock().Advance(200);
    harness.PaintAll();
    // This falls on the first arrow button and is not released before the capture, so the picture
    // holds one pressed button beside seven at rest.
    harness.Press(45, 28);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "end_shape_row"));
}

}  // namespace
