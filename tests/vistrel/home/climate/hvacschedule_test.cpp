// The schedule editor of a climate zone: the texts of a period, the steps of
// a period panel with their limits, the day graph's range, and the page with
// its chooser against the sample house, whose gateway keeps what is stored.
#include <gtest/gtest.h>

#include "core/messages/climatemessages.h"
#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/window_search.h"
#include "vistrel/home/climate/daypartselector.h"
#include "vistrel/home/climate/daypartselector_peer.h"
#include "vistrel/home/climate/dayperiods.h"
#include "vistrel/home/climate/hvacpgmgraph.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/hvacschedulepage_peer.h"
#include "vistrel/home/climate/thermostatpage_peer.h"
#include "vistrel/home/climate/thermostatschedulewnd.h"
#include "vistrel/home/climate/thermostatschedulewnd_peer.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"

namespace {

using climatetest::Ansi;
using climatetest::ClimateTest;
using climatetest::Message;
using climatetest::PayloadWriter;

// The fields stand in the order in which the tests write a period, so {720, 104, 60, 0} starts at
// noon, cools to 104, heats to 60 and leaves the fan at mode 0. Times are minutes after midnight.
struct DayPeriod {
    int time, cool, heat, fan;
};

// Builds one day record from a list of periods, numbered from 0 in the order given. Nothing is
// sorted, so a test that needs ascending starts has to write them that way.
CMaskRecord Day(std::initializer_list<DayPeriod> periods) {
    CMaskRecord day;
    // 0x7F sets the seven lowest bits, one for each day of the week, so this one record stands for
    // the whole week.
    day.mask = 0x7F;
    int p = 0;
    for (const DayPeriod& period : periods) {
        SetPeriod(day, DayField::kTime, p, period.time);
        SetPeriod(day, DayField::kCool, p, period.cool);
        SetPeriod(day, DayField::kHeat, p, period.heat);
        SetPeriod(day, DayField::kFan, p, period.fan);
        ++p;
    }
    return day;
}

TEST(PeriodTexts, TimesFanModesAndNames) {
    // 750 is 12 x 60 + 30, half past noon. Both 0 and 1440 must read as midnight, so the end of
    // the day wraps to its start, and the hours after midnight and after noon read as 12 instead
    // of 0.
    struct Time {
        int minutes;
        const char* text;
    } times[] = {{750, "12:30  PM"}, {0, "12:00  AM"},    {59, "12:59  AM"},
                 {780, "1:00  PM"},  {1425, "11:45  PM"}, {1440, "12:00  AM"}};
    for (const Time& t : times) EXPECT_EQ(Ansi(FormatPeriodTime(t.minutes)), t.text) << t.minutes;
    // The text depends on the capabilities as well as on the mode: mode 1 is "ON" for a plain fan
    // but "MED" where the zone has fan speeds. A mode without a text of its own, such as 2 or -1,
    // gives "--".
    struct Fan {
        int mode, capabilities;
        const char* text;
    } fans[] = {{0, 0, "AUTO"}, {1, 0, "ON"}, {1, kZoneFanSpeeds, "MED"}, {3, 0, "HIGH"}, {4, 0, "LOW"},
                {2, 0, "--"},   {-1, 0, "--"}};
    for (const Fan& f : fans) EXPECT_EQ(Ansi(FormatFanMode(f.mode, f.capabilities)), f.text) << f.mode;
    // The first argument is the number of periods in the day, the second the index of the period.
    // The same index can therefore change its name with the count: index 0 is "All" in a day of
    // one and "Morning" in a day of four. A count of five has no names and gives an empty text.
    EXPECT_EQ(Ansi(PeriodName(1, 0)), "All");
    EXPECT_EQ(Ansi(PeriodName(3, 1)), "Evening");
    EXPECT_EQ(Ansi(PeriodName(4, 0)), "Morning");
    EXPECT_EQ(Ansi(PeriodName(5, 0)), "");
}

TEST(PgmGraphRange, SpansTheSetPointsWithRoomForLabelsAndNeverDividesByZero) {
    const CMaskRecord day = Day({{0, 85, 50, 0}, {720, 104, 60, 0}});
    // Default options count both the cool and the heat row, so the range runs from the lowest heat
    // value to the highest cool value.
    const CPeriodOptions both;
    int low = 0, high = 0;
    // 50..104, widened by 15 x 54 / (100 - 28 - 1) = 11 on each side.
    CHvacPgmGraph::ValueRange(day, 2, both, 0, 100, 14, &low, &high);
    EXPECT_EQ(low, 39);
    EXPECT_EQ(high, 115);
    // Without periods: 72 held to 55..100; in Celsius the top is at least 35.
    CHvacPgmGraph::ValueRange(day, 0, both, 0, 100, 14, &low, &high);
    // The least range of 55..100 spans 45, and 15 x 45 / 71 is 9 in whole numbers, so the widened
    // range spans 45 + 18 = 63. Comparing the difference checks the widening at both ends
    // together.
    EXPECT_EQ(high - low, 45 + 2 * (15 * 45 / 71));
    CHvacPgmGraph::ValueRange(Day({{0, 24, 20, 0}}), 1, both, 1, 100, 14, &low, &high);
    // The cool value of 24 lies below the least top of 35, so the span is 35 - 20 = 15. The
    // widening is 15 x 15 / 71 = 3, which puts the top at 38.
    EXPECT_EQ(high, 35 + 15 * (35 - 20) / 71);
    // A plot no higher than two labels is not widened (it divided by zero or less).
    for (int height : {29, 28, 10, 0}) {
        // With labels 14 high the divisor is height - 28 - 1: 0 at a height of 29, -1 at 28, and
        // further below zero for 10 and 0. These heights must give the bare 50..104.
        CHvacPgmGraph::ValueRange(day, 2, both, 0, height, 14, &low, &high);
        EXPECT_EQ(low, 50) << height;
        EXPECT_EQ(high, 104) << height;
    }
}

TEST(PgmGraphRange, OnlyTheRowsTheZoneHasCount) {
    // Heat 68 and 69 with cool bytes of 0, and the other way round.
    const CMaskRecord heatOnly = Day({{0, 0, 68, 0}, {720, 0, 69, 0}});
    const CMaskRecord coolOnly = Day({{0, 78, 0, 0}, {720, 104, 0, 0}});
    struct Case {
        const char* what;
        const CMaskRecord& day;
        int hasHeat, hasCool;
        int low, high;  // on a plot too short to widen
    } cases[] = {
        {"heat only", heatOnly, 1, 0, 55, 100},
        {"both rows count the cool bytes", heatOnly, 1, 1, 0, 100},
        {"cool only", coolOnly, 0, 1, 55, 104},
        {"no rows: the least range", coolOnly, 0, 0, 55, 100},
    };
    // The height of 20 is below two labels of 14, so the results are the range before widening. A
    // row that the zone lacks holds bytes of 0, and counting them would pull the bottom from 55
    // down to 0, as the second case shows.
    for (const Case& c : cases) {
        CPeriodOptions rows;
        rows.hasHeat = c.hasHeat;
        rows.hasCool = c.hasCool;
        int low = 0, high = 0;
        CHvacPgmGraph::ValueRange(c.day, 2, rows, 0, 20, 14, &low, &high);
        EXPECT_EQ(low, c.low) << c.what;
        EXPECT_EQ(high, c.high) << c.what;
    }
}

class PeriodPanelTest : public ClimateTest {
protected:
    // The panels of the day, in a selector of the test window.
    CDayPartSelector* Editor(CMaskRecord& day, int periods, CPeriodOptions options = {}) {
        // The selector edits the caller's record in place: the tests read the outcome of a step
        // from the same day they passed in. The record therefore has to live as long as the
        // selector is in use.
        return Place(new CDayPartSelector(window.get(), CZVRect(0, 0, 500, 300), day, periods, options));
    }
    static int Start(CMaskRecord& day, int p) { return GetPeriod(day, DayField::kTime, p); }
};

// Starts move in steps of 15 minutes, and the day is a ring: the last period runs over midnight up
// to the start of period 0. From 1365 to 1440 is 75 minutes, so moving period 0 back to 1425
// leaves the last period 60. From 1380 just 60 are left, and the step is refused.
TEST_F(PeriodPanelTest, AStartMovesOnlyWhileItsPeriodsStayLongerThanAnHour) {
    struct Case {
        int previous;  // the start of the last period, before midnight
        int command;
        int expected;  // period 0's start after the step
    } cases[] = {
        {1365, CThermostatPage::kEarlierId, 1425},  // a gap of 75 minutes: 0 wraps to 1425
        {1380, CThermostatPage::kEarlierId, 0},     // a gap of 60: refused
        {1380, CThermostatPage::kLaterId, 15},      // the next period starts at 480
    };
    for (const Case& c : cases) {
        CMaskRecord day = Day({{0, 80, 70, 0}, {480, 80, 70, 0}, {c.previous, 80, 70, 0}});
        CDayPartSelector* editor = Editor(day, 3);
        CDayPartSelectorTestPeer::Panels(*editor)[0]->OnCommand(c.command);
        EXPECT_EQ(Start(day, 0), c.expected) << c.previous << " " << c.command;
        // Period 0 starts at 0 in each case, so an expected start other than 0 means that the step
        // was accepted. A refused one must leave the editor unchanged as well, or the page would
        // save a day that nobody edited.
        EXPECT_EQ(editor->IsChanged(), c.expected != 0) << "a refused step changes nothing";
        Drop(editor);  // before the day it edits goes
    }
    // Later wraps past midnight.
    CMaskRecord day = Day({{600, 80, 70, 0}, {1425, 80, 70, 0}});
    // 1425 + 15 is 1440, which is stored as 0. The neighbour after the last period is period 0 at
    // 600, so there is ample room for the step.
    CDayPartSelectorTestPeer::Panels(*Editor(day, 2))[1]->OnCommand(CThermostatPage::kLaterId);
    EXPECT_EQ(Start(day, 1), 0);
}

// A cool step down needs cool > heat + 2, and a heat step up needs heat < cool - 2, both tested
// before the step. So 79 over 76 may go to 78, but 78 over 76 may not go to 77. The outer limits
// are 90 for cooling up and 40 for heating down.
TEST_F(PeriodPanelTest, SetPointsKeepTheirGapAndTheirLimitsWithOrWithoutTheOtherRow) {
    struct Case {
        int cool, heat, hasHeat, hasCool, command;
        int coolAfter, heatAfter;
    } cases[] = {
        {78, 76, 1, 1, CThermostatPage::kCoolDownId, 78, 76},  // 78 is not above 76 + 2
        {79, 76, 1, 1, CThermostatPage::kCoolDownId, 78, 76},
        {76, 74, 1, 1, CThermostatPage::kHeatUpId, 76, 74},  // 74 is not below 76 - 2
        {90, 70, 1, 1, CThermostatPage::kCoolUpId, 90, 70},
        {80, 40, 1, 1, CThermostatPage::kHeatDownId, 80, 40},
        // Without the other row the far limit still holds: the byte never wraps.
        {40, 0, 0, 1, CThermostatPage::kCoolDownId, 40, 0},
        {41, 0, 0, 1, CThermostatPage::kCoolDownId, 40, 0},
        {0, 90, 1, 0, CThermostatPage::kHeatUpId, 0, 90},
        {0, 89, 1, 0, CThermostatPage::kHeatUpId, 0, 90},
    };
    for (const Case& c : cases) {
        CMaskRecord day = Day({{0, c.cool, c.heat, 0}});
        // A zone without one of the rows has no gap to keep, so each set point is then held by the
        // full range: cooling down stops at 40 and heating up at 90. The missing row's byte has to
        // stay 0 throughout.
        CPeriodOptions options;
        options.hasHeat = c.hasHeat;
        options.hasCool = c.hasCool;
        CDayPartSelectorTestPeer::Panels(*Editor(day, 1, options))[0]->OnCommand(c.command);
        EXPECT_EQ(GetPeriod(day, DayField::kCool, 0), c.coolAfter) << c.cool << "/" << c.heat << " " << c.command;
        EXPECT_EQ(GetPeriod(day, DayField::kHeat, 0), c.heatAfter) << c.cool << "/" << c.heat << " " << c.command;
    }
}

TEST_F(PeriodPanelTest, CelsiusLimitsAreTakenInFahrenheit) {
    // The unit comes from the gateway's option reply, so the answer must be in place before the
    // unit is asked for. If the assertion below did not hold, the values 26 and 25 would be judged
    // as Fahrenheit and the test would prove nothing about Celsius.
    gateway.Answer(ZVM_HVAC_GETOPTIONQ, PayloadWriter().Int(1));
    ASSERT_TRUE(IsCelsius(window.get()));
    CMaskRecord day = Day({{0, 26, 25, 0}});
    CThermostatPage* panel = CDayPartSelectorTestPeer::Panels(*Editor(day, 1))[0];
    for (int command : {CThermostatPage::kCoolDownId, CThermostatPage::kHeatUpId}) panel->OnCommand(command);
    EXPECT_EQ(GetPeriod(day, DayField::kCool, 0), 26) << "F(26) = 78 is not above F(25) + 2 = 78";
    EXPECT_EQ(GetPeriod(day, DayField::kHeat, 0), 25) << "F(25) = 76 is not below F(26) - 2 = 76";
    // The value is written straight into the record, behind the panel's back. The next command
    // must start from it, because the panel works on the record itself. The lower limit of 40 is
    // compared with the converted value, not with 5.
    SetPeriod(day, DayField::kHeat, 0, 5);
    panel->OnCommand(CThermostatPage::kHeatDownId);
    EXPECT_EQ(GetPeriod(day, DayField::kHeat, 0), 5) << "F(5) = 40";
}

// A plain fan runs through 0, 1, 2 and a fan with speeds through 0, 1, 2, 3, 4, both wrapping at
// the ends. On a kind-4 gateway mode 2 drops out, which leaves 0, 1 or 0, 1, 3, 4. Each row lists
// the mode expected after every press.
TEST_F(PeriodPanelTest, TheFanCyclesThroughTheModesTheZoneHas) {
    struct Case {
        int capabilities, kind4, from, command;
        std::vector<int> steps;
    } cases[] = {
        {0, 0, 0, CThermostatPage::kFanNextId, {1, 2, 0}},
        {0, 0, 0, CThermostatPage::kFanPreviousId, {2, 1, 0}},
        {kZoneFanSpeeds, 0, 1, CThermostatPage::kFanNextId, {2, 3, 4, 0}},
        {0, 1, 1, CThermostatPage::kFanNextId, {0}},
        {kZoneFanSpeeds, 1, 1, CThermostatPage::kFanNextId, {3, 4, 0}},
        {kZoneFanSpeeds, 1, 3, CThermostatPage::kFanPreviousId, {1, 0, 4}},
    };
    for (const Case& c : cases) {
        if (c.kind4) {
            // A kind-4 gateway's style reply marks the style for good.
            CZVMSG reply(0, ZVM_UI_GETSETTINGSA);
            // The reply is written and then rewound, so that parsing starts at the 4 and not
            // behind it.
            reply.WriteInt(4);
            reply.ResetPosition();
            ASSERT_EQ(CSetServer::Get()->ParseSettings(&reply), 1);
        }
        // The mark outlasts the row that sets it, so rows with kind4 0 must stand before those
        // with 1. This assertion stops the test if a new row breaks that order.
        ASSERT_EQ(CSetServer::Get()->IsSpecial(), c.kind4);
        CMaskRecord day = Day({{0, 80, 70, c.from}});
        CPeriodOptions options;
        options.capabilities = c.capabilities;
        CThermostatPage* panel = CDayPartSelectorTestPeer::Panels(*Editor(day, 1, options))[0];
        for (int expected : c.steps) {
            panel->OnCommand(c.command);
            EXPECT_EQ(GetPeriod(day, DayField::kFan, 0), expected) << "caps " << c.capabilities << " kind4 " << c.kind4;
        }
        // The label has to follow the record. It is compared with the formatter's text for the
        // last mode and the same capabilities, since the text of mode 1 depends on them.
        EXPECT_EQ(Ansi(CThermostatPageTestPeer::FanLabel(*panel)->GetText()),
                  Ansi(FormatFanMode(c.steps.back(), c.capabilities)));
    }
}

TEST_F(PeriodPanelTest, OnePeriodReadsAllWithoutATimeRowAndAFollowedScheduleHasNoRockers) {
    // A single period fills the whole day, so its start has no meaning to edit: neither the time
    // label nor a rocker for it is created, which leaves three rockers.
    CMaskRecord day = Day({{0, 80, 70, 0}});
    CThermostatPage* all = CDayPartSelectorTestPeer::Panels(*Editor(day, 1))[0];
    EXPECT_EQ(CThermostatPageTestPeer::TimeLabel(*all), nullptr);
    EXPECT_EQ(testsupport::FindWindows<CRockerSwitch>(all).size(), 3u) << "cool, heat and fan";
    CPeriodOptions followed;
    // A schedule that the zone merely follows belongs to others too, so the panels show its values
    // without a way to change them.
    followed.followsShared = 1;
    CMaskRecord two = Day({{360, 80, 70, 0}, {1320, 82, 64, 0}});
    CDayPartSelector* editor = Editor(two, 2, followed);
    CThermostatPage* night = CDayPartSelectorTestPeer::Panels(*editor)[1];
    EXPECT_TRUE(testsupport::FindWindows<CRockerSwitch>(night).empty());
    EXPECT_EQ(Ansi(CThermostatPageTestPeer::TimeLabel(*night)->GetText()), "10:00  PM");
    // No rocker is there to send this command, so it is given directly: the handler itself must
    // refuse it, and the missing buttons are not the sole guard.
    night->OnCommand(CThermostatPage::kCoolUpId);
    EXPECT_EQ(GetPeriod(two, DayField::kCool, 1), 82) << "read-only";
    EXPECT_EQ(editor->IsChanged(), 0);
}

TEST_F(PeriodPanelTest, AFifthPeriodHasNoColourAndIsReported) {
    CMaskRecord day = Day({{0, 80, 70, 0}, {300, 80, 70, 0}, {600, 80, 70, 0}, {900, 80, 70, 0}, {1200, 80, 70, 0}});
    CDayPartSelector* editor = Editor(day, 5);
    EXPECT_EQ(Ansi(CThermostatPageTestPeer::TimeLabel(*CDayPartSelectorTestPeer::Panels(*editor)[4])->GetText()),
              "8:00  PM");
    // Counting begins after the editor is built, so the single report expected below comes from
    // asking for the colour. Index 4 is one past the last period with a colour and falls back to
    // white. The report's source and number are pinned too, so changing either in the graph means
    // changing them here.
    testsupport::AssertCounter asserts;
    EXPECT_EQ(CDayPartSelectorTestPeer::Graph(*editor)->PeriodColour(4), 0xFFFFFFu);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "hvacpgmgraph");
    EXPECT_EQ(asserts.LastLine(), 349);
}

