// The irrigation summary page, a plant group's zone run times and watering
// days against the sample house and built payloads, on the virtual clock,
// with their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/gatewaylink.h"
#include "core/messages/irrigationmessages.h"
#include "platform/clock.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/cover_cases.h"
#include "support/cut_texts.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/timeview_peer.h"
#include "support/window_search.h"
#include "vistrel/home/irrigation/irgroupwnd.h"
#include "vistrel/home/irrigation/irgroupwnd_peer.h"
#include "vistrel/home/irrigation/irrigation_fixture.h"
#include "vistrel/home/irrigation/irrigationhistory.h"
#include "vistrel/home/irrigation/irrigationhistorypage_peer.h"
#include "vistrel/home/irrigation/irrigationmanual.h"
#include "vistrel/home/irrigation/irrigationmanualpage_peer.h"
#include "vistrel/home/irrigation/irrigationsummary.h"
#include "vistrel/home/irrigation/irrigationsummarypage_peer.h"
#include "vistrel/home/irrigation/irrigationsystem.h"
#include "vistrel/home/irrigation/seasonaladjustwnd.h"
#include "vistrel/home/irrigation/wateringdays.h"
#include "vistrel/home/irrigation/wateringdayspage_peer.h"
#include "vistrel/home/irrigation/zoneruntimespage.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/lists/columnlist.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

using irrigationtest::Bytes;
using irrigationtest::Message;
using irrigationtest::PayloadWriter;
using Sends = std::vector<std::vector<int32_t>>;

// The check button of day d (0 Monday) on the watering days page, found by the command it sends.
CZVCheckButton* DayButton(CWateringDaysPage* days, int d) {
    return testsupport::ChildOf<CZVCheckButton>(days, [d](const CZVCheckButton* button) {
        return button->GetCommandId() == CWateringDaysPage::kFirstDayId + d;
    });
}

TEST(IrrigationStatusText, TheRemainingTimeWinsOverRain) {
    struct Case {
        int32_t seconds, rain;
        std::string zone, text;
    };
    // The seconds split into hours, minutes and seconds: 3725 is 3600 + 2 * 60 + 5. Rain counts
    // only when no time remains. A time of zero or below reads as off, and the zone's name is then
    // left out even if the status carries one.
    for (const Case& c : {Case{3725, 1, "Roses", "Roses Watering 1 Hour, 2 Min, 5 Sec Remaining"},
                          Case{0, 1, "", "All Zones Off, Rain Sensor Active"}, Case{0, 0, "Roses", "All Zones Off"},
                          Case{-5, 0, "Roses", "All Zones Off"}}) {
        CIrrigationStatus status;
        status.secondsRemaining = c.seconds;
        status.rain = c.rain;
        status.zone = c.zone;
        EXPECT_EQ(IrrigationStatusText(status), c.text) << c.seconds;
    }
}

TEST(IrrigationTimes, BaseAndApplicationTimes) {
    struct Case {
        int32_t seconds;
        int more;
        int32_t stepped;
    };
    // A step is a minute, held between 0 and 14400 seconds, which is four hours: 14380 + 60 would
    // be 14440 and stops at 14400, and 30 - 60 stops at 0.
    for (const Case& c : {Case{14380, 1, 14400}, Case{14400, 1, 14400}, Case{30, 0, 0}, Case{600, 0, 540}})
        EXPECT_EQ(StepBaseTime(c.seconds, c.more), c.stepped) << c.seconds;
    // Seconds short of a whole minute are dropped, and the word stays plural even for one.
    EXPECT_EQ(BaseTimeText(90), "1 Minutes");
    // The base time is scaled by the percentage: 600 * 150 / 100 is 900 seconds, or 15 minutes.
    // With 0 percent nothing is left and the text has no minutes at all.
    EXPECT_EQ(ApplicationTimeText(600, 150), "15 Minutes, 0 Sec");
    EXPECT_EQ(ApplicationTimeText(600, 0), "0 Seconds");
}

