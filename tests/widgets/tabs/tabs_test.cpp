#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/colour.h"
#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/cut_texts.h"
#include "support/gateway_tree.h"
#include "support/golden.h"
#include "support/iconcache_peer.h"
#include "support/png_image.h"
#include "support/present_log.h"
#include "support/rregionradio_peer.h"
#include "support/screen_area.h"
#include "support/surface_image.h"
#include "support/tabstrip_peer.h"
#include "support/window_search.h"
#include "support/zvwindow_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/striped_art.h"
#include "widgets/tabs/menucolumn.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/poptabrow_peer.h"
#include "widgets/tabs/tabcolumn.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/styleclass.h"

namespace {

using widgettest::ButtonTest;

// Tabs of 60 x 30 in the tabs' class, once the start's settling time has passed.
void SizeTabs(testsupport::WidgetHarness& harness) {
    harness.Style().SetStyle(kClassTabRow, 0, 60);  // tab width
    harness.Style().SetStyle(kClassTabRow, 1, 30);  // tab height
    harness.Clock().Advance(200);
}

// The row's strip of tabs.
CTabStrip* RowStrip(CPopTabRow* row) { return testsupport::ChildOf<CTabStrip>(row); }
// The row's arrow that sends `command` (CPopTabRow::kPageLeft or kPageRight), or null.
CZVButton* RowArrow(CPopTabRow* row, int command) {
    return testsupport::ChildOf<CZVButton>(row,
                                           [command](CZVButton* button) { return button->GetCommandId() == command; });
}
// The panel of tabs the row shows while its drop-down is open, or null.
CRRegionRadio* RowPanel(CPopTabRow* row) { return testsupport::ChildOf<CRRegionRadio>(row); }
bool RowIsOpen(CPopTabRow* row) { return RowPanel(row) != nullptr; }

struct PanelCells {
    int perRow;
    int rows;
};
// The grid that the panel's cells for `count` options stand in.
PanelCells PanelGrid(CRRegionRadio* panel, int count) {
    PanelCells grid{0, 0};
    int lastY = -1;
    for (int i = 0; i < count; ++i) {
        const CZVRect cell = CRRegionRadioTestPeer::CellOf(*panel, i);
        if (cell.y != lastY) ++grid.rows;
        if (grid.rows == 1) ++grid.perRow;
        lastY = cell.y;
    }
    return grid;
}

class TabsTest : public ButtonTest {
protected:
    TabsTest() { SizeTabs(harness); }
    // A strip 180 wide with 60-pixel tabs: three tabs in view.
    CTabStrip* MakeStrip(int count) {
        auto* strip = new CTabStrip(&root, CZVRect(10, 20, 180, 32), kClassTabRow, &root, 0x404040);
        root.AddChild(strip);
        strip->SetFaceColor(0xC08040);
        strip->SetShape(4, 3, 0);
        for (int i = 0; i < count; ++i) strip->AddTab(CZVString("T") + CZVString(std::to_string(i).c_str()), 100 + i);
        harness.PaintAll();
        harness.Clock().Advance(200);
        return strip;
    }
    void TapTab(CZVWindow* tab) {
        const int x = tab->ToRootX(tab->GetWidth() / 2);
        const int y = tab->ToRootY(tab->GetHeight() / 2);
        harness.Tap(x, y);
        harness.Clock().Advance(300);
    }
};

TEST_F(TabsTest, TheBaseContainerHasNoTabs) {
    CTabContainer container(&root, CZVRect(0, 0, 10, 10), 0);
    EXPECT_EQ(container.GetTabCount(), 0);
    EXPECT_EQ(container.GetSelectedIndex(), -1);
    EXPECT_EQ(container.GetTab(0), nullptr);
    EXPECT_EQ(container.GetSelectedTab(), nullptr);
    EXPECT_EQ(container.AddTab("x", 1), nullptr);
    EXPECT_EQ(container.EnsureVisible(0, true), 0);
    root.RemoveChild(&container);
}

TEST_F(TabsTest, TappingATabSelectsItAndSendsItsIdOnceAndTheSelectedTabSendsNothing) {
    CTabStrip* strip = MakeStrip(3);
    TapTab(strip->GetTab(1));
    EXPECT_EQ(strip->GetSelectedIndex(), 1);
    EXPECT_EQ(root.commands, std::vector<int>{101});
    TapTab(strip->GetTab(1));
    EXPECT_EQ(root.commands, std::vector<int>{101});
    // An unselected tab looks pressed in; the selected one shows the face.
    auto* selected = static_cast<CTabButton*>(strip->GetTab(1));
    auto* other = static_cast<CTabButton*>(strip->GetTab(0));
    EXPECT_EQ(selected->GetNormalColor(), 0xC08040u);
    EXPECT_EQ(other->GetNormalColor(), CSetServer::GetPressedShade(0xC08040));
}

// A finger held on a tab shows its caption pressed in the frame the paint step shows, as a whole
// repaint of the tree draws it while the finger stays, and released once it lifts.
TEST_F(TabsTest, AHeldTabShowsItsCaptionAsARepaintDrawsIt) {
    CTabStrip* strip = MakeStrip(3);
    CZVWindow* tab = strip->GetTab(1);
    const int x = tab->ToRootX(tab->GetWidth() / 2);
    const int y = tab->ToRootY(tab->GetHeight() / 2);
    const testsupport::Image565 before = harness.Capture();
    const auto shownAfterStep = [this](const std::string& step) {
        harness.PaintMarked();
        testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "tab_held_" + step));
        return shown;
    };
    harness.Press(x, y);
    EXPECT_FALSE(shownAfterStep("pressed") == before) << "the press does not show";
    harness.Release(x, y);
    shownAfterStep("released");
    EXPECT_EQ(root.commands, std::vector<int>{101});
}

TEST_F(TabsTest, IndicesOutsideTheTabsAreRefused) {
    CTabStrip* strip = MakeStrip(3);
    EXPECT_EQ(strip->GetTab(3), nullptr);
    EXPECT_EQ(strip->GetTab(-1), nullptr);
    strip->Select(7, 1);
    EXPECT_EQ(strip->GetSelectedIndex(), 0);
    EXPECT_EQ(strip->EnsureVisible(9, true), 0);
    strip->ClearPressed();
    EXPECT_EQ(strip->GetSelectedIndex(), 0);  // -1 stored reads as 0
    EXPECT_EQ(strip->GetSelectedTab(), nullptr);
}

TEST_F(TabsTest, TheNotifyIdGoesUpWhenASelectionBeginsOrEndsAndWhenTheRowScrolls) {
    CTabStrip* strip = MakeStrip(6);
    strip->SetNotifyCommand(55);
    strip->Select(1, 0);
    EXPECT_TRUE(root.commands.empty()) << "from one tab to another";
    strip->Select(-1, 0);
    strip->Select(2, 0);
    EXPECT_EQ(root.commands, (std::vector<int>{55, 55}));
    strip->Select(5, 1);  // scrolls: told at once and when the slide ends
    EXPECT_EQ(root.commands.size(), 3u);
    harness.RunFor(700);
    EXPECT_EQ(root.commands, (std::vector<int>{55, 55, 55, 55}));
    EXPECT_EQ(strip->GetFirstVisible(), 3);
}

