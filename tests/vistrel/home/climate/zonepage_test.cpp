// The zone page and its main page: tabs by zone and style, the status
// subscription, the lamps and the "Connecting" box.
#include "vistrel/home/climate/equipmentpanel.h"
#include "vistrel/home/climate/hvaczonemainpage.h"
#include "vistrel/home/climate/hvaczonemainpage_peer.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/home/climate/hvaczonepage_peer.h"
#include "vistrel/home/climate/thermostatmodebutton.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "core/messages/climatemessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/cover_cases.h"
#include "support/window_search.h"
#include "vistrel/home/climate_fixture.h"
#include "vistrel/shell/pbase.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

using climatetest::Bytes;
using climatetest::ClimateTest;
using climatetest::Message;
using climatetest::PayloadWriter;

// A schedule answer of `programs` programs of one day and one period.
Bytes ProgramCount(int programs) {
    PayloadWriter w;
    w.Int(programs);
    // Gives each program a different first value, 1, 2 and 4 for three of them, and is otherwise
    // the same for all, which is why the schedule tabs come out with one text.
    for (int i = 0; i < programs; ++i) w.Int(1 << i).Int(1).Int(1).Int(0x7F).Int(360).Byte(78).Byte(70).Byte(0).Byte(0);
    return w;
}

// A status of the Living Room in the mode, heating, with the outside temperature.
Bytes Status(int32_t mode, int32_t outside = 85) {
    PayloadWriter w;
    // The zone reads the fields by position: the leading 1 is the id the Living Room zones are
    // built with, and the outside temperature is the eleventh. The 1 after the set points 68 and
    // 76 stands for heating, whatever the mode says.
    w.Int(1).Int(mode).Int(0).Int(0).Int(72).Int(68).Int(76).Int(1).Int(0).Int(0).Int(outside).Int(0).Int(0);
    return w.String("").Int(0);
}

// Stacks a zone page on a CPageBase inside the window. The base page is needed because it carries
// the status box that shows while the thermostat is not ready. The zones are made by the tests:
// with a null server where messages are just parsed, with the fixture's server where requests are
// expected.
class ZonePageTest : public ClimateTest {
protected:
    // A screen that holds the whole zone page beside the menu: what a test compares of it is on
    // the screen.
    ZonePageTest() { ReplaceWithLargerWindow(800, 600); }
    void SetUp() override {
        ClimateTest::SetUp();
        page = Keep(new CPageBase(window.get(), window->GetPageArea()));
    }
    // A zone page tall enough that its main page shows the equipment lamps and the outside
    // temperature below the options.
    CHvacZonePage* MakeZonePage(int history) {
        return Keep(new CHvacZonePage(page, CZVRect(0, 0, 400, 320), 6, server, 0, nullptr, history));
    }
    std::vector<std::string> TabTexts(CHvacZonePage* zonePage) {
        std::vector<std::string> texts;
        CTabContainer* tabs = zonePage->GetTabs();
        for (int i = 0; i < tabs->GetTabCount(); ++i) texts.push_back(CZVString(tabs->GetTab(i)->GetText()).GetAnsi());
        return texts;
    }
    CHvacZoneMainPage* MainPage(CHvacZonePage* zonePage) {
        // Null while another tab is open, because the main page is taken down when its tab is
        // left.
        return testsupport::FindWindow<CHvacZoneMainPage>(zonePage);
    }
    static CThermostatModeButton* Lamp(CHvacZoneMainPage* main, const char* caption) {
        // GetNext returns the child at pos and moves pos on, to null after the last one. The cast
        // relies on the panel holding nothing but mode buttons; a caption that is not there gives
        // null.
        for (ZVPOSITION pos = CHvacZoneMainPageTestPeer::Equipment(*main)->GetChildren().GetHeadPosition(); pos;) {
            auto* lamp = static_cast<CThermostatModeButton*>(
                CHvacZoneMainPageTestPeer::Equipment(*main)->GetChildren().GetNext(pos));
            if (climatetest::Ansi(lamp->GetText()) == caption) return lamp;
        }
        return nullptr;
    }
    bool StatusArrives(CThermostatZone& zone, int mode) {
        // Compares the mode alone, so the status a test waits for has to bring a mode other than
        // the last; a repeated mode would be found at once in the old status.
        return PollUntil([&] { return zone.GetStatus().systemMode == mode; });
    }

    CPageBase* page = nullptr;
};

