// The pool page's Schedule tab: the steps and texts of programs and run
// times, the program lists against a scripted gateway (order, add, delete,
// limit, run-time pushes), the program editor, the egg timers, and how the
// tab looks over the sample house.
#include "support/window_search.h"
#include "vistrel/home/pool/pooladvschedwnd.h"
#include "vistrel/home/pool/pooladvschedwnd_peer.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolschedcircuitwnd_peer.h"
#include "vistrel/home/pool/scheduletypepage.h"
#include "vistrel/home/pool/scheduletypepage_peer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/messages/schedulemessages.h"
#include "core/serverlink.h"
#include "core/zvquery.h"
#include "core/zvtime.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/golden.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolruntime.h"
#include "vistrel/home/pool/poolschedcircuitwnd.h"
#include "vistrel/home/pool_fixture.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using testsupport::Frame;
using Programs = std::vector<CPoolProgram>;

// Turns the window library's string into std::string, so that EXPECT_EQ can compare it with a
// literal and print it on failure.
std::string AnsiText(CZVString s) { return s.GetAnsi(); }

TEST(PoolScheduleSteps, MinutesWrapAroundMidnight) {
    // A step past either end of the 1440-minute day carries on from the other end: 1425 + 15 =
    // 1440 reads 0, and 10 - 30 = -20 reads 1420. The result isn't rounded to a multiple of the
    // step, as 600 + 7 = 607 shows.
    struct Case {
        int minute, up, step, expected;
    } cases[] = {
        {0, 0, 1, 1439}, {1439, 1, 1, 0}, {1425, 1, 15, 0}, {0, 0, 15, 1425}, {600, 1, 7, 607}, {10, 0, 30, 1420},
    };
    for (const Case& c : cases) EXPECT_EQ(StepMinute(c.minute, c.up, c.step), c.expected) << c.minute;
}

TEST(PoolScheduleSteps, ARunTimeSetsTheStopOnlyWhenItIsALength) {
    // A length is added to the start and wrapped at midnight: 1380 + 719 = 2099, less 1440, is
    // 659. For -1, 720, 1440 and 1620 the stop must stay at 600, while 0 counts as a length and
    // puts the stop on the start. So 720 is left alone although its neighbours 719 and 1425 are
    // applied.
    struct Case {
        int runTime, stop;  // the program runs from 1380 and stops at 600 before
    } cases[] = {{719, 659}, {720, 600}, {1425, 1365}, {1440, 600}, {1620, 600}, {-1, 600}, {0, 1380}};
    for (const Case& c : cases) {
        // The braces fill the fields in order: program id, circuit id, start, stop, and then day
        // mask, flags, heat command and set point where a test gives them.
        CPoolProgram program{1, 501, 1380, 600};
        SetStopFromRunTime(&program, c.runTime);
        EXPECT_EQ(program.stop, c.stop) << c.runTime;
    }
}

TEST(PoolScheduleSteps, RunTimesStepAndRead) {
    // Steps are one minute up to 15 and a quarter of an hour above it: 14 goes to 15, 15 goes up
    // to 30 but down to 14, and 16 goes down to 1. The bottom is 1, which steps to itself. At the
    // top 1425 jumps straight to 1620 and back, so stepping never lands on 1440.
    struct Case {
        int minutes, more, expected;
    } steps[] = {
        {720, 1, 735}, {720, 0, 705}, {14, 1, 15},     {15, 1, 30},     {15, 0, 14},
        {2, 0, 1},     {1, 0, 1},     {1425, 1, 1620}, {1620, 0, 1425}, {16, 0, 1},
    };
    for (const Case& c : steps) EXPECT_EQ(CPoolRunTimeWnd::StepRunTime(c.minutes, c.more), c.expected) << c.minutes;
    // Below 60 only the minutes are named; from 60 on both parts are, with "Hour" in the singular
    // for 1 alone. Every length here of 1440 or more reads "Don't Stop", not just the 1620 that
    // stepping gives.
    struct Text {
        int minutes;
        const char* text;
    } texts[] = {
        {720, "12 Hours 0 Minutes"},   {59, "59 Minutes"},   {60, "1 Hour 0 Minutes"}, {119, "1 Hour 59 Minutes"},
        {1425, "23 Hours 45 Minutes"}, {1440, "Don't Stop"}, {1620, "Don't Stop"},
    };
    for (const Text& t : texts) EXPECT_EQ(CPoolRunTimeWnd::RunTimeText(t.minutes), t.text);
}

TEST(PoolScheduleSteps, DaysReadFromMonday) {
    // Bit 0 is Monday and bit 6 Sunday: 0x15 has bits 0, 2 and 4, and 0x60 has bits 5 and 6. The
    // empty and the full mask have words of their own instead of a list of days.
    EXPECT_EQ(DaysText(0x15), "Mon, Wed, Fri");
    EXPECT_EQ(DaysText(0), "None");
    EXPECT_EQ(DaysText(0x7F), "Every Day");
    EXPECT_EQ(DaysText(0x60), "Sat, Sun");
}