TEST_F(TabsTest, TheStripLaysOutARunOfEqualTabsWithSliversAtTheSides) {
    CTabStrip* strip = MakeStrip(6);
    ASSERT_EQ(strip->GetVisibleCount(), 3);
    const int full = (180 - 8 * 3) / 3;
    std::vector<int> kinds, widths;
    for (int i = 0; i < 6; ++i) {
        auto* tab = static_cast<CTabButton*>(strip->GetTab(i));
        kinds.push_back(tab->GetPositionKind());
        widths.push_back(tab->GetWidth());
    }
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(widths, (std::vector<int>{full, full, full, 8, 8, 180 - 3 * full - 16}));
    // A tab right of the run scrolls in as the last visible one.
    EXPECT_EQ(strip->EnsureVisible(5, false), 3);
    EXPECT_EQ(strip->GetFirstVisible(), 3);
    EXPECT_EQ(strip->EnsureVisible(4, false), 0);
}

// A tab painted on its own (a touch's fade ending) shows its caption only within the run: beside
// it, in a sliver or in nothing, the caption has no room and is not drawn at all.
TEST_F(TabsTest, OnlyTheRunsTabsDrawTheirCaptions) {
    CTabStrip* strip = MakeStrip(6);
    for (int i = 0; i < strip->GetTabCount(); ++i) {
        auto* tab = static_cast<CTabButton*>(strip->GetTab(i));
        SCOPED_TRACE(i);
        // Marked, then shown by the paint step as the main loop's pass ends.
        EXPECT_EQ(testsupport::TextsCutWhile([&] {
                      tab->Redraw();
                      EXPECT_TRUE(tab->IsRepaintOwed());
                      harness.PaintMarked();
                  }),
                  std::vector<std::string>{});
        EXPECT_FALSE(tab->IsRepaintOwed()) << "the paint step showed the tab";
    }
}

// The captions take the largest size that the captions of the run fit at, up to the tabs' caption
// size: a run of long captions makes them smaller, and a run of short ones brings them back.
TEST_F(TabsTest, TheCaptionsTakeTheSizeTheirRunFitsAtUpToTheCaptionSize) {
    CTabStrip* strip = MakeStrip(6);
    const char* const captions[] = {"A", "B", "C", "Temperatures", "Humidity Levels", "Schedules"};
    for (int i = 0; i < 6; ++i) strip->GetTab(i)->SetText(captions[i], false);
    const auto sizeShown = [&](int first) {
        strip->SetFirstVisible(first);
        harness.PaintAll();
        return strip->GetTab(first)->GetFontSize();
    };
    const int shortRun = sizeShown(0);
    EXPECT_LT(sizeShown(3), shortRun);
    EXPECT_EQ(sizeShown(0), shortRun);
    for (int i = 0; i < 6; ++i) strip->GetTabButton(i)->SetCaptionSize(shortRun - 3);
    EXPECT_EQ(sizeShown(0), shortRun - 3);
}

TEST_F(TabsTest, ATabWidthOfZeroShowsEveryTabInsteadOfDividingByZero) {
    CTabStrip* strip = MakeStrip(4);
    strip->SetFontStyle(0);
    strip->SetLayoutDirty();
    harness.PaintAll();
    EXPECT_EQ(strip->GetVisibleCount(), 4);
    EXPECT_EQ(strip->EnsureVisible(3, true), 0);
    strip->SetTabsPerRow(1000, 4);  // more tabs than pixels
    EXPECT_EQ(strip->GetVisibleCount(), 4);
    strip->SetCornerRadius(40);  // slivers wider than the strip
    EXPECT_GE(CTabStripTestPeer::StepWidth(*strip), 1);
    harness.Press(strip->ToRootX(170), strip->ToRootY(10));
    strip->OnMouseMove(strip->ToRootX(20), strip->ToRootY(10), 1);
    harness.Release(strip->ToRootX(20), strip->ToRootY(10));
    harness.RunFor(700);
    EXPECT_FALSE(CTabStripTestPeer::IsSliding(*strip));
}

struct SlideCase {
    int stepsLeft;
    int tabs;
    int duration;
};

class StripSlideTest : public TabsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(StripSlideTest, ADragReleasedWholeStepsAwayScrollsThatManyTabsInItsTime) {
    const SlideCase c = GetParam();
    CTabStrip* strip = MakeStrip(7);
    const int s = CTabStripTestPeer::StepWidth(*strip);
    const int y = strip->ToRootY(15);
    const int x = strip->ToRootX(170);
    harness.Press(x, y);
    strip->OnMouseMove(x - c.stepsLeft * s, y, 1);
    harness.Release(x - c.stepsLeft * s, y);
    EXPECT_TRUE(root.commands.empty()) << "a drag is no click";
    harness.RunFor(c.duration - 20);
    EXPECT_TRUE(CTabStripTestPeer::IsSliding(*strip));
    harness.RunFor(40);
    EXPECT_FALSE(CTabStripTestPeer::IsSliding(*strip));
    EXPECT_EQ(strip->GetFirstVisible(), c.tabs);
}

INSTANTIATE_TEST_SUITE_P(Steps, StripSlideTest,
                         ::testing::Values(SlideCase{1, 1, 250}, SlideCase{2, 2, 500}, SlideCase{3, 3, 600},
                                           SlideCase{9, 4, 600}));

TEST_F(TabsTest, AShortDragSlidesBackAndStillClicksTheTab) {
    CTabStrip* strip = MakeStrip(7);
    CZVWindow* tab = strip->GetTab(1);
    const int x = tab->ToRootX(30);
    const int y = tab->ToRootY(10);
    harness.Press(x, y);
    strip->OnMouseMove(x - 5, y, 1);
    harness.Release(x - 5, y);
    EXPECT_EQ(root.commands, std::vector<int>{101});
    harness.RunFor(230);
    EXPECT_TRUE(CTabStripTestPeer::IsSliding(*strip));
    harness.RunFor(40);
    EXPECT_FALSE(CTabStripTestPeer::IsSliding(*strip));
    EXPECT_EQ(strip->GetFirstVisible(), 0);
}

// As the strip slides, a tab partly in view shows its caption where it lies in a whole tab, cut by
// the tab's edge (told as scrolled partly into view), never shortened into the part left.
TEST_F(TabsTest, ASlidingTabShowsItsCaptionCutByItsEdgeNeverShortened) {
    CTabStrip* strip = MakeStrip(7);
    CZVWindow* tab = strip->GetTab(1);
    const int x = tab->ToRootX(30);
    const int y = tab->ToRootY(10);
    std::vector<CCutText> told;
    SetCutTextListener([&told](const CCutText& cut) { told.push_back(cut); });
    harness.Press(x, y);
    for (int d = 4; d <= 48; d += 4) strip->OnMouseMove(x - d, y, 1);
    harness.Release(x - 48, y);
    harness.RunFor(300);
    SetCutTextListener({});
    ASSERT_FALSE(told.empty());
    for (const CCutText& cut : told) {
        EXPECT_EQ(cut.kind, CCutText::Kind::kCut) << cut.text;
        EXPECT_EQ(cut.purpose, CCutText::Purpose::kPartlyScrolledIntoView) << cut.text;
    }
}