// ---- the page against the sample house

class SchedulePageTest : public ClimateTest {
protected:
    // The base sets up the connection that the list needs, so it runs first. Waiting for both
    // shared schedules, 7 "Vacation Saver" and 8 "Weekend", matters because the tests look them up
    // by id and step to the last one.
    void SetUp() override {
        ClimateTest::SetUp();
        list = std::make_unique<CHvacZoneList>(server);
        ASSERT_TRUE(SettleUntil([&] { return list->GetCount() == 2; }));
    }
    // The pages go before the zone list they show.
    void TearDown() override {
        // The list and the zones are members, destroyed after this function has returned. Closing
        // the pages here keeps them from outliving the data they point to.
        CloseAll();
        ClimateTest::TearDown();
    }
    // Makes a zone and loads its values and programs before a page sees it. The fixture owns it
    // through a pointer, so the returned reference stays valid when the vector grows with a second
    // zone.
    CThermostatZone& Zone(int id) {
        zones.push_back(std::make_unique<CThermostatZone>(&server, id, "", 0, 0));
        zones.back()->LoadInfo();
        zones.back()->LoadSchedules();
        return *zones.back();
    }
    // A page edits either a zone's own schedule or a shared one: the tests pass a zone, or a null
    // zone together with the shared schedule.
    CHvacSchedulePage* Page(CThermostatZone* zone, const CHvacZone* shared = nullptr) {
        return Keep(new CHvacSchedulePage(window.get(), CZVRect(0, 0, 600, 400), server, zone, shared, 0, *list));
    }
    // What the gateway answers now for the zone's programs.
    int StoredCool(int zone, int period) {
        // A new zone object has nothing loaded, so its values come from the gateway and not from
        // what the page or the test's zone still holds. Without a program the answer is -1, which
        // no stored set point matches.
        CThermostatZone fresh(&server, zone, "", 0, 0);
        fresh.LoadSchedules();
        return fresh.GetProgram(0) ? GetPeriod(*fresh.GetProgram(0)->GetAt(0), DayField::kCool, period) : -1;
    }

