// How the climate pages look: the zone page with its lamps and the outside
// temperature, the overview lists, and the whole tablet against the sample
// house opening the climate pages from its menu.
#include <gtest/gtest.h>

#include <chrono>

#include "core/messages/climatemessages.h"
#include "core/messages/shellmessages.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/golden.h"
#include "support/surface_image.h"
#include "support/timeview_peer.h"
#include "support/window_search.h"
#include "vistrel/home/climate/climateschedulepage.h"
#include "vistrel/home/climate/climateschedulepage_peer.h"
#include "vistrel/home/climate/climatesensorspage.h"
#include "vistrel/home/climate/climatesensorspage_peer.h"
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/climatestatuslist_peer.h"
#include "vistrel/home/climate/daypartselector_peer.h"
#include "vistrel/home/climate/hostedviewwnd.h"
#include "vistrel/home/climate/hostedviewwnd_peer.h"
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/hvachistorygraph_peer.h"
#include "vistrel/home/climate/hvacoverviewpage.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/hvacschedulepage_peer.h"
#include "vistrel/home/climate/hvaczonemainpage.h"
#include "vistrel/home/climate/hvaczonemainpage_peer.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/home/climate/thermostatdial_peer.h"
#include "vistrel/home/climate/thermostatlist.h"
#include "vistrel/home/climate/thermostatpage_peer.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/text/zvlabel.h"

namespace {

using climatetest::ClimateTest;
using climatetest::PayloadWriter;

template <class Child>
Child* FirstChild(CZVWindow* window) {
    for (ZVPOSITION pos = window->GetChildren().GetHeadPosition(); pos;)
        if (auto* child = dynamic_cast<Child*>(static_cast<CZVWindow*>(window->GetChildren().GetNext(pos))))
            return child;
    return nullptr;
}

// Whether every status list of the overview has its answer: a list blinks until it has.
bool ListsAnswered(CZVWindow* overview) {
    for (ZVPOSITION pos = overview->GetChildren().GetHeadPosition(); pos;) {
        auto* list = dynamic_cast<CClimateStatusList*>(static_cast<CZVWindow*>(overview->GetChildren().GetNext(pos)));
        if (list && CClimateStatusListTestPeer::BlinkPhase(*list) == 0) return false;
    }
    return true;
}

testsupport::Image565 Screen(CMainWnd& window) {
    window.PaintAll();
    return testsupport::ImageOf(*window.GetScreen());
}

// A larger main window than the shell's fixture has, with a page in its page area.
class ClimateScreenTest : public ClimateTest {
protected:
    ClimateScreenTest() {
        ReplaceWithLargerWindow(640, 480);
        page = Keep(new CPageBase(window.get(), window->GetPageArea()));
    }
    // The zone page goes before the zone it shows.
    ~ClimateScreenTest() override { CloseAll(); }
    CZVRect Area() { return CZVRect(0, 0, page->GetWidth(), page->GetHeight()); }

    // What the zone loads from the gateway before its page takes it.
    enum Load { kInfo = 1, kSchedules = 2 };
    // The Living Room's zone page over the page area, shown.
    CHvacZonePage* ShowZonePage(int loads) {
        auto* zonePage = Keep(new CHvacZonePage(page, Area(), 6, server, 0, nullptr, 1));
        if (loads & kInfo) zone.LoadInfo();
        if (loads & kSchedules) zone.LoadSchedules();
        zonePage->SetZoneModel(&zone, false);
        return zonePage;
    }
    // A touch on the zone page's tab: the tab selected, then its command; the content it shows.
    template <class Content>
    static Content* ChooseTab(CHvacZonePage* zonePage, int tab, int command) {
        zonePage->GetTabs()->Select(tab, 0);
        zonePage->OnCommand(command);
        return testsupport::FindWindow<Content>(zonePage);
    }
    // The zone page's History tab once its day and summary are in; null when they never come.
    CHvacHistoryGraph* ShowHistory() {
        auto* graph = ChooseTab<CHvacHistoryGraph>(ShowZonePage(kInfo), 1, CHvacZonePage::kTabHistory);
        if (!graph) return nullptr;
        window->PaintAll();
        const bool in = SettleUntil([&] {
            return !CHvacHistoryGraphTestPeer::History(*graph).room.empty() &&
                   !CHvacHistoryGraphTestPeer::Summary(*graph).first.empty();
        });
        return in ? graph : nullptr;
    }

    CPageBase* page = nullptr;
    CThermostatZone zone{&server, 1, "Living Room", 0, 0};
};

TEST_F(ClimateScreenTest, TheZonePageShowsItsLampsAndTheOutsideTemperature) {
    CHvacZonePage* zonePage = ShowZonePage(kSchedules);
    window->PaintAll();  // the first paint asks for the status
    auto* main = testsupport::FindWindow<CHvacZoneMainPage>(zonePage);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return main->HasStatus() == 1; }));
    clock.Advance(1000);
    window->OnIdle(false);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "climate_zone"));
}