// The circuits of the fixture's configuration: 500 spa, 501 pool, 502 Aux 1
// (run time 60), 503 Garden (a light, run time 120).
class PoolScheduleTest : public pooltest::PoolTest {
protected:
    void SetUp() override { ConnectToSampleHouse(); }
    static testsupport::Bytes Answer(const Programs& programs) {
        // The payload is the number of programs and then eight integers for each. The fields keep
        // the order in which an edited program is sent back, so the held-arrow test can be read
        // against this list.
        samplegateway::PayloadWriter out;
        out.Int(static_cast<int32_t>(programs.size()));
        for (const CPoolProgram& p : programs)
            for (int32_t v : {p.programId, p.circuitId, p.start, p.stop, p.dayMask, p.flags, p.heatCommand, p.setPoint})
                out.Int(v);
        return out;
    }
    // The gateway answers the programs of each type from these lists.
    void ServePrograms(const std::shared_ptr<std::array<Programs, 2>>& lists) {
        // The handler shares ownership of the lists and reads them anew at each request. A test
        // that keeps its own pointer can therefore change them later, and the next load sees the
        // change.
        gateway.On(ZVM_POOL_GETSCHEDULESQ, [lists](const Frame& request) -> std::vector<Frame> {
            testsupport::PayloadReader in(request.payload);
            int32_t controller = 0, type = 0;
            // Type 0 is the weekly schedule and type 1 the run-once programs, which is also the
            // index into the array. A request that is too short or has another type gets no answer
            // at all.
            if (!in.Int(&controller) || !in.Int(&type) || type < 0 || type > 1) return {};
            return {{request.sender, ZVM_POOL_GETSCHEDULESA, Answer((*lists)[static_cast<size_t>(type)])}};
        });
    }
    void ServePrograms(const Programs& schedule, const Programs& runOnce) {
        // These lists are copies held by the handler alone, so they stay as given until the test
        // serves others.
        ServePrograms(std::make_shared<std::array<Programs, 2>>(std::array<Programs, 2>{schedule, runOnce}));
    }
    CPoolAdvSchedWnd* List(CBasinSetup* model, int type) {
        // The list loads its programs while it is constructed, so ServePrograms has to come before
        // this call. Tests read the rows directly afterwards, without polling.
        return Keep(new CPoolAdvSchedWnd(window.get(), CZVRect(0, 0, 780, 520), model, server, type));
    }
    // An editor inside the list, which owns it.
    CPoolSchedCircuitWnd* Editor(CPoolAdvSchedWnd* list, CBasinSetup* model, CPoolProgram* program, int runOnce) {
        // The editor works on the caller's program through the pointer, so a test sees the result
        // of a command in its own variable.
        auto* editor = new CPoolSchedCircuitWnd(list, CZVRect(5, 250, 770, 260), model, program, 1001, runOnce);
        list->AddChild(editor);
        editor->Show(true, false);
        return editor;
    }
    std::vector<std::string> Column(CPoolAdvSchedWnd* list, int column) {
        std::vector<std::string> texts;
        // Reads the rows from top to bottom. The columns are circuit name, heat, start, stop and
        // days, numbered from 0.
        for (int i = 0; i < list->GetList()->GetCount(); ++i)
            texts.push_back(AnsiText(list->GetList()->GetRow(i)->GetText(column)));
        return texts;
    }
    // Everything sent before this has reached the gateway once it returns.
    void RoundTrip() {
        // The query waits for its answer, and the gateway takes messages in the order sent, so
        // earlier posts have been recorded by then. This is what gives a check that nothing was
        // sent its meaning. The query is itself a schedule request and counts among those the
        // gateway has seen.
        CZVQuery query(server);
        int32_t count = 0;
        ASSERT_TRUE(query.QueryInt2(count, ZVM_POOL_GETSCHEDULESQ, 0, 0));
    }
    void Touch(CZVButton* button) { vistreltest::TouchMiddle(clock, button); }
    CZVButton* ButtonById(CZVWindow* parent, int id) {
        // Gives null when no child button has the id; the delete test uses that to show that the
        // button has gone.
        return testsupport::ChildOf<CZVButton>(parent, [id](CZVButton* b) { return b->GetCommandId() == id; });
    }
};

TEST_F(PoolScheduleTest, TheHeatColumnShowsModeAndSetPointOfThePoolAndSpaOnly) {
    auto model = Model(ConfigFixture{});
    // Bit 0x02 of the flags decides whether the set point is shown, not its value: the second case
    // holds 82 and still reads "Heater" alone. With both parts, mode and set point are joined by a
    // colon.
    struct Case {
        int32_t circuit, flags, command, setPoint;
        const char* text;
    } cases[] = {
        {500, 0x02, 4, 102, "102 F"},            // the spa, leaving the mode: the set point alone
        {501, 0x00, 3, 82, "Heater"},            // the pool, no set point
        {501, 0x02, 1, 84, "H.Pump Only:84 F"},  // both
        {502, 0x02, 3, 82, ""},                  // not a body of water
        {999, 0x02, 3, 82, ""},                  // unknown
    };
    for (const Case& c : cases) {
        CPoolProgram program;
        program.circuitId = c.circuit;
        program.flags = c.flags;
        program.heatCommand = c.command;
        program.setPoint = c.setPoint;
        EXPECT_EQ(HeatCommandText(*model, program), c.text) << c.circuit;
    }
}

