// The pool page's Equipment tab: the tabs the equipment flags call for, the
// system status with its errors, delays and remotes, the chlorinator and the
// variable-speed pumps, each over a scripted gateway.
#include <gtest/gtest.h>

#include "core/messages/coremessages.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/lampmeter_peer.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/home/pool/chlorinatorpage_peer.h"
#include "vistrel/home/pool/poolchlorinator.h"
#include "vistrel/home/pool/poolpump.h"
#include "vistrel/home/pool/pumppage_peer.h"
#include "vistrel/home/pool/systemdelayspage.h"
#include "vistrel/home/pool/systemdelayspage_peer.h"
#include "vistrel/home/pool/systemstatuspage.h"
#include "vistrel/home/pool/systemstatuspage_peer.h"
#include "vistrel/home/pool_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/gauges/bevelpanel.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

// Builds the Equipment pages on a window whose gateway link is scripted, then reads their labels,
// levels and highlights, mostly through the test peers. An answer reaches a page in one of two
// ways: as the reply to its own query, from the fixture's standing responses or one the test sets,
// or straight through ShowStatus, ShowErrors or OnMessage. Time is a virtual clock: a test
// advances it and then calls OnTimer, OnIdle or a loop pass, and the page acts on the time that
// has gone by. Pages hold a plain pointer to their model, so a page has to be dropped or closed
// before its model is destroyed.
std::string Text(CZVWindow* window) { return window->GetText().GetAnsi(); }
// Whether the chlorinator page's status line reads `text`.
bool ShowsStatus(CChlorinatorPage* page, const std::string& text) {
    return testsupport::WindowCaptioned<CZVLabel>(page, text) != nullptr;
}

// A touch in the middle of the button, a second after the one before.
void Press(testsupport::VirtualClock& clock, CZVWindow* button) {
    clock.Advance(1000);
    // The handlers are given root coordinates, so the middle, which is counted from the button's
    // own corner, is converted first.
    const int x = button->ToRootX(button->GetWidth() / 2);
    const int y = button->ToRootY(button->GetHeight() / 2);
    button->OnLButtonDown(x, y, 0);
    button->OnLButtonUp(x, y, 0);
}

// The second condition guards the first: if the parent's face had the selection colour too, a
// label that merely blends into its panel would count as highlighted.
bool Highlighted(CZVWindow* label) {
    return label->GetFaceColor() == CSetServer::Get()->GetSelectionColor() &&
           label->GetFaceColor() != label->GetParent()->GetFaceColor();
}

// Lays the answer out as a count followed by a flag and a text for each entry; an empty list gives
// the count 0 alone.
std::unique_ptr<CZVMSG> Errors(const std::vector<std::pair<int32_t, std::string>>& entries) {
    MsgBuilder answer(ZVM_POOL_GETERRORSA);
    answer.Int(static_cast<int32_t>(entries.size()));
    for (const auto& [flag, text] : entries) answer.Int(flag).String(text);
    return answer.Take();
}

// `flagged` is an index from 0 while the texts count from 1, so NumberedErrors(5, 0) flags "Error
// 1". The default of -1 equals no index and leaves each entry unflagged.
std::vector<std::pair<int32_t, std::string>> NumberedErrors(int count, int flagged = -1) {
    std::vector<std::pair<int32_t, std::string>> entries;
    for (int i = 0; i < count; ++i) entries.emplace_back(i == flagged, "Error " + std::to_string(i + 1));
    return entries;
}

// The values go out in the order in which ShowStatus takes them. `salt` is in the gateway's units,
// not in ppm: the page multiplies it by kSaltUnitPpm.
std::unique_ptr<CZVMSG> Chlorinator(int32_t installed, int32_t comms, int32_t pool, int32_t spa, int32_t salt,
                                    int32_t alarms, int32_t hours) {
    return MsgBuilder(ZVM_POOL_GETCHLORINATORA)
        .Int(installed)
        .Int(comms)
        .Int(pool)
        .Int(spa)
        .Int(salt)
        .Int(alarms)
        .Int(hours)
        .Take();
}

// Fills the preset slots from the front and leaves the others as CPumpStatus sets them up.
// `presets` may hold at most as many entries as status.presets has slots. The watts are the same
// for each pump because no test varies them.
CPumpStatus Pump(int32_t running, int32_t rpm, int32_t alarms, int32_t gpm, int32_t filter,
                 std::vector<CPumpPreset> presets) {
    CPumpStatus status;
    status.running = running;
    status.watts = 1150;
    status.rpm = rpm;
    status.alarms = alarms;
    status.gpm = gpm;
    status.filter = filter;
    for (size_t i = 0; i < presets.size(); ++i) status.presets[i] = presets[i];
    return status;
}

// Writes out all the preset slots, the empty ones too, so the message has the same number of
// values however many presets are in use.
std::unique_ptr<CZVMSG> PumpAnswer(const CPumpStatus& status) {
    MsgBuilder answer(ZVM_POOL_GETPUMPA);
    answer.Int(status.running).Int(status.watts).Int(status.rpm).Int(status.alarms).Int(status.gpm).Int(status.filter);
    for (const CPumpPreset& preset : status.presets) answer.Int(preset.deviceId).Int(preset.value);
    return answer.Take();
}

ConfigFixture Equipped(uint32_t flags) {
    ConfigFixture config;
    config.equipmentFlags = flags;
    return config;
}