TEST_F(ZonePageTest, TabsFollowTheZoneAndTheCurrentTabStaysWhereItCan) {
    CThermostatZone zone(nullptr, 1, "Living Room", 0, 0);
    // The zone needs its schedules before SetZoneModel, which builds one schedule tab for each
    // program.
    zone.ReadSchedules(Message(ZVM_HVAC_GETSCHEDULEA, ProgramCount(3)).get());
    CHvacZonePage* zonePage = MakeZonePage(1);
    zonePage->SetZoneModel(&zone, false);
    EXPECT_EQ(TabTexts(zonePage),
              (std::vector<std::string>{"Temperature", "History", "Schedule\nAll", "Schedule\nAll", "Schedule\nAll"}));
    // With the history shown, 3000 is the first tab, 3001 the history and 3002 to 3004 the three
    // schedules. Opening the last one takes the main page away.
    zonePage->OnCommand(3004);
    EXPECT_EQ(CHvacZonePageTestPeer::CurrentTab(*zonePage), 3004);
    EXPECT_EQ(MainPage(zonePage), nullptr);

    CThermostatZone fewer(nullptr, 2, "Upstairs", 0, 0);
    fewer.ReadSchedules(Message(ZVM_HVAC_GETSCHEDULEA, ProgramCount(1)).get());
    zonePage->SetZoneModel(&fewer, false);
    // One program leaves 3002 as the sole schedule tab. The lost 3004 falls back to it, at index
    // 2, and with no programs at all the page falls back to 3000.
    EXPECT_EQ(CHvacZonePageTestPeer::CurrentTab(*zonePage), 3002);
    EXPECT_EQ(zonePage->GetTabs()->GetSelectedIndex(), 2);

    CThermostatZone none(nullptr, 3, "Hall", 0, 0);
    zonePage->SetZoneModel(&none, false);
    EXPECT_EQ(CHvacZonePageTestPeer::CurrentTab(*zonePage), 3000);
    EXPECT_NE(MainPage(zonePage), nullptr);
}

TEST_F(ZonePageTest, AHumidistatShowsHumidityAndNoScheduleTabs) {
    CThermostatZone zone(nullptr, 3, "Wine Cellar", 1, 0);
    zone.ReadSchedules(Message(ZVM_HVAC_GETSCHEDULEA, ProgramCount(2)).get());
    CHvacZonePage* zonePage = MakeZonePage(0);
    zonePage->SetZoneModel(&zone, false);
    EXPECT_EQ(TabTexts(zonePage), (std::vector<std::string>{"Humidity"}));
}

TEST_F(ZonePageTest, TheTabletSettingsFlagFourHidesTheScheduleTabs) {
    // The bit for climate schedules decides by itself. The lighting bit leaves the tabs alone, and
    // the last case mixes in other bits to show that the flag is masked and not compared whole.
    struct Case {
        int32_t flags;
        std::vector<std::string> tabs;
    } cases[] = {
        {0, {"Temperature", "History", "Schedule\nAll"}},
        {kTabletNoClimateScheduleTabs, {"Temperature", "History"}},
        {kTabletNoLightingSchedules, {"Temperature", "History", "Schedule\nAll"}},
        {kTabletNoClimateScheduleTabs | kTabletNoLightingSchedules | 0x1, {"Temperature", "History"}},
    };
    CThermostatZone zone(nullptr, 1, "Living Room", 0, 0);
    zone.ReadSchedules(Message(ZVM_HVAC_GETSCHEDULEA, ProgramCount(1)).get());
    CHvacZonePage* zonePage = MakeZonePage(1);
    for (const Case& c : cases) {
        CZVMSG settings(0, ZVM_TABLET_GETPOWERSETTINGSA);
        // The flags are the ninth number of the message, so the eight before them have to be
        // written too.
        for (int32_t value : {60000, 300000, 180000, 300000, 0, 0, 1, 8000, c.flags}) settings.WriteInt(value);
        window->OnMessage(&settings);
        ASSERT_EQ(window->GetTabletSettings().GetFlags(), c.flags);
        // Setting the same zone again makes the page build its tabs anew, and with that it reads
        // the new flags.
        zonePage->SetZoneModel(&zone, false);
        EXPECT_EQ(TabTexts(zonePage), c.tabs) << c.flags;
    }
}

TEST_F(ZonePageTest, TheKindFourStyleNamesScheduleTabsPlainly) {
    // The style is in place before the page builds its tabs; under it the second line, "All", is
    // gone from the schedule text.
    ASSERT_EQ(CSetServer::Get()->ParseSettings(Message(0x258C, PayloadWriter().Int(4)).get()), 1);
    CThermostatZone zone(nullptr, 1, "Living Room", 0, 0);
    zone.ReadSchedules(Message(ZVM_HVAC_GETSCHEDULEA, ProgramCount(1)).get());
    CHvacZonePage* zonePage = MakeZonePage(0);
    zonePage->SetZoneModel(&zone, false);
    EXPECT_EQ(TabTexts(zonePage), (std::vector<std::string>{"Temperature", "Schedule"}));
}

