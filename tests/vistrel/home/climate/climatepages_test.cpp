// The climate pages against the sample house: zone tabs and the choice of
// the tab, gateway panels, icons, the loading tab and the schedule tabs.
#include "vistrel/home/climate/climatepage.h"
#include "vistrel/home/climate/climatepage_peer.h"
#include "vistrel/home/climate/climateschedulepage.h"
#include "vistrel/home/climate/climateschedulepage_peer.h"
#include "vistrel/home/climate/climatesensorspage.h"
#include "vistrel/home/climate/climatesensorspage_peer.h"

#include <gtest/gtest.h>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/window_search.h"
#include "support/zvbutton_peer.h"
#include "vistrel/home/climate/climatesensorspanel.h"
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/hvacoverviewpage.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/home/climate_fixture.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/pagebase_peer.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"

namespace {

using climatetest::Bytes;
using climatetest::ClimateTest;
using climatetest::PayloadWriter;

// The pages are built in the window's page area, with the sample house answering unless a test
// replaces an answer. A replacement has to be set before Open, because the page asks for its zones
// while it is being built.
class ClimatePageTest : public ClimateTest {
protected:
    template <class Page>
    Page* Open() {
        return Keep(new Page(window.get(), window->GetPageArea(), server));
    }
    // The cast gives null when the page has no tab container.
    static CTabContainer* Tabs(CPageBase* page) { return dynamic_cast<CTabContainer*>(page->GetTabControl()); }
    static std::string TabText(CTabContainer* tabs, int index) {
        return CZVString(tabs->GetTab(index)->GetText()).GetAnsi();
    }
    void AnswerZones(const std::vector<std::tuple<int, std::string, int>>& zones) {
        // The page's zone answer starts with a zero and the count, then has id, name and flags for
        // each zone. The status lists read the same message id in another layout, with the name
        // ahead of the id, so an answer made for one does not suit the other.
        PayloadWriter w;
        w.Int(0).Int(static_cast<int32_t>(zones.size()));
        for (const auto& [id, name, flags] : zones) w.Int(id).String(name).Int(flags);
        gateway.Answer(ZVM_HVAC_GETDEVICESQ, w);
    }
};

TEST_F(ClimatePageTest, TheSampleZonesBecomeTabsAndTheFirstShowsItsZonePage) {
    auto* page = Open<CClimatePage>();
    CTabContainer* tabs = Tabs(page);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetTabCount(), 4);
    EXPECT_EQ(TabText(tabs, 2), "Wine Cellar");
    EXPECT_EQ(page->GetZone(2)->IsHumidistat(), 1);
    EXPECT_EQ(page->GetZone(3)->IsPanelZone(), 1);
    EXPECT_EQ(CClimatePageTestPeer::ContentState(*page), CClimatePage::kContentZonePage);
    auto* zonePage = testsupport::FindWindow<CHvacZonePage>(page);
    ASSERT_NE(zonePage, nullptr);
    EXPECT_EQ(zonePage->GetZone(), page->GetZone(0));
    // Showing the first tab has also loaded the schedules of its zone, not just its information.
    EXPECT_EQ(page->GetZone(0)->GetProgramCount(), 1);
    testsupport::Frame subscribe;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SUBSCRIBECLIMATEQ, &subscribe));
    // The page subscribes under its own id, which is where icon pushes must be addressed.
    EXPECT_EQ(subscribe.sender, page->GetId());
}

// The zone to show is a request used up by the page: zone 7 is found at index 1, the tab variable
// takes that index, and the request returns to 0 so that a later visit does not jump again.
TEST_F(ClimatePageTest, AThermostatRowsZoneSelectsItsTabOnce) {
    AnswerZones({{5, "Den", 0}, {7, "Loft", 0}});
    SetPageVariable(kClimateTabVariable, 0);
    SetClimateZoneToShow(7);
    CClimatePage* page = Open<CClimatePage>();
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 1);
    EXPECT_EQ(Tabs(page)->GetSelectedIndex(), 1);
    EXPECT_EQ(GetClimateZoneToShow(), 0);
    Drop(page);

    // No tab has zone 9. The variable keeps the 1 from the first page, and the request is cleared
    // all the same.
    SetClimateZoneToShow(9);
    page = Open<CClimatePage>();
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 1);
    EXPECT_EQ(GetClimateZoneToShow(), 0);
    // A cached page takes the choice when it is shown again.
    page->Show(false, false);
    SetClimateZoneToShow(5);
    page->Show(true, false);
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 0);
    EXPECT_EQ(Tabs(page)->GetSelectedIndex(), 0);
}

TEST_F(ClimatePageTest, ATabCommandPastTheTabsSelectsTheLast) {
    AnswerZones({{5, "Den", 0}, {7, "Loft", 0}});
    // The variable holds a tab command's distance from the first one. This distance lies past the
    // two zones, so the page holds it to index 1 and writes that back, which keeps the variable
    // and the selected tab in step.
    SetPageVariable(kClimateTabVariable, 2103 - kCommandClimateTabFirst);
    CClimatePage* page = Open<CClimatePage>();
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 1);
    EXPECT_EQ(Tabs(page)->GetSelectedIndex(), 1);
    EXPECT_EQ(testsupport::FindWindow<CHvacZonePage>(page)->GetZone()->GetZoneId(), 7);
}