// Gives the pages standing answers to the queries they send. A later Respond for the same id takes
// the place of the one set here, which is how tests change an answer or, by returning null, leave
// a query unanswered.
class EquipmentTest : public pooltest::PoolTest {
protected:
    EquipmentTest() {
        // The sample house's errors and chlorinator unless a test queues others.
        link.Respond(ZVM_POOL_GETERRORSQ, [](CZVMSG&) { return Errors(NumberedErrors(5, 0)); });
        link.Respond(ZVM_POOL_GETCHLORINATORQ, [](CZVMSG&) { return Chlorinator(1, 1, 50, 20, 64, 0, 0); });
        // The answer to this request has the request's id plus 1 and carries no values.
        link.Respond(ZVM_POOL_CANCELDELAYSQ, [](CZVMSG&) { return MsgBuilder(ZVM_POOL_CANCELDELAYSQ + 1).Take(); });
        link.Respond(ZVM_POOL_SETREMOTESENABLEDQ,
                     [](CZVMSG&) { return MsgBuilder(ZVM_POOL_SETREMOTESENABLEDQ + 1).Take(); });
    }
    // Counts over the whole life of the link, never from the last look, so the tests compare
    // running totals: 1 after the first query, 2 after the next. The comparison adds 0 or 1 for
    // each request.
    size_t AskedOf(uint16_t id) const {
        size_t count = 0;
        for (const AskedRequest& request : link.asked) count += request.message->GetId() == id;
        return count;
    }
    CZVRect Area() { return window->GetPageArea(); }

    // Tests change its fields before they hand its address to Model, so that the model is made
    // from the values the test wants.
    StatusFixture status;
};

// ---- the tabs

TEST_F(EquipmentTest, TheEquipmentFlagsNameTheTabs) {
    struct Case {
        uint32_t flags;
        std::vector<std::pair<int, std::string>> tabs;
    };
    // In these cases bit 2 calls for the chlorinator and a bit b from 4 up for the pump tab 1002 +
    // (b - 4). So 0x54, with bits 2, 4 and 6, gives 1001, 1002 and 1004, and 0x800, with bit 11,
    // gives 1009; bit 1 alone adds nothing. A single pump has no number in its caption. With two,
    // the number is the pump's place and not a running count: the second one shown is #3.
    const Case cases[] = {
        {0x2, {{1000, "System\nStatus"}}},
        {0x54, {{1000, "System\nStatus"}, {1001, "Chlorinator"}, {1002, "Vortana #1\nPool"}, {1004, "Vortana #3\n"}}},
        {0x20, {{1000, "System\nStatus"}, {1003, "Vortana\nSpa"}}},
        {0x800, {{1000, "System\nStatus"}, {1009, "Vortana\nVX900"}}},
    };
    for (const Case& c : cases) {
        auto model = Model(Equipped(c.flags));
        std::vector<std::pair<int, std::string>> tabs;
        for (const CSystemStatusPage::Tab& tab : CSystemStatusPage::TabsFor(*model))
            tabs.emplace_back(tab.id, tab.caption);
        EXPECT_EQ(tabs, c.tabs) << std::hex << c.flags;
        auto* page = Keep(new CSystemStatusPage(window.get(), Area(), model.get(), server));
        EXPECT_EQ(CSystemStatusPageTestPeer::TabColumn(*page)->GetTabs()->GetTabCount(),
                  static_cast<int>(c.tabs.size()));
        // The delays page is the one shown at first, whatever tabs the flags add.
        EXPECT_NE(testsupport::FindWindow<CSystemDelaysPage>(page), nullptr);
        Drop(page);
    }
}

TEST_F(EquipmentTest, ATabPressBuildsItsPageAndAsksThePoolStatusAgain) {
    // 0x34 has bits 2, 4 and 5 set: the chlorinator and the pump tabs 1002 and 1003. Tab 1005
    // would need bit 7, which is why it stands below for a pump that is not there.
    auto model = Model(Equipped(0x34), &status);
    auto* page = Keep(new CSystemStatusPage(window.get(), Area(), model.get(), server));
    page->OnCommand(CSystemStatusPage::kChlorinatorTab);
    EXPECT_NE(testsupport::FindWindow<CChlorinatorPage>(page), nullptr);
    page->OnCommand(1003);
    auto* pump = testsupport::FindWindow<CPumpPage>(page);
    ASSERT_NE(pump, nullptr);
    // The pump's index is the tab's id less 1002, so tab 1003 shows pump 1.
    EXPECT_EQ(CPumpPageTestPeer::Pump(*pump), 1);
    // A pump the controller lacks builds nothing.
    page->OnCommand(1005);
    // The same window still stands and 1003 stays selected: the command for the absent pump is
    // dropped before anything of the page changes.
    EXPECT_EQ(testsupport::FindWindow<CPumpPage>(page), pump);
    EXPECT_EQ(page->GetSelectedTab(), 1003);
    Drop(page);
}

TEST_F(EquipmentTest, CancelDelaysAndEnableLeaveTheSelectedTab) {
    auto model = Model(Equipped(0x34), &status);
    auto* page = Keep(new CSystemStatusPage(window.get(), Area(), model.get(), server));
    auto* delays = testsupport::FindWindow<CSystemDelaysPage>(page);
    ASSERT_NE(delays, nullptr);
    CZVButton* cancel = nullptr;
    // Searches two levels down, among the children of the delays page's panels, because the button
    // sits inside a panel. GetNext moves the position on, so neither loop has a step of its own;
    // the outer one ends as soon as the button is found.
    for (ZVPOSITION pos = delays->GetChildren().GetHeadPosition(); pos && !cancel;) {
        auto* panel = static_cast<CZVWindow*>(delays->GetChildren().GetNext(pos));
        for (ZVPOSITION inner = panel->GetChildren().GetHeadPosition(); inner;) {
            auto* button = dynamic_cast<CZVButton*>(static_cast<CZVWindow*>(panel->GetChildren().GetNext(inner)));
            if (button && button->GetCommandId() == CSystemDelaysPage::kCancelDelaysId) cancel = button;
        }
    }
    ASSERT_NE(cancel, nullptr);
    // Real touches, not direct calls, so that whatever the buttons send to their parents passes
    // through the status page as well. The same delays page and the same selected tab afterwards
    // show that it took neither command for a tab's.
    Press(clock, cancel);
    Press(clock, CSystemDelaysPageTestPeer::EnableButton(*delays));
    EXPECT_EQ(testsupport::FindWindow<CSystemDelaysPage>(page), delays);
    EXPECT_EQ(page->GetSelectedTab(), CSystemStatusPage::kStatusTab);
    EXPECT_EQ(AskedOf(ZVM_POOL_CANCELDELAYSQ), 1u);
    EXPECT_EQ(AskedOf(ZVM_POOL_SETREMOTESENABLEDQ), 1u);
    Drop(page);
}