TEST_F(ZonePageTest, TheMainPageSubscribesAsksOnItsFirstPaintAndAgainWhenTheZoneTheLinkOrTheGatewayComesBack) {
    CThermostatZone zone(&server, 1, "Living Room", 0, 0);
    CHvacZonePage* zonePage = MakeZonePage(0);
    zonePage->SetZoneModel(&zone, false);
    CHvacZoneMainPage* main = MainPage(zonePage);
    ASSERT_NE(main, nullptr);
    testsupport::Frame subscribe;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_SUBSCRIBEQ, &subscribe));
    EXPECT_EQ(subscribe.sender, 0);
    // The payload is the main page's own id, under which the gateway addresses the messages it
    // pushes later.
    EXPECT_EQ(subscribe.payload, Bytes(PayloadWriter().Int(main->GetId())));
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATQ), 0);
    // Two paints, one request: the first paint asks and the second must not ask again.
    window->PaintAll();
    window->PaintAll();
    ASSERT_TRUE(StatusArrives(zone, kModeAuto));
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATQ), 1);
    EXPECT_EQ(LastRequest(ZVM_HVAC_GETTHERMOSTATQ).sender, main->GetId());
    EXPECT_EQ(CHvacZoneMainPageTestPeer::Equipment(*main)->GetChildren().GetCount(), 4);
    EXPECT_STREQ(CZVString(CHvacZoneMainPageTestPeer::OutsideDisplay(*main)->GetText()).GetAnsi(), "85\xB0");

    // The new answer is set before the push, because the push itself carries no status and just
    // makes the page ask.
    gateway.Answer(ZVM_HVAC_GETTHERMOSTATQ, Status(kModeHeat));
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_ZONECHANGED, {}, main->GetId()));
    ASSERT_TRUE(StatusArrives(zone, kModeHeat));
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATQ), 2);

    // A new connection subscribes again and asks again: what changed while the link was down shows.
    gateway.Answer(ZVM_HVAC_GETTHERMOSTATQ, Status(kModeCool));
    main->OnConnect(false);
    main->OnConnect(true);
    ASSERT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_SUBSCRIBEQ) == 2; }));
    ASSERT_TRUE(StatusArrives(zone, kModeCool));
    // So does a gateway that speaks again after a silence: it may have taken a change and lost its word.
    gateway.Answer(ZVM_HVAC_GETTHERMOSTATQ, Status(kModeAuto));
    server.StartAction();
    server.NoteSilence();
    // A message that has nothing to do with climate is enough: word from the gateway after the
    // noted silence makes the page ask.
    ASSERT_TRUE(gateway.Push(ZVM_MESSAGES_GETNEWCOUNTA, PayloadWriter().Int(0)));
    ASSERT_TRUE(StatusArrives(zone, kModeAuto));
    // One request each for the first paint, the changed zone, the new connection and the end of
    // the silence.
    EXPECT_EQ(Asked(ZVM_HVAC_GETTHERMOSTATQ), 4);

    // Read before the tab changes, because main no longer points to a live page afterwards.
    const uint16_t id = main->GetId();
    zonePage->OnCommand(3001);  // the main page goes
    testsupport::Frame leave;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_HVAC_UNSUBSCRIBE, &leave));
    EXPECT_EQ(leave.payload, Bytes(PayloadWriter().Int(id)));
}