TEST_F(ClimateScreenTest, TheHistoryTabShowsTheZonesDayWithItsSummary) {
    ASSERT_NE(ShowHistory(), nullptr);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "hvac_history"));
}

TEST_F(ClimateScreenTest, ASelectionShowsTheValuesOfTheCurvesAtItsMovingEnd) {
    CHvacHistoryGraph* graph = ShowHistory();
    ASSERT_NE(graph, nullptr);
    window->PaintAll();
    // A finger drawn from the middle of the graph to the right: the boxes follow its end.
    const int y = graph->ToRootY(graph->GetTop() + 60);
    const int x = graph->ToRootX(graph->GetWidth() / 2);
    window->OnWindowEvent({platform::kWmLButtonDown, x, y, platform::MK_LBUTTON, 0, 0});
    window->PaintAndPresent();
    window->OnWindowEvent({platform::kWmMouseMove, x + 90, y, platform::MK_LBUTTON, 0, 0});
    window->PaintAndPresent();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "hvac_history_selection"));
    window->OnWindowEvent({platform::kWmLButtonUp, x + 90, y, 0, 0, 0});
}

TEST_F(ClimateScreenTest, TheScheduleTabShowsTheWeekdaysOfTheZonesProgram) {
    CHvacZonePage* zonePage = ShowZonePage(kInfo | kSchedules);
    ASSERT_TRUE(Settle());  // the shared schedules, for the chooser
    auto* editor = ChooseTab<CHvacSchedulePage>(zonePage, 2, CHvacZonePage::kTabFirstSchedule);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(CHvacSchedulePageTestPeer::Chooser(*editor), nullptr) << Asked(ZVM_HVAC_SUBSCRIBEZONESQ);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "hvac_schedule_editor"));
}

TEST_F(ClimateScreenTest, TheSchedulesPageEditsTheFirstSharedSchedule) {
    auto* schedules = Keep(new CClimateSchedulePage(page, Area(), server));
    ASSERT_TRUE(SettleUntil([&] { return CClimateSchedulePageTestPeer::ShownSchedule(*schedules) == 7; }));
    auto* editor = testsupport::FindWindow<CHvacSchedulePage>(schedules);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(CHvacSchedulePageTestPeer::Chooser(*editor), nullptr) << "a shared schedule follows nothing";
    ASSERT_NE(climatetest::DayEditor(editor), nullptr);
    EXPECT_FALSE(
        testsupport::FindWindows<CRockerSwitch>(CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(editor))[0])
            .empty());
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "climate_schedules"));
}

TEST_F(ClimateScreenTest, AHostedViewShowsTheHistoryOfItsZone) {
    auto* hosted = Keep(new CHostedViewWnd(page, CZVRect(20, 20, 440, 300), server, 9));
    EXPECT_EQ(climatetest::Ansi(hosted->GetZone().GetName()), "Guest Suite");
    window->PaintAll();
    ASSERT_TRUE(SettleUntil([&] { return !CTimeViewTestPeer::IsLoading(*CHostedViewWndTestPeer::Graph(*hosted)); }));
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "hosted_view"));
}

TEST_F(ClimateScreenTest, TheOverviewListsEveryThermostatAndHumidistat) {
    auto* overview = Keep(new CHvacOverviewPage(page, Area(), server));
    ASSERT_TRUE(SettleUntil([&] { return ListsAnswered(overview); }));
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(*window), "climate_sensors"));
}

using ClimateTabletRun = climatetest::ClimateRun;

