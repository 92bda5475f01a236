#include "widgets/lists/listwnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "support/assert_counter.h"
#include "support/listwnd_peer.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/scrollbar_peer.h"
#include "support/surface_image.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/listfade.h"
#include "widgets/recording_window.h"
#include "widgets/striped_art.h"

namespace {

using widgettest::CommandPage;
using widgettest::ListTest;
using widgettest::TextList;
using Command = CommandPage::Command;

// ---- rows

TEST_F(ListTest, RowsAreNumberedByPositionAndRemovalsRenumberAndClearTheSelection) {
    list->AddRows(5);
    list->SelectIndex(2, false);
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    list->RemoveItem(list->GetItemAt(2));
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelected(), nullptr);
    ASSERT_EQ(list->GetCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetItemAt(i)->m_index, i);
    EXPECT_EQ(list->TextAt(2), "Row 3");

    list->SelectIndex(3, false);
    list->RemoveItemAt(3);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    list->RemoveItemAt(1);
    EXPECT_EQ(list->TextAt(1), "Row 3");
    EXPECT_EQ(list->GetItemAt(1)->m_index, 1);
}

TEST_F(ListTest, IndicesOutsideTheRowsChangeNothing) {
    list->AddRows(3);
    list->SelectIndex(1, false);
    for (int index : {-1, 3, 1000}) {
        EXPECT_EQ(list->GetItemAt(index), nullptr);
        EXPECT_EQ(list->GetItemData(index), nullptr);
        list->RemoveItemAt(index);
        list->SwapItems(index, 0);
        CZVRect r;
        list->GetItemRectAt(&r, index);
        EXPECT_EQ(r, CZVRect(3, 0, 195, 1));
    }
    list->RemoveItem(nullptr);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    list->SelectIndex(7, false);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(ListTest, SwappedRowsTradePlacesIndicesAndEdges) {
    list->AddRows(4);
    CListWndTestPeer::LayoutItems(*list);
    list->SwapItems(0, 3);
    EXPECT_EQ(list->TextAt(0), "Row 3");
    EXPECT_EQ(list->TextAt(3), "Row 0");
    EXPECT_EQ(list->GetItemAt(0)->m_index, 0);
    EXPECT_EQ(list->GetItemAt(0)->m_top, 0);
    EXPECT_EQ(list->GetItemAt(3)->m_top, 54);
}

TEST_F(ListTest, TheSelectedRowIsTallerAndTheRowsBelowMoveDown) {
    list->AddRows(3);
    list->SetSelectedRowHeight(30);
    list->SelectIndex(1, false);
    CZVRect r;
    list->GetItemRectAt(&r, 1);
    EXPECT_EQ(r, CZVRect(3, 21, 195, 31));
    list->GetItemRectAt(&r, 2);
    EXPECT_EQ(r.y, 51);
    EXPECT_EQ(CListWndTestPeer::LayoutItems(*list), 66);
}

// ---- the scroll bar

TEST_F(ListTest, TheBarAppearsWhenRowsOutgrowTheViewAndGoesWhenTheyFitAgain) {
    list->AddRows(8);
    harness.PaintAll();
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetWidth(), 200);

    list->AddRows(4);  // 12 rows of 18 > 144
    harness.PaintAll();
    CZVScrollBar* bar = CListWndTestPeer::ScrollBar(*list);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list->GetWidth(), 180);
    EXPECT_EQ(bar->GetX(), 190);
    EXPECT_EQ(bar->GetWidth(), 20);
    EXPECT_EQ(bar->GetPageLength(), 144);
    EXPECT_EQ(bar->GetTotal(), 216);
    EXPECT_EQ(CZVScrollBarTestPeer::Step(*bar), 18);

    while (list->GetCount() > 8) list->RemoveItem(list->GetItemAt(0));
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetWidth(), 200);
    EXPECT_EQ(list->GetScrollPos(), 0);
}

// The bar measures the rows as they stand: a selection that makes its row taller or lets it be
// plain again, by program or by a touch, changes the total at once.
TEST_F(ListTest, TheBarsTotalFollowsTheSelectedRowsHeight) {
    list->AddRows(20);
    list->SetSelectedRowHeight(30);
    harness.PaintAll();
    CZVScrollBar* bar = CListWndTestPeer::ScrollBar(*list);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetTotal(), 20 * 18);
    list->SelectIndex(1, false);
    harness.PaintAll();
    EXPECT_EQ(bar->GetTotal(), 19 * 18 + 30) << "selected by program";
    list->SelectIndex(-1, false);
    harness.PaintAll();
    EXPECT_EQ(bar->GetTotal(), 20 * 18) << "none selected";
    harness.Press(50, RowY(2));
    EXPECT_EQ(bar->GetTotal(), 19 * 18 + 30) << "selected by a touch";
}

