// Shaded windows: what the frame assembly adds, the opaque area, the
// rendering into surfaces and the shading depth left behind.
#include "widgets/shade/shadewnd.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/shadecolor.h"
#include "gfx/shadeedge.h"
#include "gfx/shadeshape.h"
#include "support/shadewnd_peer.h"
#include "support/widget_harness.h"

namespace {

class ShadeWindows : public ::testing::Test {
protected:
    testsupport::WidgetHarness harness{160, 120};
};

TEST_F(ShadeWindows, EmptyRectanglesAndEdgesAddNothing) {
    CShadeWnd w(&harness.Root(), {0, 0, 50, 50}, 6);
    EXPECT_EQ(w.AddRect(10, 0, 9, 5), nullptr);
    EXPECT_EQ(w.AddEdge(0, 0, 0, 0, 5), nullptr);
    EXPECT_EQ(w.AddEdgeBounds(1, 4, 4, 3, 9), nullptr);
    EXPECT_NE(w.AddRect(0, 0, 0, 0), nullptr);
    EXPECT_EQ(CShadeWndTestPeer::ShapeCount(w), 1);
}

TEST_F(ShadeWindows, OnlyALargeOpaqueAreaIsReported) {
    CShadeWnd w(&harness.Root(), {0, 0, 120, 120}, 6);
    w.SetOpaqueRect({0, 0, 50, 100});
    EXPECT_FALSE(w.GetOpaqueRect());
    w.SetOpaqueRect({2, 3, 100, 100});
    EXPECT_EQ(w.GetOpaqueRect(), CZVRect(2, 3, 100, 100));
}

TEST_F(ShadeWindows, AFrameWiderThanItsRadiusMitresItsEdges) {
    CShadeWnd w(&harness.Root(), {0, 0, 60, 40}, 6);
    w.AddFrame(0, 0, 0, 0, 6, 4, false, true, 0, 0);
    int corners = 0, edges = 0;
    for (int i = 0; i < CShadeWndTestPeer::ShapeCount(w); ++i) {
        CShadeShape* shape = CShadeWndTestPeer::Shape(w, i);
        corners += shape->kind == CShadeShape::kCorner;
        if (auto* edge = dynamic_cast<CShadeEdge*>(shape)) {
            ++edges;
            EXPECT_EQ(edge->GetCutLength(), 2);
        }
    }
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(edges, 4);
    // Leaving out the top edge and a corner.
    CShadeWnd open(&harness.Root(), {0, 0, 60, 40}, 6);
    open.AddFrame(0, 0, 0, 0, 6, 10, false, false, CShadeWnd::kNoTopEdge | CShadeWnd::kNoTopLeft, 0);
    corners = edges = 0;
    for (int i = 0; i < CShadeWndTestPeer::ShapeCount(open); ++i) {
        corners += CShadeWndTestPeer::Shape(open, i)->kind == CShadeShape::kCorner;
        edges += CShadeWndTestPeer::Shape(open, i)->kind == CShadeShape::kEdge;
    }
    EXPECT_EQ(corners, 3);
    EXPECT_EQ(edges, 3);
}

// A bevel deeper than the corner's radius mitres the strips where they meet beside each corner:
// the frame covers just what the same frame of a one-pixel bevel covers, raised or pressed in,
// painted on the screen or rendered into a button's face, with no notch by any corner.
struct DeepBevel {
    const char* name;
    int width, height, bevel, radius;
};
void PrintTo(const DeepBevel& c, std::ostream* os) { *os << c.name; }
constexpr DeepBevel kDeepBevels[] = {
    {"SquareCorners", 40, 30, 5, 0},
    {"SmallCorners", 60, 40, 8, 4},
    {"HalfTheHeight", 97, 48, 24, 15},
};

class DeepBevelFrames : public ::testing::TestWithParam<DeepBevel> {
protected:
    static constexpr COLORREF kPage = 0xFF00FF;  // a colour no grey face shades to
    static constexpr COLORREF kFace = 0x909090;