// ---- the system status

TEST_F(EquipmentTest, AllButTheLastThreeErrorsShowInTwoColumnsFilledColumnFirst) {
    // With more than three entries the last three get no label: 7 leave 4 labels and 4 leave 1. A
    // list of exactly three is shown whole. The rows are half the labels rounded up, so 3 labels
    // take 2 rows.
    struct Case {
        int entries;
        int labels;
        int rows;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 3, 2}, Case{4, 1, 1}, Case{7, 4, 2}}) {
        // Has to be set before the page is built, since the constructor already asks for the
        // errors.
        link.Answer(ZVM_POOL_GETERRORSQ, Errors(NumberedErrors(c.entries)));
        auto model = Model(ConfigFixture(), &status);
        auto* page = Keep(new CSystemDelaysPage(window.get(), Area(), model.get()));
        ASSERT_EQ(CSystemDelaysPageTestPeer::ErrorCount(*page), c.labels) << c.entries;
        for (int i = 0; i < c.labels; ++i) {
            CZVLabel* label = CSystemDelaysPageTestPeer::ErrorLabel(*page, i);
            EXPECT_EQ(Text(label), "Error " + std::to_string(i + 1));
            // Integer division finds the label at the top of the same column: with 2 rows, label 3
            // gives 3 / 2 * 2 = 2. With no entries the loop does not run, so there is no division
            // by 0 rows.
            CZVLabel* columnHead = CSystemDelaysPageTestPeer::ErrorLabel(*page, i / c.rows * c.rows);
            EXPECT_EQ(label->GetX(), columnHead->GetX()) << c.entries << " " << i;
            EXPECT_EQ(label->GetY() > columnHead->GetY(), i % c.rows != 0) << c.entries << " " << i;
        }
        // A single label fills the first column alone, so there is no second column to compare.
        if (c.labels > c.rows) {
            EXPECT_GT(CSystemDelaysPageTestPeer::ErrorLabel(*page, c.rows)->GetX(),
                      CSystemDelaysPageTestPeer::ErrorLabel(*page, 0)->GetX());
        }
        Drop(page);
    }
}

TEST_F(EquipmentTest, AnswersWithTheSameCountOnlyChangeTheHighlights) {
    link.Answer(ZVM_POOL_GETERRORSQ, Errors(NumberedErrors(5, 0)));
    auto model = Model(ConfigFixture(), &status);
    auto* page = Keep(new CSystemDelaysPage(window.get(), Area(), model.get()));
    ASSERT_EQ(CSystemDelaysPageTestPeer::ErrorCount(*page), 2);
    CZVLabel* first = CSystemDelaysPageTestPeer::ErrorLabel(*page, 0);
    EXPECT_TRUE(Highlighted(first));
    EXPECT_FALSE(Highlighted(CSystemDelaysPageTestPeer::ErrorLabel(*page, 1)));

    // Five entries again, so the two labels from the first answer stay. The first is still the
    // same window and reads "Error 1" although the answer now says "Other"; only the flags are
    // taken over, which moves the highlight to the second. The three empty entries are there to
    // keep the count at five.
    page->ShowErrors({{0, "Other"}, {1, "Texts"}, {0, ""}, {0, ""}, {0, ""}}, false);
    EXPECT_EQ(CSystemDelaysPageTestPeer::ErrorLabel(*page, 0), first);
    EXPECT_EQ(Text(first), "Error 1");
    EXPECT_FALSE(Highlighted(first));
    EXPECT_TRUE(Highlighted(CSystemDelaysPageTestPeer::ErrorLabel(*page, 1)));
    Drop(page);
}

TEST_F(EquipmentTest, TheStatusLightsTheDelaysAndEnableSwapsTheChecksAtOnce) {
    status.flags = {0, 0, 1, 1};  // remotes off; spa off and cleaner delays
    auto model = Model(ConfigFixture(), &status);
    auto* page = Keep(new CSystemDelaysPage(window.get(), Area(), model.get()));
    // The labels do not follow the order of the flags: the last flag lights label 0 and the one
    // before it label 2.
    EXPECT_EQ((std::vector<bool>{Highlighted(CSystemDelaysPageTestPeer::DelayLabel(*page, 0)),
                                 Highlighted(CSystemDelaysPageTestPeer::DelayLabel(*page, 1)),
                                 Highlighted(CSystemDelaysPageTestPeer::DelayLabel(*page, 2))}),
              (std::vector<bool>{true, false, true}));  // cleaner, pool off, spa off
    EXPECT_TRUE(CSystemDelaysPageTestPeer::DisableButton(*page)->GetCheck());
    EXPECT_FALSE(CSystemDelaysPageTestPeer::EnableButton(*page)->GetCheck());

    // No new status is fed to the page after the touch, so the checks that change below were
    // swapped by the page itself.
    Press(clock, CSystemDelaysPageTestPeer::EnableButton(*page));
    EXPECT_FALSE(CSystemDelaysPageTestPeer::DisableButton(*page)->GetCheck());
    EXPECT_TRUE(CSystemDelaysPageTestPeer::EnableButton(*page)->GetCheck());
    // Asserted, not just expected, because the next line reads the last request and needs the list
    // to hold one. The second value of that request is 1 to enable.
    ASSERT_EQ(AskedOf(ZVM_POOL_SETREMOTESENABLEDQ), 1u);
    EXPECT_EQ(IntsOf(*link.asked.back().message), (std::vector<int32_t>{0, 1}));
    Drop(page);
}