    std::unique_ptr<CHvacZoneList> list;
    std::vector<std::unique_ptr<CThermostatZone>> zones;
};

TEST_F(SchedulePageTest, SubscribesAndSavesOnlyAfterAChangeWhichTheGatewayKeeps) {
    CThermostatZone& zone = Zone(1);
    CHvacSchedulePage* page = Page(&zone);
    EXPECT_EQ(Asked(ZVM_HVAC_SUBSCRIBEQ), 1);
    ASSERT_NE(CHvacSchedulePageTestPeer::Chooser(*page), nullptr);
    EXPECT_EQ(Ansi(CThermostatScheduleWndTestPeer::NameLabel(*CHvacSchedulePageTestPeer::Chooser(*page))->GetText()),
              "Individual");
    EXPECT_EQ(page->GetDayButtonCount(), 7);
    // Day 0 is Monday. The page opens with Friday's button checked and Saturday's not, and
    // choosing Saturday below checks Sunday too: days shown together are checked together.
    EXPECT_EQ(climatetest::DayButton(page, 4)->GetCheck(), 1);
    EXPECT_EQ(climatetest::DayButton(page, 5)->GetCheck(), 0);
    // Another day without a change saves nothing.
    page->OnCommand(CHvacSchedulePage::kFirstDayId + 5);
    EXPECT_EQ(climatetest::DayButton(page, 5)->GetCheck(), 1);
    EXPECT_EQ(climatetest::DayButton(page, 6)->GetCheck(), 1);
    page->OnCommand(CHvacSchedulePage::kFirstDayId + 0);
    EXPECT_EQ(Asked(ZVM_HVAC_SETSCHEDULEQ), 0);
    // The button past the last day is no day (it took one id too many).
    page->OnCommand(CHvacSchedulePage::kFirstDayId + 7);
    EXPECT_EQ(climatetest::DayButton(page, 0)->GetCheck(), 1) << "the day shown stays";
    // A cooling step, then closing: the program goes back once.
    CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0]->OnCommand(CThermostatPage::kCoolUpId);
    // Closing the page saves the pending edit, and that request has been counted by the time the
    // call returns. The unsubscribe may arrive later, so it is waited for. The stored value is 78
    // + 1 = 79.
    CloseAll();
    EXPECT_EQ(Asked(ZVM_HVAC_SETSCHEDULEQ), 1);
    EXPECT_TRUE(SettleUntil([&] { return Asked(ZVM_HVAC_UNSUBSCRIBE) == 1; }));
    EXPECT_EQ(StoredCool(1, 0), 79);
}