// Midway through a slide the tabs rest where they stand for hit tests only: a repaint of the window
// then shows the strip as its slide shows it.
TEST_F(TabsTest, ARepaintMidwayThroughASlideShowsTheSlidesFrame) {
    CTabStrip* strip = MakeStrip(7);
    strip->Select(5, 1);
    harness.RunFor(200);
    ASSERT_TRUE(CTabStripTestPeer::IsSliding(*strip));
    const testsupport::Image565 sliding = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(sliding, harness.Capture(), "tab_strip_sliding"));
}

// Each step of a finger dragging the row beneath a pop-up is shown by the paint step as a whole
// repaint draws it: the row moved beside the pop-up, and the pop-up in front of it.
TEST_F(TabsTest, ARowDraggedBeneathAPopUpShowsBeneathIt) {
    CTabStrip* strip = MakeStrip(7);
    testsupport::OpenSolidPopUp(root, CZVRect(120, 10, 40, 60), 0x20C020);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    const int s = CTabStripTestPeer::StepWidth(*strip);
    const int x = strip->ToRootX(170), y = strip->ToRootY(15);
    harness.Press(x, y);
    for (const int d : {s / 2, s, 2 * s}) {
        SCOPED_TRACE(d);
        harness.Move(x - d, y);
        EXPECT_EQ(harness.PixelAt(140, y), ToRgb565(0x20C020)) << "the pop-up is drawn over";
        const testsupport::Image565 shown = harness.Capture();
        EXPECT_FALSE(testsupport::Cropped(shown, 10, 20, 110, 32) == testsupport::Cropped(before, 10, 20, 110, 32))
            << "the row stands still";
        harness.PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "tab_strip_dragged"));
    }
    harness.Release(x - 2 * s, y);
    root.CloseOverlay();
}

// A pop-up opens over the row while it slides: the row's frames only mark, so the row slides on
// beside the pop-up, each pass presenting what a whole repaint draws (the pop-up whole in front),
// and the row's end command comes as the slide ends, the pop-up still open.
TEST_F(TabsTest, ARowSlidingAsAPopUpOpensSlidesOnBesideItAndEndsInItsTime) {
    CTabStrip* strip = MakeStrip(7);
    strip->SetNotifyCommand(55);
    strip->Select(5, 1);  // told at once, and again when the slide ends
    ASSERT_EQ(root.commands, std::vector<int>{55});
    harness.RunFor(100);
    ASSERT_TRUE(CTabStripTestPeer::IsSliding(*strip));
    const CZVRect popUpArea(120, 10, 40, 60);
    testsupport::OpenSolidPopUp(root, popUpArea, 0x20C020).Redraw();
    const CZVRect besideIt(10, 20, 110, 32);
    int passes = 0, moved = 0;
    testsupport::Image565 last;
    for (; passes < 100 && CTabStripTestPeer::IsSliding(*strip); ++passes) {
        harness.Clock().Advance(10);
        harness.Idle();
        harness.PresentDrawn();
        const testsupport::Image565 frame = testsupport::PresentedFrame(harness.Native());
        CDibDC repaint(harness.Screen().GetRequestedWidth(), harness.Screen().GetHeight(), 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        ASSERT_TRUE(testsupport::PresentedIsRepaint(frame, testsupport::ImageOf(repaint),
                                                    "tab_strip_sliding_beside_pop_up_" + std::to_string(passes)));
        const testsupport::Image565 row = testsupport::Cropped(frame, besideIt.x, besideIt.y, besideIt.w, besideIt.h);
        if (passes > 0 && !(row == last)) ++moved;
        last = row;
    }
    EXPECT_GE(moved, 10) << "the row slides on beside the pop-up";
    EXPECT_LE(passes, 52) << "the slide ends in its time";
    EXPECT_EQ(strip->GetFirstVisible(), 3);
    EXPECT_EQ(root.commands, (std::vector<int>{55, 55})) << "the end command comes with the slide's end";
    root.CloseOverlay();
}

TEST_F(TabsTest, WithAllTabsInViewADragDoesNotMoveTheRow) {
    CTabStrip* strip = MakeStrip(3);
    CZVWindow* tab = strip->GetTab(2);
    const int x = tab->ToRootX(30);
    const int y = tab->ToRootY(10);
    harness.Press(x, y);
    strip->OnMouseMove(x - 50, y, 1);
    harness.Release(x - 50, y);
    EXPECT_FALSE(CTabStripTestPeer::IsSliding(*strip));
    EXPECT_EQ(strip->GetFirstVisible(), 0);
}

TEST_F(TabsTest, TheColumnStacksItsTabsAndSendsTheContainerCommandForTheSelectedTab) {
    auto* column = new CTabColumn(&root, CZVRect(0, 0, 100, 200), kClassTabRow, 0x303030);
    root.AddChild(column);
    column->SetSpacing(5);
    column->SetBevel(4);
    for (int i = 0; i < 3; ++i) column->AddTab("Tab", 200 + i);
    EXPECT_EQ(column->GetTab(2)->GetY(), 5 + 2 * 30);
    EXPECT_EQ(column->GetTab(2)->GetWidth(), 96);
    harness.PaintAll();
    column->OnCommand(201);
    EXPECT_EQ(column->GetSelectedIndex(), 1);
    EXPECT_EQ(root.commands, std::vector<int>{201});
    column->OnCommand(201);
    EXPECT_EQ(root.commands, std::vector<int>{201});
    column->SetContainerCommand(77);
    column->OnCommand(201);
    column->OnCommand(999);
    EXPECT_EQ(root.commands, (std::vector<int>{201, 77}));
}

// A tab selected by the program beneath a pop-up (a touch does not reach it there) shows as the
// paint step paints it: the bands around the old and the new tab as a whole repaint draws them, and
// the pop-up in front of them.
TEST_F(TabsTest, ATabSelectedBeneathAPopUpShowsBeneathIt) {
    auto* column = new CTabColumn(&root, CZVRect(0, 0, 100, 200), kClassTabRow, 0x303030);
    root.AddChild(column);
    column->SetSpacing(5);
    column->SetBevel(4);
    for (int i = 0; i < 3; ++i) column->AddTab("Tab", 200 + i);
    column->Select(0, false);
    testsupport::OpenSolidPopUp(root, CZVRect(30, 40, 60, 20), 0x20C020);
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    column->Select(2, true);
    harness.PaintMarked();
    EXPECT_EQ(harness.PixelAt(60, 50), ToRgb565(0x20C020)) << "the pop-up is drawn over";
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_FALSE(shown == before) << "the selection does not show";
    harness.PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "tab_column_selected"));
    root.CloseOverlay();
}