// Circuit 3 comes before 5 in the model, so program 2 moves to the top, while programs 1 and 3,
// both of circuit 5, keep the gateway's order. Program 4 names circuit 9, which the model lacks,
// and gets no row.
TEST_F(PoolScheduleTest, RowsFollowTheModelsCircuitOrderAndDropUnknownCircuits) {
    ConfigFixture config;
    config.circuits = {pooltest::Circuit(3, "Three", 0, 0), pooltest::Circuit(5, "Five", 0, 0)};
    auto model = Model(config);
    ServePrograms({{1, 5, 60, 120, 0x15}, {2, 3, 480, 540, 0}, {3, 5, 600, 660, 0x7F}, {4, 9, 0, 0, 0}},
                  {{7, 3, 0, 0, 0}, {8, 5, 0, 0, 0}});
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Three", "Five", "Five"}));
    // GetProgram counts by row and not by place in the gateway's answer: row 1 holds program 1,
    // which was sent first.
    EXPECT_EQ(list->GetProgram(1)->programId, 1);
    EXPECT_EQ(list->GetProgram(2)->programId, 3);
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"8:00  AM", "1:00  AM", "10:00  AM"}));
    EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"None", "Mon, Wed, Fri", "Every Day"}));
    // A list of one type also knows how many programs the other type has; the controller's limit
    // is checked against both.
    EXPECT_EQ(CPoolAdvSchedWndTestPeer::OtherCount(*list), 2);
}

TEST_F(PoolScheduleTest, AnAddedProgramIsTheLastRowSelectedAndOpenInTheEditor) {
    auto model = Model(ConfigFixture{});
    auto lists = std::make_shared<std::array<Programs, 2>>();
    (*lists)[0] = {{1, 501, 480, 1080, 0x7F}, {2, 503, 600, 700, 0x01}};
    ServePrograms(lists);
    gateway.On(ZVM_POOL_ADDPROGRAMQ, [lists](const Frame& request) -> std::vector<Frame> {
        // The new program switches the spa, which comes first in the model.
        (*lists)[0].push_back({9, 500, 480, 540, 0x7F, 0, 4, 0});
        // The answer carries only the new program's id. The program itself is in the list that the
        // gateway serves from now on.
        return {{request.sender, ZVM_POOL_ADDPROGRAMA, samplegateway::PayloadWriter().Int(9)}};
    });
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    ASSERT_EQ(list->GetList()->GetCount(), 2);
    Touch(ButtonById(list, CPoolAdvSchedWnd::kAddId));
    ASSERT_EQ(list->GetList()->GetCount(), 3);
    // In the model's order the spa's program would be row 0. A program just added goes last
    // instead, and the selection and the editor have to be on that same row.
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 2);
    EXPECT_EQ(list->GetProgram(2)->programId, 9);
    ASSERT_NE(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), nullptr);
    EXPECT_EQ(
        AnsiText(
            CPoolSchedCircuitWndTestPeer::StartLabel(*testsupport::ChildOf<CPoolSchedCircuitWnd>(list))->GetText()),
        "8:00  AM");
    ASSERT_NE(ButtonById(list, CPoolAdvSchedWnd::kDeleteId), nullptr);
    const std::vector<Frame> added = gateway.RequestsOf(ZVM_POOL_ADDPROGRAMQ);
    ASSERT_EQ(added.size(), 1u);
    // The request holds the controller, 0, and the list's type, 0 for the weekly schedule.
    EXPECT_EQ(IntsOf(added[0]), (std::vector<int32_t>{0, 0}));
}

TEST_F(PoolScheduleTest, DeleteAsksTheGatewayAndReloads) {
    auto model = Model(ConfigFixture{});
    auto lists = std::make_shared<std::array<Programs, 2>>();
    (*lists)[1] = {{1, 501, 480, 1080, 0x7F}, {2, 503, 600, 700, 0x01}};
    ServePrograms(lists);
    gateway.On(ZVM_POOL_DELETEPROGRAMQ, [lists](const Frame& request) -> std::vector<Frame> {
        (*lists)[1].erase((*lists)[1].begin());
        return {{request.sender, ZVM_POOL_DELETEPROGRAMQ + 1, {}}};
    });
    CPoolAdvSchedWnd* list = List(model.get(), 1);
    list->GetList()->SelectIndex(0, false);
    // The selection is set without a notice, so the list's command is sent by hand. It is this
    // command that opens the editor and brings the delete button.
    list->OnCommand(CPoolAdvSchedWnd::kListId);
    ASSERT_NE(ButtonById(list, CPoolAdvSchedWnd::kDeleteId), nullptr);
    Touch(ButtonById(list, CPoolAdvSchedWnd::kDeleteId));  // the button goes with the editor it belongs to
    EXPECT_EQ(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), nullptr);
    EXPECT_EQ(ButtonById(list, CPoolAdvSchedWnd::kDeleteId), nullptr);
    // Only program 2 is left after the reload, which shows that the rows come from the gateway's
    // new answer.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Garden"}));
    const std::vector<Frame> deleted = gateway.RequestsOf(ZVM_POOL_DELETEPROGRAMQ);
    ASSERT_EQ(deleted.size(), 1u);
    // The integers are the controller and the id of the deleted program, not its row, which was 0.
    EXPECT_EQ(IntsOf(deleted[0]), (std::vector<int32_t>{0, 1}));
}