TEST_F(EquipmentTest, AnUnansweredErrorQueryWaitsAMinuteBeforeTheNext) {
    auto model = Model(ConfigFixture(), &status);
    auto* page = Keep(new CSystemDelaysPage(window.get(), Area(), model.get()));
    // Building the page asks once. As that question was answered, the tick a second later asks
    // again.
    EXPECT_EQ(AskedOf(ZVM_POOL_GETERRORSQ), 1u);
    clock.Advance(1000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETERRORSQ), 2u);

    link.Respond(ZVM_POOL_GETERRORSQ, [](CZVMSG&) { return nullptr; });
    clock.Advance(1000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETERRORSQ), 3u);
    // Seconds 1 to 59 after the unanswered question: each tick finds the wait still running. The
    // tick at exactly 60 seconds asks again.
    for (int second = 1; second < 60; ++second) {
        clock.Advance(1000);
        page->OnTimer();
    }
    EXPECT_EQ(AskedOf(ZVM_POOL_GETERRORSQ), 3u);
    clock.Advance(1000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETERRORSQ), 4u);
    Drop(page);
}

TEST_F(EquipmentTest, PictureOfTheSystemStatus) {
    // 0x36 has bits 1, 2, 4 and 5 set, so the picture has four tabs: the system status, the
    // chlorinator and two pumps.
    auto model = Model(Equipped(0x36), &status);
    auto* page = Keep(new CSystemStatusPage(window.get(), Area(), model.get(), server));
    page->OnStatusUpdate();
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_system_status"));
    Drop(page);
}

// ---- the chlorinator

class ChlorinatorTest : public EquipmentTest {
protected:
    // Keeps the model in the fixture because the page only points to it. The page does not poll
    // here; its first query comes with the first OnTimer.
    CChlorinatorPage* Build() {
        model = Model(ConfigFixture(), &status);
        page = Keep(new CChlorinatorPage(window.get(), Area(), model.get(), server));
        return page;
    }
    // This class's members are destroyed before those of its bases, which include the window.
    // Without CloseAll the page would still be in the window when its model is gone.
    ~ChlorinatorTest() override { CloseAll(); }  // before the model goes
    // Holds the arrow for the repeats, then lets it go.
    void Hold(CZV3DButton* arrow, int ticks) {
        const int x = arrow->ToRootX(arrow->GetWidth() / 2);
        const int y = arrow->ToRootY(arrow->GetHeight() / 2);
        clock.Advance(1000);
        arrow->OnLButtonDown(x, y, 0);
        // The clock moves 300 ms before each tick, since the arrow's timer is called by hand. With
        // 0 ticks only the touch is left, which makes a single step, such as 50 to 51.
        for (int i = 0; i < ticks; ++i) {
            clock.Advance(300);
            arrow->OnTimer();
        }
        arrow->OnLButtonUp(x, y, 0);
    }

    std::unique_ptr<CBasinSetup> model;
    CChlorinatorPage* page = nullptr;
};

TEST_F(ChlorinatorTest, TheSaltLevelFindsItsRangeAtTheBoundaries) {
    // The values come in neighbouring pairs, 45 and 46, 84 and 85, with a change of colour between
    // them. A COLORREF holds red in its lowest byte, so 0x0000FF is red, 0x00C8FF amber and
    // 0x64FF64 a paler green than 0x00FF00.
    struct Case {
        int32_t value;
        COLORREF colour;
        int level;
    };
    Build();
    for (const Case c :
         {Case{45, 0x0000FF, 16}, Case{46, 0x00C8FF, 17}, Case{84, 0x00FF00, 85}, Case{85, 0x64FF64, 87}}) {
        // SaltRangeOf and the bar's text work in ppm, while ShowStatus takes the gateway's units
        // and converts them itself. Passing one for the other would put the level in the wrong
        // range.
        const int ppm = c.value * kSaltUnitPpm;
        EXPECT_EQ(CChlorinatorPage::SaltRangeOf(ppm).colour, c.colour) << c.value;
        page->ShowStatus({1, 1, 50, 20, c.value, 0, 0}, false);
        EXPECT_EQ(CChlorinatorPageTestPeer::SaltBar(*page)->GetLevel(), c.level) << c.value;
        EXPECT_EQ(Text(CChlorinatorPageTestPeer::SaltBar(*page)), "Salt Level: " + std::to_string(ppm) + " ppm");
    }
}

TEST_F(ChlorinatorTest, TheFirstTickPollsThenEveryFiveSecondsSinceThePollOrACommand) {
    Build();
    EXPECT_TRUE(ShowsStatus(page, "Please Wait..."));
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 0u);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 1u);
    EXPECT_TRUE(ShowsStatus(page, "Communications OK"));
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), "50 %");
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::SpaOutput(*page)), "20 %");
    clock.Advance(4000);
    page->OnChildCommand(CChlorinatorPage::kPoolUpId, 1);  // restamps
    // It is now 8 seconds since the poll but only 4 since the command, so the tick asks nothing.
    // One second more completes the five seconds counted from the command.
    clock.Advance(4000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 1u);
    clock.Advance(1000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 2u);
}