// A day's change that the gateway leaves unanswered is not kept: the zone's program, and the day
// when chosen again, show the program the gateway has.
TEST_F(SchedulePageTest, ADayChangeTheGatewayLeavesUnansweredIsNotKept) {
    CThermostatZone& zone = Zone(1);
    CHvacSchedulePage* page = Page(&zone);
    // Finds the record whose mask has bit 0 set, so it reads Monday's first cool value from
    // whichever program it is given: the zone's or the page's.
    const auto monday = [](const CZoneProgram& program) {
        return GetPeriod(*program.FindByBit(0), DayField::kCool, 0);
    };
    const int cool = monday(*zone.GetProgram(0));
    // The handler returns no frames, so the request is counted but never gets a reply.
    gateway.On(ZVM_HVAC_SETSCHEDULEQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0]->OnCommand(CThermostatPage::kCoolUpId);
    // The step changes the editor's working day at once, while the program behind it must keep the
    // old value until the gateway has confirmed the save.
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kCool, 0), cool + 1);
    // Leaving a changed day is what triggers the save, so touching Saturday sends Monday's edit.
    vistreltest::TouchMiddle(clock, climatetest::DayButton(page, 5));
    EXPECT_TRUE(PollUntil([&] { return Asked(ZVM_HVAC_SETSCHEDULEQ) == 1; }));
    EXPECT_EQ(monday(*zone.GetProgram(0)), cool);
    EXPECT_EQ(monday(*page->GetProgram()), cool);
    vistreltest::TouchMiddle(clock, climatetest::DayButton(page, 0));
    // Back on Monday the editor is filled from the program again and shows the old value. The
    // failed edit is gone and not still pending, which is why the count of save requests stays at
    // 1.
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kCool, 0), cool);
    EXPECT_EQ(Asked(ZVM_HVAC_SETSCHEDULEQ), 1);
}

