/*
 * Drives a real scroll bar with a test clock and simulated touches, and checks the position it
 * keeps, where its thumb lies and what it tells its target. Touches enter through the harness in
 * root coordinates, the bar turns them into positions, and the target window records the calls
 * that come back. SetPosition moves the bar silently, whereas ScrollTo and the finger report each
 * change. The peer class opens the thumb, the arrows and the drag mode to the tests. The last test
 * stands apart: it swaps the global scroll bar factory and has to put the earlier one back.
 */
#include "widgets/lists/scrollbar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gfx/dibdc.h"
#include "platform/tablet/keys.h"
#include "support/button_fixture.h"
#include "support/loop_rest.h"
#include "support/scrollbar_peer.h"
#include "support/surface_image.h"
#include "widgets/buttons/zv3dbutton.h"

namespace {

// What a scroll bar tells its target.
class ScrollTarget : public CZVWindow {
public:
    explicit ScrollTarget(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 100, 300), 0) {}
    void OnScroll(int position) override {
        positions.push_back(position);
        // Called after the position is recorded, and only if set, since calling an empty
        // std::function throws.
        if (onScroll) onScroll();
    }
    void OnScrollFade(bool fadeIn) override { fades.push_back(fadeIn); }

    std::vector<int> positions;
    std::vector<bool> fades;
    std::function<void()> onScroll;
};

// A bar of 20 x 300 at x 100 over a range of 1000 with a page of 100.
class ZVScrollBarTest : public ::testing::Test {
protected:
    ZVScrollBarTest() {
        bar = new CZVScrollBar(&root, &target, CZVRect(100, 0, 20, 300));
        root.AddChild(bar);
        // The page comes first, then the total. The highest position is total minus page, here
        // 900.
        bar->SetRange(100, 1000);
        bar->SetStep(10);
        harness.PaintAll();
        harness.Clock().Advance(200);
    }

    // Members are built in this order and destroyed in reverse: the fonts are there before the
    // harness, and the harness before the reference taken from it. The constructor's body then
    // finds root and target ready.
    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness{320, 320};
    testsupport::TestMainWnd& root = harness.Root();
    ScrollTarget target{nullptr};
    CZVScrollBar* bar;
};

TEST_F(ZVScrollBarTest, ArrowsAreSquaresAndAShortThumbGrowsTo40OnAShorterTrack) {
    EXPECT_EQ(bar->GetArrowSize(), 20);
    EXPECT_EQ(CZVScrollBarTestPeer::UpArrow(*bar)->GetHeight(), 20);
    EXPECT_EQ(CZVScrollBarTestPeer::DownArrow(*bar)->GetY(), 280);
    // Between the arrows lie 300 - 2 * 20 = 260 pixels. A page of 100 in 1000 would make a thumb
    // of 26; it is raised to 40, and the 14 pixels gained come off the track, leaving 246.
    EXPECT_EQ(CZVScrollBarTestPeer::TrackLength(*bar), 246);
    EXPECT_EQ(CZVScrollBarTestPeer::ThumbTop(*bar), 20);
    EXPECT_EQ(CZVScrollBarTestPeer::ThumbBottom(*bar) - CZVScrollBarTestPeer::ThumbTop(*bar), 40);
    bar->SetPosition(500, true);
    harness.PaintMarked();
    // Half the total lies half way down the shortened track: 246 * 500 / 1000 = 123, below the 20
    // pixels of the arrow. The thumb then covers y 143 to 182, so of the pixels compared below 160
    // is on it and 100 on the bare track.
    EXPECT_EQ(CZVScrollBarTestPeer::ThumbTop(*bar), 20 + 123);
    EXPECT_TRUE(target.positions.empty());
    // The thumb is drawn in the bar's colour over the lighter track.
    EXPECT_NE(harness.PixelAt(110, 160), harness.PixelAt(110, 100));
}