TEST_F(ChlorinatorTest, WhatTheAnswerSaysIsShown) {
    Build();
    // 0x21 has bits 0 and 5 set, and each bit lights the alarm label of the same number.
    page->ShowStatus({1, 1, 30, 10, 60, 0x21, 0}, false);
    EXPECT_TRUE(Highlighted(CChlorinatorPageTestPeer::Alarm(*page, 0)));
    EXPECT_FALSE(Highlighted(CChlorinatorPageTestPeer::Alarm(*page, 1)));
    EXPECT_TRUE(Highlighted(CChlorinatorPageTestPeer::Alarm(*page, 5)));
    // Without communications the alarms are unknown, whatever the answer holds: none stays lit.
    page->ShowStatus({1, 0, 30, 10, 60, 0x21, 5}, false);
    EXPECT_TRUE(ShowsStatus(page, "Communications Error"));
    EXPECT_FALSE(Highlighted(CChlorinatorPageTestPeer::Alarm(*page, 0)));
    EXPECT_FALSE(Highlighted(CChlorinatorPageTestPeer::Alarm(*page, 5)));
    // The answer holds 30 %, 60 units of salt and 5 hours, yet the page shows 0 %, 0 ppm and
    // "Off": without communications it treats the other readings like the alarms.
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), "0 %");
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::SaltBar(*page)), "Salt Level: 0 ppm");
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::HoursText(*page)), "Off");
    page->ShowStatus({0, 1, 30, 10, 60, 0, 0}, false);
    EXPECT_TRUE(ShowsStatus(page, "Not Installed"));
    // Only the controls of a chlorinator that is there can be used. The next answer that reports
    // one enables the panel again, so the state follows each answer and is not fixed by the first.
    EXPECT_FALSE(CChlorinatorPageTestPeer::OutputPanel(*page)->IsEnabled());
    page->ShowStatus({1, 1, 30, 10, 60, 0, 0}, false);
    EXPECT_TRUE(CChlorinatorPageTestPeer::OutputPanel(*page)->IsEnabled());
}

// A poll answered while the page is covered (a pop-up open over it, the idle screen up) shows
// its outputs once uncovered.
TEST_F(ChlorinatorTest, APollWhileCoveredShowsOnceUncovered) {
    Build();
    page->OnTimer();
    window->PaintAll();  // the page on the screen before it is covered
    int32_t pool = 50;
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        // Each case has an output of its own, 51 in the first, so a value left from the case
        // before cannot pass for the new one. The responder copies it because the link keeps the
        // responder after this pass of the loop.
        const int32_t output = ++pool;
        link.Respond(ZVM_POOL_GETCHLORINATORQ, [output](CZVMSG&) { return Chlorinator(1, 1, output, 20, 64, 0, 0); });
        c.set(*window, true);
        clock.Advance(CChlorinatorPage::kPollInterval);
        page->OnTimer();
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), std::to_string(output) + " %");
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *page));
    }
}

TEST_F(ChlorinatorTest, StartSendsTheChosenHoursAndStopSendsNone) {
    Build();
    page->OnTimer();
    // The second argument of an arrow's command is the number of steps, so this goes from "Off" to
    // 24 hours at once.
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 24);
    EXPECT_EQ(CChlorinatorPageTestPeer::ChosenHours(*page), 24);
    Press(clock, CChlorinatorPageTestPeer::StartButton(*page));
    ASSERT_EQ(Sent(ZVM_POOL_SETCHLORINATOR).size(), 1u);
    // The message carries both outputs beside the duration: pool 50, spa 20, then 1 and the 24
    // hours. Stop sends the 1 as well and differs only in its 0 hours, whereas a change of the
    // outputs sends 0 in the fourth place.
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[0], (std::vector<int32_t>{0, 50, 20, 1, 24}));
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 2u);  // at once

    // An answer that reports hours left turns the buttons round: Stop can be pressed and Start
    // cannot.
    page->ShowStatus({1, 1, 50, 20, 64, 0, 23}, false);
    EXPECT_TRUE(CChlorinatorPageTestPeer::StopButton(*page)->IsEnabled());
    EXPECT_FALSE(CChlorinatorPageTestPeer::StartButton(*page)->IsEnabled());
    Press(clock, CChlorinatorPageTestPeer::StopButton(*page));
    ASSERT_EQ(Sent(ZVM_POOL_SETCHLORINATOR).size(), 2u);
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[1], (std::vector<int32_t>{0, 50, 20, 1, 0}));
}

TEST_F(ChlorinatorTest, APollThatReportsItOffKeepsTheChosenDuration) {
    Build();
    EXPECT_FALSE(CChlorinatorPageTestPeer::StartButton(*page)->IsEnabled());  // "Off" cannot be started
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 1);
    EXPECT_EQ(CChlorinatorPageTestPeer::ChosenHours(*page), 1);
    // 1 and 11 steps make 12 hours. The poll that follows reports 0 hours, which says that nothing
    // is running and must not wipe out a duration chosen but not yet started.
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 11);
    page->OnTimer();  // reports 0 hours
    EXPECT_EQ(CChlorinatorPageTestPeer::ChosenHours(*page), 12);
    EXPECT_TRUE(CChlorinatorPageTestPeer::StartButton(*page)->IsEnabled());
    EXPECT_FALSE(CChlorinatorPageTestPeer::StopButton(*page)->IsEnabled());
    Press(clock, CChlorinatorPageTestPeer::StartButton(*page));
    ASSERT_EQ(Sent(ZVM_POOL_SETCHLORINATOR).size(), 1u);
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[0][3], 1);
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[0][4], 12);
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 200);
    EXPECT_EQ(CChlorinatorPageTestPeer::ChosenHours(*page), CChlorinatorPage::kMaxHours);
    // Stepping down ends at 1 hour and not at "Off", although the page starts with "Off"; once a
    // duration is chosen, Start always has something to send.
    page->OnChildCommand(CChlorinatorPage::kHoursDownId, 200);
    EXPECT_EQ(CChlorinatorPageTestPeer::ChosenHours(*page), 1);
}