TEST_F(PoolScheduleTest, ProgramsAndRunTimesTogetherReachTheSmallControllersLimit) {
    ConfigFixture config;
    config.legacyType = 13;  // 12 programs; Aux 1 and Garden have run times
    auto model = Model(config);
    // 7 weekly and 3 run-once programs with the 2 run times make 12, so no more can be added from
    // either list.
    ServePrograms(Programs(7, CPoolProgram{1, 501}), Programs(3, CPoolProgram{2, 501}));
    for (int type : {0, 1})
        EXPECT_FALSE(ButtonById(List(model.get(), type), CPoolAdvSchedWnd::kAddId)->IsEnabled()) << type;
    // One weekly program fewer makes 6 + 3 + 2 = 11, and both lists allow adding again. The new
    // handler takes the place of the earlier one, and the lists made below load from it.
    ServePrograms(Programs(6, CPoolProgram{1, 501}), Programs(3, CPoolProgram{2, 501}));
    for (int type : {0, 1})
        EXPECT_TRUE(ButtonById(List(model.get(), type), CPoolAdvSchedWnd::kAddId)->IsEnabled()) << type;
}

TEST_F(PoolScheduleTest, ARunTimePushMovesTheStopOfRunOnceProgramsOnly) {
    auto model = Model(ConfigFixture{});
    ServePrograms({{1, 502, 1410, 1430, 0x01}}, {{3, 501, 600, 700, 0x01}, {2, 502, 1410, 1430, 0x01}});
    CPoolAdvSchedWnd* weekly = List(model.get(), 0);
    CPoolAdvSchedWnd* runOnce = List(model.get(), 1);
    // The push names circuit 502 and its new run time of 90 minutes. All three programs are loaded
    // by now; only the run-once program of that circuit may change.
    gateway.Push(ZVM_POOL_RUNTIMECHANGED, samplegateway::PayloadWriter().Int(502).Int(90));
    // The model puts 501 before 502.
    ASSERT_TRUE(PollUntil([&] { return runOnce->GetProgram(1)->stop != 1430; }));
    // 1410 + 90 = 1500, which is 60 past midnight. The run-once program of circuit 501 and the
    // weekly program of 502 keep their stops.
    EXPECT_EQ(runOnce->GetProgram(1)->stop, 60);
    EXPECT_EQ(AnsiText(runOnce->GetList()->GetRow(1)->GetText(3)), "1:00  AM");
    EXPECT_EQ(runOnce->GetProgram(0)->stop, 700);
    EXPECT_EQ(weekly->GetProgram(0)->stop, 1430);
    // The new stop is worked out on this side and must not be stored back. Without the round trip,
    // a program sent by mistake could still be on its way when the gateway's record is checked.
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_SETPROGRAM).empty());
}

TEST_F(PoolScheduleTest, AScheduleChangeReloadsAndReopensTheSelectedProgram) {
    auto model = Model(ConfigFixture{});
    auto lists = std::make_shared<std::array<Programs, 2>>();
    (*lists)[0] = {{1, 501, 480, 1080, 0x7F}, {2, 503, 600, 700, 0x01}};
    ServePrograms(lists);
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    list->GetList()->SelectIndex(1, false);
    list->OnCommand(CPoolAdvSchedWnd::kListId);
    (*lists)[0].insert((*lists)[0].begin(), CPoolProgram{5, 500, 0, 60, 0x7F});
    // The program inserted for the spa sorts before the two already shown, so the reload moves
    // each of them down one row.
    gateway.Push(ZVM_POOL_SCHEDULECHANGED, {});
    ASSERT_TRUE(PollUntil([&] { return list->GetList()->GetCount() == 3; }));
    // The selection follows the program and not the row number: program 2 was in row 1 and is now
    // in row 2. The editor opened again shows its start, 600, and not that of the program now in
    // row 1.
    EXPECT_EQ(list->GetList()->GetSelectedIndex(), 2);
    ASSERT_NE(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), nullptr);
    EXPECT_EQ(
        AnsiText(
            CPoolSchedCircuitWndTestPeer::StartLabel(*testsupport::ChildOf<CPoolSchedCircuitWnd>(list))->GetText()),
        "10:00  AM");
}

// ---- the editor