// A bar shorter than its thumb shows the thumb cut by its edge, in a whole paint into a surface as
// well, never over the windows below it.
TEST_F(ZVScrollBarTest, ABarShorterThanItsThumbDrawsNothingPastItsEdge) {
    root.paintsFace = true;
    root.SetFaceColor(0xFFFFFF);
    // The bar ends at y 109 while a thumb is at least 40 long. The loop counts pixels that are not
    // white from y 110 down, in the bar's own columns.
    const CZVRect rect(200, 100, 20, 10);
    auto* shortBar = new CZVScrollBar(&root, &target, rect);
    root.AddChild(shortBar);
    shortBar->SetRange(100, 1000);
    CDibDC surface(320, 320, 0, 0, true);
    root.Paint(&surface, CZVWindow::Backdrop::kFill);
    const testsupport::Image565 picture = testsupport::ImageOf(surface);
    int below = 0;
    for (int y = rect.y + rect.h; y < picture.height; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x) below += picture.At(x, y) != ToRgb565(0xFFFFFF);
    EXPECT_EQ(below, 0);
}

TEST_F(ZVScrollBarTest, PositionsAreClampedToTheRange) {
    struct Case {
        int asked;
        int kept;
    };
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{900, 900}, Case{901, 900}, Case{5000, 900}}) {
        bar->SetPosition(c.asked, false);
        EXPECT_EQ(bar->GetPosition(), c.kept) << c.asked;
    }
    // The loop left the bar at 900. From 0, ScrollTo(-20) is clamped to where the bar already is
    // and reports nothing, while ScrollTo(2000) reports the clamped 900 and not the number asked
    // for.
    bar->SetPosition(0, false);
    bar->ScrollTo(-20);
    EXPECT_TRUE(target.positions.empty());
    bar->ScrollTo(2000);
    EXPECT_EQ(target.positions, std::vector<int>{900});
}

// Content shorter than the page (rows that all fit, with a bar shown anyway) leaves nothing to
// scroll: the thumb covers the whole track and draws nothing above the bar.
TEST_F(ZVScrollBarTest, ContentShorterThanThePageKeepsTheThumbOnTheWholeTrack) {
    auto* fits = new CZVScrollBar(&root, &target, CZVRect(200, 40, 20, 260));
    root.AddChild(fits);
    // Total minus page is 252 - 289 = -37 here. The highest position must stop at 0, or the thumb
    // would be placed above the track.
    fits->SetRange(289, 252);
    harness.PaintAll();
    EXPECT_EQ(fits->GetPosition(), 0);
    EXPECT_EQ(CZVScrollBarTestPeer::ThumbTop(*fits), fits->GetArrowSize());
    EXPECT_EQ(CZVScrollBarTestPeer::ThumbBottom(*fits),
              fits->GetArrowSize() + CZVScrollBarTestPeer::TrackLength(*fits));
    // Both pixels lie in the row just above the bar, one over it and one beside it, so a thumb
    // drawn too high would make them differ.
    EXPECT_EQ(harness.PixelAt(210, 39), harness.PixelAt(250, 39));
    for (int asked : {-10, 10, 500}) {
        fits->SetPosition(asked, true);
        fits->ScrollTo(asked);
        EXPECT_EQ(fits->GetPosition(), 0) << asked;
    }
    EXPECT_TRUE(target.positions.empty());
}

TEST_F(ZVScrollBarTest, AnArrowStepsAtOnceThenRepeatsFasterAndNoIdLeavesTheBar) {
    harness.Press(110, 290);
    EXPECT_EQ(target.positions, std::vector<int>{10});
    harness.RunFor(240);
    EXPECT_EQ(target.positions.size(), 1u);
    harness.RunFor(260);
    const size_t early = target.positions.size();
    EXPECT_GT(early, 2u);
    harness.RunFor(500);
    const size_t late = target.positions.size() - early;
    // The first step came with the press itself, so it is taken off before the repeats of the two
    // half seconds are compared.
    EXPECT_GT(late, 2 * (early - 1));  // from every 50 ms towards every 10 ms
    harness.Release(110, 290);
    // The clock runs on after the release to show that no repeat is still pending.
    const int end = bar->GetPosition();
    harness.RunFor(200);
    EXPECT_EQ(bar->GetPosition(), end);
    harness.Press(110, 10);
    EXPECT_EQ(bar->GetPosition(), end - 10);
    harness.Release(110, 10);
    // Neither the arrows' steps nor their releases reach the main window:
    // any id there would be taken as a page's command.
    EXPECT_TRUE(root.commands.empty()) << root.commands.front();
}

