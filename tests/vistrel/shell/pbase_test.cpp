// The page base: the page-shown report, the geometry of tabs and content,
// and the status box drawn over the page and taken away again.
#include "vistrel/shell/pbase.h"

#include <gtest/gtest.h>

#include "samplegateway/common/payloadwriter.h"
#include "support/page_fixture.h"
#include "support/tabcontainer_peer.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabcolumn.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/tabstrip.h"

namespace {

using testsupport::Frame;
using testsupport::PayloadWriter;

// These tests drive a real page inside a connected main window and judge it by what reaches the
// outside: the page-selected requests the fake gateway received, the rectangles the page computes,
// and one pixel of the window's screen. Every test begins with the window connected, the page
// placed in its page area and one full paint done, so pixel comparisons have a drawn page to start
// from. Tests that depend on tab width set it in the shared style server before they ask the page
// for tabs. The parameterised tab cases reuse the same start.
class PageBaseTest : public vistreltest::PageTest {
protected:
    void SetUp() override {
        Connect();
        page = Place(new CPageBase(window.get(), window->GetPageArea()));
        window->PaintAll();
    }
    // The screen pixel at the middle of the page's content.
    uint16_t CentrePixel() {
        CZVRect content;
        page->GetContentRect(&content, page->GetTabControl());
        // The content rectangle is in the page's coordinates while the screen is addressed in the
        // root window's, so the middle point is converted first.
        const int x = page->ToRootX(content.x + content.w / 2), y = page->ToRootY(content.y + content.h / 2);
        return *window->GetScreen()->GetPixelAddress(x, y);
    }
    // Requests come back in the order they arrived, so a test can match the n-th report to its
    // n-th show.
    std::vector<Frame> PagesShown() { return gateway.RequestsOf(ZVM_UI_PAGESELECTED); }