TEST_F(PoolScheduleTest, TheEditorsStepsChangeTheProgramInPlace) {
    ConfigFixture config;
    config.equipmentFlags = 0;        // neither solar nor a heat pump
    config.circuits[3].function = 9;  // a sequence light
    config.circuits[3].flags = 0;
    auto model = Model(config);
    ServePrograms({}, {});
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    CPoolProgram program{1, 503, 1380, 1400, 0, 0, 0, 82};
    CPoolSchedCircuitWnd* runOnce = Editor(list, model.get(), &program, 1);
    // Run-once: the stop follows the start and the circuit's 120 minutes.
    runOnce->OnChildCommand(CPoolSchedCircuitWnd::kStartUp, 1);
    EXPECT_EQ(program.start, 1381);
    EXPECT_EQ(program.stop, 61);
    EXPECT_EQ(AnsiText(CPoolSchedCircuitWndTestPeer::StopLabel(*runOnce)->GetText()), "1:01  AM");
    // Run-once: one day only.
    program.dayMask = 0x03;
    // The test has changed the program behind the editor's back, so the editor must be told to
    // read it again before it is used.
    runOnce->UpdateValues(false);
    // The third day button stands for bit 2. Touching it replaces the mask 0x03 by 0x04; in a set
    // of independent days the result would be 0x07.
    Touch(ButtonById(runOnce, CPoolSchedCircuitWnd::kFirstDay + 2));
    EXPECT_EQ(program.dayMask, 0x04);
    // A light of function 9 offers the smart start, the pool the heat rows.
    EXPECT_TRUE(CPoolSchedCircuitWndTestPeer::IsSmartStartShown(*runOnce));
    EXPECT_FALSE(CPoolSchedCircuitWndTestPeer::IsHeatShown(*runOnce));
    program.circuitId = 501;
    runOnce->UpdateValues(false);
    EXPECT_FALSE(CPoolSchedCircuitWndTestPeer::IsSmartStartShown(*runOnce));
    EXPECT_TRUE(CPoolSchedCircuitWndTestPeer::IsHeatShown(*runOnce));
    // The set point starts out hidden although the program holds 82, because its flags are 0. The
    // toggle below brings it out.
    EXPECT_FALSE(CPoolSchedCircuitWndTestPeer::IsSetPointShown(*runOnce));
    runOnce->OnChildCommand(CPoolSchedCircuitWnd::kSetPointToggle, 1);
    EXPECT_TRUE(CPoolSchedCircuitWndTestPeer::IsSetPointShown(*runOnce));
    // Without solar or heat pump the heat command skips 1 and 2.
    struct Heat {
        int32_t from;
        int up;
        int32_t to;
    } heats[] = {{0, 1, 3}, {3, 0, 0}, {4, 1, 0}, {0, 0, 4}};
    // The commands left form the ring 0, 3, 4: up from 4 comes round to 0, and down from 0 goes to
    // 4.
    for (const Heat& h : heats) {
        program.heatCommand = h.from;
        runOnce->OnChildCommand(h.up ? CPoolSchedCircuitWnd::kHeatUp : CPoolSchedCircuitWnd::kHeatDown, 1);
        EXPECT_EQ(program.heatCommand, h.to) << h.from;
    }
}

TEST_F(PoolScheduleTest, TheSetPointKeepsToTheRangeOfTheHeatedBody) {
    auto model = Model(ConfigFixture{});  // pool 40..104, spa 50..102
    ServePrograms({}, {});
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    CPoolProgram program{1, 500, 0, 60, 0x7F, 0x02, 3, 101};
    auto* editor = Editor(list, model.get(), &program, 0);
    // Each case starts one degree inside a limit and asks for five steps, so the value has to stop
    // at the limit: 101 + 5 = 106 becomes 102 for the spa and 104 for the pool, and 51 - 5 = 46
    // becomes 50.
    struct Case {
        int32_t circuit, from;
        int id, count;
        int32_t to;
    } cases[] = {
        {500, 101, CPoolSchedCircuitWnd::kSetPointUp, 5, 102},  // the spa's top
        {500, 51, CPoolSchedCircuitWnd::kSetPointDown, 5, 50},  // the spa's bottom
        {501, 101, CPoolSchedCircuitWnd::kSetPointUp, 5, 104},  // the pool's top
        {501, 41, CPoolSchedCircuitWnd::kSetPointDown, 5, 40},  // the pool's bottom
    };
    for (const Case& c : cases) {
        // The circuit is switched without UpdateValues, so the range has to be looked up from the
        // program's circuit at each command and not kept from when the editor was made.
        program.circuitId = c.circuit;
        program.setPoint = c.from;
        editor->OnChildCommand(c.id, c.count);
        EXPECT_EQ(program.setPoint, c.to) << c.circuit << " " << c.from;
    }
}