TEST_F(SchedulePageTest, PreviousFromIndividualFollowsTheLastScheduleReadOnly) {
    CThermostatZone& zone = Zone(1);
    CHvacSchedulePage* page = Page(&zone);
    page->OnCommand(CHvacSchedulePage::kFirstDayId + 5);  // Saturday
    // "Individual" is the first choice, so going back from it wraps to the last shared schedule,
    // 8. The choice takes effect at once: the request carries zone 1 and schedule 8.
    CHvacSchedulePageTestPeer::Chooser(*page)->OnCommand(CThermostatScheduleWnd::kPreviousId);
    EXPECT_EQ(CHvacSchedulePageTestPeer::Chooser(*page)->GetCurrentId(), 8);
    EXPECT_EQ(Ansi(CThermostatScheduleWndTestPeer::NameLabel(*CHvacSchedulePageTestPeer::Chooser(*page))->GetText()),
              "Weekend");
    EXPECT_EQ(Asked(ZVM_HVAC_SETZONEVALUEQ), 1);
    EXPECT_EQ(LastRequest(ZVM_HVAC_SETZONEVALUEQ).payload, climatetest::Bytes(PayloadWriter().Int(1).Int(8)));
    EXPECT_EQ(zone.GetSharedScheduleId(), 8);
    // The editor shows the remembered Saturday of "Weekend", read-only.
    EXPECT_EQ(page->GetProgram()->GetScheduleId(), 8);
    ASSERT_NE(climatetest::DayEditor(page), nullptr);
    EXPECT_TRUE(
        testsupport::FindWindows<CRockerSwitch>(CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0])
            .empty());
    // Saving as individual makes sense while a shared schedule is followed, so the button becomes
    // enabled with this choice.
    EXPECT_TRUE(CThermostatScheduleWndTestPeer::SaveButton(*CHvacSchedulePageTestPeer::Chooser(*page))->IsEnabled());
}