// The page in a main window of its own, as the main menu shows it.
class IrrigationPageTest : public irrigationtest::IrrigationTest {
protected:
    IrrigationPageTest() {
        // The tab and the program last shown are remembered outside the page, so an earlier test's
        // choice would carry over. They are reset before Open, since the page picks its first tab
        // from them.
        SetPageVariable(kIrrigationTabVariable, 0);
        SetLastIrrigationProgram(0);
        ReplaceWithLargerWindow(800, 600);
    }
    CIrrigationSummaryPage* Open() {
        // The page comes back with its questions still on their way. Settle has to run before a
        // test looks at groups, zones or programs.
        return page = Keep(new CIrrigationSummaryPage(window.get(), window->GetPageArea(), server));
    }
    void Close() {
        // Dropping the page is what leaving it does in the program: changes not yet written go out
        // from here.
        Drop(page);
        page = nullptr;
    }
    void Status(int32_t mode, int32_t seconds, int32_t rain, const std::string& zone) {
        PayloadWriter w;
        // The layout is the mode, a number these tests keep at 0, the seconds remaining, the rain
        // flag and the zone's name. The page takes the message at once, with no round trip to the
        // gateway.
        w.Int(mode).Int(0).Int(seconds).Int(rain).String(zone);
        page->OnMessage(Message(ZVM_IRRIGATION_GETSTATUSA, w).get());
    }
    // Looked up anew on each call, because the page may show another tab, and so another group
    // window or none.
    CIrGroupWnd* Group() { return testsupport::FindWindow<CIrGroupWnd>(page); }

    CIrrigationSummaryPage* page = nullptr;
};

TEST_F(IrrigationPageTest, ShowsTheFrontLawnWithTheStatusBand) {
    Open();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(page->GetGroupCount(), 3);
    ASSERT_EQ(CIrrigationSummaryPageTestPeer::Programs(*page).size(), 2u);
    CIrGroupWnd* group = Group();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(CIrGroupWndTestPeer::Zones(*group).size(), 3u);
    EXPECT_EQ(std::string(CIrrigationSummaryPageTestPeer::StatusLabel(*page)->GetText().GetAnsi()),
              "Front Lawn East Watering 12 Minutes, 34 Sec Remaining");
    EXPECT_EQ(CIrrigationSummaryPageTestPeer::ModeRadio(*page)->GetSelection(), 0);
    CColumnListWnd* list = group->GetCurrentPage()->GetList();
    EXPECT_EQ(std::string(list->GetRow(0)->GetText(1).GetAnsi()), "15 Minutes");
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "irrigation_summary"));
}

// A status too long for the band at the caption size shrinks until it fits, whatever the zone.
TEST_F(IrrigationPageTest, TheStatusShowsWholeInItsBand) {
    Open();
    ASSERT_TRUE(Settle());
    CZVLabel* label = CIrrigationSummaryPageTestPeer::StatusLabel(*page);
    CZVRect inner;
    label->GetInnerRect(&inner);
    for (const char* zone : {"Roses", "Front Lawn East", "The Long Border Beside The Orchard Wall"}) {
        Status(1, 3725, 0, zone);
        // Measured at the size the label has chosen for this text, so the check holds for a shrunk
        // status as well as for one at the caption size.
        CZVDC dc(label);
        dc.SetFont(label->GetFontSize(), 0, 0);
        EXPECT_LT(dc.GetTextSize(label->GetText()).cx, inner.w) << zone;
    }
    Status(1, 5, 0, "Roses");
    EXPECT_EQ(label->GetFontSize(), 22);  // a short status keeps the caption size
}

TEST_F(IrrigationPageTest, ModesSelectAndEnableTheRadioAndManualIsARunOfNoZone) {
    Open();
    ASSERT_TRUE(Settle());
    CZVRadio* radio = CIrrigationSummaryPageTestPeer::ModeRadio(*page);
    struct Case {
        int32_t mode;
        int selection, enabled;
    };
    // The options are 0 for the programs, 1 for manual and 2 for off, an order unlike that of the
    // modes. Mode 0 shows as off with the radio disabled. A mode the page does not know, 7 here,
    // shows as the programs and leaves the radio enabled.
    for (const Case& c : {Case{0, 2, 0}, Case{3, 1, 1}, Case{1, 2, 1}, Case{2, 0, 1}, Case{7, 0, 1}}) {
        Status(c.mode, 0, 0, "");
        EXPECT_EQ(radio->GetSelection(), c.selection) << c.mode;
        EXPECT_EQ(radio->IsEnabled(), c.enabled) << c.mode;
    }
    const std::pair<int, uint16_t> choices[] = {
        {1, ZVM_IRRIGATION_MANUALRUN}, {2, ZVM_IRRIGATION_ALLOFF}, {0, ZVM_IRRIGATION_RUNPROGRAMS}};
    for (const auto& [option, id] : choices) {
        radio->OnCommand(CZVRadio::kFirstOptionId + option);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sent(id).size(), 1u) << option;
    }
    // Zone 0 for 0 seconds: choosing Manual puts the controller in that mode without starting a
    // zone.
    EXPECT_EQ(Sent(ZVM_IRRIGATION_MANUALRUN), (Sends{{0, 0}}));
}