TEST_F(PoolScheduleTest, AHeldStartArrowStoresTheProgramOnceOnRelease) {
    auto model = Model(ConfigFixture{});
    ServePrograms({{1, 501, 480, 1080, 0x7F}}, {});
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    list->GetList()->SelectIndex(0, false);
    list->OnCommand(CPoolAdvSchedWnd::kListId);
    CPoolSchedCircuitWnd* editor = testsupport::ChildOf<CPoolSchedCircuitWnd>(list);
    ASSERT_NE(editor, nullptr);
    CZVButton* up = ButtonById(editor, CPoolSchedCircuitWnd::kStartUp);
    ASSERT_NE(up, nullptr);
    // The mouse handlers take root coordinates, so the middle of the button is converted from its
    // own.
    const int x = up->ToRootX(up->GetWidth() / 2), y = up->ToRootY(up->GetHeight() / 2);
    clock.Advance(1000);
    up->OnLButtonDown(x, y, 0);
    // The timer is run by hand, with the clock moved on before each tick, to repeat the step as if
    // the button were held.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(300);
        up->OnTimer();
    }
    // More than one step has been taken. The exact number depends on the button's repeat timing,
    // so the checks below use the start that was reached and not a fixed number.
    EXPECT_GT(list->GetProgram(0)->start, 481);
    EXPECT_EQ(AnsiText(CPoolSchedCircuitWndTestPeer::StartLabel(*editor)->GetText()),
              FormatHourMinute(list->GetProgram(0)->start));
    // While the button is down the list and the label already follow, yet nothing may have reached
    // the gateway; the store belongs to the release.
    RoundTrip();
    EXPECT_TRUE(gateway.RequestsOf(ZVM_POOL_SETPROGRAM).empty());
    up->OnLButtonUp(x, y, 0);
    RoundTrip();
    const std::vector<Frame> stored = gateway.RequestsOf(ZVM_POOL_SETPROGRAM);
    ASSERT_EQ(stored.size(), 1u);
    const CPoolProgram& p = *list->GetProgram(0);
    // After the controller come the program's eight fields in the order of Answer, with the start
    // as it stood at the release.
    EXPECT_EQ(IntsOf(stored[0]), (std::vector<int32_t>{0, 1, 501, p.start, 1080, 0x7F, 0, 0, 0}));
    EXPECT_EQ(stored[0].sender, 0);
}

TEST_F(PoolScheduleTest, AProgramOfAnUnknownCircuitIsReportedAndKept) {
    auto model = Model(ConfigFixture{});
    ServePrograms({}, {});
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    CPoolProgram program{1, 999, 0, 60, 0x7F};
    auto* editor = Editor(list, model.get(), &program, 0);
    // Set up after the editor, so that it counts what the command raises and nothing from building
    // the window.
    testsupport::AssertCounter asserts;
    editor->OnChildCommand(CPoolSchedCircuitWnd::kCircuitUp, 1);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "poolschedcircuitwnd");
    // The source and line given with the assert are part of the expectation, so a change of the
    // reported line in the editor makes this test fail.
    EXPECT_EQ(asserts.LastLine(), 200);
    EXPECT_EQ(program.circuitId, 999);
}

// ---- egg timers

// A program edited that no schedule notice confirms within CUnconfirmedChange::kConfirmWait shows
// as the gateway last gave it again, in the list and its editor; a notice in time decides.
TEST_F(PoolScheduleTest, AnUnconfirmedProgramGoesBackToTheGatewaysLastWord) {
    auto model = Model(ConfigFixture{});
    auto lists = std::make_shared<std::array<Programs, 2>>();
    (*lists)[0] = {{1, 501, 480, 1080, 0x7F}};
    ServePrograms(lists);
    CPoolAdvSchedWnd* list = List(model.get(), 0);
    list->GetList()->SelectIndex(0, false);
    list->OnCommand(CPoolAdvSchedWnd::kListId);
    // The editor is looked up each time and no pointer is kept, since a reload can put another
    // editor in its place.
    const auto stepStart = [&] {
        ASSERT_NE(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), nullptr);
        Touch(ButtonById(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), CPoolSchedCircuitWnd::kStartUp));
    };
    const auto shows = [&](int32_t start) {
        EXPECT_EQ(Column(list, 2), std::vector<std::string>{FormatHourMinute(start)});
        ASSERT_NE(testsupport::ChildOf<CPoolSchedCircuitWnd>(list), nullptr);
        EXPECT_EQ(
            AnsiText(
                CPoolSchedCircuitWndTestPeer::StartLabel(*testsupport::ChildOf<CPoolSchedCircuitWnd>(list))->GetText()),
            FormatHourMinute(start));
    };
    stepStart();
    RoundTrip();
    ASSERT_EQ(gateway.RequestsOf(ZVM_POOL_SETPROGRAM).size(), 1u);
    // One tick before the wait ends, the edited 481 must still show; at exactly kConfirmWait it
    // falls back to 480. The test clock alone doesn't undo the edit: OnIdle is where the wait is
    // checked.
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    list->OnIdle(false);
    shows(481);
    clock.Advance(1);
    list->OnIdle(false);
    shows(480);

    stepStart();
    (*lists)[0][0].start = 481;
    // Counted before the push, because the loads from building the list are already in the record.
    // The notice has to cause two more, as a list needs the programs of both types.
    const size_t loads = gateway.RequestsOf(ZVM_POOL_GETSCHEDULESQ).size();
    gateway.Push(ZVM_POOL_SCHEDULECHANGED, {});
    ASSERT_TRUE(PollUntil([&] { return gateway.RequestsOf(ZVM_POOL_GETSCHEDULESQ).size() >= loads + 2; }));
    // The full wait passes again, but the reload has made 481 the gateway's own value, so there is
    // nothing to go back to.
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    list->OnIdle(false);
    shows(481);
}