TEST_F(ChlorinatorTest, AHeldArrowStepsByItsRepeatsAndSendsOnceOnRelease) {
    Build();
    page->OnTimer();
    Hold(page->GetArrow(CChlorinatorPage::kPoolUpId), 4);
    // Read from the page, so that the test does not depend on how far a repeat steps. More than 51
    // proves that the repeats went beyond the first step, and the one message sent holds the level
    // reached.
    const int level = CChlorinatorPageTestPeer::PoolOutput(*page)->GetLevel();
    EXPECT_GT(level, 51);
    ASSERT_EQ(Sent(ZVM_POOL_SETCHLORINATOR).size(), 1u);
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[0], (std::vector<int32_t>{0, level, 20, 0, 0}));
    // 50 steps down from 20 stop at 0.
    page->OnChildCommand(CChlorinatorPage::kSpaDownId, 50);
    EXPECT_EQ(CChlorinatorPageTestPeer::SpaOutput(*page)->GetLevel(), 0);
}

// Outputs stepped and sent that no answer confirms within CUnconfirmedChange::kConfirmWait go back
// to the outputs the chlorinator last reported; an answer in time decides.
TEST_F(ChlorinatorTest, UnconfirmedOutputsGoBackToTheLastReportedOnes) {
    Build();
    page->OnTimer();  // pool 50 %, spa 20 %
    link.Respond(ZVM_POOL_GETCHLORINATORQ, [](CZVMSG&) { return nullptr; });
    // Two single steps: the pool goes from 50 to 51 and the spa from 20 to 19. Each release sends
    // both outputs, so the second message holds both changes.
    for (int id : {CChlorinatorPage::kPoolUpId, CChlorinatorPage::kSpaDownId}) Hold(page->GetArrow(id), 0);
    ASSERT_EQ(Sent(ZVM_POOL_SETCHLORINATOR).size(), 2u);
    EXPECT_EQ(Sent(ZVM_POOL_SETCHLORINATOR)[1], (std::vector<int32_t>{0, 51, 19, 0, 0}));
    // The pool's step was made a second before the spa's, so its own wait would be over by now.
    // Both outputs still show their new values: the two share one wait, which the later step
    // starts afresh.
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    page->OnIdle(false);
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), "51 %");
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::SpaOutput(*page)), "19 %");
    clock.Advance(1);
    page->OnIdle(false);
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), "50 %");
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::SpaOutput(*page)), "20 %");

    Hold(page->GetArrow(CChlorinatorPage::kPoolUpId), 0);
    link.Respond(ZVM_POOL_GETCHLORINATORQ, [](CZVMSG&) { return Chlorinator(1, 1, 51, 20, 64, 0, 0); });
    // Asks directly, without OnTimer and its intervals. The 51 in the answer confirms the step;
    // without it the output would go back to 50 once the wait below is over.
    page->Poll();
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    page->OnIdle(false);
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::PoolOutput(*page)), "51 %");
}

TEST_F(ChlorinatorTest, TheDurationShowsBareNumbersOnlyInANarrowLabel) {
    // The second argument is the label's width: 40 still gets the words and 39 does not. "Off" has
    // no number to fall back on, so it stays at either width.
    EXPECT_EQ(CChlorinatorPage::HoursText(0, 100), "Off");
    EXPECT_EQ(CChlorinatorPage::HoursText(1, 40), "1 Hour");
    EXPECT_EQ(CChlorinatorPage::HoursText(12, 40), "12 Hours");
    EXPECT_EQ(CChlorinatorPage::HoursText(12, 39), "12");
    EXPECT_EQ(CChlorinatorPage::HoursText(0, 39), "Off");
}

TEST_F(ChlorinatorTest, AGatewayThatSwallowsTheQueryIsAskedAgainOnlyAfterAMinute) {
    link.Respond(ZVM_POOL_GETCHLORINATORQ, [](CZVMSG&) { return nullptr; });
    Build();
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 1u);
    EXPECT_TRUE(ShowsStatus(page, "Please Wait..."));
    // Up to 59 seconds after the unanswered question, while the usual five-second interval comes
    // round many times, no tick may ask again.
    for (int second = 1; second < 60; ++second) {
        clock.Advance(1000);
        page->OnTimer();
    }
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 1u);
    // Meanwhile the page takes touches at once.
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 2);
    EXPECT_EQ(Text(CChlorinatorPageTestPeer::HoursText(*page)), "2 Hours");
    // Now 119 seconds after the question, well past the minute. As this one is answered, the usual
    // interval holds again, and the tick five seconds later asks for the third time.
    clock.Advance(60000);
    link.Respond(ZVM_POOL_GETCHLORINATORQ, [](CZVMSG&) { return Chlorinator(1, 1, 50, 20, 64, 0, 0); });
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 2u);
    EXPECT_TRUE(ShowsStatus(page, "Communications OK"));
    clock.Advance(5000);
    page->OnTimer();
    EXPECT_EQ(AskedOf(ZVM_POOL_GETCHLORINATORQ), 3u);
}

TEST_F(ChlorinatorTest, PictureOfTheChlorinator) {
    Build();
    page->OnTimer();
    page->OnChildCommand(CChlorinatorPage::kHoursUpId, 24);
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_chlorinator"));
}

// ---- the pumps

class PumpTest : public EquipmentTest {
protected:
    // Call Drop for the earlier page before building again in the same test: the new model
    // replaces the one that page points to.
    CPumpPage* Build(int pump = 0, const ConfigFixture& config = ConfigFixture()) {
        model = Model(config, &status);
        page = Keep(new CPumpPage(window.get(), Area(), pump, model.get(), server));
        return page;
    }
    ~PumpTest() override { CloseAll(); }  // before the model goes
    // Hands the answer straight to the page, past the link. The message lives only until OnMessage
    // returns.
    void Answer(const CPumpStatus& pump) { page->OnMessage(PumpAnswer(pump).get()); }