// A status that comes while the page is covered (a pop-up open over it, the idle screen up) is
// taken by the status band and the mode, and they show it once uncovered.
TEST_F(IrrigationPageTest, AStatusThatComesWhileCoveredShowsOnceUncovered) {
    Open();
    ASSERT_TRUE(Settle());
    CZVLabel* label = CIrrigationSummaryPageTestPeer::StatusLabel(*page);
    CZVRadio* radio = CIrrigationSummaryPageTestPeer::ModeRadio(*page);
    ASSERT_EQ(radio->GetSelection(), 0);
    window->PaintAll();  // the page on the screen before it is covered
    // Each cover brings a mode and time of its own: Manual, then Off.
    const std::pair<int32_t, int> modes[] = {{3, 1}, {1, 2}};
    CIrrigationStatus status;
    status.zone = "Roses";
    // The index also picks from modes, which has two entries, so a further cover case needs a
    // further entry there.
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        // 61 seconds, then 62: the texts differ from round to round, so one left over from the
        // round before cannot pass.
        status.secondsRemaining = 61 + static_cast<int32_t>(k);
        c.set(*window, true);
        Status(modes[k].first, status.secondsRemaining, 0, status.zone);
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(std::string(label->GetText().GetAnsi()), IrrigationStatusText(status));
        EXPECT_EQ(radio->GetSelection(), modes[k].second);
        // The text and the selection may be right while the screen still holds the old picture, so
        // the pixels are compared as well.
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *label));
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *radio));
    }
}

// A mode chosen that no status confirms within CUnconfirmedChange::kConfirmWait goes back to the
// mode of the gateway's last status; a status in time decides what shows.
TEST_F(IrrigationPageTest, AnUnconfirmedModeGoesBackToTheGatewaysLastWord) {
    Open();
    ASSERT_TRUE(Settle());
    // The page's own questions now bring no status back. Without this the sample gateway's answer
    // could confirm or undo the choice before the wait is over.
    gateway.On(ZVM_IRRIGATION_GETSTATUSQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    CZVRadio* radio = CIrrigationSummaryPageTestPeer::ModeRadio(*page);
    Status(2, 0, 0, "");  // Run Program
    radio->OnCommand(CZVRadio::kFirstOptionId + 1);
    EXPECT_EQ(radio->GetSelection(), 1);
    // One millisecond short of the wait the choice must still show. The single millisecond added
    // below completes it, which fixes the limit exactly.
    clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
    page->OnTimer();
    EXPECT_EQ(radio->GetSelection(), 1);
    clock.Advance(1);
    page->OnTimer();
    EXPECT_EQ(radio->GetSelection(), 0);

    radio->OnCommand(CZVRadio::kFirstOptionId + 2);
    // Mode 1 is what option 2 asks for, so this status confirms the choice, and the full wait that
    // follows has nothing left to undo.
    Status(1, 0, 0, "");  // Off, as chosen
    clock.Advance(CUnconfirmedChange::kConfirmWait);
    page->OnTimer();
    EXPECT_EQ(radio->GetSelection(), 2);
}

TEST_F(IrrigationPageTest, QuickPressesWriteEachZoneOnceASecondLaterAndAnUnansweredWriteWaitsAMinute) {
    Open();
    ASSERT_TRUE(Settle());
    CZoneRunTimesPage* times = Group()->GetCurrentPage();
    CColumnListWnd* list = times->GetList();
    list->SelectIndex(0, false);
    Silence(ZVM_IRRIGATION_SETGROUPZONESQ);
    // Three presses with 300 ms after each make 900 ms in all, so at none of these timer calls has
    // a second passed since even the first press. The list shows the new time at once: 15 minutes
    // and three steps are 18.
    for (int i = 0; i < 3; ++i) {
        times->OnCommand(CZoneRunTimesPage::kMoreId);
        clock.Advance(300);
        times->OnTimer();
    }
    EXPECT_TRUE(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).empty());
    EXPECT_EQ(std::string(list->GetRow(0)->GetText(1).GetAnsi()), "18 Minutes");
    clock.Advance(1000);
    const uint32_t writtenAt = platform::GetTickCount();
    // The write goes out here and waits for an answer that never comes. The clock is virtual and
    // moves on during that wait, so the ticks on either side show how long the page was blocked.
    times->OnTimer();
    const uint32_t unansweredAt = platform::GetTickCount();
    // Unanswered after one query's wait: the zone stays dirty.
    EXPECT_LE(unansweredAt - writtenAt, kDefaultQueryTimeout + 1000);
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).size(), 1u);
    EXPECT_EQ(CIrGroupWndTestPeer::Zones(*Group())[0].dirty, 1);
    // The gateway answers again, but no write goes out within a minute of the unanswered one.
    testsupport::ServeSampleInstallation(gateway);
    // The loop stops while the next second would still fall short of the silent wait. The one
    // second added after it then completes the minute, and the write is tried again.
    while (platform::TicksSince(unansweredAt) + 1000 < CIrrigationWriter::kSilentWait) {
        clock.Advance(1000);
        const uint32_t tick = platform::GetTickCount();
        times->OnTimer();
        EXPECT_EQ(platform::TicksSince(tick), 0u);  // nothing blocks
    }
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).size(), 1u);
    clock.Advance(1000);
    times->OnTimer();
    // The zone is written whole: its id 11, the count of its pairs, then pair 1 with 1080 seconds,
    // which is 18 minutes, and pair 2 with its unchanged 600.
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).back(), (std::vector<int32_t>{11, 2, 1, 1080, 2, 600}));
    EXPECT_EQ(CIrGroupWndTestPeer::Zones(*Group())[0].dirty, 0);
    // The answered write cleared the dirty mark, so a further timer call must send nothing.
    times->OnTimer();
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).size(), 2u);
}