TEST_F(ClimatePageTest, APanelZoneShowsTheClimatePanelAndANormalZoneAfterItAFreshZonePage) {
    SetPageVariable(kClimateTabVariable, 3);
    CClimatePage* page = Open<CClimatePage>();
    EXPECT_EQ(CClimatePageTestPeer::ContentState(*page), CClimatePage::kContentPanel);
    auto* panel = testsupport::FindWindow<CGatewayPanel>(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetChildren().GetCount(), 2);  // the sample's climate panel
    // The panel request carries the panel id, the zone id and the layout type. The 4 is the id of
    // the zone on tab index 3, not the index.
    EXPECT_EQ(LastRequest(ZVM_LAYOUT_GETPANELQ).payload,
              Bytes(PayloadWriter().Int(CClimatePage::kPanelId).Int(4).Int(window->GetLayoutType())));

    page->OnCommand(CClimatePage::kFirstTab + 1);
    EXPECT_EQ(CClimatePageTestPeer::ContentState(*page), CClimatePage::kContentZonePage);
    auto* zonePage = testsupport::FindWindow<CHvacZonePage>(page);
    ASSERT_NE(zonePage, nullptr);
    EXPECT_EQ(zonePage->GetZone()->GetZoneId(), 2);
    // The count shows that the gateway panel was removed when the zone page took its place; a
    // leftover panel would make it three.
    EXPECT_EQ(page->GetChildren().GetCount(), 2);  // the tabs and the content
    // Another zone reuses the zone page.
    page->OnCommand(CClimatePage::kFirstTab);
    // The pointer is unchanged: between two normal zones the page is kept and given the other
    // zone, so state held in it can survive the change.
    EXPECT_EQ(testsupport::FindWindow<CHvacZonePage>(page), zonePage);
    EXPECT_EQ(zonePage->GetZone()->GetZoneId(), 1);
    EXPECT_EQ(GetPageVariable(kClimateTabVariable), 0);
}

TEST_F(ClimatePageTest, TheHistoryRangeStaysAcrossTabsAndZones) {
    CClimatePage* page = Open<CClimatePage>();
    auto* zonePage = testsupport::FindWindow<CHvacZonePage>(page);
    ASSERT_NE(zonePage, nullptr);
    // The graph is looked up anew at each use, since a pointer taken before a change of tab or
    // zone may no longer be valid after it.
    auto graph = [&] { return testsupport::FindWindow<CHvacHistoryGraph>(zonePage); };
    zonePage->OnCommand(CHvacZonePage::kTabHistory);
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->GetTimeWindow()->GetKind(), CTimeWindow::kDay);
    // The end is kept in a variable because the last check compares it with the graph of another
    // zone: the position in time must survive as well as the kind of range.
    const CZVTime end = graph()->GetTimeWindow()->GetEnd();
    graph()->GetTimeWindow()->Set(CTimeWindow::kWeek, end, 0);
    // Temperature and back, then another zone: still the week.
    zonePage->OnCommand(CHvacZonePage::kTabMain);
    zonePage->OnCommand(CHvacZonePage::kTabHistory);
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->GetTimeWindow()->GetKind(), CTimeWindow::kWeek);
    page->OnCommand(CClimatePage::kFirstTab + 1);
    ASSERT_EQ(testsupport::FindWindow<CHvacZonePage>(page), zonePage);
    ASSERT_NE(graph(), nullptr);
    EXPECT_EQ(graph()->GetTimeWindow()->GetKind(), CTimeWindow::kWeek);
    EXPECT_EQ(graph()->GetTimeWindow()->GetEnd(), end);
}

TEST_F(ClimatePageTest, IconPushesMarkTheTabsOfZonePagesOnly) {
    CClimatePage* page = Open<CClimatePage>();
    PayloadWriter icons;
    // Two entries, for zone 4 and then zone 1. Zone 4 has a gateway panel and must stay without an
    // icon although the push names it. As its entry comes first, it has been passed by the time
    // the icon of zone 1 appears.
    icons.Int(2).Int(4).String("I_POOL").Int(0).Int(1).String("I_SUN").Int(0);
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_SUBSCRIBECLIMATEA, icons, page->GetId()));
    CTabContainer* tabs = Tabs(page);
    auto icon = [&](int index) { return static_cast<CZVButton*>(tabs->GetTab(index))->GetIcon(); };
    ASSERT_TRUE(PollUntil([&] { return icon(0) != nullptr; }));
    EXPECT_EQ(CZVButtonTestPeer::IconLayout(*static_cast<CZVButton*>(tabs->GetTab(0))), 9);
    EXPECT_EQ(icon(3), nullptr);
    // Zone 2 has a zone page but no entry in the push, so its tab stays as it was.
    EXPECT_EQ(icon(1), nullptr);
}