// The ways a list is repainted once its rows outgrew the view. The bar appears beside the list, in
// the area the list covered before: whichever way, the screen shows it (every pixel drawn lies in an
// area noted for the screen) and shows what a whole repaint shows.
struct BarRepaintCase {
    const char* name;
    void (*repaint)(TextList* list);
};

class BarRepaintTest : public ListTest, public ::testing::WithParamInterface<BarRepaintCase> {};

TEST_P(BarRepaintTest, TheNewBarIsShownWhereTheListWas) {
    list->AddRows(8);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    harness.ForgetDrawnAreas();
    list->AddRows(4);
    GetParam().repaint(list);
    harness.PaintMarked();
    ASSERT_NE(list->GetScrollBar(), nullptr);
    EXPECT_EQ(harness.ChangedOutsideDrawnAreas(before), 0);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BarRepaintTest,
    ::testing::Values(BarRepaintCase{"Redraw", [](TextList* list) { list->Redraw(); }},
                      // A row's change marks only the row's band: the bar it brings shows all the same.
                      BarRepaintCase{"RowBand", [](TextList* list) { list->RedrawRange(0, list->GetRowHeight()); }},
                      // A list that takes its rows lays them out at once and is redrawn later.
                      BarRepaintCase{"LayoutThenRedraw",
                                     [](TextList* list) {
                                         {
                                             CZVDC dc(list);
                                             CListWndTestPeer::UpdateScrollBar(*list, &dc, false);
                                         }
                                         list->Redraw();
                                     }}),
    [](const ::testing::TestParamInfo<BarRepaintCase>& info) { return std::string(info.param.name); });