    std::unique_ptr<CBasinSetup> model;
    CPumpPage* page = nullptr;
};

TEST_F(PumpTest, NoFlowReadingMeansSpeedPresets) {
    Build();
    Answer(Pump(1, 2450, 0, 45, 70, {{6, 40}, {1, 55}}));
    EXPECT_FALSE(CPumpPageTestPeer::IsRpmMode(*page));
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), "40 GPM");
    EXPECT_EQ(Text(CPumpPageTestPeer::Gpm(*page)), "45");
    EXPECT_EQ(Text(CPumpPageTestPeer::FilterText(*page)), "70 %");
    // 70 % of 35 lamps is 24.5, which lights 25.
    EXPECT_EQ(CLampMeterTestPeer::Lit(*CPumpPageTestPeer::FilterGauge(*page)), 25);

    // kNoFlow in place of a flow reading turns the page to speeds, so the preset's 3000 is read as
    // RPM and the flow shows dashes. The filter's 20 in this answer is not taken over: text and
    // gauge keep the 70 % from before.
    Answer(Pump(1, 3000, 0, CPumpStatus::kNoFlow, 20, {{6, 2000}, {1, 3000}}));
    EXPECT_TRUE(CPumpPageTestPeer::IsRpmMode(*page));
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 1)), "3000 RPM");
    EXPECT_EQ(Text(CPumpPageTestPeer::Gpm(*page)), "--");
    EXPECT_EQ(Text(CPumpPageTestPeer::FilterText(*page)), "70 %");  // untouched
    EXPECT_EQ(CLampMeterTestPeer::Lit(*CPumpPageTestPeer::FilterGauge(*page)), 25);
}

TEST_F(PumpTest, StepsStayWithinTheModesLimits) {
    // The last argument chooses the mode. With 1 a step is 10 RPM between 400 and 3450: 3440 + 20
    // would be 3460 and is held at 3450. With 0 a step is 1 GPM between 15 and 130: 16 - 3 would
    // be 13 and is held at 15.
    EXPECT_EQ(CPumpPage::StepPreset(3440, 2, 1), 3450);
    EXPECT_EQ(CPumpPage::StepPreset(400, -1, 1), 400);
    EXPECT_EQ(CPumpPage::StepPreset(1000, 3, 1), 1030);
    EXPECT_EQ(CPumpPage::StepPreset(16, -3, 0), 15);
    EXPECT_EQ(CPumpPage::StepPreset(129, 5, 0), 130);

    Build();
    Answer(Pump(1, 3000, 0, CPumpStatus::kNoFlow, 0, {{6, 3440}}));
    page->OnChildCommand(CPumpPage::kUpId, 2);
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 3450);
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), "3450 RPM");
    // The steps alone only change the page. The release is what sends the preset, and it sends the
    // limited value.
    page->OnChildCommand(CPumpPage::kReleaseId, 1);
    ASSERT_EQ(Sent(ZVM_POOL_SETPUMPSPEED).size(), 1u);
    EXPECT_EQ(Sent(ZVM_POOL_SETPUMPSPEED)[0], (std::vector<int32_t>{0, 0, 0, 3450}));
}

TEST_F(PumpTest, AtLeastFourPresetRowsBuiltFromTheFirstAnswerThatListsACircuit) {
    // A preset with device 0 is an empty slot: in the first case it keeps its row among the four
    // but gets no label. The second case shows that the rows grow past four when more circuits are
    // listed.
    struct Case {
        std::vector<CPumpPreset> presets;
        int rows;
    };
    const Case cases[] = {
        {{{6, 40}, {0, 0}, {1, 50}, {2, 60}}, 4},
        {{{6, 40}, {1, 50}, {2, 60}, {3, 70}, {41, 80}}, 5},
    };
    for (const Case& c : cases) {
        Build();
        // An answer without any circuit builds no rows and leaves the page open to the next one,
        // which does.
        Answer(Pump(1, 2000, 0, 40, 50, {}));
        EXPECT_EQ(page->GetRowCount(), 0);
        Answer(Pump(1, 2000, 0, 40, 50, c.presets));
        EXPECT_EQ(page->GetRowCount(), c.rows);
        EXPECT_EQ(CPumpPageTestPeer::PresetLabel(*page, 1) != nullptr, c.presets[1].deviceId != 0);
        // Device 41 names no circuit: its button cannot be pressed.
        if (c.presets.size() > 4) {
            EXPECT_FALSE(CPumpPageTestPeer::CircuitButton(*page, 4)->IsEnabled());
        }
        EXPECT_EQ(Text(CPumpPageTestPeer::CircuitButton(*page, 0)), "Pool");
        // The next Build replaces the model, so the page that points to it has to go first.
        Drop(page);
        page = nullptr;
    }
}

TEST_F(PumpTest, RunningFollowsTheSpeedUnlessAnAlarmStands) {
    struct Case {
        int32_t running;
        int32_t rpm;
        int32_t alarms;
        bool on;
        bool off;
    };
    Build();
    // 1 means on even at 0 RPM and 0 means off even at 2000 RPM. With 2 the speed decides: 1200 is
    // on, 0 is off. A standing alarm leaves both labels dark in that mode, as neither can be
    // claimed.
    for (const Case c : {Case{1, 0, 0, true, false}, Case{0, 2000, 0, false, true}, Case{2, 1200, 0, true, false},
                         Case{2, 0, 0, false, true}, Case{2, 1200, 0x8000, false, false}}) {
        Answer(Pump(c.running, c.rpm, c.alarms, 40, 50, {{6, 40}}));
        EXPECT_EQ(Highlighted(CPumpPageTestPeer::PumpOn(*page)), c.on) << c.running << " " << c.rpm << " " << c.alarms;
        EXPECT_EQ(Highlighted(CPumpPageTestPeer::PumpOff(*page)), c.off)
            << c.running << " " << c.rpm << " " << c.alarms;
    }
    // 0x8000 is bit 15 but lights label 9: unlike the chlorinator's alarms, the pump's labels are
    // not numbered by their bits.
    EXPECT_TRUE(Highlighted(CPumpPageTestPeer::Alarm(*page, 9)));
    EXPECT_FALSE(Highlighted(CPumpPageTestPeer::Alarm(*page, 0)));
}