TEST_F(TabsTest, AColumnOfAStyleWithoutHeightIsReported) {
    testsupport::AssertCounter asserts;
    harness.Style().SetStyle(5, 1, 0);
    CTabColumn column(&root, CZVRect(0, 0, 100, 200), 5, 0);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "TabColumn");
    EXPECT_EQ(column.GetTabHeight(), 0);
    root.RemoveChild(&column);
}

struct GridCase {
    int count;
    int perRow;
    int rows;
};

class PanelGridTest : public TabsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PanelGridTest, ThePanelKeepsItsRowsFull) {
    const GridCase c = GetParam();
    // 320 / 80 = 4 tabs across the screen.
    harness.Style().SetStyle(kClassTabRow, 0, 80);
    auto* row = new CPopTabRow(&root, CZVRect(0, 0, 320, 40), kClassTabRow, &root, 0, 4, c.count, "", 1);
    root.AddChild(row);
    RowStrip(row)->SetFontStyle(80);
    for (int i = 0; i < c.count; ++i) row->AddTab("Tab", 300 + i);
    harness.PaintAll();
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_TRUE(RowIsOpen(row));
    const PanelCells grid = PanelGrid(RowPanel(row), c.count);
    EXPECT_EQ(grid.perRow, c.perRow);
    EXPECT_EQ(grid.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Counts, PanelGridTest,
                         ::testing::Values(GridCase{7, 4, 2}, GridCase{5, 3, 2}, GridCase{4, 4, 1}, GridCase{1, 1, 1}));

class PopTabRowTest : public TabsTest {
protected:
    PopTabRowTest() {
        row = new CPopTabRow(&root, CZVRect(0, 100, 320, 40), kClassTabRow, &root, 0x202020, 3, 5, "", 1);
        root.AddChild(row);
        row->SetFaceColor(0x80C080);
        for (int i = 0; i < 5; ++i) row->AddTab("Tab", 300 + i);
        harness.PaintAll();
    }
    // Taps the panel's cell of the tab at index.
    void TapOption(int index) {
        CRRegionRadio* panel = RowPanel(row);
        const CZVRect cell = CRRegionRadioTestPeer::CellOf(*panel, index);
        const int x = panel->ToRootX(cell.x + cell.w / 2);
        const int y = panel->ToRootY(cell.y + cell.h / 2);
        harness.Tap(x, y);
    }
    CPopTabRow* row;
};

TEST_F(PopTabRowTest, TheDropDownSlidesAPanelUpAndAPickSelectsTheTab) {
    // Blending is chosen off: only painting off the screen lets it through.
    harness.Root().SetDisplayFlags(kDisplayBlend | kDisplayNoBlend);
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_TRUE(RowIsOpen(row));
    ASSERT_NE(RowPanel(row), nullptr);
    EXPECT_EQ(root.overlay, static_cast<CZVWindow*>(RowPanel(row)));
    EXPECT_EQ(RowPanel(row)->ToRootY(RowPanel(row)->GetHeight()), 240) << "the panel sits on the bottom border";
    EXPECT_FALSE(harness.Root().IsBlendedDrawing()) << "the slide left the off-screen painting on";
    EXPECT_EQ(CRRegionRadioTestPeer::OptionCount(*RowPanel(row)), 5) << "one option per tab";
    TapOption(3);
    EXPECT_FALSE(RowIsOpen(row));
    EXPECT_EQ(root.overlay, nullptr);
    EXPECT_EQ(RowStrip(row)->GetSelectedIndex(), 3);
    EXPECT_EQ(root.commands,
              (std::vector<int>{CPopTabRow::kDropDown, CPopTabRow::kStripChanged, 303, CPopTabRow::kPanelPicked}));
}

// The panel lists every tab with its caption, those the strip has paged out of its run among them:
// the last tab's cell shows its caption, and shows otherwise once the caption is taken away.
TEST_F(PopTabRowTest, ThePanelShowsTheCaptionsOfTabsOutOfTheRun) {
    const auto lastCellShown = [&] {
        row->OnCommand(CPopTabRow::kDropDown);
        CRRegionRadio* panel = RowPanel(row);
        const CZVRect cell = CRRegionRadioTestPeer::CellOf(*panel, 4);
        testsupport::Image565 shown =
            testsupport::Cropped(harness.Capture(), panel->ToRootX(cell.x), panel->ToRootY(cell.y), cell.w, cell.h);
        row->OnCommand(CPopTabRow::kDropDown);
        return shown;
    };
    ASSERT_EQ(RowStrip(row)->GetVisibleCount(), 3);
    const testsupport::Image565 captioned = lastCellShown();
    row->GetTab(4)->SetText("", false);
    EXPECT_FALSE(lastCellShown() == captioned);
}

TEST_F(PopTabRowTest, PickingTheSelectedTabClosesWithoutItsCommand) {
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_EQ(RowPanel(row)->GetSelection(), 0);
    TapOption(0);
    EXPECT_FALSE(RowIsOpen(row));
    EXPECT_EQ(root.commands, (std::vector<int>{CPopTabRow::kDropDown, CPopTabRow::kPanelPicked}));
}

// The panel slides up from the bottom edge, pushing the page up, and back down when it closes,
// holding the main thread: each frame is presented as it is drawn, the panel (or the band that
// left the screen) further in on each; closed, the screen shows what a full repaint draws.
TEST_F(PopTabRowTest, ThePanelSlidesInAndOutFrameByFrame) {
    CZVRect panel;
    {
        const testsupport::PresentLog log(harness.Native());
        row->OnCommand(CPopTabRow::kDropDown);
        ASSERT_TRUE(RowIsOpen(row));
        panel = RowPanel(row)->GetRootArea();
        const std::vector<int> cameIn =
            log.Read([&](const testsupport::Image565& frame, const testsupport::Image565& last) {
                return testsupport::IncomingExtent(frame, last, panel, testsupport::SlideFrom::kBottom);
            });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameIn, panel.h, 5));
    }
    {
        const testsupport::PresentLog log(harness.Native());
        row->OnCommand(CPopTabRow::kDropDown);
        ASSERT_FALSE(RowIsOpen(row));
        const CZVRect leftAtTheTop(0, 0, panel.w, panel.h);
        const std::vector<int> cameBack =
            log.Read([&](const testsupport::Image565& frame, const testsupport::Image565& last) {
                return testsupport::IncomingExtent(frame, last, leftAtTheTop, testsupport::SlideFrom::kTop);
            });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameBack, panel.h, 5));
    }
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "poptabrow_closed"));
}

// The rows with the sample house's arrow icons, on the painted root.
class PopTabRowPicture : public widgettest::GatewayTree {
protected:
    PopTabRowPicture() {
        SizeTabs(harness);
        ServeSampleIcons();
    }
};

