// The eight-way pad's layout, its wedge clipping and groove ends, and the
// numeric keypad's gaps and borrowed style row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/gateway_tree.h"
#include "support/golden.h"
#include "widgets/buttons/cornerbtn.h"
#include "widgets/pads/numerickeypadwnd.h"
#include "widgets/pads/remotekeypadwnd.h"
#include "widgets/pads/switch8way_peer.h"

namespace {

using widgettest::GatewayTree;

// The fifth of the nine commands is the enter key's code; the others are their own position
// counted from 1.
constexpr int kCommands[kSwitchCommands] = {1, 2, 3, 4, kEnterKeyCode, 6, 7, 8, 9};

// Returns the children in list order, which the tests rely on when they take part 0 or 1 by index.
// GetNext moves the position on, so the loop has no step of its own.
std::vector<CZVWindow*> Parts(CZVWindow* w) {
    std::vector<CZVWindow*> parts;
    for (ZVPOSITION p = w->GetChildren().GetHeadPosition(); p;)
        parts.push_back(static_cast<CZVWindow*>(w->GetChildren().GetNext(p)));
    return parts;
}

class PadTest : public GatewayTree {
protected:
    // The pad becomes a child of the root, so the returned pointer is good only until the root
    // deletes its children.
    CSwitch8Way* Add(CZVRect rect, int flags, const int* commands = kCommands) {
        auto* pad = new CSwitch8Way(&root, rect, 0, MakeColor(90, 120, 170), 6, 0, 14, commands, flags);
        root.AddChild(pad);
        return pad;
    }
};

TEST_F(PadTest, CornersAndPadOfAWidePad) {
    // Without corners the pad is the largest centred square: 200 high, starting at (300 - 200) / 2
    // = 50. With corners it shrinks to 158, which leaves 71 on the left and right and 21 above and
    // below.
    const struct {
        int flags;
        CZVRect pad;
        int corners;
    } cases[] = {{0, {71, 21, 158, 158}, 4}, {kSwitchNoCorners, {50, 0, 200, 200}, 0}};
    for (const auto& c : cases) {
        CSwitch8Way* pad = Add(CZVRect(0, 0, 300, 200), c.flags);
        harness.PaintAll();
        const CZVRect r = CSwitch8WayTestPeer::PadRect(*pad);
        EXPECT_EQ(r, c.pad) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // The corner buttons are told from the pad's other children by their type, and the count
        // is checked apart, so a pad that built none would still fail when four are due.
        int corners = 0;
        for (CZVWindow* part : Parts(pad))
            if (dynamic_cast<CCornerButton*>(part)) {
                ++corners;
                EXPECT_EQ(part->GetWidth(), 120);
                EXPECT_EQ(part->GetHeight(), 97);
            }
        EXPECT_EQ(corners, c.corners);
        EXPECT_EQ(pad->GetStyleClass(), c.flags ? 100 : 17);
        // Clears the root so that the next case's pad stands alone; the pad and its parts are gone
        // after this.
        root.DeleteChildren();
    }
}

TEST_F(PadTest, WedgesNarrowByOnePixelAStepUpToHalfTheirSpan) {
    // Each walked line loses one pixel more at both ends than the line before, up to half the
    // span. A span of 20 gives 1 to 8 over eight lines, while a span of 6 stops at 3, where the
    // whole line is cleared.
    const struct {
        int w, h, start, direction;
        std::vector<int> cleared;  // per walked line, from its first one
    } cases[] = {{20, 8, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
                 {6, 8, 0, 1, {1, 2, 3, 3, 3, 3, 3, 3}},
                 {20, 8, 2, 0, {1, 2, 3, 4, 5, 6}},
                 {8, 6, 0, 3, {1, 2, 3, 3, 3, 3, 3, 3}}};
    for (const auto& c : cases) {
        CDibDC wedge(c.w, c.h, 0, 0, false);
        // The fill is not zero, so a pixel that reads 0 below was cleared by the clipping.
        wedge.FillRect(0x808080, 0, 0, c.w, c.h, false);
        CSwitch8WayTestPeer::ClipWedge(&wedge, c.start, c.direction);
        const bool rows = c.direction <= 1;
        for (size_t k = 0; k < c.cleared.size(); ++k) {
            // Direction 0 walks upwards from the bottom: with height 8 and start 2 the first line
            // is 8 - 1 - 2 = 5, and six lines remain down to 0. The other cases count up from the
            // start, over rows for direction 1 and over columns for direction 3.
            const int line = c.direction == 0 ? c.h - 1 - c.start - static_cast<int>(k) : c.start + static_cast<int>(k);
            auto at = [&](int i) { return rows ? *wedge.GetPixelAddress(i, line) : *wedge.GetPixelAddress(line, i); };
            const int span = rows ? c.w : c.h, n = c.cleared[k];
            // Looks at the innermost cleared pixel of each end. For a span of 20 and a count of 3
            // these are pixels 2 and 17, and pixel 3 must still be filled.
            EXPECT_EQ(at(n - 1), 0) << "line " << line;
            EXPECT_EQ(at(span - n), 0) << "line " << line;
            // Once twice the count reaches the span no filled pixel is left to look at, as with a
            // span of 6 and a count of 3.
            if (2 * n < span) {
                EXPECT_NE(at(n), 0) << "line " << line;
            }
        }
        if (c.direction == 0) {
            EXPECT_NE(*wedge.GetPixelAddress(0, c.h - 1), 0);  // the lines before the start stay
        }
    }
}

TEST_F(PadTest, GrooveEndsOutsideThePadAreReportedAndClamped) {
    CDibDC pad(40, 30, 0, 0, false);
    // On the 40 x 30 surface the last valid point is (39, 29). Each coordinate outside is reported
    // once: x 45 and y 31 make two reports, and four bad coordinates make four.
    const struct {
        ZVPoint inner, outer, clampedInner, clampedOuter;
        int reports, lastLine;
    } cases[] = {{{5, 5}, {30, 20}, {5, 5}, {30, 20}, 0, 0},
                 {{45, 5}, {10, 31}, {39, 5}, {10, 29}, 2, 513},
                 {{-3, -1}, {-2, 40}, {0, 0}, {0, 29}, 4, 516}};
    for (const auto& c : cases) {
        // A new counter for each case, so reports do not add up across cases.
        testsupport::AssertCounter reports;
        ZVPoint inner = c.inner, outer = c.outer;
        CSwitch8WayTestPeer::ClampGroove(&pad, &inner, &outer);
        EXPECT_EQ(reports.Count(), c.reports);
        if (c.reports) {
            EXPECT_EQ(reports.LastSource(), "switch8way");
            EXPECT_EQ(reports.LastLine(), c.lastLine);
        }
        EXPECT_EQ(inner.x, c.clampedInner.x);
        EXPECT_EQ(inner.y, c.clampedInner.y);
        EXPECT_EQ(outer.x, c.clampedOuter.x);
        EXPECT_EQ(outer.y, c.clampedOuter.y);
    }
}

TEST_F(PadTest, GrooveEndsLieOnTheCircleBesideTheDiagonal) {
    // The diagonal of radius 100 lies at 70.7 on both axes, giving 70 and -71; y is negative
    // because quadrant 1 lies above the centre. An offset of 3 shifts the end along the circle to
    // 73 and 68, here left of and below the centre (50, 50).
    EXPECT_EQ(CSwitch8WayTestPeer::GrooveEnd(100, 0, 0, 0, 1).x, 70);
    EXPECT_EQ(CSwitch8WayTestPeer::GrooveEnd(100, 0, 0, 0, 1).y, -71);
    const ZVPoint p = CSwitch8WayTestPeer::GrooveEnd(100, 3, 50, 50, 3);
    EXPECT_EQ(p.x, 50 - 73);
    EXPECT_EQ(p.y, 50 + 68);
}

TEST_F(PadTest, PadsSquareAndRoundWithAndWithoutCorners) {
    ServeSampleIcons();
    root.SetFaceColor(MakeColor(40, 40, 48));
    const int select[kSwitchCommands] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Add(CZVRect(0, 0, 160, 120), 0);
    Add(CZVRect(160, 0, 160, 120), kSwitchRoundLook, select);
    Add(CZVRect(0, 120, 160, 120), kSwitchNoCorners);
    CSwitch8Way* round = Add(CZVRect(160, 120, 160, 120), kSwitchNoCorners | kSwitchRoundLook);
    PaintWithIcons();
    // The up arrow of the last pad, pressed.
    auto* up = static_cast<CZVButton*>(Parts(round)[0]);
    harness.Clock().Advance(1000);
    harness.Press(up->ToRootX(up->GetWidth() / 2), up->ToRootY(up->GetHeight() / 3));
    EXPECT_TRUE(up->IsPressed());
    // The picture is taken while the arrow is still held down; the release comes after it.
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "switch8way"));
    harness.Release(0, 0);
}