TEST_F(IrrigationPageTest, ASilentGatewayBlocksLeavingOnceAndTheRestGoOutWithoutWaiting) {
    Open();
    ASSERT_TRUE(Settle());
    CIrGroupWnd* group = Group();
    // The marks are set by hand on the three zones of the group shown and on the rules of all
    // three groups, which leaves six writes to be made on closing.
    for (CIrrigationZone& zone : CIrGroupWndTestPeer::Zones(*group)) zone.dirty = 1;
    for (int g = 0; g < page->GetGroupCount(); ++g) page->GetGroup(g)->dirty = 1;
    Silence(ZVM_IRRIGATION_SETGROUPZONESQ);
    Silence(ZVM_IRRIGATION_SETWATERDAYSQ);
    const uint32_t leftAt = platform::GetTickCount();
    Close();
    // Six writes that each waited would take six timeouts. The bound allows one: after the first
    // silence the others are sent without waiting for their answers.
    EXPECT_LE(platform::TicksSince(leftAt), kDefaultQueryTimeout + 1000);
    ASSERT_TRUE(Settle());
    // Every zone and every rule still goes out.
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETGROUPZONESQ).size(), 3u);
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETWATERDAYSQ).size(), 3u);
}

TEST_F(IrrigationPageTest, RulesShowAndComposeAndDirtyRulesAreWrittenOnClosing) {
    Open();
    ASSERT_TRUE(Settle());
    // This is the page's own group, and the watering days page changes the same object, so the
    // rule and the dirty mark can be read here right after a button's command.
    CPlantGroup* lawn = page->GetGroup(0);
    CWateringDaysPage* days = CIrGroupWndTestPeer::DaysPage(*Group());
    EXPECT_EQ(CWateringDaysPageTestPeer::KindRadio(*days)->GetSelection(), CWateringDaysPage::kEveryDay);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(DayButton(days, d)->GetCheck(), 1) << d;
    // Unchecking Monday: the button toggles itself, then tells the page.
    DayButton(days, 0)->SetCheck(false, false);
    days->OnCommand(CWateringDaysPage::kFirstDayId);
    EXPECT_EQ(CWateringDaysPageTestPeer::KindRadio(*days)->GetSelection(), CWateringDaysPage::kWeekDays);
    // The kind is in the low 16 bits, 1 for week days, and the days are in the bits above, Monday
    // lowest. All seven are 0x7F, and without Monday 0x7E.
    EXPECT_EQ(lawn->rule, 1 | (0x7E << 16));
    EXPECT_EQ(lawn->dirty, 1);

    struct Case {
        int32_t rule;
        int kind;
        int kindChosen;
        int32_t composed;
    };
    // Rule, the kind shown, then a kind chosen and the rule it makes.
    for (const Case& c : {Case{9, CWateringDaysPage::kSkipDays, CWateringDaysPage::kMonthDays, 2},
                          Case{3, CWateringDaysPage::kMonthDays, CWateringDaysPage::kSkipDays, 4}}) {
        // The days page works on this group and writer through pointers. Both live for one round
        // of the loop, so the page is dropped at the round's end, before they go.
        CPlantGroup group{7, "Test", c.rule, 0};
        CIrrigationWriter writer(&server);
        auto* shown = Place(new CWateringDaysPage(page, CZVRect(0, 0, 600, 120), 8, &group, &writer));
        EXPECT_EQ(CWateringDaysPageTestPeer::KindRadio(*shown)->GetSelection(), c.kind) << c.rule;
        // Showing a rule must not rewrite it: 9 stays 9 until a kind is chosen, although a fresh
        // choice of skip days makes 4.
        EXPECT_EQ(group.rule, c.rule);
        if (c.rule == 9) {
            EXPECT_EQ(CWateringDaysPageTestPeer::SkipButton(*shown, 0)->GetCheck(), 1);
        }
        if (c.rule == 3) {
            EXPECT_EQ(CWateringDaysPageTestPeer::MonthButton(*shown, 0)->GetCheck(), 0);
            EXPECT_EQ(CWateringDaysPageTestPeer::MonthButton(*shown, 1)->GetCheck(), 1);
        }
        CWateringDaysPageTestPeer::KindRadio(*shown)->OnCommand(CZVRadio::kFirstOptionId + c.kindChosen);
        EXPECT_EQ(group.rule, c.composed) << c.rule;
        Drop(shown);
    }
    Close();
    ASSERT_TRUE(Settle());
    // Only the lawn's rule was changed on the page, so it is the only one of the three written,
    // with the group's id 1 in front. The groups made in the loop are not the page's and do not go
    // out with it.
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETWATERDAYSQ), (Sends{{1, 1 | (0x7E << 16)}}));
}