TEST_F(ZVScrollBarTest, HoldingTheTrackPagesUntilTheThumbReachesTheFinger) {
    harness.Press(110, 200);
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 2);
    EXPECT_EQ(target.fades, std::vector<bool>{true});
    // One page moves by 90, the page of 100 less the step of 10, so a line of the old view stays
    // in sight.
    EXPECT_EQ(target.positions, std::vector<int>{90});
    harness.RunFor(240);
    EXPECT_EQ(target.positions.size(), 1u);
    harness.RunFor(2000);
    // The finger is at y 200. At 540 the thumb covers about 152 to 191 and has not reached it; at
    // 630 it covers about 174 to 213, so the seventh page is the last.
    EXPECT_EQ(target.positions, (std::vector<int>{90, 180, 270, 360, 450, 540, 630}));
    // The thumb under the finger, the paging ends though the finger stays.
    EXPECT_TRUE(testsupport::RunUntilRest(harness.Clock(), harness.Root(), 1000));
    EXPECT_EQ(target.positions.size(), 7u);
    harness.Release(110, 200);
    EXPECT_EQ(target.fades, (std::vector<bool>{true, false}));
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 0);
}

// At position 0 the thumb covers y 20 to 59, so a press at 30 takes hold of it. One pixel is
// ignored as jitter. Two pixels give 2 * 1000 / 246, cut to 8, and 123 pixels give 500; the
// distance counts from the press, not from the last move.
TEST_F(ZVScrollBarTest, TheThumbFollowsTheFingerOnceItMovedTwoPixels) {
    harness.Press(110, 30);
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 3);
    harness.Move(110, 31);
    EXPECT_TRUE(target.positions.empty());
    harness.Move(110, 32);
    EXPECT_EQ(target.positions, std::vector<int>{8});
    harness.Move(110, 30 + 123);
    EXPECT_EQ(bar->GetPosition(), 500);
    harness.Move(110, 319);
    EXPECT_EQ(bar->GetPosition(), 900);
    harness.Move(110, 200, 0);  // lifted elsewhere
    EXPECT_EQ(CZVScrollBarTestPeer::DragMode(*bar), 0);
    EXPECT_FALSE(target.fades.back());
}

// The new range is set from inside the bar's own step, while the arrow's press is still being
// handled. The arrow must stay the same object: a new one would know nothing of the press, and the
// release would not find the button that holds the capture.
TEST_F(ZVScrollBarTest, ARangeChangeWhileAnArrowIsHeldKeepsThatArrow) {
    CZV3DButton* down = CZVScrollBarTestPeer::DownArrow(*bar);
    // The target lays itself out anew as it scrolls.
    target.onScroll = [this] { bar->SetRange(100, 2000); };
    harness.Press(110, 290);
    EXPECT_EQ(CZVScrollBarTestPeer::DownArrow(*bar), down);
    EXPECT_TRUE(down->IsPressed());
    harness.RunFor(300);
    harness.Release(110, 290);
    EXPECT_FALSE(down->IsPressed());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_EQ(bar->GetTotal(), 2000);
}

// A total of 0 would be the divisor when the thumb is placed and when a drag is turned into a
// position. The touches at the end have no expectation; the test passes if they return.
TEST_F(ZVScrollBarTest, AnEmptyRangeNeitherDividesByZeroNorMovesTheThumb) {
    bar->SetRange(100, 0);
    harness.PaintAll();
    bar->ScrollTo(50);
    EXPECT_EQ(bar->GetPosition(), 0);
    harness.Press(110, 150);
    harness.Move(110, 160);
    harness.Release(110, 160);
}

}  // namespace

namespace {

TEST(ToolkitScrollBarTest, TheToolkitsWindowsGetTheRealScrollBarAndPutTheSeamBackAfterwards) {
    // SetScrollBarFactory answers the factory it replaces. That gives the value to restore, and at
    // the end it shows that the block left null behind, as it found it.
    const ScrollBarFactory before = SetScrollBarFactory(nullptr);
    {
        widgettest::PinnedFonts fonts;
        testsupport::WidgetHarness harness;
        CZVWindow* window = new CZVWindow(&harness.Root(), CZVRect(0, 0, 100, 50), 0);
        harness.Root().AddChild(window);
        // The cast gives null for any other class of bar, so the assertion below also proves the
        // type.
        auto* bar = dynamic_cast<CZVScrollBar*>(window->EnsureScrollBar(nullptr, false));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetX(), 80);
        EXPECT_EQ(bar->GetStyleClass(), 13);
    }
    EXPECT_EQ(SetScrollBarFactory(before), nullptr);
}

}  // namespace