TEST_F(PopTabRowPicture, FramesHangAboveOrStandBelowTheirStrip) {
    // Arrows over a hanging strip, a drop-down over a hanging strip, arrows under a flat one.
    struct Row {
        int dropDown, mode;
    } rows[] = {{0, 0}, {1, 0}, {0, 1}};
    int y = 10;
    for (const Row& r : rows) {
        auto* row = new CPopTabRow(&root, CZVRect(10, y, 300, 44), kClassTabRow, &root, 0x202020, 3, 6, "", r.dropDown);
        root.AddChild(row);
        row->SetBevel(4);
        row->SetFaceColor(0x80C080);
        row->SetLayoutMode(r.mode);
        for (int i = 0; i < 6; ++i) row->AddTab(CZVString("T") + CZVString(std::to_string(i).c_str()), 300 + i);
        row->Select(1, 0);
        y += 60;
    }
    PaintWithIcons();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "pop_tab_row_frames"));
}

// Open, the panel stands at the bottom with the tree moved up above it, as the slide left them: a
// repaint draws just that, and leaves the panel open; the strip's own tabs stay where they stand.
TEST_F(PopTabRowTest, ARepaintShowsTheOpenPanelWhereTheSlideLeftIt) {
    std::vector<CZVRect> tabs;
    for (int i = 0; i < 5; ++i) tabs.push_back(testsupport::AreaWithin(*RowStrip(row), *row->GetTab(i)));
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_TRUE(RowIsOpen(row));
    const int panelHeight = RowPanel(row)->GetHeight();
    EXPECT_EQ(row->ToRootY(0), 100 - panelHeight) << "the row moved up with the screen";
    EXPECT_EQ(RowPanel(row)->ToRootY(0), 240 - panelHeight);
    const testsupport::Image565 slid = testsupport::PresentedFrame(harness.Native());
    const uint32_t before = platform::GetTickCount();
    harness.PaintAll();
    EXPECT_TRUE(RowIsOpen(row));
    EXPECT_EQ(root.overlay, static_cast<CZVWindow*>(RowPanel(row)));
    EXPECT_EQ(platform::GetTickCount(), before) << "no slide";
    EXPECT_TRUE(testsupport::PresentedIsRepaint(slid, testsupport::PresentedFrame(harness.Native()), "poptabrow_open"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(testsupport::AreaWithin(*RowStrip(row), *row->GetTab(i)), tabs[i]) << i;
}

// What changed in the band that left the screen at the top while the panel was open comes back
// with the slide as the tree paints it now.
TEST_F(PopTabRowTest, ClosingBringsBackTheTopAsItStandsNow) {
    auto* top = new CTabStrip(&root, CZVRect(0, 0, 320, 40), kClassTabRow, &root, 0x202020);
    root.AddChild(top);
    top->SetTabsPerRow(2, 2);
    top->AddTab("Before", 400);
    top->AddTab("Other", 401);
    harness.PaintAll();
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_TRUE(RowIsOpen(row));
    ASSERT_GE(RowPanel(row)->GetHeight(), 40) << "the strip left the screen";
    top->GetTab(0)->SetText("After", true);
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_FALSE(RowIsOpen(row));
    EXPECT_EQ(row->ToRootY(0), 100);
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "poptabrow_closed_after_change"));
}

// Taken away without a slide (its page hidden), the panel leaves the tree where it stands, painted
// there on the next idle pass.
TEST_F(PopTabRowTest, HidingTheRowTakesThePanelAwayAndRepaintsTheTree) {
    row->OnCommand(CPopTabRow::kDropDown);
    ASSERT_TRUE(RowIsOpen(row));
    row->OnShow(false);
    EXPECT_FALSE(RowIsOpen(row));
    EXPECT_EQ(root.overlay, nullptr);
    EXPECT_EQ(row->ToRootY(0), 100);
    // The idle pass draws the tree on the screen as a full repaint draws it, for the main loop to
    // present at the end of its pass.
    harness.Idle();
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(harness.Capture(), testsupport::ImageOf(repaint), "poptabrow_hidden"));
}

TEST_F(TabsTest, ADropDownWithoutTabsStaysClosed) {
    auto* row = new CPopTabRow(&root, CZVRect(0, 0, 320, 40), kClassTabRow, &root, 0, 3, 0, "", 1);
    root.AddChild(row);
    harness.PaintAll();
    row->OnCommand(CPopTabRow::kDropDown);
    EXPECT_FALSE(RowIsOpen(row));
    EXPECT_EQ(RowPanel(row), nullptr);
}

TEST_F(TabsTest, TheArrowsPageTheStripAndFollowItsEnds) {
    auto* row = new CPopTabRow(&root, CZVRect(0, 0, 320, 40), kClassTabRow, &root, 0, 3, 8, "", 0);
    root.AddChild(row);
    for (int i = 0; i < 8; ++i) row->AddTab("Tab", 400 + i);
    harness.PaintAll();
    EXPECT_FALSE(RowArrow(row, CPopTabRow::kPageLeft)->IsEnabled());
    EXPECT_TRUE(RowArrow(row, CPopTabRow::kPageRight)->IsEnabled());
    row->OnCommand(CPopTabRow::kPageRight);
    harness.RunFor(700);
    EXPECT_EQ(RowStrip(row)->GetFirstVisible(), RowStrip(row)->GetVisibleCount() - 1);
    EXPECT_TRUE(RowArrow(row, CPopTabRow::kPageLeft)->IsEnabled());
}

TEST_F(TabsTest, TheTabbedRegionChoosesItsRow) {
    // 200 / 60 = 3 style-width tabs fit.
    auto* region = new CTRRegion(&root, CZVRect(0, 0, 200, 150), kClassTabRow, 0x101010, 0x406080);
    root.AddChild(region);
    EXPECT_NE(dynamic_cast<CTabStrip*>(region->GetTabs()), nullptr);
    EXPECT_EQ(region->GetTabs()->GetTabCount(), 0);

    region->SetTabCount(6, false, {});
    auto* row = dynamic_cast<CPopTabRow*>(region->GetTabs());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RowStrip(row)->GetTabWidth(), RowStrip(row)->GetWidth() / 3);

    std::vector<CTabDescriptor> descriptors;
    for (int i = 0; i < 4; ++i) descriptors.push_back({"ab", 500 + i});
    region->SetTabCount(4, false, descriptors);
    EXPECT_NE(dynamic_cast<CTabStrip*>(region->GetTabs()), nullptr) << "short captions fit four across";
    EXPECT_EQ(region->GetTabs()->GetTabCount(), 4);
    int rows = 0;
    for (ZVPOSITION pos = region->GetChildren().GetHeadPosition(); pos;)
        if (dynamic_cast<CTabContainer*>(static_cast<CZVWindow*>(region->GetChildren().GetNext(pos)))) ++rows;
    EXPECT_EQ(rows, 1) << "the old row does not stay beneath";
    // Tab commands go straight to the region's parent.
    region->GetTabs()->OnCommand(502);
    EXPECT_EQ(root.commands, std::vector<int>{502});
}

TEST_F(TabsTest, ATabStripOverARegion) {
    harness.Style().SetStyle(6, 1, 28);
    auto* region = new CTRRegion(&root, CZVRect(10, 10, 300, 200), kClassTabRow, 0x302820, 0x90A0B0);
    root.AddChild(region);
    region->SetBevel(4);
    std::vector<CTabDescriptor> descriptors;
    const char* names[] = {"Lights", "Climate", "Music"};
    for (int i = 0; i < 3; ++i) descriptors.push_back({names[i], 600 + i});
    region->SetTabCount(3, false, descriptors);
    region->GetTabs()->Select(1, 0);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "tab_strip_region"));
}

