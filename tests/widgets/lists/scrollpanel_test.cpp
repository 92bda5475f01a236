// The scroll panel: children inside its bevel, the scroll bar and its range,
// scrolling by the bar and by the finger, and emptying it.
#include "widgets/lists/scrollpanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

using widgettest::ButtonTest;
using widgettest::CommandPage;

// A panel of 200 x 150 at root (10, 30) with a bevel of 2: the view is 146
// pixels tall, content y 0..147 lies inside it before scrolling.
class ScrollPanelTest : public ButtonTest {
protected:
    // The harness takes root coordinates while children are placed in the panel's, so touches in
    // the tests add these offsets.
    static constexpr int kPanelX = 10;
    static constexpr int kPanelY = 30;

    ScrollPanelTest() {
        page = new CommandPage(&root);
        panel = new CScrollPanel(page, CZVRect(kPanelX, kPanelY, 200, 150));
        page->AddChild(panel);
    }
    CZVButton* AddButton(int y, int h, int id, const char* caption) {
        // The leading :: is needed, because inside the class this method's name hides the free
        // function. The buttons span x 10 to 129, which leaves the panel empty further right for
        // drags.
        return ::AddButton(panel, CZVRect(10, y, 120, h), id, 17, caption);
    }
    // Null while the content fits. The bar comes and goes with the content, so the tests ask for
    // it anew and do not keep the pointer.
    CZVScrollBar* Bar() const { return CListWndTestPeer::ScrollBar(*panel); }

    CommandPage* page;
    CScrollPanel* panel;
};

TEST_F(ScrollPanelTest, TheRangeEndsAtTheDeepestChildWhateverTheOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> children;  // y, height
        int total;                                  // 0: no bar
    };
    // The total is the last row of the deepest child, y + height - 1. A child at 100 with height
    // 48 ends at 147, the last row inside the bevel, and needs no bar; height 49 ends at 148 and
    // does. 300 + 40 - 1 gives 339 in either order, so a later, shallower child must not lower it.
    const Case cases[] = {
        {"inside the view", {{10, 30}, {100, 48}}, 0},
        {"one pixel over", {{100, 49}}, 148},
        {"deep then shallow", {{300, 40}, {150, 20}}, 339},
        {"shallow then deep", {{150, 20}, {300, 40}}, 339},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int id = 1;
        for (auto [y, h] : c.children) AddButton(y, h, id++, "b");
        harness.PaintAll();
        if (c.total == 0) {
            EXPECT_EQ(Bar(), nullptr);
        } else {
            ASSERT_NE(Bar(), nullptr);
            EXPECT_EQ(Bar()->GetPageLength(), 146);
            EXPECT_EQ(Bar()->GetTotal(), c.total);
            EXPECT_EQ(panel->GetWidth(), 200 - panel->GetScrollBarWidth());
        }
        // Empties the panel too, so the next case starts without these children and their range.
        panel->ResetScroll();
    }
}

TEST_F(ScrollPanelTest, AtTheEndOfTheRangeTheDeepestChildIsWhollyInView) {
    CZVButton* deep = AddButton(300, 40, 1, "deep");
    AddButton(150, 20, 2, "shallow");
    harness.PaintAll();
    Bar()->ScrollTo(Bar()->GetTotal() - Bar()->GetPageLength());
    // The end of the range is 339 - 146 = 193. It brings the deep button from 300 to 107, with its
    // last row at 146, just within the last inside row 147.
    EXPECT_EQ(panel->GetScrollPos(), 339 - 146);
    EXPECT_GE(deep->GetY(), panel->GetBevel());
    EXPECT_LE(deep->GetBottom(), panel->GetHeight() - panel->GetBevel() - 1);
}

TEST_F(ScrollPanelTest, ChildrenAddedWhileScrolledKeepTheirPlaceInTheContent) {
    AddButton(300, 40, 1, "deep");
    harness.PaintAll();
    Bar()->ScrollTo(100);
    // At panel y 200..259 it lies at content y 300..359.
    CZVButton* late = AddButton(200, 60, 2, "late");
    // Nothing is painted in between, so adding the child must extend the range by itself: 200 +
    // 100 scrolled + 60 - 1 = 359.
    EXPECT_EQ(Bar()->GetTotal(), 359);
    Bar()->ScrollTo(0);
    EXPECT_EQ(late->GetY(), 300);
}

