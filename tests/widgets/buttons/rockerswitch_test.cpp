/*
 * Checks how a rocker switch divides its rectangle into segment buttons, which command goes out
 * from which segment, and how a segment's face is taken from one face drawn for the whole switch.
 * The fixture puts a switch on the root, and the tests read back places, shape kinds and edge
 * bits, or tap and look at the commands the root received. A peer struct lets a test ask one
 * switch to render a segment of another. The last test compares two painted switches with a golden
 * image.
 */
#include "widgets/buttons/rockerswitch.h"

#include <gtest/gtest.h>

#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/golden.h"

// A segment's face is rendered only at its own switch's request; the tests hand one a stranger.
struct CRockerSwitchTestPeer {
    static void RenderSegment(CRockerSwitch& rocker, CRockerSwitchButton* segment, CDibDC* surface, bool pressed) {
        rocker.RenderSegment(segment, surface, pressed);
    }
};

namespace {

using widgettest::ButtonTest;

class RockerTest : public ButtonTest {
protected:
    // Bevel and corner radius are set before a face is asked for. The root holds the switch from
    // here on, so the tests do not delete it.
    CRockerSwitch* Add(CZVRect rect, int vertical, int count) {
        auto* rocker = new CRockerSwitch(&root, rect, 18, 101, 102, vertical, count);
        rocker->SetBevel(6);
        rocker->SetCornerRadius(20);
        root.AddChild(rocker);
        return rocker;
    }
    static CZVRect Place(CZVWindow* w) { return CZVRect(w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight()); }
};

TEST_F(RockerTest, AVerticalRockerStacksFromTheBottom) {
    CRockerSwitch* rocker = Add(CZVRect(0, 0, 60, 120), 1, 2);
    ASSERT_EQ(rocker->GetSegmentCount(), 2);
    EXPECT_EQ(Place(rocker->GetSegment(0)), CZVRect(0, 60, 60, 60));
    EXPECT_EQ(Place(rocker->GetSegment(1)), CZVRect(0, 0, 60, 60));
    EXPECT_EQ(rocker->GetSegment(0)->GetCommandId(), 101);
    EXPECT_EQ(rocker->GetSegment(1)->GetCommandId(), 102);
    EXPECT_EQ(rocker->GetSegment(0)->GetShapeKind(), 1);
    EXPECT_EQ(rocker->GetSegment(1)->GetShapeKind(), 0);
    // An edge bit marks a side that meets a neighbour: the bottom segment has one above it (0x4),
    // the top segment one below it (0x8).
    EXPECT_EQ(rocker->GetSegmentEdges(0), 0x4);
    EXPECT_EQ(rocker->GetSegmentEdges(1), 0x8);
}

TEST_F(RockerTest, AHorizontalRockerSendsFromItsEndsOnly) {
    harness.Clock().Advance(200);
    CRockerSwitch* rocker = Add(CZVRect(0, 0, 150, 50), 0, 3);
    EXPECT_EQ(rocker->GetSegmentEdges(0), 0x2);
    // Segments run from left to right here. The first has a neighbour on its right (0x2), the last
    // on its left (0x1), and the middle one has both: 0x2 | 0x1 = 0x3.
    EXPECT_EQ(rocker->GetSegmentEdges(1), 0x3);
    EXPECT_EQ(rocker->GetSegmentEdges(2), 0x1);
    EXPECT_EQ(rocker->GetSegment(1)->GetShapeKind(), -1);
    harness.Clock().Advance(200);
    // Each tap lands in another 50 pixel segment. The tap at 75 hits the middle one, which sends
    // nothing, so two commands come from three taps.
    for (int x : {10, 75, 140}) {
        harness.Tap(x, 25);
        harness.Clock().Advance(300);
    }
    EXPECT_EQ(root.commands, (std::vector<int>{101, 102}));
}

// A lone segment has no neighbour: it keeps the whole rounded shape and no groove.
TEST_F(RockerTest, ALoneSegmentIsTheWholeSwitch) {
    // A count of 0 still gives one segment, and it takes the first of the two ids.
    CRockerSwitch* rocker = Add(CZVRect(0, 0, 60, 40), 0, 0);
    ASSERT_EQ(rocker->GetSegmentCount(), 1);
    EXPECT_EQ(rocker->GetSegment(0)->GetShapeKind(), -1);
    EXPECT_EQ(rocker->GetSegmentEdges(0), 0);
    EXPECT_EQ(rocker->GetSegment(0)->GetCommandId(), 101);
}

TEST_F(RockerTest, StrangersAreReportedAndLeftAlone) {
    CRockerSwitch* rocker = Add(CZVRect(0, 0, 60, 120), 1, 2);
    testsupport::AssertCounter asserts;
    EXPECT_EQ(rocker->GetSegment(2), nullptr);
    EXPECT_EQ(rocker->GetSegment(-1), nullptr);
    EXPECT_EQ(asserts.Count(), 2);
    // The second switch has the same size and layout as the first, so the segment's owner is what
    // tells them apart.
    CRockerSwitch other(&root, CZVRect(0, 0, 60, 120), 18, 1, 2, 1, 2);
    CDibDC surface(60, 60, 0, 0, false);
    // A known fill makes a stray drawing show at the probed pixel.
    surface.FillRect(MakeColor(1, 2, 3), 0, 0, 60, 60, false);
    const uint16_t before = *surface.GetPixelAddress(30, 30);
    CRockerSwitchTestPeer::RenderSegment(*rocker, other.GetSegment(0), &surface, false);
    EXPECT_EQ(asserts.Count(), 3);
    EXPECT_EQ(asserts.LastSource(), "rockerswitch");
    EXPECT_EQ(*surface.GetPixelAddress(30, 30), before);
}

// Each face is the whole switch's face under the segment, with the groove
// along the side that meets the neighbour and the cut-out punched through.
TEST_F(RockerTest, SegmentFacesAreCutFromTheWholeFace) {
    CRockerSwitch* rocker = Add(CZVRect(0, 0, 60, 120), 1, 2);
    rocker->SetCutOut(CZVRect(25, 55, 10, 10), 0);
    CRockerSwitchButton* bottom = rocker->GetSegment(0);
    CDibDC* face = bottom->GetNormalImage();
    ASSERT_NE(face, nullptr);
    CDibDC* whole = rocker->CreateWholeButton()->GetNormalImage();
    ASSERT_NE(whole, nullptr);
    auto at = [](CDibDC* dib, int x, int y) { return *dib->GetPixelAddress(x, y); };
    // Segment 0 covers rows 60 to 119 of the switch, so row 30 of its face is row 90 of the whole
    // face.
    EXPECT_EQ(at(face, 12, 30), at(whole, 12, 90));
    EXPECT_EQ(at(face, 50, 50), at(whole, 50, 110));
    // Row 0 is the side that meets the upper segment. Column 15 lies left of the cut-out (columns
    // 25 to 34), so the groove alone accounts for the difference.
    EXPECT_NE(at(face, 15, 0), at(whole, 15, 60));
    // Row 2 of the face is row 62 of the switch, inside the cut-out's rows 55 to 64.
    EXPECT_EQ(at(face, 30, 2), kTransparent565);
    EXPECT_TRUE(bottom->IsSkinned());
}

TEST(ButtonLook, RockersUpAndAcross) {
    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness(240, 140);
    testsupport::TestMainWnd& root = harness.Root();
    root.SetFaceColor(MakeColor(40, 60, 90));
    harness.Style().SetFlags(harness.Style().GetFlags() & ~kStyleAnimate);
    auto* up = new CRockerSwitch(&root, CZVRect(10, 10, 60, 120), 18, 1, 2, 1, 2);
    // 140 does not divide by 3, so the golden image also pins how the spare pixels are shared out.
    auto* across = new CRockerSwitch(&root, CZVRect(90, 40, 140, 50), 18, 3, 4, 0, 3);
    for (CRockerSwitch* rocker : {up, across}) {
        rocker->SetBevel(6);
        rocker->SetCornerRadius(24);
        root.AddChild(rocker);
    }
    harness.Clock().Advance(200);
    harness.PaintAll();
    // The switch's halves meet at y = 70, so this holds the upper segment down and the image shows
    // it pressed beside released ones.
    harness.Press(40, 30);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "rocker_switches"));
}

}  // namespace