struct FitCase {
    const char* text;
    int width;
    int start;
    int expected;
};

class CaptionFitterTest : public TabsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CaptionFitterTest, FindsTheLargestSizeAtWhichEveryCaptionFits) {
    const FitCase c = GetParam();
    CCaptionFitter fitter(&root);
    fitter.AddCaption(c.text, CZVRect(0, 0, c.width, 100));
    fitter.AddCaption("", CZVRect(0, 0, 0, 0));  // empty captions never limit
    EXPECT_EQ(fitter.FindFontSize(1, 1, c.start), c.expected);
}

// The widths in the table are measured below: a caption exactly as wide as
// its rectangle does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionFitterTest,
                         ::testing::Values(FitCase{"Enter", 500, 20, 20}, FitCase{"Enter", 1, 20, 10},
                                           FitCase{"Enter", 1, 10, 10}, FitCase{"Enter", 1, 7, 7},
                                           FitCase{"", 1, 30, 30}));

TEST_F(TabsTest, ATextExactlyAsWideAsItsRectangleDoesNotFit) {
    CZVDC dc(&root);
    dc.SetFont(16, 0, 0);
    const CTextSize t = dc.GetTextSize("Cancel");
    CCaptionFitter exact(&root);
    exact.AddCaption("Cancel", CZVRect(0, 0, t.cx, 100));
    EXPECT_LT(exact.FindFontSize(1, 0, 16), 16);
    CCaptionFitter wider(&root);
    wider.AddCaption("Cancel", CZVRect(0, 0, t.cx + 1, 100));
    EXPECT_EQ(wider.FindFontSize(1, 0, 16), 16);
}

TEST_F(TabsTest, AddChildrenGivesTheMatchingWindowsOneSize) {
    EXPECT_EQ(CCaptionFitter(&root).AddChildren(&root, 17, -1), 40);
    CZV3DButton* a = Add3DButtonDefault(&root, CZVRect(0, 0, 200, 40), 1, 17, "A");
    CZV3DButton* b = Add3DButtonDefault(&root, CZVRect(0, 50, 60, 40), 2, 17, "Longer caption");
    a->SetFontSize(24);
    b->SetFontSize(30);
    const int size = CCaptionFitter(&root).AddChildren(&root, 17, 1);
    EXPECT_LT(size, 24);
    EXPECT_EQ(a->GetFontSize(), size);
    EXPECT_EQ(b->GetFontSize(), size);
    EXPECT_FALSE(CZVWindowTestPeer::IsTextChanged(*a));
}

TEST_F(TabsTest, TheKeypadsCancelAndEnterShareOneFittedSize) {
    CZV3DButton* keys[12];
    BuildKeypad(&root, CZVRect(0, 0, 150, 120), 2, 40, "", 3, keys, false, 17);
    ASSERT_NE(keys[9], nullptr);
    ASSERT_NE(keys[11], nullptr);
    const int size = keys[9]->GetFontSize();
    EXPECT_EQ(keys[11]->GetFontSize(), size);
    EXPECT_LT(size, 40) << "\"Cancel\" does not fit a 46-pixel key at 40";
    EXPECT_GE(size, 10);
    CZVDC dc(keys[9]);
    dc.SetFont(size, 0, 0);
    CZVRect inner;
    keys[9]->GetInnerRect(&inner);
    EXPECT_LT(dc.GetTextSize("Cancel").cx, inner.w);
    EXPECT_EQ(keys[4]->GetFontSize(), 40) << "digits keep the keypad's size";
}

}  // namespace

namespace {

// A menu column whose last entry is selected, its tail below the entries drawn in a colour that
// tells whether it is shaded.
class LastEntryMenu : public CZVWindow, public CMenuColumn {
public:
    static constexpr COLORREF kShadedTail = 0x0000FF;
    static constexpr COLORREF kOpenTail = 0x00FF00;
    static constexpr int kEntriesHeight = 120;

    using CZVWindow::CZVWindow;
    int FillsColumn() const override { return 0; }
    void DrawTail(CZVDC* dc, bool shaded) override {
        dc->SetOrigin(ToRootX(0), ToRootY(0));
        dc->FillRect(shaded ? kShadedTail : kOpenTail, 0, kEntriesHeight, m_width, m_height - kEntriesHeight, false);
    }
    bool IsLastEntrySelected() override { return true; }
    int GetPressState() const override { return kNotPressed; }
};

// A strip at a page's left edge joins the menu whose last entry is selected: the menu's tail is
// part of the tree's picture, drawn through the paint that draws the tree, so that a paint made off
// the screen (the next picture of a slide, say) draws it there and leaves the screen as it was.
TEST_F(TabsTest, AStripJoinedToTheMenuDrawsItsTailOnlyWhereTheTreeIsPainted) {
    auto* menu = new LastEntryMenu(&root, CZVRect(0, 0, 100, 240), 0);
    root.AddChild(menu);
    root.mainMenu = menu;
    auto* page = new CZVWindow(&root, CZVRect(100, 0, 220, 240), 0);
    root.AddChild(page);
    auto* strip = new CTabStrip(page, CZVRect(0, 0, 220, 40), kClassTabRow, page, 0x404040);
    page->AddChild(strip);
    strip->SetLayoutMode(2);
    for (int i = 0; i < 3; ++i) strip->AddTab("Tab", 100 + i);
    // The first tab selected opens the tail; another leaves it shaded.
    for (const int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        strip->Select(selected, 0);
        const testsupport::Image565 screen = harness.Capture();
        CDibDC offScreen(320, 240, 0, 0, true);
        root.Paint(&offScreen, CZVWindow::Backdrop::kFill);
        EXPECT_TRUE(harness.Capture() == screen) << "painting the tree off the screen drew on the screen";
        const testsupport::Image565 picture = testsupport::ImageOf(offScreen);
        EXPECT_EQ(picture.At(50, 200), ToRgb565(selected == 0 ? LastEntryMenu::kOpenTail : LastEntryMenu::kShadedTail));
        harness.PaintAll();
        EXPECT_TRUE(harness.Capture() == picture) << "the screen shows what the tree's picture shows";
    }
    root.mainMenu = nullptr;
}

TEST_F(TabsTest, StripOutlinesWithSliversEndStylesAndBothLayoutModes) {
    struct Row {
        int left, right, mode, selected;
    } rows[] = {{0, 0, 2, 4}, {1, 1, 2, 0}, {2, 2, 2, 5}, {0, 0, 1, 3}};
    int y = 4;
    for (const Row& row : rows) {
        auto* strip = new CTabStrip(&root, CZVRect(10, y, 300, 32), kClassTabRow, &root, 0x404040);
        root.AddChild(strip);
        strip->SetFaceColor(0xC08040);
        strip->SetShape(6, 3, 0);
        strip->SetLeftEndStyle(row.left);
        strip->SetRightEndStyle(row.right);
        strip->SetLayoutMode(row.mode);
        strip->SetTabsPerRow(3, 6);
        for (int i = 0; i < 6; ++i) strip->AddTab(CZVString("T") + CZVString(std::to_string(i).c_str()), 100 + i);
        strip->Select(row.selected, 0);
        y += 40;
    }
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "tab_strip_outlines"));
}

}  // namespace