TEST_F(SchedulePageTest, SaveAsIndividualLeavesTheSharedScheduleAndReloads) {
    CThermostatZone& zone = Zone(2);  // follows "Vacation Saver"
    CHvacSchedulePage* page = Page(&zone);
    EXPECT_EQ(Ansi(CThermostatScheduleWndTestPeer::NameLabel(*CHvacSchedulePageTestPeer::Chooser(*page))->GetText()),
              "Vacation Saver");
    // Making the zone and the page has already loaded schedules, so the count is taken here and
    // the test asks for exactly one more load after saving.
    const int loads = Asked(ZVM_HVAC_GETSCHEDULEQ);
    CHvacSchedulePageTestPeer::Chooser(*page)->OnCommand(CThermostatScheduleWnd::kSaveId);
    // The request names the zone and the schedule it leaves: zone 2 and schedule 7.
    EXPECT_EQ(LastRequest(ZVM_HVAC_CLEARZONEVALUEQ).payload, climatetest::Bytes(PayloadWriter().Int(2).Int(7)));
    EXPECT_EQ(Asked(ZVM_HVAC_GETSCHEDULEQ), loads + 1);
    EXPECT_EQ(Ansi(CThermostatScheduleWndTestPeer::NameLabel(*CHvacSchedulePageTestPeer::Chooser(*page))->GetText()),
              "Individual");
    EXPECT_FALSE(CThermostatScheduleWndTestPeer::SaveButton(*CHvacSchedulePageTestPeer::Chooser(*page))->IsEnabled());
    // The gateway copied the schedule into the zone's program: editable now.
    ASSERT_NE(climatetest::DayEditor(page), nullptr);
    EXPECT_FALSE(
        testsupport::FindWindows<CRockerSwitch>(CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0])
            .empty());
    EXPECT_EQ(page->GetProgram()->GetPeriods(), 2);
}