TEST_F(PoolScheduleTest, EggTimersStepTheSelectedCircuitAndSendOnlyChanges) {
    ConfigFixture config;
    config.circuits[0].runTime = 2;
    auto model = Model(config);
    ServePrograms({}, {});
    auto* timers = Keep(new CPoolRunTimeWnd(window.get(), CZVRect(0, 0, 780, 520), model.get(), server));
    EXPECT_EQ(AnsiText(timers->GetList()->GetRow(2)->GetText(1)), "1 Hour 0 Minutes");
    timers->OnCommand(CPoolRunTimeWnd::kLessId);  // no row: nothing
    timers->GetList()->SelectIndex(0, false);
    // The first step takes 2 to 1. The second finds 1 at the bottom already, and as nothing
    // changes it must send nothing, so a single message is expected.
    timers->OnCommand(CPoolRunTimeWnd::kLessId);
    timers->OnCommand(CPoolRunTimeWnd::kLessId);
    EXPECT_EQ(model->GetCircuit(0)->GetRunTime(), 1);
    // The integers are the controller, the circuit's id and the new run time in minutes.
    EXPECT_EQ(Sent(ZVM_POOL_SETRUNTIME), (std::vector<std::vector<int32_t>>{{0, 500, 1}}));
    EXPECT_EQ(AnsiText(timers->GetList()->GetRow(0)->GetText(1)), "1 Minutes");
    // A push selects the circuit's row and shows the model's value.
    model->GetCircuit(3)->SetRunTime(-1, 1620);
    gateway.Push(ZVM_POOL_RUNTIMECHANGED, samplegateway::PayloadWriter().Int(503).Int(30));
    ASSERT_TRUE(PollUntil([&] { return timers->GetList()->GetSelectedIndex() == 3; }));
    EXPECT_EQ(AnsiText(timers->GetList()->GetRow(3)->GetText(1)), "Don't Stop");
}

// A run time stepped that no notice confirms within CUnconfirmedChange::kConfirmWait goes back to
// the gateway's last word, in the row and the model; a notice in time decides.
TEST_F(PoolScheduleTest, AnUnconfirmedEggTimerGoesBackToTheGatewaysLastWord) {
    ConfigFixture config;
    config.circuits[0].runTime = 2;
    auto model = Model(config);
    ServePrograms({}, {});
    auto* timers = Keep(new CPoolRunTimeWnd(window.get(), CZVRect(0, 0, 780, 520), model.get(), server));
    CColumnListWnd* list = timers->GetList();
    list->SelectIndex(0, false);
    const auto shown = [&] { return AnsiText(list->GetRow(0)->GetText(1)); };
    // Goes through the button in the row itself, where the test above sends the command directly.
    vistreltest::TouchRowButton(clock, list, CPoolRunTimeWnd::kLessId);
    EXPECT_EQ(Sent(ZVM_POOL_SETRUNTIME), (std::vector<std::vector<int32_t>>{{0, 500, 1}}));
    EXPECT_EQ(shown(), "1 Minutes");
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    timers->OnIdle(false);
    EXPECT_EQ(shown(), "1 Minutes");
    clock.Advance(1);
    timers->OnIdle(false);
    EXPECT_EQ(shown(), "2 Minutes");
    // The model has to go back together with the row, or other windows that read it would keep the
    // unconfirmed 1.
    EXPECT_EQ(model->GetCircuit(0)->GetRunTime(), 2);

    vistreltest::TouchRowButton(clock, list, CPoolRunTimeWnd::kLessId);
    // The second message in all: one for each touch, so going back to 2 in between sent nothing to
    // the gateway.
    EXPECT_EQ(Sent(ZVM_POOL_SETRUNTIME).size(), 2u);
    gateway.Push(ZVM_POOL_RUNTIMECHANGED, samplegateway::PayloadWriter().Int(500).Int(1));
    // The notice has to be taken before the clock moves on, otherwise the wait could end with the
    // change still unconfirmed.
    ASSERT_TRUE(Settle());
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    timers->OnIdle(false);
    EXPECT_EQ(shown(), "1 Minutes");
    EXPECT_EQ(model->GetCircuit(0)->GetRunTime(), 1);
}