TEST_F(ListTest, ABarThatStaysShowsTheShorterRangeOnceARowGoes) {
    list->AddRows(20);
    harness.PaintAll();
    for (int i = 0; i < 6; ++i) list->RemoveItem(list->GetItemAt(0));
    harness.PaintMarked();
    ASSERT_NE(list->GetScrollBar(), nullptr);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

// While a modal view holds the screen, a list whose selection, position and rows change draws
// nothing on it; once the view closes, the paint step shows the list and its bar as a whole
// repaint draws them.
TEST_F(ListTest, ChangesWhileAModalViewHoldsTheScreenShowOnceItCloses) {
    list->AddRows(20);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    harness.Root().SetModal(true);
    list->SelectIndex(2, true);
    list->ScrollToItem(15, true);
    list->RemoveItem(list->GetItemAt(0));
    harness.PaintMarked();
    EXPECT_TRUE(harness.Capture() == before) << "drawn while the modal view held the screen";
    harness.Root().SetModal(false);
    harness.PaintMarked();
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_FALSE(shown == before);
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

TEST_F(ListTest, RowsRemovedAtTheEndLeaveTheViewWithinTheRows) {
    list->AddRows(20);
    harness.PaintAll();
    CListWndTestPeer::ScrollBar(*list)->ScrollTo(1000);
    EXPECT_EQ(list->GetScrollPos(), 360 - 144);
    for (int i = 0; i < 6; ++i) list->RemoveItemAt(list->GetCount() - 1);
    harness.PaintAll();
    EXPECT_EQ(list->GetScrollPos(), 14 * 18 - 144);
    EXPECT_EQ(CListWndTestPeer::ScrollBar(*list)->GetPosition(), list->GetScrollPos());
}

TEST_F(ListTest, TheBarsArrowsScrollTheListByARowAndTheirIdsStayInTheBar) {
    list->AddRows(20);
    harness.PaintAll();
    harness.Clock().Advance(200);
    harness.Press(200, 170);  // down arrow
    EXPECT_EQ(list->GetScrollPos(), 18);
    harness.Release(200, 170);
    harness.RunFor(100);
    EXPECT_EQ(list->GetScrollPos(), 18);

    harness.Press(200, 170);
    harness.RunFor(400);  // repeats after 250 ms, faster and faster
    harness.Release(200, 170);
    const int held = list->GetScrollPos();
    EXPECT_GT(held, 3 * 18);
    EXPECT_EQ(held % 18, 0);
    harness.RunFor(200);
    EXPECT_EQ(list->GetScrollPos(), held);

    harness.Press(200, 40);  // up arrow
    EXPECT_EQ(list->GetScrollPos(), held - 18);
    harness.Release(200, 40);
    for (int id : Ids()) {
        EXPECT_NE(id, 1000);
        EXPECT_NE(id, 1001);
        EXPECT_NE(id, 42);
    }
}

// ---- losing the bar

// The ways the pages take rows off a list, down to a count: one by one (the list repaints itself),
// by index, or by emptying and refilling it (a reload); after the last two the page redraws.
struct Removal {
    const char* name;
    void (*removeDownTo)(TextList* list, int count);
    bool redrawAfter;
};

const Removal kRemovals[] = {
    {"RemoveItem",
     [](TextList* list, int count) {
         while (list->GetCount() > count) list->RemoveItem(list->GetItemAt(list->GetCount() - 1));
     },
     false},
    {"RemoveItemAt",
     [](TextList* list, int count) {
         while (list->GetCount() > count) list->RemoveItemAt(list->GetCount() - 1);
     },
     true},
    {"RemoveAllAndRefill",
     [](TextList* list, int count) {
         list->RemoveAll(false);
         list->AddRows(count);
         list->SelectIndex(2, false);
     },
     true},
};

// A list of 12 rows (a bar beside it) with row 2 selected in its shaded look; rows then go, down to
// what the view holds.
class BarLossTest : public ListTest, public ::testing::WithParamInterface<Removal> {
protected:
    static constexpr int kRowsLeft = 6;
    // The band the bar covered, inside the list's bevel once the list is whole again, and a column
    // of the rows' own that no text reaches.
    static constexpr int kBarLeft = kListX + 180;
    static constexpr int kRowsRight = kListX + 200 - 3;
    static constexpr int kPlainColumn = kListX + 150;

    BarLossTest() {
        list->SetShadedSelection(true);
        list->AddRows(12);
        list->SelectIndex(2, false);
    }
    // Takes the rows off as the page does, redrawing `redrawn` after where the page would.
    void RemoveRows(CZVWindow* redrawn) {
        GetParam().removeDownTo(list, kRowsLeft);
        if (GetParam().redrawAfter) redrawn->Redraw();
    }
    // Pixels of the band where the bar stood that differ from the rows' plain column on their line.
    static int BandPixelsUnlikeTheRows(const testsupport::Image565& image) {
        int unlike = 0;
        for (int y = kListY + 3; y < kListY + 150 - 3; ++y)
            for (int x = kBarLeft; x < kRowsRight; ++x) unlike += image.At(x, y) != image.At(kPlainColumn, y);
        return unlike;
    }
};

TEST_P(BarLossTest, TheRowsTakeTheWholeWidthOnceTheBarGoes) {
    harness.PaintAll();
    ASSERT_NE(list->GetScrollBar(), nullptr);
    const testsupport::Image565 before = harness.Capture();
    ASSERT_GT(BandPixelsUnlikeTheRows(before), 0) << "the bar shows beside the rows";
    harness.ForgetDrawnAreas();

    RemoveRows(list);
    harness.PaintMarked();
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetWidth(), 200);
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_EQ(BandPixelsUnlikeTheRows(shown), 0);
    EXPECT_EQ(harness.ChangedOutsideDrawnAreas(before), 0);
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

// The rows go in the page's answer to the list's command, which reaches it in the idle walk of the
// page's children (the list, its bar, a sibling), and the page repaints: the bar goes beneath that
// walk and the paint's, and both go on sound. The page also takes a window of its own off in that
// answer: the walk steps the sibling after the bar in that same pass, and the window taken off never.
TEST_P(BarLossTest, RowsTakenOffInAnswerToTheListsCommandLeaveTheWalksSound) {
    harness.PaintAll();
    ASSERT_NE(list->GetScrollBar(), nullptr);
    auto* sibling = new widgettest::RecordingWindow(page, CZVRect(250, 10, 20, 20), "after the bar", nullptr);
    auto* takenOff = new widgettest::RecordingWindow(page, CZVRect(280, 10, 20, 20), "taken off", nullptr);
    std::unique_ptr<CZVWindow> keptAside;
    int siblingStepsBefore = -1;
    int takenOffStepsBefore = -1;
    page->onCommand = [&](int) {
        siblingStepsBefore = sibling->idles;
        takenOffStepsBefore = takenOff->idles;
        RemoveRows(page);
        keptAside = page->TakeChild(*takenOff);
    };
    harness.Tap(50, RowY(1));
    for (int pass = 0; pass < 10 && page->commands.empty(); ++pass) harness.Idle();
    ASSERT_EQ(page->commands.size(), 1u);
    EXPECT_EQ(sibling->idles, siblingStepsBefore + 1) << "the walk goes on past the bar's place";
    EXPECT_EQ(takenOff->idles, takenOffStepsBefore);
    harness.RunFor(20);
    EXPECT_EQ(takenOff->idles, takenOffStepsBefore);
    EXPECT_EQ(page->commands.size(), 1u);
    EXPECT_EQ(list->GetCount(), kRowsLeft);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(page->GetChildren().GetCount(), 2);
    EXPECT_GT(sibling->idles, 0);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

INSTANTIATE_TEST_SUITE_P(Removals, BarLossTest, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

// ---- touch

TEST_F(ListTest, ATapSelectsRepaintsTheBandAndSendsTheCommandOnceAfterTheRelease) {
    list->AddRows(5);
    harness.PaintAll();
    harness.Press(50, RowY(2));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(harness.PixelAt(100, RowY(2)), list->SelectedFill());
    EXPECT_TRUE(page->commands.empty());
    harness.RunFor(50);
    EXPECT_TRUE(page->commands.empty());  // the finger is still down
    harness.Release(50, RowY(2));
    harness.RunFor(50);
    EXPECT_EQ(page->commands, (std::vector<Command>{{42, 2}}));

    harness.Press(50, RowY(4));
    harness.Release(50, RowY(4));
    harness.RunFor(20);
    EXPECT_NE(harness.PixelAt(100, RowY(2)), list->SelectedFill());
    EXPECT_EQ(Ids(), (std::vector<int>{42, 42}));
}

TEST_F(ListTest, ASecondPressWithin500MsSendsTheDoubleClickId) {
    list->AddRows(5);
    CListWndTestPeer::SetDoubleClickId(*list, 1004);
    harness.PaintAll();
    harness.Tap(50, RowY(1));
    harness.RunFor(100);
    harness.Tap(50, RowY(1));
    EXPECT_EQ(Ids(), (std::vector<int>{42, 1004}));
    harness.RunFor(600);
    harness.Tap(50, RowY(1));
    EXPECT_EQ(Ids(), (std::vector<int>{42, 1004}));
}

// A list that set no double-click id sends nothing for a quick second
// press: an id the page never chose would be taken as one of its commands.
TEST_F(ListTest, ASecondPressSendsNothingMoreWithoutADoubleClickId) {
    list->AddRows(5);
    harness.PaintAll();
    harness.Tap(50, RowY(1));
    harness.RunFor(100);
    harness.Tap(50, RowY(1));
    harness.RunFor(20);
    EXPECT_EQ(Ids(), std::vector<int>{42});
}

// Rows removed by index are laid out again at once, so that a touch selects
// the row under the finger.
TEST_F(ListTest, ATouchAfterARemovalByIndexSelectsTheRowUnderTheFinger) {
    list->AddRows(5);
    harness.PaintAll();
    list->RemoveItemAt(1);
    harness.PaintAll();
    harness.Tap(50, RowY(1));
    harness.RunFor(20);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(list->TextAt(1), "Row 2");
}

TEST_F(ListTest, APressWithUniformRowHeightIsNoDoubleClick) {
    list->AddRows(5);
    list->SetUniform(true);
    CListWndTestPeer::SetDoubleClickId(*list, 1004);
    harness.PaintAll();
    harness.Tap(50, RowY(1));
    harness.RunFor(20);
    EXPECT_EQ(Ids(), std::vector<int>{42});
}

TEST_F(ListTest, ShiftOrControlSendsTheCommandAtOnceWithTheSelectionHidden) {
    list->AddRows(5);
    harness.PaintAll();
    for (int keys : {platform::MK_SHIFT, platform::MK_CONTROL}) {
        page->commands.clear();
        list->Select(nullptr, 0);
        list->OnLButtonDown(50, RowY(3), keys);
        EXPECT_EQ(page->commands, (std::vector<Command>{{42, -1}}));
        EXPECT_EQ(list->GetSelectedIndex(), 3);
        list->OnLButtonUp(50, RowY(3), 0);
        harness.RunFor(20);
        EXPECT_EQ(page->commands.size(), 1u);
    }
}

TEST_F(ListTest, RowsRemovedByTheImmediateCommandDoNotComeBackAsTheSelection) {
    list->AddRows(5);
    harness.PaintAll();
    page->onCommand = [this](int) { list->RemoveAll(false); };
    list->OnLButtonDown(50, RowY(3), platform::MK_SHIFT);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetSelected(), nullptr);
    harness.PaintAll();
}

TEST_F(ListTest, AListDeletedByItsOwnCommandEndsTheIdleWalkSafely) {
    list->AddRows(5);
    auto* sibling = new widgettest::RecordingWindow(page, CZVRect(250, 10, 20, 20), "after", nullptr);
    harness.PaintAll();
    page->onCommand = [this](int) {
        delete list;
        page->list = list = nullptr;
    };
    harness.Tap(50, RowY(1));
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(page->commands.size(), 1u);
    EXPECT_EQ(sibling->idles, 0);  // the walk stopped where the list went
    EXPECT_EQ(page->GetChildren().GetCount(), 1);
    harness.Idle();
    EXPECT_EQ(sibling->idles, 1);
}

TEST_F(ListTest, AListDeletedByAShiftPressCommandIsNotTouchedAgain) {
    list->AddRows(5);
    harness.PaintAll();
    page->onCommand = [this](int) {
        delete list;
        page->list = list = nullptr;
    };
    harness.Native().QueueMouse(platform::kWmLButtonDown, 50, RowY(1), platform::MK_LBUTTON | platform::MK_SHIFT);
    EXPECT_EQ(harness.PumpEvents(), 1);
    EXPECT_EQ(page->commands.size(), 1u);
}

TEST_F(ListTest, DraggingScrollsWithTheFingerOnceItLeavesThePressPointBy10Pixels) {
    list->AddRows(20);
    harness.PaintAll();
    harness.Press(50, 96);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    harness.Move(50, 87);
    EXPECT_EQ(list->GetScrollPos(), 0);
    harness.Move(50, 86);
    EXPECT_EQ(list->GetScrollPos(), 10);
    EXPECT_EQ(CListWndTestPeer::ScrollBar(*list)->GetPosition(), 10);
    harness.Move(50, 85);  // steps under 2 pixels are ignored
    EXPECT_EQ(list->GetScrollPos(), 10);
    harness.Move(50, 80);
    EXPECT_EQ(list->GetScrollPos(), 16);
    harness.Move(50, 200);  // back down: scrolled to the top, not beyond
    EXPECT_EQ(list->GetScrollPos(), 0);
    harness.Release(50, 200);
    EXPECT_EQ(CListWndTestPeer::FlickVelocity(*list), 0);
    harness.RunFor(20);
    EXPECT_EQ(page->commands, (std::vector<Command>{{42, 3}}));
}

TEST_F(ListTest, TheScrolledRowsShowWhatTheyShouldAfterMovingThePixels) {
    list->AddRows(20);
    harness.PaintAll();
    harness.Press(50, 150);
    harness.Move(50, 120);
    harness.Move(50, 73);
    harness.Release(50, 73);
    const int pos = list->GetScrollPos();
    ASSERT_EQ(pos, 77);
    const testsupport::Image565 scrolled = harness.Capture();
    harness.PaintAll();
    EXPECT_EQ(scrolled.pixels, harness.Capture().pixels);
}

// A row the list shows only in part, at its edges or in the band a scroll paints, tells its texts
// as scrolled partly into view; a whole row's text too wide for the list does not.
TEST_F(ListTest, OnlyRowsScrolledPartlyIntoViewTellTheirCutTextsSo) {
    const std::string tooWide(60, 'W');
    list->Add(tooWide);
    list->AddRows(20);
    std::vector<CCutText> told;
    SetCutTextListener([&told](const CCutText& cut) { told.push_back(cut); });
    harness.PaintAll();
    ASSERT_FALSE(told.empty());
    for (const CCutText& cut : told) EXPECT_NE(cut.purpose, CCutText::Purpose::kPartlyScrolledIntoView) << cut.text;
    told.clear();
    harness.Press(50, 150);
    harness.Move(50, 120);
    harness.Move(50, 73);
    harness.Release(50, 73);
    harness.PaintAll();
    SetCutTextListener({});
    ASSERT_FALSE(told.empty());
    for (const CCutText& cut : told) EXPECT_EQ(cut.purpose, CCutText::Purpose::kPartlyScrolledIntoView) << cut.text;
}

TEST_F(ListTest, AFastReleaseFlicksAndTheFlickDeceleratesAndStopsAtTheEnd) {
    list->AddRows(20);
    harness.PaintAll();
    harness.Press(50, 150);
    for (int y : {130, 110, 90}) {
        harness.Clock().Advance(10);
        harness.Move(50, y);
    }
    EXPECT_EQ(list->GetScrollPos(), 60);
    harness.Release(50, 90);
    EXPECT_EQ(CListWndTestPeer::FlickVelocity(*list), -2000);
    harness.Clock().Advance(10);
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(list->GetScrollPos(), 80);
    harness.Clock().Advance(10);
    harness.Idle();
    EXPECT_EQ(list->GetScrollPos(), 100);
    harness.RunFor(500);
    EXPECT_EQ(CListWndTestPeer::FlickVelocity(*list), 0);
    EXPECT_EQ(list->GetScrollPos(), 360 - 144);
    EXPECT_EQ(CListWndTestPeer::ScrollBar(*list)->GetPosition(), 360 - 144);
    // The selection's command waited for the flick to end.
    EXPECT_EQ(Ids(), std::vector<int>{42});
}

TEST_F(ListTest, ATouchStopsAFlickAndScrollsFromTheFirstTwoPixels) {
    list->AddRows(20);
    harness.PaintAll();
    harness.Press(50, 150);
    harness.Clock().Advance(10);
    harness.Move(50, 120);
    harness.Release(50, 120);
    ASSERT_NE(CListWndTestPeer::FlickVelocity(*list), 0);
    harness.Clock().Advance(10);
    harness.Idle();
    harness.Press(50, 100);
    EXPECT_EQ(CListWndTestPeer::FlickVelocity(*list), 0);
    const int pos = list->GetScrollPos();
    harness.Move(50, 97);
    EXPECT_EQ(list->GetScrollPos(), pos + 3);
    const int clicks = Plays(harness.Style().GetSound("click1.wav"));
    page->commands.clear();
    harness.RunFor(600);
    // Never a drag selection: it would click and select the row under the finger.
    EXPECT_EQ(Plays(harness.Style().GetSound("click1.wav")), clicks);
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(ListTest, ALongPressTurnsIntoADragSelectionThatFollowsTheFinger) {
    list->AddRows(6);
    harness.PaintAll();
    CSoundClip* click = harness.Style().GetSound("click1.wav");
    const int before = Plays(click);
    harness.Press(50, RowY(1));
    harness.RunFor(400);
    EXPECT_EQ(Plays(click), before) << "no drag selection yet";
    harness.RunFor(10);
    EXPECT_EQ(Plays(click), before + 1) << "the drag selection begins with a click";
    harness.Move(50, RowY(3));
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_EQ(Plays(click), before + 2);
    EXPECT_EQ(page->commands, (std::vector<Command>{{42, 3}}));
    harness.Move(50, RowY(3) + 3);
    EXPECT_EQ(page->commands.size(), 1u);
    harness.Release(50, RowY(3));
    harness.RunFor(20);
    EXPECT_EQ(page->commands, (std::vector<Command>{{42, 3}, {42, 3}}));
}

// The flash that starts a drag selection holds the main thread, so it is presented as it is
// drawn: a frame shows the pressed row filled with the selection colour.
TEST_F(ListTest, TheFlashOfALongPressIsPresented) {
    list->AddRows(6);
    harness.PaintAll();
    harness.Press(50, RowY(1));
    CSoundClip* click = harness.Style().GetSound("click1.wav");
    const int before = Plays(click);
    const testsupport::PresentLog log(harness.Native());
    harness.RunFor(410);
    ASSERT_EQ(Plays(click), before + 1) << "the drag selection began";
    ASSERT_EQ(log.Frames().size(), 1u);
    const CZVRect pressed(40, RowY(1) - 4, 20, 8);
    EXPECT_EQ(testsupport::CountColour(log.Frames()[0], pressed, ToRgb565(harness.Style().GetSelectionColor())),
              pressed.w * pressed.h);
}

// A pop-up opened over the held row: the flash, a frame the list presents of its own, is left out
// rather than drawn over the pop-up, which stays whole in front in every frame.
TEST_F(ListTest, TheFlashIsLeftOutUnderAPopUp) {
    constexpr COLORREF kPopUpColour = 0x20C020;
    const CZVRect cover(20, RowY(1) - 12, 120, 24);
    list->AddRows(6);
    harness.PaintAll();
    harness.Press(50, RowY(1));
    testsupport::OpenSolidPopUp(root, cover, kPopUpColour);
    harness.PaintAll();
    const testsupport::PresentLog log(harness.Native());
    harness.RunFor(410);
    harness.PresentDrawn();
    for (const testsupport::Image565& frame : log.Frames())
        EXPECT_EQ(testsupport::CountColour(frame, cover, ToRgb565(kPopUpColour)), cover.w * cover.h);
    EXPECT_EQ(testsupport::CountColour(testsupport::PresentedFrame(harness.Native()), cover, ToRgb565(kPopUpColour)),
              cover.w * cover.h);
    harness.Release(50, RowY(1));
}

// A skinned list's fade under what covers it, a pop-up over a part of it or a modal view over the
// whole screen: each pass presents what a whole repaint draws, the cover whole in front, and once
// the cover goes the list shows the look the fade ended on.
TEST_F(ListTest, AFadeUnderACoverShowsAsARepaintDrawsItAndEndsOnItsLook) {
    constexpr COLORREF kCoverColour = 0x20C020;
    const struct {
        const char* name;
        CZVRect rect;
        bool modal;
    } covers[] = {{"popup", CZVRect(100, 60, 150, 60), false}, {"modal", CZVRect(0, 0, 320, 240), true}};
    auto wholeRepaint = [this] {
        CDibDC repaint(root.GetWidth(), root.GetHeight(), 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        return testsupport::ImageOf(repaint);
    };
    harness.Style().SetArt(std::make_unique<widgettest::StripedArt>());
    SetStyleFlag(kStyleSkins, true);
    list->AddRows(20);
    for (const auto& cover : covers) {
        const std::string name = std::string("list_fade_under_") + cover.name;
        SCOPED_TRACE(name);
        harness.PaintAll();
        testsupport::OpenSolidPopUp(root, cover.rect, kCoverColour);
        root.SetModal(cover.modal);
        harness.PaintAll();
        list->OnScrollFade(true);
        for (int pass = 0; CListWndTestPeer::FadeLevel(*list) < CListFade::kLevels && pass < 100; ++pass) {
            harness.Clock().Advance(10);
            harness.Idle();
            harness.PresentDrawn();
            const testsupport::Image565 frame = testsupport::PresentedFrame(harness.Native());
            ASSERT_EQ(testsupport::CountColour(frame, cover.rect, ToRgb565(kCoverColour)), cover.rect.w * cover.rect.h)
                << pass;
            ASSERT_TRUE(testsupport::PresentedIsRepaint(frame, wholeRepaint(), name + "_" + std::to_string(pass)));
        }
        ASSERT_EQ(CListWndTestPeer::FadeLevel(*list), CListFade::kLevels);
        root.SetModal(false);
        root.CloseOverlay();
        root.Redraw(cover.rect);
        harness.Clock().Advance(10);
        harness.Idle();
        harness.PresentDrawn();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()), wholeRepaint(),
                                                    name + "_uncovered"));
        // Back to rest for the next cover.
        list->OnScrollFade(false);
        harness.RunFor(600);
    }
    SetStyleFlag(kStyleSkins, false);
    harness.Style().SetArt(nullptr);
}

TEST_F(ListTest, APressBelowTheLastRowKeepsTheSelection) {
    list->AddRows(3);
    harness.PaintAll();
    harness.Tap(50, RowY(1));
    harness.RunFor(20);
    EXPECT_EQ(list->OnLButtonDown(50, RowY(6), platform::MK_LBUTTON), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
}

// ---- rows announced before they are made

// A list that holds the number of rows it is told of and makes each, "Row <index>", only when it
// is drawn or asked for.
class AnnouncingList : public TextList {
public:
    using TextList::TextList;
    void Announce(int count) { AnnounceRows(count); }

protected:
    std::unique_ptr<CListItem> MakeRow(int index) override {
        const std::string text = "Row " + std::to_string(index);
        return std::make_unique<CTextItem>(index, text.c_str(), static_cast<int>(text.size()), nullptr);
    }
};

class AnnouncedRowsTest : public ListTest {
protected:
    // The announcing list takes the place of the fixture's.
    AnnouncingList* Announcing() {
        page->RemoveChild(list);
        delete list;
        auto* announcing = new AnnouncingList(page, CZVRect(kListX, kListY, 200, 150), 42);
        list = announcing;
        page->list = list;
        return announcing;
    }
    int Made() const { return CListWndTestPeer::MadeRowCount(*list); }
    // What the list shows and sends through a tap on a row, two page keys, a removal and a swap.
    std::vector<std::string> Walk() {
        std::vector<std::string> seen;
        const auto note = [&](int value) { seen.push_back(std::to_string(value)); };
        const auto top = [&](int index) {
            CZVRect r;
            list->GetItemRectAt(&r, index);
            return r.y;
        };
        list->SetSelectedRowHeight(30);
        harness.PaintAll();
        harness.Tap(50, RowY(3));
        harness.RunFor(20);
        for (const Command& c : page->commands) note(c.selected);
        note(top(500));
        list->OnKeyUp(platform::VK_NEXT, 0);
        list->OnKeyUp(platform::VK_NEXT, 0);
        harness.PaintAll();
        for (int value : {list->GetSelectedIndex(), list->GetScrollPos(), CListWndTestPeer::FirstVisibleItem(*list),
                          CListWndTestPeer::LastVisibleItem(*list), top(999)})
            note(value);
        seen.push_back(list->TextAt(list->GetSelectedIndex()));
        list->RemoveItemAt(2);
        list->SwapItems(0, list->GetSelectedIndex());
        for (int index : {0, 1, 2, list->GetSelectedIndex()}) seen.push_back(list->TextAt(index));
        note(list->GetSelectedIndex());
        note(list->GetCount());
        note(CListWndTestPeer::ScrollBar(*list)->GetTotal());
        return seen;
    }
};

TEST_F(AnnouncedRowsTest, OnlyTheRowsDrawnAreMadeWhileTheBarSpansThemAll) {
    Announcing()->Announce(CListWnd::kMaxAnnouncedRows);
    EXPECT_EQ(list->GetCount(), CListWnd::kMaxAnnouncedRows);
    EXPECT_EQ(Made(), 0);
    harness.PaintAll();
    // The rows in view and the one the bottom edge cuts.
    EXPECT_EQ(Made(), 9);
    EXPECT_EQ(list->rowsDrawn, 9);
    CZVScrollBar* bar = CListWndTestPeer::ScrollBar(*list);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTotal(), 18 * CListWnd::kMaxAnnouncedRows);

    // At the last row the rows shown there are made, the ones between never.
    list->ScrollToItem(CListWnd::kMaxAnnouncedRows - 1, true);
    harness.PaintAll();
    const int first = CListWndTestPeer::FirstVisibleItem(*list);
    EXPECT_EQ(CListWndTestPeer::LastVisibleItem(*list), CListWnd::kMaxAnnouncedRows - 1);
    EXPECT_EQ(Made(), 9 + CListWnd::kMaxAnnouncedRows - first);
    EXPECT_EQ(list->TextAt(CListWnd::kMaxAnnouncedRows - 1), "Row 99999");
}

TEST_F(AnnouncedRowsTest, AnnouncedCountsAreBoundedAndTheLastRowIsTheBoundsLast) {
    const struct {
        int count, rows;
    } cases[] = {
        {-5, 0},
        {0, 0},
        {7, 7},
        {CListWnd::kMaxAnnouncedRows + 1, CListWnd::kMaxAnnouncedRows},
        {INT32_MAX, CListWnd::kMaxAnnouncedRows},
    };
    AnnouncingList* announcing = Announcing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        announcing->Announce(c.count);
        EXPECT_EQ(list->GetCount(), c.rows);
    }
    // The last count was past the bound: the bar spans the bound's rows and the last one is made.
    harness.PaintAll();
    ASSERT_NE(CListWndTestPeer::ScrollBar(*list), nullptr);
    EXPECT_EQ(CListWndTestPeer::ScrollBar(*list)->GetTotal(), 18 * CListWnd::kMaxAnnouncedRows);
    list->ScrollToItem(CListWnd::kMaxAnnouncedRows - 1, true);
    harness.PaintAll();
    EXPECT_EQ(CListWndTestPeer::LastVisibleItem(*list), CListWnd::kMaxAnnouncedRows - 1);
    EXPECT_EQ(list->TextAt(CListWnd::kMaxAnnouncedRows - 1), "Row 99999");
    EXPECT_EQ(list->GetItemAt(CListWnd::kMaxAnnouncedRows), nullptr);
}

TEST_F(AnnouncedRowsTest, AnnouncedRowsLieTakeTouchesPageAndMoveAsAddedOnesDo) {
    list->AddRows(1000);
    const std::vector<std::string> added = Walk();
    page->commands.clear();
    Announcing()->Announce(1000);
    EXPECT_EQ(Walk(), added);
    EXPECT_LT(Made(), 40);
}

// ---- keys

TEST_F(ListTest, PageKeysSelectTheEdgeRowFirstThenMoveByAPageAndSendNothing) {
    list->AddRows(30);
    harness.PaintAll();  // 8 rows in view, a page is (144 - 18) / 18 = 7 rows
    list->OnKeyUp(platform::VK_NEXT, 0);
    EXPECT_EQ(list->GetSelectedIndex(), 7);
    list->OnKeyUp(platform::VK_NEXT, 0);
    EXPECT_EQ(list->GetSelectedIndex(), 14);
    EXPECT_GT(list->GetScrollPos(), 0);
    list->OnKeyUp(platform::VK_PRIOR, 0);
    const int first = list->GetSelectedIndex();
    EXPECT_LT(first, 14);
    list->OnKeyUp(platform::VK_PRIOR, 0);
    EXPECT_EQ(list->GetSelectedIndex(), std::max(first - 7, 0));
    for (int i = 0; i < 5; ++i) list->OnKeyUp(platform::VK_PRIOR, 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_TRUE(page->commands.empty());

    list->RemoveAll(false);
    list->OnKeyUp(platform::VK_NEXT, 0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

// ---- painting

TEST_F(ListTest, AnEmptyListShowsItsTextAndARowlessPaintDrawsNoRow) {
    list->SetEmptyText("No messages", 12);
    harness.PaintAll();
    EXPECT_EQ(list->rowsDrawn, 0);
    int dark = 0;
    for (int y = kListY; y < kListY + 150; ++y)
        for (int x = kListX; x < kListX + 200; ++x) dark += harness.PixelAt(x, y) != ToRgb565(list->GetBackColor());
    EXPECT_GT(dark, 20);
}

// A list on the screen emptied for reloading (its rows dropped, or its waiting text changed), by
// its owner with no redraw asked, as a list that loads again from the gateway is: the next paint
// step shows it as a whole repaint draws it, its empty text, never the rows it held.
struct Emptying {
    const char* name;
    int rowsBefore;
    std::function<void(TextList*)> empty;
    friend void PrintTo(const Emptying& emptying, std::ostream* out) { *out << emptying.name; }
};

const Emptying kEmptyings[] = {
    {"RowsDropped", 5, [](TextList* list) { list->RemoveAll(false); }},
    {"WaitingTextChanged", 0, [](TextList* list) { list->SetEmptyText("No Items", 14); }},
};

class EmptiedListTest : public ListTest, public ::testing::WithParamInterface<Emptying> {};

TEST_P(EmptiedListTest, TheNextPaintStepShowsItEmpty) {
    list->SetEmptyText("Searching...", 14);
    list->AddRows(GetParam().rowsBefore);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();

    GetParam().empty(list);
    harness.PaintMarked();
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
    EXPECT_FALSE(shown == before);
}

INSTANTIATE_TEST_SUITE_P(Emptyings, EmptiedListTest, ::testing::ValuesIn(kEmptyings),
                         [](const ::testing::TestParamInfo<Emptying>& info) { return std::string(info.param.name); });

TEST_F(ListTest, PaintingWhileHiddenIsReported) {
    testsupport::AssertCounter asserts;
    list->AddRows(2);
    list->Show(false, false);
    CZVDC dc(list);
    list->OnPaint(&dc);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "listwnd");
}

}  // namespace