    CPageBase* page = nullptr;
};

TEST_F(PageBaseTest, EveryShowReportsThePageAndItsSelectedTab) {
    // The report carries the id less 5000, so 5002 goes out as 2. The second number is the
    // selected tab's index, or -1 while the page has no tab control.
    page->SetPageId(5002);
    page->Show(true, false);
    auto* tabs = new CTabColumn(page, CZVRect(0, 0, 60, 120), 2, 0);
    page->AddChild(tabs);
    page->SetTabControl(tabs);
    for (int i = 0; i < 3; ++i) tabs->AddTab("Tab", 100 + i);
    // Index 2 is what the report must carry, not that tab's command, 102.
    tabs->Select(2, 0);
    page->Show(true, false);
    auto* plain = new CPageBase(window.get(), window->GetPageArea());  // id never set
    window->AddChild(plain);
    plain->Show(true, false);
    // Reports reach the gateway some time after Show returns; indexing the list before all three
    // are in would read past its end.
    ASSERT_TRUE(PollUntil([this] { return PagesShown().size() >= 3; }));
    const std::vector<Frame> shown = PagesShown();
    EXPECT_EQ(shown[0].payload, testsupport::Bytes(PayloadWriter().Int(2).Int(-1)));
    EXPECT_EQ(shown[1].payload, testsupport::Bytes(PayloadWriter().Int(2).Int(2)));
    // A page whose id was never set counts as 0x7FFF, so the report holds 32767 - 5000 = 27767.
    EXPECT_EQ(shown[2].payload, testsupport::Bytes(PayloadWriter().Int(0x7FFF - 5000).Int(-1)));
    EXPECT_EQ(shown[0].sender, 0);
}

TEST_F(PageBaseTest, OneTabTakesNoRoomAndTheSmallScreenHasTheNarrowMargin) {
    auto* tabs = new CTabColumn(page, CZVRect(0, 200, page->GetWidth(), 40), 2, 0);
    page->AddChild(tabs);
    page->SetTabControl(tabs);
    tabs->AddTab("Only", 100);
    CZVRect content;
    page->GetContentRect(&content, tabs);
    // The control was made 40 pixels high, yet the content gets the page's full height and the
    // control itself ends up with height 0.
    EXPECT_EQ(content.h, page->GetHeight());
    EXPECT_EQ(tabs->GetHeight(), 0);
    EXPECT_FALSE(page->HasTabs());
    EXPECT_EQ(page->GetPageMargin(), 3);  // a 240-pixel-high window
    // The margin of 3 comes off the height twice, above and below, but off the width only once.
    page->InsetContentRect(&content);
    EXPECT_EQ(content.y, 3);
    EXPECT_EQ(content.h, page->GetHeight() - 6);
    EXPECT_EQ(content.w, page->GetWidth() - 3);
}

TEST_F(PageBaseTest, StatusBoxIsDrawnOverThePageAndRemoved) {
    const uint16_t plain = CentrePixel();
    page->SetStatus(true, true, "Loading Please Wait...", 0x0000FF);
    RunLoopPass();
    EXPECT_TRUE(page->IsStatusShown());
    EXPECT_NE(CentrePixel(), plain);
    // Shown already: another text changes nothing.
    page->SetStatus(true, true, "Connecting...", 0x0000FF);
    EXPECT_EQ(std::string(page->GetStatusText().GetAnsi()), "Loading Please Wait...");
    // A full paint keeps the box over the page.
    window->PaintAll();
    EXPECT_NE(CentrePixel(), plain);
    page->SetStatus(false, true, "", 0);
    RunLoopPass();
    EXPECT_FALSE(page->IsStatusShown());
    // Taking the box away must bring back exactly the pixel read before it was shown, not merely a
    // different one.
    EXPECT_EQ(CentrePixel(), plain);
}

TEST_F(PageBaseTest, StatusOfAHiddenPageWaitsForItsNextPaint) {
    page->Show(false, false);
    // Read after hiding, so that a change made by the hiding itself is not mistaken for the status
    // box.
    const uint16_t plain = CentrePixel();
    page->SetStatus(true, true, "Connecting...", 255);
    EXPECT_EQ(CentrePixel(), plain);
    page->Show(true, false);
    window->PaintAll();
    EXPECT_NE(CentrePixel(), plain);
}

TEST_F(PageBaseTest, RedrawingTheStatusOfAHiddenPageLeavesTheScreenAlone) {
    page->Show(false, false);
    page->SetStatus(true, true, "Connecting...", 255);
    // Here the pixel is read after SetStatus, which leaves RedrawStatus as the only call that
    // could change it.
    const uint16_t plain = CentrePixel();
    // This context belongs to the main window rather than to the hidden page, so the page's own
    // hidden state has to stop the drawing.
    CZVDC dc(window.get());
    page->RedrawStatus(&dc);
    EXPECT_EQ(CentrePixel(), plain);
    page->Show(true, false);
    CZVDC shown(page);
    page->RedrawStatus(&shown);
    EXPECT_NE(CentrePixel(), plain);
}

TEST_F(PageBaseTest, DeleteContentKeepsTheTabs) {
    auto* tabs = new CTabColumn(page, CZVRect(0, 0, 60, 120), 2, 0);
    page->AddChild(tabs);
    page->SetTabControl(tabs);
    page->AddChild(new CZVWindow(page, CZVRect(70, 0, 50, 50), 5));
    page->AddChild(new CZVWindow(page, CZVRect(70, 60, 50, 50), 5));
    // The control given to SetTabControl is spared; the two plain windows are deleted by the page,
    // so nothing may use them afterwards.
    page->DeleteContent();
    ASSERT_EQ(page->GetChildren().GetCount(), 1);
    EXPECT_EQ(page->GetChildren().GetHead(), tabs);
}

// The kind of control that CreateTabs is expected to return; kNothing stands for a null pointer.
enum class Made { kNothing, kStrip, kPopRow };

struct TabsCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int count;
    int perPage;  // tabs that fit the page's width; 0: a tab width of 0
    Made made;
};

class CreateTabsTest : public PageBaseTest, public ::testing::WithParamInterface<TabsCase> {};

TEST_P(CreateTabsTest, ARowTooShortForItsTabsPopsUp) {
    const TabsCase& c = GetParam();
    ASSERT_NE(CSetServer::Get(), nullptr);
    // Rounding down keeps perPage tabs within the page: at a width of 322, five tabs give 64 each
    // and 320 together, while eight would need 512. The check for 0 also avoids a division by
    // zero.
    const int tabWidth = c.perPage ? page->GetWidth() / c.perPage : 0;
    // Must come before CreateTabs, which chooses between strip and pop-up row by this width.
    CSetServer::Get()->SetStyle(3, 0, tabWidth);
    CZVWindow* tabs = page->CreateTabs(c.count, "Title");
    switch (c.made) {
    // Returns early because the checks below the switch dereference the control.
    case Made::kNothing: EXPECT_EQ(tabs, nullptr); return;
    case Made::kStrip: EXPECT_NE(dynamic_cast<CTabStrip*>(tabs), nullptr); break;
    case Made::kPopRow: EXPECT_NE(dynamic_cast<CPopTabRow*>(tabs), nullptr); break;
    }
    EXPECT_EQ(tabs->GetParent(), page);
    // Whichever kind was made, its lower edge meets the page's.
    EXPECT_EQ(tabs->GetY() + tabs->GetHeight(), page->GetHeight());
}