// The round pad's corner buttons end at their bevelled rims: outside the
// pad's circle (radius 80 - 6 about the centre) no pixel of the part colour
// lies on a rim, where the cross of gaps between them begins.
TEST_F(PadTest, TheRoundPadsCornersShowNoFaceOnTheirRims) {
    const COLORREF part = MakeColor(231, 231, 231);
    root.SetFaceColor(MakeColor(90, 90, 140));
    auto* pad = new CSwitch8Way(&root, CZVRect(0, 0, 160, 200), 0, part, 6, 0, 14, kCommands, kSwitchRoundLook);
    root.AddChild(pad);
    harness.PaintAll();
    // Captured pixels are 16-bit, so the part colour is converted before it is compared.
    const uint16_t face = ToRgb565(part);
    int corners = 0;
    for (CZVWindow* corner : Parts(pad)) {
        if (!dynamic_cast<CCornerButton*>(corner)) continue;
        ++corners;
        // The rim is as wide as the larger of bevel and margin; the loop below skips the pixels
        // further in than that.
        const int e = std::max(corner->GetBevel(), corner->GetMargin());
        const int w = corner->GetWidth(), h = corner->GetHeight();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x >= e && x < w - e && y >= e && y < h - e) continue;
                const int rootX = corner->ToRootX(x), rootY = corner->ToRootY(y);
                // Inside the circle the corners leave to the pad.
                const int dx = rootX - 80, dy = rootY - 100;
                // The centre (80, 100) is that of the 160 x 200 pad. Squares are compared, so no
                // root is needed: below 74 * 74 = 5476 the pixel is skipped.
                if (dx * dx + dy * dy < 74 * 74) continue;
                EXPECT_NE(harness.PixelAt(rootX, rootY), face) << "at " << rootX << "," << rootY;
            }
    }
    // Without this count the test would pass if no corner button were found.
    EXPECT_EQ(corners, 4);
}