TEST_F(IrrigationPageTest, WithoutProgramsTheGroupShowsNoPeriods) {
    // Set before Open, because the page asks for its summary as it opens. The answer announces no
    // programs and is addressed to whoever asked.
    gateway.On(ZVM_IRRIGATION_GETSUMMARYQ, [](const testsupport::Frame& request) {
        return std::vector<testsupport::Frame>{{request.sender, ZVM_IRRIGATION_GETSUMMARYA, PayloadWriter().Int(0)}};
    });
    // A remembered group beyond the tabs opens nothing.
    SetPageVariable(kIrrigationTabVariable, 5);
    Open();
    ASSERT_TRUE(Settle());
    // The house has three groups, so remembered tab 5 matches neither a group nor the system page,
    // and the page waits for a touch on a tab.
    EXPECT_EQ(testsupport::FindWindow<CIrGroupWnd>(page), nullptr);
    EXPECT_EQ(testsupport::FindWindow<CIrrigationPage>(page), nullptr);
    page->OnCommand(CIrrigationSummaryPage::kFirstTab + 1);
    CIrGroupWnd* group = Group();
    ASSERT_NE(group, nullptr);
    CTabContainer* tabs = group->GetRegion()->GetTabs();
    // A single tab stands in place of the periods and has no page behind it. Code that asks the
    // group for its current page must expect null.
    ASSERT_EQ(tabs->GetTabCount(), 1);
    EXPECT_EQ(std::string(static_cast<CZVButton*>(tabs->GetTab(0))->GetText().GetAnsi()), "No Periods");
    EXPECT_EQ(group->GetCurrentPage(), nullptr);
}

}  // namespace