namespace {

TEST_F(TabsTest, SelectOnAColumnRepaintsOnlyTheBandsAndMatchesAFullRepaint) {
    auto* column = new CTabColumn(&root, CZVRect(0, 0, 100, 240), kClassTabRow, 0x303030);
    root.AddChild(column);
    column->SetSpacing(4);
    column->SetBevel(4);
    for (int i = 0; i < 7; ++i) column->AddTab("Tab", 200 + i);
    harness.PaintAll();
    column->Select(1, 1);
    harness.PaintMarked();
    const testsupport::Image565 partial = harness.Capture();
    harness.PaintAll();
    EXPECT_EQ(harness.Capture(), partial);

    // Far from both tabs nothing is drawn.
    harness.Screen().FillRect(0x00FF00, 0, 200, 100, 40, false);
    const uint16_t green = harness.PixelAt(10, 210);
    column->Select(0, 1);
    harness.PaintMarked();
    EXPECT_EQ(harness.PixelAt(10, 210), green);
    EXPECT_NE(harness.PixelAt(10, 15), green);
}

TEST_F(TabsTest, AColumnOpensItsEdgeBesideTheSelectedTab) {
    // The first tab selected bends only below it; a middle tab above and below.
    for (const int selected : {0, 2}) {
        auto* column = new CTabColumn(&root, CZVRect(10 + selected * 75, 10, 120, 220), kClassTabRow, 0x303030);
        root.AddChild(column);
        column->SetSpacing(4);
        column->SetBevel(5);
        for (int i = 0; i < 5; ++i) column->AddTab("Tab", 200 + i);
        column->SetFaceColor(static_cast<CTabButton*>(column->GetTab(0))->GetFaceColor());
        column->Select(selected, 0);
    }
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "tab_column_marker"));
}

// The selected tab's caption shows as the tab draws it on its own, once: the marker that opens the
// column's edge beside it draws nothing over it (a smooth caption drawn twice comes out darker).
TEST_F(TabsTest, TheSelectedTabsCaptionShowsAsTheTabDrawsIt) {
    auto* column = new CTabColumn(&root, CZVRect(10, 10, 120, 220), kClassTabRow, 0x303030);
    root.AddChild(column);
    column->SetSpacing(4);
    column->SetBevel(5);
    for (int i = 0; i < 5; ++i) column->AddTab("Selected Tab", 200 + i);
    column->Select(2, 0);
    harness.PaintAll();
    auto* tab = static_cast<CTabButton*>(column->GetTab(2));
    const int left = tab->ToRootX(0), top = tab->ToRootY(0);
    CDibDC alone(tab->GetWidth(), tab->GetHeight(), left, top, true);
    alone.SetOrigin(left, top);
    tab->OnPaint(&alone);
    // The caption's box, short of the marker's band at the column's edge.
    CZVRect caption;
    tab->GetInnerRect(&caption);
    const int band = column->GetWidth() - column->GetSpacing() - column->GetBevel() - 1 - tab->GetX();
    const int right = std::min(caption.x + caption.w, band);
    ASSERT_GT(right, caption.x);
    int differing = 0;
    for (int y = caption.y; y < caption.y + caption.h; ++y)
        for (int x = caption.x; x < right; ++x)
            differing += harness.PixelAt(left + x, top + y) != *alone.GetPixelAddress(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

// The compact look over a striped skin picture: tabs beside the page.
class CompactTabsTest : public TabsTest {
protected:
    CompactTabsTest() {
        harness.Style().SetArt(std::make_unique<widgettest::StripedArt>());
        SetStyleFlag(kCompactSkinned, true);
        harness.Style().SetStyleColor(6, 0, 0x3070D0);
        // The gateway's arrows, here drawn shapes under their names.
        CacheArrow("TRANSPORT\\ICON32LEFT", 5);
        CacheArrow("TRANSPORT\\ICON32RIGHT", 4);
    }
    void CacheArrow(const char* name, int stockKind) {
        auto icon = std::make_unique<CGatewayIcon>(harness.Server());
        icon->Load(name);
        icon->MakeStock(stockKind, 0xFFFFFF);
        CIconCacheTestPeer::AddIcon(harness.Icons(), std::move(icon));
    }
    ~CompactTabsTest() override {
        SetStyleFlag(kCompactSkinned, false);
        harness.Style().SetArt(nullptr);
    }
    // The tabs in a column at the side, with the skins on.
    static constexpr int kCompactSkinned = kStyleLayoutTabColumn | static_cast<int>(kStyleSkins);
};

TEST_F(CompactTabsTest, AStripWithArrowsAndAColumnWithItsTitle) {
    auto* strip = new CTabStrip(&root, CZVRect(10, 10, 300, 40), kClassTabRow, &root, 0x404040);
    root.AddChild(strip);
    strip->SetFaceColor(0xC08040);
    strip->SetShape(6, 4, 0);
    strip->SetStacked(0);
    strip->SetTabsPerRow(3, 6);
    for (int i = 0; i < 6; ++i) strip->AddTab(CZVString("T") + CZVString(std::to_string(i).c_str()), 100 + i);
    strip->SetFirstVisible(1);
    strip->Select(2, 0);

    auto* column = new CTabColumn(&root, CZVRect(10, 60, 120, 170), kClassTabRow, 0x303030);
    root.AddChild(column);
    column->SetFaceColor(0x60A040);
    column->SetBevel(4);
    column->SetTitle("Rooms", 30);
    for (int i = 0; i < 4; ++i) column->AddTab("Tab", 200 + i);
    column->Select(2, 0);
    harness.PaintAll();

    ASSERT_EQ(static_cast<CTabButton*>(column->GetTab(0))->GetPositionKind(), kTabCompactFirst);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "tabs_compact"));
}

// With skins an arrow shows whether it pages in its face colour: the one the strip's end enables or
// disables shows its new colour at once, as a repaint draws it (the screen as the paging drew it,
// which the shell presents at the end of the pass).
TEST_F(CompactTabsTest, AnArrowShowsItsNewColourAsSoonAsThePagingChangesIt) {
    auto* row = new CPopTabRow(&root, CZVRect(0, 0, 320, 40), kClassTabRow, &root, 0x202020, 3, 6, "", 0);
    root.AddChild(row);
    row->SetFaceColor(0x80C080);
    for (int i = 0; i < 6; ++i) row->AddTab("Tab", 400 + i);
    harness.PaintAll();
    for (const int command : {CPopTabRow::kPageRight, CPopTabRow::kPageLeft}) {
        SCOPED_TRACE(command);
        row->OnCommand(command);
        harness.RunFor(700);
        ASSERT_EQ(RowArrow(row, CPopTabRow::kPageLeft)->IsEnabled(), command == CPopTabRow::kPageRight);
        CDibDC repaint(320, 240, 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        EXPECT_TRUE(testsupport::PresentedIsRepaint(harness.Capture(), testsupport::ImageOf(repaint),
                                                    "poptabrow_arrows_" + std::to_string(command)));
    }
}

}  // namespace