class KeypadGeometryTest : public GatewayTree {};

TEST_F(KeypadGeometryTest, TheKeyGapFollowsTheWidthWithinOneToFive) {
    // Each key keeps the gap on every side: neighbours stand twice the gap apart.
    for (auto [width, gap] : {std::pair{400, 5}, {120, 2}, {30, 1}, {1000, 5}}) {
        auto* pad = new CNumericKeypadWnd(&root, CZVRect(0, 0, width, 200), 1, 0, 0, 0, 0, 0, 16);
        root.AddChild(pad);
        const std::vector<CZVWindow*> keys = Parts(pad);
        ASSERT_GE(keys.size(), 2u) << width;
        // Measures from the right edge of the first key to the left edge of the second: a width of
        // 120 has a gap of 2, so 4 pixels lie between them.
        EXPECT_EQ(keys[1]->GetX() - (keys[0]->GetX() + keys[0]->GetWidth()), 2 * gap) << width;
        root.DeleteChildren();
    }
}

TEST_F(KeypadGeometryTest, TheKeysTakeTheGivenLookAndTheStyleRowIsPutBack) {
    CSetServer& style = harness.Style();
    // The pad borrows style row 17 while it builds its keys, so the row's values are noted first
    // and compared once the pad exists.
    const int bevel = style.GetStyle(17, kStyleBevel), radius = style.GetStyle(17, kStyleRadius);
    const COLORREF face = style.GetStyleColor(17, 0), text = style.GetStyleColor(17, 1);
    auto* pad = new CNumericKeypadWnd(&root, CZVRect(0, 0, 240, 200), 1, 0x3, 0xFFFFFF, 0x804020, 3, 9, 16);
    root.AddChild(pad);
    const std::vector<CZVWindow*> keys = Parts(pad);
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[0]->GetFaceColor(), 0x804020u);
    EXPECT_EQ(keys[0]->GetBevel(), 3);
    EXPECT_EQ(keys[0]->GetCornerRadius(), 9);
    // One gap from the left edge: a width of 240 gives a gap of 4.
    EXPECT_EQ(keys[0]->GetX(), 2 * 0 + 4);
    EXPECT_EQ(style.GetStyle(17, kStyleBevel), bevel);
    EXPECT_EQ(style.GetStyle(17, kStyleRadius), radius);
    EXPECT_EQ(style.GetStyleColor(17, 0), face);
    EXPECT_EQ(style.GetStyleColor(17, 1), text);
    // With 0 in place of 0x3 the pad has ten keys instead of twelve.
    auto* plain = new CNumericKeypadWnd(&root, CZVRect(0, 0, 240, 200), 1, 0, 0, 0, 0, 0, 16);
    root.AddChild(plain);
    EXPECT_EQ(Parts(plain).size(), 10u);
}

TEST_F(KeypadGeometryTest, RemoteAndNumericKeypads) {
    ServeSampleIcons();
    root.SetFaceColor(MakeColor(30, 36, 44));
    root.AddChild(new CRemoteKeypadWnd(&root, CZVRect(0, 0, 160, 120), 1, 0, MakeColor(120, 120, 130), 5, 0, 12, "",
                                       false, kRemoteFullType));
    root.AddChild(new CRemoteKeypadWnd(&root, CZVRect(160, 0, 160, 120), 1, 0, MakeColor(60, 110, 60), 5, 0, 12, "",
                                       true, kRemoteRoundType));
    root.AddChild(new CNumericKeypadWnd(&root, CZVRect(60, 122, 200, 116), 1, 0x3, 0, 0, 0, 0, 14));
    PaintWithIcons();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "keypads"));
}

}  // namespace