namespace {

TEST(IrrigationSteps, SeasonalAndManualTimesKeepTheirLimits) {
    struct Case {
        int value, count, up, stepped;
    };
    // The repeat count is read as an unsigned 16-bit number.
    for (const Case& c : {Case{149, 5, 1, 150}, Case{3, 5, 0, 0}, Case{100, 0x10001, 1, 101}, Case{40, 10, 0, 30}})
        EXPECT_EQ(StepSeasonalPercent(c.value, c.count, c.up), c.stepped) << c.value;
    // Manual run times move by 60 seconds between 0 and 8000: 7950 + 60 would be 8010 and stops at
    // 8000, and 30 - 60 stops at 0. The repeat count plays no part here.
    for (const Case& c : {Case{7950, 0, 1, 8000}, Case{7990, 0, 1, 8000}, Case{30, 0, 0, 0}, Case{300, 0, 0, 240}})
        EXPECT_EQ(StepManualTime(c.value, c.up), c.stepped) << c.value;
}

class IrrigationSystemTest : public IrrigationPageTest {
protected:
    CIrrigationPage* System() {
        Open();
        // The system page opens without waiting for the summary's answers, so a caller that reads
        // percentages or compares pictures has to settle first.
        page->OnCommand(CIrrigationSummaryPage::kSystemId);
        return testsupport::FindWindow<CIrrigationPage>(page);
    }
    // The system page's Manual tab, opened and settled; null when it did not open or settle.
    CIrrigationManualPage* ManualTab() {
        CIrrigationPage* system = System();
        if (!system) return nullptr;
        system->OnCommand(CIrrigationPage::kManualId);
        auto* manual = testsupport::FindWindow<CIrrigationManualPage>(system);
        return manual && Settle() ? manual : nullptr;
    }
    CSeasonalAdjustWnd* Month(CIrrigationPage* system, int month) {
        // The search is relied on to find the columns in the order of the months, January first,
        // so month 6 is at index 5. A month outside those found gives null.
        const std::vector<CSeasonalAdjustWnd*> months = testsupport::FindWindows<CSeasonalAdjustWnd>(system);
        return month >= 1 && month <= static_cast<int>(months.size()) ? months[static_cast<size_t>(month - 1)]
                                                                      : nullptr;
    }
    void Manual(CIrrigationManualPage* manual, int32_t mode, const std::vector<std::pair<int32_t, int32_t>>& zones) {
        PayloadWriter w;
        w.Int(mode).Int(static_cast<int32_t>(zones.size()));
        // The zones all get id 11 and the same name, so whichever row a test works on, the
        // requests it sends carry 11.
        for (const auto& [toRun, runTime] : zones) w.Int(11).String("Front Lawn East").Int(toRun).Int(runTime);
        manual->OnMessage(Message(ZVM_IRRIGATION_GETMANUALZONESA, w).get());
    }
};

TEST_F(IrrigationSystemTest, HoldingUpStopsAt150AndTheReleaseStoresItOnce) {
    CIrrigationPage* system = System();
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "irrigation_seasonal"));
    CSeasonalAdjustWnd* june = Month(system, 6);
    ASSERT_NE(june, nullptr);
    EXPECT_EQ(june->GetPercent(), 130);
    // The count is the size of the step: 130 goes to 140, to 149, then stops at 150, and the last
    // 50 changes nothing. Nothing is sent while the button is held, or one long press would flood
    // the gateway with requests.
    for (int count : {10, 9, 5, 50}) june->OnChildCommand(CSeasonalAdjustWnd::kUpId, count);
    EXPECT_EQ(june->GetPercent(), 150);
    EXPECT_TRUE(Sent(ZVM_IRRIGATION_SETSEASONALQ).empty());
    june->OnChildCommand(CSeasonalAdjustWnd::kReleaseId, 1);
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETSEASONALQ), (Sends{{6, 150}}));
    EXPECT_EQ(CIrrigationSummaryPageTestPeer::Seasonal(*page).GetPercent(6), 150);
    // Unanswered: the bar goes back to what the controller has.
    Silence(ZVM_IRRIGATION_SETSEASONALQ);
    june->OnChildCommand(CSeasonalAdjustWnd::kDownId, 20);
    // While held, the column shows 150 - 20 although nothing is stored yet. The release then asks
    // the gateway, gets no answer, and the column takes the model's 150 back.
    EXPECT_EQ(june->GetPercent(), 130);
    june->OnChildCommand(CSeasonalAdjustWnd::kReleaseId, 1);
    EXPECT_EQ(june->GetPercent(), 150);
}

// A column too narrow for the percentage at the month's size shows it smaller, and whole.
TEST_F(IrrigationSystemTest, EveryColumnShowsItsPercentageWhole) {
    CIrrigationPage* system = System();
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(Settle());
    CZVWindow* panel = Month(system, 6)->GetParent();
    const int height = Month(system, 6)->GetHeight();
    for (int width : {60, 48, 40}) {
        SCOPED_TRACE(width);
        // A column of its own on June's panel, at June's real height, so that the width alone
        // varies. It shares the page's percentages, but is never released, so nothing is stored.
        auto* june = Place(new CSeasonalAdjustWnd(panel, CZVRect(0, 0, width, height), 6,
                                                  &CIrrigationSummaryPageTestPeer::Seasonal(*page)));
        june->OnChildCommand(CSeasonalAdjustWnd::kUpId, 20);  // 150 %, the widest
        // Marked, then shown by the paint step as the main loop's pass ends.
        EXPECT_EQ(testsupport::TextsCutWhile([&] {
                      // Redraw only marks the column, and the drawing happens in PaintAndPresent.
                      // Both have to run inside the watched call, or no text would be drawn there
                      // and the check would pass on nothing.
                      june->Redraw();
                      EXPECT_TRUE(june->IsRepaintOwed());
                      window->PaintAndPresent();
                  }),
                  std::vector<std::string>{});
        EXPECT_FALSE(june->IsRepaintOwed()) << "the paint step showed the column";
        Drop(june);
    }
}