TEST_F(PoolScheduleTest, AtTheLimitOnlyCircuitsWithARunTimeKeepTheirButtons) {
    ConfigFixture config;
    config.legacyType = 14;
    auto model = Model(config);
    ServePrograms(Programs(6, CPoolProgram{1, 501}), Programs(4, CPoolProgram{2, 501}));  // 10 + 2 run times
    auto* timers = Keep(new CPoolRunTimeWnd(window.get(), CZVRect(0, 0, 780, 520), model.get(), server));
    // The count covers the programs of both types, 6 + 4, but not the run times, which are added
    // only for the limit.
    EXPECT_EQ(timers->GetProgramCount(), 10);
    std::vector<int> active;
    for (int i = 0; i < timers->GetList()->GetCount(); ++i)
        active.push_back(timers->GetList()->GetItemAt(i)->m_showsRowButtons);
    // Rows 2 and 3 are Aux 1 and Garden, whose run times are already counted, so changing them
    // takes no further place. The spa and the pool have none, and giving them one would go past
    // the limit.
    EXPECT_EQ(active, (std::vector<int>{0, 0, 1, 1}));
}

// ---- the sample house

TEST_F(PoolScheduleTest, TheSampleStoresARunTimeAndTellsEverySink) {
    testsupport::SampleInstallation sample;
    sample.spaRunTime = 45;
    // Serves the changed house before the page is made, so that the page's model loads 45 as the
    // spa's run time.
    samplegateway::Serve(gateway.Engine(), testsupport::SampleHouse(sample));
    auto* page = Keep(new CPoolControlPage(window.get(), window->GetPageArea(), server));
    ASSERT_EQ(page->GetModel()->FindCircuitById(500)->GetRunTime(), 45);
    auto* timers = Keep(new CPoolRunTimeWnd(window.get(), CZVRect(0, 0, 780, 520), page->GetModel(), server));
    timers->GetList()->SelectIndex(0, false);
    timers->OnCommand(CPoolRunTimeWnd::kMoreId);
    // Moves the selection away from the spa, so that its return to row 0 can only come from the
    // notice and not from the touch before.
    timers->GetList()->SelectIndex(1, false);
    // The gateway's notice selects the spa's row again.
    ASSERT_TRUE(PollUntil([&] { return timers->GetList()->GetSelectedIndex() == 0; }));
    EXPECT_EQ(AnsiText(timers->GetList()->GetRow(0)->GetText(1)), "1 Hour 0 Minutes");
    // A model loaded afterwards has it.
    CServerLink link(server);
    CBasinSetup again(link, ZVVariant::Tablet, 0);
    // 45 + 15 = 60. The second model has a link of its own and loads from the gateway, which shows
    // that the value was stored there and not just in the page's model.
    EXPECT_EQ(again.FindCircuitById(500)->GetRunTime(), 60);
}

// ---- pictures over the sample house

TEST_F(PoolScheduleTest, PicturesOfTheScheduleAndTheEggTimers) {
    // The schedule tab alone, on a page at a place of its own: the pictures never depend on the
    // menu's width or on the page's tab row, which takes its back from the menu.
    auto* page = Keep(new CPoolControlPage(window.get(), CZVRect(100, 0, 700, 600), server));
    // The body's temperature comes in after the page is made; waiting for it keeps the picture
    // from depending on when it arrives.
    ASSERT_TRUE(PollUntil([&] { return page->GetModel()->GetBody(0)->temperature == 81; }));
    // The tab row is moved first and the page told by command afterwards, just as with a list's
    // selection and its command.
    static_cast<CTabContainer*>(page->GetTabControl())->Select(2, 0);
    page->OnCommand(CPoolControlPage::kScheduleTab);
    auto* tab = dynamic_cast<CScheduleTypePage*>(CPoolControlPageTestPeer::TabWindow(*page));
    ASSERT_NE(tab, nullptr);
    auto* list = dynamic_cast<CPoolAdvSchedWnd*>(CScheduleTypePageTestPeer::Inner(*tab));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetList()->GetCount(), 3);
    EXPECT_EQ(AnsiText(list->GetList()->GetRow(0)->GetText(0)), "Aux 1");
    EXPECT_EQ(AnsiText(list->GetList()->GetRow(2)->GetText(1)), "Heater:82 F");
    list->GetList()->SelectIndex(2, false);
    list->OnCommand(CPoolAdvSchedWnd::kListId);
    ASSERT_TRUE(Settle());  // what the tab asked for has come back and been taken before the picture
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(tab), "pool_schedule"));
    tab->OnCommand(CScheduleTypePage::kEggTimerTab);
    // Asked for again, because the egg timer tab puts another window inside; the program list
    // found above is no longer the one shown.
    auto* timers = dynamic_cast<CPoolRunTimeWnd*>(CScheduleTypePageTestPeer::Inner(*tab));
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(AnsiText(timers->GetList()->GetRow(0)->GetText(1)), "1 Hour 30 Minutes");
    timers->GetList()->SelectIndex(0, false);
    // The selected row shows its buttons, so the selection belongs to the picture and has to be
    // made before the painting.
    ASSERT_TRUE(Settle());
    window->PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(tab), "pool_egg_timer"));
}

}  // namespace