TEST_F(ClimateTabletRun, TheMenuOpensTheClimatePagesAndAHeatUpReachesTheGateway) {
    testsupport::Image565 climate, history, sensors;
    std::string shownZone, tabZone;
    int scheduleTabs = 0;
    int heatBefore = 0;
    CThermostatZone* heatZone = nullptr;
    int step = 0;
    // Each step waits for what it needs, up to a deadline of real time that fails the test
    // rather than hang it; however slow the machine, a step never moves on before it is ready.
    constexpr auto kStepDeadline = std::chrono::seconds(30);
    auto deadline = std::chrono::steady_clock::now() + kStepDeadline;
    vistreltest::TestHost host(environment.Folder(), 1024, 768, [&](CMainWnd& window, CZVServer& server, int) {
        auto arrived = [&](bool ready) {
            // The menu's icons too, before a picture is taken.
            ready = ready && !CIconCacheTestPeer::IsLoading(*CIconCache::Instance());
            if (!ready && std::chrono::steady_clock::now() < deadline) return false;
            EXPECT_TRUE(ready) << "step " << step << " timed out";
            deadline = std::chrono::steady_clock::now() + kStepDeadline;
            return true;
        };
        auto settle = [&](bool ready) {
            if (!arrived(ready)) return false;
            clock.Advance(2000);
            window.OnIdle(false);
            return true;
        };
        switch (step) {
        case 0:
            // The gateway's clock first: the history's day, fixed when the climate page opens,
            // ends at the gateway's time whichever answer comes first.
            if (!arrived(vistreltest::AnswersIn(gateway, server))) return false;
            window.SetPendingCommand(kCommandClimate);  // as a touch on the menu entry
            ++step;
            return false;
        case 1: {
            CHvacZonePage* zonePage = ShownZonePage(window);
            auto* main = testsupport::FindWindow<CHvacZoneMainPage>(zonePage);
            // The main page lies within the zone page: both are there once it has its status.
            if (!settle(main && main->HasStatus()) || !zonePage || !main) return false;
            shownZone = CZVString(zonePage->GetZone()->GetName()).GetAnsi();
            climate = Screen(window);
            // Heating up a degree: the release sends the set point, the gateway's status confirms it.
            CZVButton* up = testsupport::FindWindow<CRockerSwitch>(
                                CThermostatDialTestPeer::HeatPanel(*CHvacZoneMainPageTestPeer::Dial(*main)))
                                ->GetSegment(1);
            heatBefore = CThermostatDialTestPeer::HeatPanel(*CHvacZoneMainPageTestPeer::Dial(*main))->GetValue();
            Touch(up);
            heatZone = zonePage->GetZone();
            ++step;
            return false;
        }
        case 2: {
            if (!settle(heatZone && heatZone->GetStatus().heatSetPoint == heatBefore + 1)) return false;
            CHvacZonePage* zonePage = ShownZonePage(window);
            if (CZVButton* tab = zonePage ? TabNamed(zonePage->GetTabs(), "History") : nullptr) Touch(tab);
            ++step;
            return false;
        }
        case 3: {
            CHvacZonePage* zonePage = ShownZonePage(window);
            auto* graph = testsupport::FindWindow<CHvacHistoryGraph>(zonePage);
            if (!settle(graph && !CHvacHistoryGraphTestPeer::History(*graph).room.empty() &&
                        !CHvacHistoryGraphTestPeer::Summary(*graph).first.empty() &&
                        vistreltest::AnswersIn(gateway, *graph->GetServer())))
                return false;
            history = Screen(window);
            window.SetPendingCommand(kCommandClimateSensors);
            ++step;
            return false;
        }
        case 4: {
            auto* page = dynamic_cast<CClimateSensorsPage*>(window.GetCurrentPage());
            CZVWindow* overview = testsupport::FindWindow<CHvacOverviewPage>(page);
            bool answered = overview && overview->GetChildren().GetCount() == 4 && ListsAnswered(overview);
            answered =
                answered && climatetest::Ansi(CClimateSensorsPageTestPeer::OutsideLabel(*page)->GetText()) != "--";
            // The schedule names arrive with the gateway's list of shared schedules.
            auto* thermostats = overview ? FirstChild<CThermostatList>(overview) : nullptr;
            answered = answered && thermostats &&
                       climatetest::Ansi(thermostats->GetList()->GetRow(1)->GetText(7)) == "Vacation Saver";
            if (!settle(answered)) return false;
            sensors = Screen(window);
            window.SetPendingCommand(kCommandClimateSchedule);
            ++step;
            return false;
        }
        case 5: {
            auto* page = dynamic_cast<CClimateSchedulePage*>(window.GetCurrentPage());
            if (!settle(page && page->GetRegion()->GetTabs()->GetTabCount() == 2)) return false;
            scheduleTabs = page ? page->GetRegion()->GetTabs()->GetTabCount() : 0;
            // A climate tab command opens the climate page on that tab.
            window.SetPendingCommand(kCommandClimateTabFirst + 1);
            ++step;
            return false;
        }
        case 6: {
            CHvacZonePage* zonePage = ShownZonePage(window);
            if (!settle(zonePage != nullptr)) return false;
            if (zonePage) tabZone = CZVString(zonePage->GetZone()->GetName()).GetAnsi();
            return true;
        }
        }
        return true;
    });
    EXPECT_TRUE(vistreltest::RunsWhole(Arguments(), host));
    EXPECT_EQ(step, 6);
    EXPECT_EQ(shownZone, "Living Room");
    EXPECT_EQ(heatBefore, 68);
    ASSERT_EQ(RequestsOf(ZVM_HVAC_SETHEATSETPOINT), 1u);
    EXPECT_EQ(gateway.PayloadsOf(ZVM_HVAC_SETHEATSETPOINT)[0], climatetest::Bytes(PayloadWriter().Int(1).Int(69)));
    EXPECT_EQ(scheduleTabs, 2);
    EXPECT_EQ(tabZone, "Upstairs");
    EXPECT_TRUE(testsupport::MatchesGolden(climate, "vistrel_climate"));
    EXPECT_TRUE(testsupport::MatchesGolden(history, "vistrel_climate_history"));
    EXPECT_TRUE(testsupport::MatchesGolden(sensors, "vistrel_climate_sensors"));
}

}  // namespace