TEST_F(IrrigationSystemTest, TheHistoryTabShowsTheControllerAndEveryZone) {
    CIrrigationPage* system = System();
    ASSERT_NE(system, nullptr);
    system->OnCommand(CIrrigationPage::kHistoryId);
    auto* history = testsupport::FindWindow<CIrrigationHistoryPage>(system);
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return !CTimeViewTestPeer::IsLoading(*history); }));
    EXPECT_EQ(CIrrigationHistoryPageTestPeer::History(*history).modes.size(), 1u);
    // Nine watering zones, as many as the manual list has, and Rain as the tenth and last.
    ASSERT_EQ(CIrrigationHistoryPageTestPeer::History(*history).zones.size(), 10u);
    EXPECT_EQ(CIrrigationHistoryPageTestPeer::History(*history).zones.back().name, "Rain");
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "irrigation_history"));
}

TEST_F(IrrigationSystemTest, ManualRunsWorkOnlyInTheManualMode) {
    CIrrigationManualPage* manual = ManualTab();
    ASSERT_NE(manual, nullptr);
    ASSERT_EQ(CIrrigationManualPageTestPeer::Zones(*manual).size(), 9u);
    // The row is chosen while the page is being set up and the list's command is passed on by
    // hand, so that the buttons checked below depend on the mode alone.
    manual->GetList()->SelectIndex(0, false);
    manual->OnCommand(CIrrigationManualPage::kListId);
    for (int32_t mode : {kIrrigationOff, kIrrigationRunProgram}) {
        // The run time is 300 seconds, so the disabled Start button is due to the mode and not to
        // a zone with nothing to run.
        Manual(manual, mode, {{0, 300}});
        EXPECT_EQ(manual->GetList()->GetItemAt(0)->m_showsRowButtons, 0) << mode;
        EXPECT_FALSE(CIrrigationManualPageTestPeer::StartButton(*manual)->IsEnabled()) << mode;
        EXPECT_EQ(std::string(CIrrigationManualPageTestPeer::StartButton(*manual)->GetText().GetAnsi()), "Start");
    }
    // In the manual mode a run time of 0 does not disable Start: the run goes out as 0 seconds.
    // The step after it then makes 0 + 60 seconds, which the row shows as 1:00.
    Manual(manual, kIrrigationManual, {{0, 0}});
    EXPECT_EQ(manual->GetList()->GetItemAt(0)->m_showsRowButtons, 1);
    EXPECT_TRUE(CIrrigationManualPageTestPeer::StartButton(*manual)->IsEnabled());
    manual->OnCommand(CIrrigationManualPage::kStartId);
    manual->OnCommand(CIrrigationManualPage::kMoreId);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent(ZVM_IRRIGATION_MANUALRUN), (Sends{{11, 0}}));
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETMANUALTIME), (Sends{{11, 60}}));
    EXPECT_EQ(std::string(manual->GetList()->GetRow(0)->GetText(1).GetAnsi()), "1:00");
}