// Five tabs where five fit is the boundary and still gives a strip; a tab width of 0 also gives a
// strip, however many tabs are asked for.
INSTANTIATE_TEST_SUITE_P(Counts, CreateTabsTest,
                         ::testing::Values(TabsCase{"EightWhereFiveFit", 8, 5, Made::kPopRow},
                                           TabsCase{"FiveWhereFiveFit", 5, 5, Made::kStrip},
                                           TabsCase{"OneWhereNoneFit", 1, 0, Made::kStrip},
                                           TabsCase{"ZeroTabWidth", 8, 0, Made::kStrip},
                                           TabsCase{"NoTabs", 0, 5, Made::kNothing}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loading tab, alone and without a side list, keeps its row all the same: it is what tells
// the user that the page waits for the gateway (a single tab of the page's own takes no room).
TEST_F(PageBaseTest, MadeTabsReportTheSelectedTabAndTheLoadingTabKeepsItsRow) {
    auto* tabs = static_cast<CTabContainer*>(page->CreateLoadingTabs());
    page->SetTabControl(tabs);
    ASSERT_EQ(tabs->GetTabCount(), 1);
    EXPECT_STREQ(tabs->GetTab(0)->GetText().GetAnsi(), "Loading Please Wait...");
    // Measured before GetContentRect, after which a single ordinary tab would have height 0.
    const int row = tabs->GetHeight();
    ASSERT_GT(row, 0);
    CZVRect content;
    page->GetContentRect(&content, tabs);
    EXPECT_EQ(tabs->GetHeight(), row);
    EXPECT_EQ(content.h, page->GetHeight() - row);
    EXPECT_TRUE(page->HasTabs());

    page->DeleteContent();
    // Once removed, the control is no longer the page's to delete, so the test deletes it before
    // making the next one.
    page->RemoveChild(tabs);
    delete tabs;
    CSetServer::Get()->SetStyle(3, 0, 40);
    tabs = static_cast<CTabContainer*>(page->CreateTabs(3, ""));
    page->SetTabControl(tabs);
    for (int i = 0; i < 3; ++i) tabs->AddTab("Tab", kNoCommand);  // commands go nowhere
    tabs->Select(1, 0);
    page->GetContentRect(&content, tabs);
    EXPECT_EQ(content.h, page->GetHeight() - tabs->GetHeight());
    EXPECT_TRUE(page->HasTabs());
    page->SetPageId(5003);
    page->Show(true, false);
    ASSERT_TRUE(PollUntil([this] { return !PagesShown().empty(); }));
    // Id 5003 goes out as 3, with the tab at index 1 selected.
    EXPECT_EQ(PagesShown().back().payload, testsupport::Bytes(PayloadWriter().Int(3).Int(1)));
}

TEST_F(PageBaseTest, TheSideListTakesTheRowsRightEnd) {
    // The list is made before the tabs because the row is then cut to end where the list starts:
    // on a page 320 wide, the list would start at 220 and a row from 0 would be 220 wide.
    CZVWindow* list = page->CreateSideList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(page->GetSideList(), list);
    EXPECT_EQ(list->GetX() + list->GetWidth(), page->GetWidth());
    EXPECT_EQ(list->GetWidth(), 100);
    CSetServer::Get()->SetStyle(3, 0, 40);
    CZVWindow* tabs = page->CreateTabs(2, "");
    ASSERT_NE(dynamic_cast<CTabStrip*>(tabs), nullptr);
    EXPECT_EQ(tabs->GetWidth(), list->GetX() - tabs->GetX());
    EXPECT_EQ(CTabContainerTestPeer::RightEndStyle(*static_cast<CTabContainer*>(tabs)), 2);
}

}  // namespace