TEST_F(PumpTest, TheFilterLightsItsShareOfTheLamps) {
    Build();
    struct Case {
        int32_t filter;
        int lit;
    };
    // Any part of a lamp lights a whole one: 50 % of 35 is 17.5 and lights 18, and 1 % is 0.35 and
    // lights 1. Only 0 % leaves the gauge dark.
    for (const Case c : {Case{50, 18}, Case{0, 0}, Case{100, 35}, Case{1, 1}}) {
        Answer(Pump(1, 2450, 0, 45, c.filter, {{6, 40}}));
        EXPECT_EQ(CLampMeterTestPeer::Lit(*CPumpPageTestPeer::FilterGauge(*page)), c.lit) << c.filter;
    }
    int lamps = 0;
    // The groups must add up to kLamps, so a change to one of these constants needs the other
    // changed with it.
    for (int count : CPumpPage::kLampGroups) lamps += count;
    EXPECT_EQ(lamps, CPumpPage::kLamps);
}

// An answer that comes while the page is covered (a pop-up open over it, the idle screen up) shows
// once uncovered.
TEST_F(PumpTest, AnAnswerWhileCoveredShowsOnceUncovered) {
    Build();
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 40}}));
    window->PaintAll();  // the page on the screen before it is covered
    int32_t gpm = 40;
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        gpm += 5;
        c.set(*window, true);
        // Flow, filter and preset all take the new number, 45 in the first case, so a label that
        // missed the answer still shows the old one and fails.
        Answer(Pump(0, 2000, 0, gpm, gpm, {{6, gpm}}));
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(Text(CPumpPageTestPeer::Gpm(*page)), std::to_string(gpm));
        EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), std::to_string(gpm) + " GPM");
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *page));
    }
}

TEST_F(PumpTest, AnswersWaitWhileAnArrowIsHeldUntilReleaseHidingOrThreeSeconds) {
    Build();
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 40}}));
    page->OnChildCommand(CPumpPage::kUpId, 5);
    EXPECT_TRUE(CPumpPageTestPeer::IsEditing(*page));
    // The arrow's command has begun an edit and no release has come, so the answer's 60 is passed
    // over and the preset stays at 40 + 5 = 45.
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 60}}));
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 45);

    page->Show(false, false);  // the idle screen came while the arrow was held
    EXPECT_FALSE(CPumpPageTestPeer::IsEditing(*page));
    page->Show(true, false);
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 60}}));
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 60);

    page->OnChildCommand(CPumpPage::kDownId, 1);
    // 2999 ms after the step the edit still holds, and the answer's 70 leaves the preset at 59. At
    // 3000 ms it has lapsed without a release, and the next answer is taken.
    clock.Advance(2999);
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 70}}));
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 59);
    clock.Advance(1);
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 70}}));
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 70);
    EXPECT_FALSE(CPumpPageTestPeer::IsEditing(*page));
}

// A preset stepped and sent that no answer confirms within CUnconfirmedChange::kConfirmWait shows
// the gateway's last value again; an answer in time decides.
TEST_F(PumpTest, AnUnconfirmedPresetGoesBackToTheGatewaysLastValue) {
    Build();
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 40}}));
    auto* up = testsupport::FindWindow<CZV3DButton>(
        page, [](CZV3DButton* button) { return button->GetCommandId() == CPumpPage::kUpId; });
    ASSERT_NE(up, nullptr);
    // Presses the real button, so that the step and the release both come from it and the preset
    // is sent as a touch would send it.
    Press(clock, up);
    ASSERT_EQ(Sent(ZVM_POOL_SETPUMPSPEED).size(), 1u);
    EXPECT_EQ(Sent(ZVM_POOL_SETPUMPSPEED)[0], (std::vector<int32_t>{0, 0, 0, 41}));
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    page->OnIdle(false);
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), "41 GPM");
    clock.Advance(1);
    page->OnIdle(false);
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), "40 GPM");
    EXPECT_EQ(CPumpPageTestPeer::PresetValue(*page, 0), 40);

    Press(clock, up);
    // Confirms 41 before the wait is over, so the passing of kConfirmWait afterwards no longer
    // brings 40 back.
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 41}}));
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    page->OnIdle(false);
    EXPECT_EQ(Text(CPumpPageTestPeer::PresetLabel(*page, 0)), "41 GPM");
}

TEST_F(PumpTest, AnswersWaitForAReadyModel) {
    // Set before Build, which makes the model from it. With this link the model is not ready, and
    // an answer that builds rows in the other tests builds none.
    status.link = 2;
    Build();
    Answer(Pump(1, 2000, 0, 40, 50, {{6, 40}}));
    EXPECT_EQ(page->GetRowCount(), 0);
}

TEST_F(PumpTest, PicturesOfAFlowAndASpeedControlledPump) {
    Build();
    Answer(Pump(1, 2450, 0, 45, 70, {{6, 40}, {1, 55}}));
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_pump_flow"));
    Drop(page);
    Build(1);
    // A second pump, controlled by speed, with an alarm bit set and a device, 41, that names no
    // circuit and so has a button that cannot be pressed.
    Answer(Pump(1, 3000, 0x10, CPumpStatus::kNoFlow, 0, {{6, 2000}, {41, 3000}}));
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "pool_pump_speed"));
}

}  // namespace