namespace {

TEST(PopTabRowSlide, EachPartShiftsTheStripAndMovesItAlongItsTravel) {
    // Rows above 40, below 80, the strip travelling -120 pixels in all.
    struct Case {
        int part, moved, dy, offset;
    } cases[] = {
        {CPopTabRow::kOpenAbove, 0, 0, 0},       {CPopTabRow::kOpenAbove, 40, 0, -40},
        {CPopTabRow::kOpenBelow, 0, 0, -40},     {CPopTabRow::kOpenBelow, 80, -80, -120},
        {CPopTabRow::kCloseBelow, 0, -80, -120}, {CPopTabRow::kCloseBelow, 80, 0, -40},
        {CPopTabRow::kCloseAbove, 0, 0, -40},    {CPopTabRow::kCloseAbove, 40, 0, 0},
    };
    for (const Case& c : cases) {
        const CPopTabRow::SlideShift shift = CPopTabRowTestPeer::SlideStepShift(c.part, c.moved, 40, 80, -120);
        EXPECT_EQ(shift.dy, c.dy) << "part " << c.part << " moved " << c.moved;
        EXPECT_EQ(shift.offset, c.offset) << "part " << c.part << " moved " << c.moved;
    }
    EXPECT_EQ(CPopTabRowTestPeer::SlideStepShift(CPopTabRow::kOpenBelow, 0, 0, 0, -120).offset, 0)
        << "no rows, no travel";
}

// A compact row that remembers the parts of its slides and when each ended.
class RecordingPopTabRow : public CPopTabRow {
public:
    using CPopTabRow::CPopTabRow;
    CZVRect OnSlideStep(CZVDC* dc, int moved, int distance, int part) override {
        const CZVRect drawn = CPopTabRow::OnSlideStep(dc, moved, distance, part);
        if (moved == distance) ends.push_back({part, platform::GetTickCount()});
        return drawn;
    }
    struct End {
        int part;
        uint32_t tick;
    };
    std::vector<End> ends;
};

class CompactDropDownTest : public CompactTabsTest {
protected:
    // Four tabs a row on a 320-wide screen; the row stands at the bottom.
    RecordingPopTabRow* MakeRow(int tabs) {
        auto* row =
            new RecordingPopTabRow(&root, CZVRect(0, 200, 320, 40), kClassTabRow, &root, 0x202020, 4, tabs, "", 1);
        root.AddChild(row);
        row->SetFaceColor(0x80C080);
        RowStrip(row)->SetFontStyle(60);
        for (int i = 0; i < tabs; ++i) row->AddTab("Tab", 300 + i);
        harness.PaintAll();
        return row;
    }
};

TEST_F(CompactDropDownTest, RowsOnBothSidesTakeTwoShortSlidesElseOneLongOne) {
    struct Case {
        int tabs, selected;
        std::vector<int> parts;
        uint32_t each;
    } cases[] = {
        {12, 5, {CPopTabRow::kOpenAbove, CPopTabRow::kOpenBelow}, 125},
        {12, 1, {CPopTabRow::kOpenBelow}, 250},
        {12, 10, {CPopTabRow::kOpenAbove}, 250},
    };
    for (const Case& c : cases) {
        RecordingPopTabRow* row = MakeRow(c.tabs);
        row->Select(c.selected, 0);
        const uint32_t start = platform::GetTickCount();
        row->OnCommand(CPopTabRow::kDropDown);
        ASSERT_TRUE(RowIsOpen(row));
        const PanelCells grid = PanelGrid(RowPanel(row), c.tabs);
        ASSERT_EQ(grid.perRow, 4);
        ASSERT_EQ(grid.rows, 3);
        ASSERT_EQ(row->ends.size(), c.parts.size()) << c.selected;
        uint32_t from = start;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(row->ends[i].part, c.parts[i]) << c.selected;
            // The last pixel of an eased slide arrives a little before its end.
            const uint32_t took = row->ends[i].tick - from;
            EXPECT_LE(took, c.each) << c.selected;
            EXPECT_GT(took, c.each * 3 / 4) << c.selected;
            from = row->ends[i].tick;
        }
        EXPECT_FALSE(CTabStripTestPeer::IsSliding(*RowStrip(row))) << "the strip keeps no slide";
        row->ends.clear();
        row->OnCommand(CPopTabRow::kPanelClosed);
        EXPECT_FALSE(RowIsOpen(row));
        EXPECT_EQ(row->ends.size(), c.parts.size()) << "closing slides back the same way";
        EXPECT_EQ(RowStrip(row)->GetY(), 0) << "the strip is back in its row";
        root.RemoveChild(row);
        delete row;
    }
}

// A row that stands in a pop-up opens its panel without a slide, the screen beneath the pop-up
// showing no frames: the pass ends with the frame a whole repaint draws, the panel in front, and
// the pop-up whole around the row.
TEST_F(CompactDropDownTest, ARowInAPopUpOpensAsThePaintStepDrawsIt) {
    constexpr COLORREF kPopUpColour = 0x20C020;
    const CZVRect popUpArea(10, 10, 300, 130);
    auto& popUp = testsupport::OpenSolidPopUp(root, popUpArea, kPopUpColour);
    auto& row = popUp.AddChild<RecordingPopTabRow>(CZVRect(0, 80, 300, 40), kClassTabRow, &popUp, 0x202020, 4, 12,
                                                   CZVString(), true);
    row.SetFaceColor(0x80C080);
    RowStrip(&row)->SetFontStyle(60);
    for (int i = 0; i < 12; ++i) row.AddTab("Tab", 300 + i);
    row.Select(5, 0);
    harness.PaintAll();
    const uint32_t start = platform::GetTickCount();
    {
        const testsupport::PresentLog log(harness.Native());
        row.OnCommand(CPopTabRow::kDropDown);
        EXPECT_TRUE(log.Frames().empty()) << "no frame of a slide";
    }
    ASSERT_TRUE(RowIsOpen(&row));
    EXPECT_EQ(platform::GetTickCount(), start) << "no slide";
    EXPECT_TRUE(row.ends.empty());
    harness.PaintMarked();
    harness.PresentDrawn();
    const testsupport::Image565 shown = testsupport::PresentedFrame(harness.Native());
    CDibDC repaint(320, 240, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    RowPanel(&row)->Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::ImageOf(repaint), "poptabrow_opened_in_pop_up"));
    const CZVRect aboveTheRow(popUpArea.x, popUpArea.y, popUpArea.w, 80);
    EXPECT_EQ(testsupport::CountColour(shown, aboveTheRow, ToRgb565(kPopUpColour)), aboveTheRow.w * aboveTheRow.h)
        << "the pop-up shows whole above the row";
    row.OnCommand(CPopTabRow::kPanelClosed);
    EXPECT_FALSE(RowIsOpen(&row));
}

}  // namespace