TEST_F(ZonePageTest, LampsStandCoolHeatSyncFromTheLeftAndFollowTheStatus) {
    CThermostatZone zone(nullptr, 1, "Living Room", 0, 0);
    zone.ReadInfo(Message(ZVM_HVAC_GETZONESTATUSA, PayloadWriter()
                                                       .Int(1)
                                                       .Int(1)
                                                       .Int(0)
                                                       .Int(0x40)
                                                       .Int(0)
                                                       .Int(0)
                                                       .Int(0)
                                                       .Int(40)
                                                       .Int(90)
                                                       .Int(60)
                                                       .Int(99)
                                                       .Int(0)
                                                       .Int(0)
                                                       .String("")
                                                       .String(""))
                      .get(),
                  false);
    CHvacZoneMainPage main(page, CZVRect(0, 0, 320, 240), server, zone);
    std::vector<std::pair<int, std::string>> lamps;
    for (ZVPOSITION pos = CHvacZoneMainPageTestPeer::Equipment(main)->GetChildren().GetHeadPosition(); pos;) {
        auto* lamp = static_cast<CZVWindow*>(CHvacZoneMainPageTestPeer::Equipment(main)->GetChildren().GetNext(pos));
        lamps.emplace_back(lamp->GetX(), CZVString(lamp->GetText()).GetAnsi());
    }
    // Pairs sort by x first, so the order compared is that on the screen and not that in which the
    // panel made its children.
    std::sort(lamps.begin(), lamps.end());
    ASSERT_EQ(lamps.size(), 3u);
    EXPECT_EQ(lamps[0].second, "Cool");
    EXPECT_EQ(lamps[1].second, "Heat");
    EXPECT_EQ(lamps[2].second, "Sync");
    EXPECT_EQ(Lamp(&main, "Cool")->GetCheckedColor(), CEquipmentPanel::kCoolColour);
    EXPECT_EQ(Lamp(&main, "Sync")->GetCheckedColor(), CEquipmentPanel::kSyncColour);
}

// Under a modal view the box waits for its repaint, and the page takes the rest of the status.
TEST_F(ZonePageTest, NotReadyShowsTheConnectingBoxAndABlockedPageTakesTheStatus) {
    CThermostatZone zone(&server, 1, "Living Room", 0, 0);
    CHvacZonePage* zonePage = MakeZonePage(0);
    zonePage->SetZoneModel(&zone, false);
    CHvacZoneMainPage* main = MainPage(zonePage);
    window->SetModal(true);
    // The status is pushed unasked to the main page's id, and it still reports heating and 85
    // outside, so the checks below can tell that the fields after the mode were read.
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATA, Status(kModeNotReady), main->GetId()));
    ASSERT_TRUE(StatusArrives(zone, kModeNotReady));
    EXPECT_EQ(page->IsStatusShown(), 1);
    EXPECT_STREQ(page->GetStatusText().GetAnsi(), "Connecting to Thermostat...");
    EXPECT_EQ(main->HasStatus(), 1);
    EXPECT_STREQ(CZVString(CHvacZoneMainPageTestPeer::OutsideDisplay(*main)->GetText()).GetAnsi(), "85\xB0");
    ASSERT_NE(Lamp(main, "Heat"), nullptr);
    EXPECT_EQ(Lamp(main, "Heat")->GetCheck(), 1);

    window->SetModal(false);
    // A real mode takes the box away. Heat was lit under kModeNotReady too, so the lamps follow
    // the equipment field and not the mode.
    ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATA, Status(kModeHeat), main->GetId()));
    ASSERT_TRUE(StatusArrives(zone, kModeHeat));
    EXPECT_EQ(page->IsStatusShown(), 0);
    EXPECT_EQ(main->HasStatus(), 1);
    EXPECT_EQ(Lamp(main, "Heat")->GetCheck(), 1);
    EXPECT_EQ(Lamp(main, "Cool")->GetCheck(), 0);
    EXPECT_EQ(Lamp(main, "Sync")->GetCheck(), 1);
}

// A status that comes while the main page is covered (a pop-up open over it, the idle screen up)
// is taken by its widgets, and they show it once uncovered.
TEST_F(ZonePageTest, AStatusThatComesWhileCoveredShowsOnceUncovered) {
    CThermostatZone zone(&server, 1, "Living Room", 0, 0);
    CHvacZonePage* zonePage = MakeZonePage(0);
    zonePage->SetZoneModel(&zone, false);
    CHvacZoneMainPage* main = MainPage(zonePage);
    ASSERT_NE(main, nullptr);
    window->PaintAll();
    window->PaintAll();
    ASSERT_TRUE(StatusArrives(zone, kModeAuto));
    window->PaintAll();  // the page on the screen before it is covered
    CZVWindow* outside = CHvacZoneMainPageTestPeer::OutsideDisplay(*main);
    // Each cover brings a mode and an outside temperature of its own.
    const int32_t modes[] = {kModeHeat, kModeCool};
    int32_t temperature = 85;
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        // The increment comes first, so the first cover brings 86, apart from the 85 already
        // shown.
        ASSERT_TRUE(gateway.Push(ZVM_HVAC_GETTHERMOSTATA, Status(modes[k], ++temperature), main->GetId()));
        ASSERT_TRUE(StatusArrives(zone, modes[k]));
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(climatetest::Ansi(outside->GetText()), std::to_string(temperature) + "\xB0");
        // The text alone could be right over old pixels, so the picture is compared with a repaint
        // as well.
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *main));
    }
}

}  // namespace