// A run started or a run time stepped, touched on the manual page, that no answer confirms within
// CUnconfirmedChange::kConfirmWait goes back to the gateway's last word; an answer in time decides.
TEST_F(IrrigationSystemTest, AnUnconfirmedManualRunOrRunTimeGoesBackToTheGatewaysLastWord) {
    CIrrigationManualPage* manual = ManualTab();
    ASSERT_NE(manual, nullptr);
    // The page keeps asking for the zones by itself. Silenced, only the answers fed below can
    // confirm a change.
    Silence(ZVM_IRRIGATION_GETMANUALZONESQ);
    CColumnListWnd* list = manual->GetList();
    const auto touchStart = [&] {
        vistreltest::TouchMiddle(clock, CIrrigationManualPageTestPeer::StartButton(*manual));
    };
    const auto touchMore = [&] { vistreltest::TouchRowButton(clock, list, CIrrigationManualPage::kMoreId); };
    const auto startText = [&] {
        return std::string(CIrrigationManualPageTestPeer::StartButton(*manual)->GetText().GetAnsi());
    };
    const auto timeText = [&] { return std::string(list->GetRow(0)->GetText(1).GetAnsi()); };
    struct Case {
        const char* name;
        std::function<void()> touch;
        std::function<std::string()> shown;
        std::string changed, lastWord;
        std::pair<int32_t, int32_t> confirmed;  // seconds to run, run time
    };
    // Each confirming answer repeats what the touch asked for: a run with all its 300 seconds to
    // go, or a run time of 300 + 60 = 360 seconds, shown as 6:00.
    const Case cases[] = {
        {"start", touchStart, startText, "Stop", "Start", {300, 300}},
        {"more time", touchMore, timeText, "6:00", "5:00", {0, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same last word, nothing running and 5:00 set, which also
        // clears what the case before it confirmed. The row is selected again after the answer,
        // since the touches act on the selected row.
        Manual(manual, kIrrigationManual, {{0, 300}});
        list->SelectIndex(0, false);
        manual->OnCommand(CIrrigationManualPage::kListId);
        c.touch();
        EXPECT_EQ(c.shown(), c.changed);
        clock.Advance(CUnconfirmedChange::kConfirmWait - 1);
        // The idle pass is where an overdue change is taken back, so it runs on both sides of the
        // limit.
        manual->OnIdle(false);
        EXPECT_EQ(c.shown(), c.changed);
        clock.Advance(1);
        manual->OnIdle(false);
        EXPECT_EQ(c.shown(), c.lastWord);

        c.touch();
        Manual(manual, kIrrigationManual, {c.confirmed});
        clock.Advance(CUnconfirmedChange::kConfirmWait);
        manual->OnIdle(false);
        EXPECT_EQ(c.shown(), c.changed);
    }
    ASSERT_TRUE(Settle());
    // Two touches per case, one taken back and one confirmed. Both carry the same value because
    // the first had gone back before the second was made.
    EXPECT_EQ(Sent(ZVM_IRRIGATION_MANUALRUN), (Sends{{11, 300}, {11, 300}}));
    EXPECT_EQ(Sent(ZVM_IRRIGATION_SETMANUALTIME), (Sends{{11, 360}, {11, 360}}));
}

// An answer that comes while the Manual tab is covered (a pop-up open over it, the idle screen up)
// is taken by the list, which shows it once uncovered.
TEST_F(IrrigationSystemTest, TheManualListTakesAnAnswerThatComesWhileCovered) {
    CIrrigationManualPage* manual = ManualTab();
    ASSERT_NE(manual, nullptr);
    CColumnListWnd* list = manual->GetList();
    window->PaintAll();  // the page on the screen before it is covered
    std::vector<std::pair<int32_t, int32_t>> zones;
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        // One zone more in each round, so the count shows that this round's answer was taken and
        // not the one before.
        zones.emplace_back(0, 60);
        c.set(*window, true);
        Manual(manual, kIrrigationManual, zones);
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        RunLoopPass();
        EXPECT_EQ(list->GetCount(), static_cast<int>(zones.size()));
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *list));
    }
}

TEST_F(IrrigationSystemTest, TheManualListFollowsTheGatewayButNotDuringADrag) {
    CIrrigationPage* system = System();
    ASSERT_NE(system, nullptr);
    // Manual mode, so the rows carry their buttons in the picture.
    page->OnCommand(CIrrigationSummaryPage::kFirstTab);
    // The mode radio is worked from a group's tab, so the test goes there and then back to System.
    CIrrigationSummaryPageTestPeer::ModeRadio(*page)->OnCommand(CZVRadio::kFirstOptionId + 1);
    page->OnCommand(CIrrigationSummaryPage::kSystemId);
    // Changing tabs replaced the system page, so the pointer from before must not be used any
    // further.
    system = testsupport::FindWindow<CIrrigationPage>(page);
    system->OnCommand(CIrrigationPage::kManualId);
    auto* manual = testsupport::FindWindow<CIrrigationManualPage>(system);
    ASSERT_TRUE(Settle());
    // The manual page asks again from its timer after a second. That answer brings the mode just
    // chosen, without which the rows would have no buttons in the picture.
    clock.Advance(1000);
    manual->OnTimer();
    ASSERT_TRUE(SettleUntil([&] { return CIrrigationManualPageTestPeer::Mode(*manual) == kIrrigationManual; }));
    manual->GetList()->SelectIndex(1, false);
    manual->OnCommand(CIrrigationManualPage::kListId);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(page), "irrigation_manual"));
    // A finger on the list: the answer is dropped; the next one after it is shown.
    CColumnListWnd* list = manual->GetList();
    // Ten pixels below the header, so that the finger lands on a row and starts a drag.
    const int x = list->ToRootX(list->GetWidth() / 3), y = list->ToRootY(CListWndTestPeer::HeaderHeight(*list) + 10);
    list->OnLButtonDown(x, y, 1);
    ASSERT_TRUE(list->IsDragging());
    Manual(manual, kIrrigationManual, {{0, 60}});
    EXPECT_EQ(CIrrigationManualPageTestPeer::Zones(*manual).size(), 9u);
    list->OnLButtonUp(x, y, 0);
    // The answer dropped during the drag is not kept for later: lifting the finger shows nothing
    // new by itself, and the list changes with the next answer.
    Manual(manual, kIrrigationManual, {{0, 60}});
    EXPECT_EQ(CIrrigationManualPageTestPeer::Zones(*manual).size(), 1u);
}

}  // namespace