    // The pixels a frame of this bevel covers: painted as a window on the screen, or rendered
    // into a face, as a button's look is.
    std::vector<bool> Painted(int bevel, bool pressed) {
        const DeepBevel& c = GetParam();
        testsupport::WidgetHarness harness{c.width, c.height};
        harness.Root().paintsFace = true;
        harness.Root().SetColors(kPage, kPage);
        auto* frame = new CShadeWnd(&harness.Root(), {0, 0, c.width, c.height}, 6);
        frame->SetColors(kFace, kFace);
        frame->SetBevel(bevel);
        frame->AddFrame(0, 0, 0, 0, bevel, c.radius, false, true, 0, 0);
        if (pressed) frame->SetPressed(false);
        harness.Root().AddChild(frame);
        harness.PaintAll();
        std::vector<bool> covered;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) covered.push_back(harness.PixelAt(x, y) != ToRgb565(kPage));
        return covered;
    }
    std::vector<bool> Rendered(int bevel) {
        const DeepBevel& c = GetParam();
        testsupport::WidgetHarness harness{c.width, c.height};
        CZVWindow button(&harness.Root(), {0, 0, c.width, c.height}, 18);
        button.SetColors(kFace, kPage);
        button.SetShape(c.radius, bevel, 0);
        CDibDC face(c.width, c.height, 0, 0, false);
        face.FillRect(0, 0, 0, c.width, c.height, false);
        RenderShadedFrame(&button, kFace, &face, -1, false, true);
        std::vector<bool> covered;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) covered.push_back(*face.GetPixelAddress(x, y) != 0);
        return covered;
    }
    // The first pixel where the two differ, as "x,y", or "" when they cover the same.
    static std::string FirstDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return std::to_string(i % GetParam().width) + "," + std::to_string(i / GetParam().width);
        return "";
    }
};

TEST_P(DeepBevelFrames, CoverTheShapeOfAThinBevelWithoutNotches) {
    ASSERT_GT(GetParam().bevel, GetParam().radius);
    EXPECT_EQ(FirstDifference(Painted(GetParam().bevel, false), Painted(1, false)), "") << "raised";
    EXPECT_EQ(FirstDifference(Painted(GetParam().bevel, true), Painted(1, true)), "") << "pressed";
    EXPECT_EQ(FirstDifference(Rendered(GetParam().bevel), Rendered(1)), "") << "rendered into a face";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeepBevelFrames, ::testing::ValuesIn(kDeepBevels),
                         [](const ::testing::TestParamInfo<DeepBevel>& info) { return info.param.name; });

// The corners of an inverted frame take its whole depth, past which its strips run whole: a frame
// deeper than its radius, filled, covers every pixel of its window.
TEST_F(ShadeWindows, AnInvertedFrameDeeperThanItsRadiusCoversItsWindow) {
    constexpr COLORREF kPage = 0xFF00FF;
    constexpr int kWidth = 60, kHeight = 40;
    harness.Root().paintsFace = true;
    harness.Root().SetColors(kPage, kPage);
    auto* frame = new CShadeWnd(&harness.Root(), {0, 0, kWidth, kHeight}, 6);
    frame->SetColors(0x909090, 0x909090);
    frame->SetBevel(8);
    frame->AddFrame(0, 0, 0, 0, 8, 3, true, true, 0, 0);
    harness.Root().AddChild(frame);
    harness.PaintAll();
    int holes = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) holes += harness.PixelAt(x, y) == ToRgb565(kPage);
    EXPECT_EQ(holes, 0);
}

// The exchange of colours and the shapes' own toggle cancel on the flat face.
TEST_F(ShadeWindows, AnInvertedFrameIsPressedAndKeepsItsFaceColour) {
    CShadeWnd w(&harness.Root(), {0, 0, 40, 40}, 6);
    w.SetColors(MakeColor(200, 0, 0), MakeColor(0, 0, 200));
    w.AddFrame(0, 0, 0, 0, 3, 6, true, true, 0, 0);
    EXPECT_TRUE(CShadeWndTestPeer::IsPressed(w));
    CDibDC surface(40, 40, 0, 0, false);
    surface.FillRect(0, 0, 0, 40, 40, false);
    w.RenderShapes(&surface);
    EXPECT_EQ(*surface.GetPixelAddress(20, 20), ToRgb565(MakeColor(200, 0, 0)));
}

TEST_F(ShadeWindows, AFaceRendersWithDepthTwentyFiveAndLeavesItSo) {
    CZVWindow button(&harness.Root(), {10, 10, 60, 40}, 18);
    button.SetColors(MakeColor(200, 200, 200), MakeColor(20, 20, 20));
    CDibDC face(60, 40, 0, 0, false);
    face.FillRect(0, 0, 0, 60, 40, false);
    SetShadeDepth(75);
    RenderShadedFrame(&button, MakeColor(200, 200, 200), &face, -1, false, true);
    EXPECT_EQ(GetShadeDepth(), 25);
    EXPECT_EQ(*face.GetPixelAddress(30, 20), ToRgb565(MakeColor(200, 200, 200)));
    EXPECT_EQ(*face.GetPixelAddress(0, 0), 0);  // outside the rounded corner
}

TEST(CornerFit, TheInnerFaceReachesTheCornerSquareOnlyPastTheCurve) {
    EXPECT_TRUE(CornerFits(10, 5));
    EXPECT_TRUE(CornerFits(4, 6));
    EXPECT_FALSE(CornerFits(10, 2));
    EXPECT_FALSE(CornerFits(10, 0));
}

}  // namespace