// A schedule chosen, or "Save as Individual", that the gateway leaves unanswered changes nothing:
// the zone follows what it followed, and the chooser shows that again.
TEST_F(SchedulePageTest, AChoiceTheGatewayLeavesUnansweredShowsWhatTheZoneFollows) {
    // A followed id of 0 stands for the zone's own schedule. The two rows cover both directions:
    // starting to follow a schedule and leaving one.
    const struct {
        int zone;
        int button;
        uint16_t request;
        int followed;
        const char* shown;
    } cases[] = {
        {1, CThermostatScheduleWnd::kPreviousId, ZVM_HVAC_SETZONEVALUEQ, 0, "Individual"},
        {2, CThermostatScheduleWnd::kSaveId, ZVM_HVAC_CLEARZONEVALUEQ, 7, "Vacation Saver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CThermostatZone& zone = Zone(c.zone);
        CHvacSchedulePage* page = Page(&zone);
        gateway.On(c.request, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
        // The button is found by its command and really touched, so the test takes the same path
        // as a finger, including whatever the button does after its command returns.
        auto* button = testsupport::FindWindow<CZVButton>(CHvacSchedulePageTestPeer::Chooser(*page),
                                                          [&](CZVButton* b) { return b->GetCommandId() == c.button; });
        ASSERT_NE(button, nullptr);
        const int asked = Asked(c.request);
        vistreltest::TouchMiddle(clock, button);
        EXPECT_EQ(Asked(c.request), asked + 1);
        // The zone and the chooser are checked separately: a chooser that kept the new choice
        // would show a schedule that the zone does not follow.
        EXPECT_EQ(zone.GetSharedScheduleId(), c.followed);
        EXPECT_EQ(CHvacSchedulePageTestPeer::Chooser(*page)->GetCurrentId(), c.followed);
        EXPECT_EQ(
            Ansi(CThermostatScheduleWndTestPeer::NameLabel(*CHvacSchedulePageTestPeer::Chooser(*page))->GetText()),
            c.shown);
        CloseAll();
    }
}

TEST_F(SchedulePageTest, AScheduleChangeDropsEditsAndReloads) {
    CThermostatZone& zone = Zone(1);
    CHvacSchedulePage* page = Page(&zone);
    CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0]->OnCommand(CThermostatPage::kCoolUpId);
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kCool, 0), 79);
    // The first number of the message is the zone. A change of zone 2 must leave the pending edit
    // of zone 1 at 79, while the same message for zone 1 below reloads the program and brings back
    // 78.
    page->OnMessage(Message(ZVM_HVAC_SCHEDULECHANGED, PayloadWriter().Int(2).Int(0).Int(0)).get());
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kCool, 0), 79) << "another zone's change";
    page->OnMessage(Message(ZVM_HVAC_SCHEDULECHANGED, PayloadWriter().Int(1).Int(0).Int(0)).get());
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kCool, 0), 78);
    CloseAll();
    // The reload also clears the mark of a change. Otherwise closing would send the dropped edit
    // and overwrite the newer schedule.
    EXPECT_EQ(Asked(ZVM_HVAC_SETSCHEDULEQ), 0);
}