TEST_F(ClimatePageTest, WithoutAnAnswerThePageWaitsOnALoadingTab) {
    gateway.On(ZVM_HVAC_GETDEVICESQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    CClimatePage* page = Open<CClimatePage>();
    ASSERT_NE(Tabs(page), nullptr);
    ASSERT_EQ(Tabs(page)->GetTabCount(), 1);
    EXPECT_EQ(TabText(Tabs(page), 0), "Loading Please Wait...");
    // The page has asked to be rebuilt, so the loading tab is a waiting state and not the final
    // one.
    EXPECT_EQ(CPageBaseTestPeer::IsRebuildRequested(*page), 1);
    EXPECT_EQ(CClimatePageTestPeer::ContentState(*page), CClimatePage::kContentNone);
    EXPECT_EQ(testsupport::FindWindow<CHvacZonePage>(page), nullptr);
    EXPECT_EQ(testsupport::FindWindow<CGatewayPanel>(page), nullptr);
}

TEST_F(ClimatePageTest, ScheduleTabsFollowTheSharedSchedules) {
    auto* page = Open<CClimateSchedulePage>();
    ASSERT_TRUE(PollUntil([&] { return page->GetRegion()->GetTabs()->GetTabCount() == 2; }));
    CTabContainer* tabs = page->GetRegion()->GetTabs();
    EXPECT_EQ(TabText(tabs, 1), "Weekend");
    EXPECT_EQ(CClimateSchedulePageTestPeer::ShownSchedule(*page), 7);
    page->OnCommand(CClimateSchedulePage::kFirstTab + 1);
    EXPECT_EQ(CClimateSchedulePageTestPeer::ShownSchedule(*page), 8);
    // Index 5 has no tab, and the command is ignored. This differs from the zone tabs, where an
    // index past the end selects the last one.
    page->OnCommand(CClimateSchedulePage::kFirstTab + 5);
    EXPECT_EQ(CClimateSchedulePageTestPeer::ShownSchedule(*page), 8);

    // The next answer drops schedule 7: the tabs and the shown schedule follow.
    testsupport::Frame subscribe;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SUBSCRIBEZONESQ, &subscribe));
    PayloadWriter push;
    // Schedule 8 moves from index 1 to 0, and 9 takes index 1. The checks below therefore tell a
    // page that follows the schedule's id from one that keeps the index, which would show 9.
    push.Int(2).Int(8).String("Weekend").Int(0xFF).Int(0).Int(0).Int(9).String("Holiday").Int(0xFF).Int(0).Int(0);
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_SUBSCRIBEZONESA, push, subscribe.sender));
    // The text of tab 1 is the sign to wait for: the count is two both before and after the push
    // and would tell nothing.
    ASSERT_TRUE(PollUntil([&] { return TabText(page->GetRegion()->GetTabs(), 1) == "Holiday"; }));
    tabs = page->GetRegion()->GetTabs();
    EXPECT_EQ(TabText(tabs, 0), "Weekend");
    EXPECT_EQ(CClimateSchedulePageTestPeer::ShownSchedule(*page), 8);
    EXPECT_EQ(tabs->GetSelectedIndex(), 0);
    page->OnCommand(CClimateSchedulePage::kFirstTab + 1);
    EXPECT_EQ(CClimateSchedulePageTestPeer::ShownSchedule(*page), 9);
}

TEST_F(ClimatePageTest, TheSensorsPageShowsTheOutsideTemperatureAndItsTwoTabs) {
    auto* page = Open<CClimateSensorsPage>();
    EXPECT_NE(testsupport::FindWindow<CHvacOverviewPage>(page), nullptr);
    ASSERT_TRUE(PollUntil(
        [&] { return climatetest::Ansi(CClimateSensorsPageTestPeer::OutsideLabel(*page)->GetText()) == "85\xB0"; }));
    page->OnCommand(CClimateSensorsPage::kSensorsTab);
    EXPECT_NE(testsupport::FindWindow<CClimateSensorsPanel>(page), nullptr);
    // Counted before the clock moves, so that the last check sees exactly one further request from
    // one elapsed interval.
    const int asked = Asked(ZVM_HVAC_GETSENSORTEMPQ);
    // 255 stands for no reading: the label must turn to dashes instead of showing it as degrees.
    gateway.Answer(ZVM_HVAC_GETSENSORTEMPQ, PayloadWriter().Int(255));
    // One unit past the interval makes the poll due, and the idle pass that follows sends it.
    clock.Advance(CClimateSensorsPage::kPollInterval + 1);
    window->OnIdle(false);
    ASSERT_TRUE(PollUntil(
        [&] { return climatetest::Ansi(CClimateSensorsPageTestPeer::OutsideLabel(*page)->GetText()) == "--"; }));
    EXPECT_EQ(Asked(ZVM_HVAC_GETSENSORTEMPQ), asked + 1);
}

}  // namespace