TEST_F(ScrollPanelTest, TheFingerAndTheBarMoveEveryChildByTheScroll) {
    CZVButton* top = AddButton(10, 30, 1, "top");
    CZVButton* deep = AddButton(300, 40, 2, "deep");
    harness.PaintAll();
    Bar()->ScrollTo(50);
    // Scrolling really changes the children's coordinates, 10 - 50 = -40, so GetY answers the
    // place on the panel and not the one in the content.
    EXPECT_EQ(top->GetY(), -40);
    EXPECT_EQ(deep->GetY(), 250);

    // A drag on the empty part of the panel scrolls with the finger.
    const int x = kPanelX + 150;
    harness.Press(x, kPanelY + 120);
    harness.Move(x, kPanelY + 100);
    harness.Move(x, kPanelY + 80);
    harness.Release(x, kPanelY + 80);
    // The finger went up by 40 pixels from a scroll of 50. The bar has to follow, or its next step
    // would start from an old position.
    EXPECT_EQ(panel->GetScrollPos(), 90);
    EXPECT_EQ(Bar()->GetPosition(), 90);
    EXPECT_EQ(top->GetY(), 10 - 90);
    EXPECT_EQ(deep->GetY(), 300 - 90);
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(ScrollPanelTest, AFastReleaseFlicksTheChildrenToTheEndOfTheRange) {
    CZVButton* deep = AddButton(300, 40, 1, "deep");
    harness.PaintAll();
    const int x = kPanelX + 150;
    harness.Press(x, kPanelY + 140);
    for (int y : {120, 100, 80}) {
        // The clock must move between the moves for the release to have a speed: 20 pixels in 10
        // ms.
        harness.Clock().Advance(10);
        harness.Move(x, kPanelY + y);
    }
    harness.Release(x, kPanelY + 80);
    ASSERT_NE(CListWndTestPeer::FlickVelocity(*panel), 0);
    harness.RunFor(500);
    EXPECT_EQ(CListWndTestPeer::FlickVelocity(*panel), 0);
    // The drag itself accounts for no more than 60 pixels; the rest of the way to 193 is the
    // flick, which has to stop at the end of the range with its speed back at 0.
    EXPECT_EQ(panel->GetScrollPos(), 339 - 146);
    EXPECT_EQ(Bar()->GetPosition(), 339 - 146);
    EXPECT_EQ(deep->GetY(), 300 - (339 - 146));
}

TEST_F(ScrollPanelTest, OnlyChildrenInsideTheBevelTakePresses) {
    // Covers panel y -20 to 9, so it lies under the two bevel rows as well as inside them. The tap
    // at y 1 must be refused and the one at y 5 taken by the same button.
    AddButton(-20, 30, 7, "half hidden");
    AddButton(300, 40, 8, "deep");
    harness.PaintAll();
    harness.Clock().Advance(200);
    // Over the top bevel, where the first button still lies.
    harness.Tap(kPanelX + 40, kPanelY + 1);
    EXPECT_TRUE(page->commands.empty());
    harness.Tap(kPanelX + 40, kPanelY + 5);
    harness.Idle();
    ASSERT_EQ(page->commands.size(), 1u);
    EXPECT_EQ(page->commands[0].id, 7);
}

TEST_F(ScrollPanelTest, DescendantsAreClippedToTheInsideOfTheBevel) {
    CZVButton* button = AddButton(10, 30, 1, "b");
    CZVRect clip;
    ASSERT_EQ(panel->GetClipRect(button, &clip), 1);
    // The clip is in root coordinates: the panel's corner plus the bevel of 2, and 200 and 150
    // less the bevel on both sides.
    EXPECT_EQ(clip.x, kPanelX + 2);
    EXPECT_EQ(clip.y, kPanelY + 2);
    EXPECT_EQ(clip.w, 196);
    EXPECT_EQ(clip.h, 146);
    // The panel itself gets no such clip, as it has to draw the bevel that lies outside it.
    EXPECT_EQ(panel->GetClipRect(panel, &clip), 0);
}

TEST_F(ScrollPanelTest, ResetScrollLeavesAnEmptyPanelAtItsTop) {
    AddButton(300, 40, 1, "deep");
    harness.PaintAll();
    Bar()->ScrollTo(80);
    panel->ResetScroll();
    EXPECT_EQ(panel->GetChildren().GetCount(), 0);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(panel->GetScrollPos(), 0);
    EXPECT_EQ(panel->GetWidth(), 200);
    // A shallow child after the reset shows that the old depth of 339 is forgotten; if it
    // lingered, a bar would come back.
    AddButton(10, 30, 2, "again");
    harness.PaintAll();
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(ScrollPanelTest, AScrolledPanelLooksRight) {
    const char* captions[] = {"Lights", "Shades", "Climate", "Audio", "Cameras", "Security"};
    // The sixth button ends at 8 + 220 + 36 - 1 = 263, well past the view, so there is a bar to
    // scroll. At 30 the first button lies at -22 to 13 and is cut by the top bevel, which puts the
    // clipping into the picture too.
    for (int i = 0; i < 6; ++i) AddButton(8 + 44 * i, 36, i + 1, captions[i]);
    AddLabel(panel, CZVRect(134, 52, 40, 36), "Hall", 14);
    harness.PaintAll();
    Bar()->ScrollTo(30);
    harness.PaintMarked();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "scroll_panel"));
}

}  // namespace