TEST_F(SchedulePageTest, ASharedScheduleIsSavedFromTheEditorsCopyWhileTheGatewayPushesTheList) {
    // Without a zone there is nothing to choose for, so the page has no chooser and edits the
    // shared schedule itself.
    CHvacSchedulePage* page = Page(nullptr, list->FindById(7));
    EXPECT_EQ(CHvacSchedulePageTestPeer::Chooser(*page), nullptr);
    CThermostatPage* day = CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(page))[0];
    day->OnCommand(CThermostatPage::kHeatUpId);
    // A push replaces every item of the list while the editor edits one of them.
    page->Save();
    ASSERT_TRUE(SettleUntil([&] { return Asked(ZVM_HVAC_SETZONESETPOINTSQ) == 1; }));
    // The push has to arrive before the next step, since the test is about editing after the
    // list's items were replaced. The same panel pointer is used again below, so the push must not
    // rebuild the editor either.
    ASSERT_TRUE(Settle());
    day->OnCommand(CThermostatPage::kHeatUpId);
    // The first heat step was saved and the second is made on top of it, giving 57. A page that
    // went back to the list's item could lose a step or read an item that is gone.
    EXPECT_EQ(GetPeriod(climatetest::DayEditor(page)->GetDay(), DayField::kHeat, 0), 57);
    CloseAll();
    ASSERT_TRUE(SettleUntil([&] {
        // The schedule is looked up anew on each try, because a push replaces the items and a
        // pointer kept from before would no longer be valid. The null check covers a moment when
        // the id is not in the list.
        const CHvacZone* saver = list->FindById(7);
        return saver && GetPeriod(*saver->GetAt(0), DayField::kHeat, 0) == 57;
    }));
}

}  // namespace
