// The security keypad, zones page and history against the sample house and
// built payloads, on the virtual clock, with their pictures.
#include <gtest/gtest.h>

#include "core/messages/securitymessages.h"
#include "core/messages/toolkitmessages.h"
#include "gfx/dibdc.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/scrollbar_peer.h"
#include "support/surface_image.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/home/history/historyrows_peer.h"
#include "vistrel/home/security/security_fixture.h"
#include "vistrel/home/security/securityhistory.h"
#include "vistrel/home/security/securityhistorypage_peer.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitykeypadwnd_peer.h"
#include "vistrel/home/security/securitypage.h"
#include "vistrel/home/security/securitypage_peer.h"
#include "vistrel/home/security/securitypages.h"
#include "vistrel/home/security/securitysummarypage_peer.h"
#include "vistrel/home/security/securityzones.h"
#include "vistrel/home/security/securityzonespage_peer.h"
#include "vistrel/shell/mainwnd.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/tabs/trregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/timeline/zoombar.h"

namespace {

using securitytest::Bytes;
using securitytest::HouseRecord;
using securitytest::ReadRecord;
using securitytest::Record;
using securitytest::Status;

// Tests the security pages from their pure layout functions up to whole pictures. The page tests
// place a control on a page in an enlarged main window, then feed it status answers through the
// partition or history answers through its message handler, and touch it by commands or window
// events. What the control did is read from its peers, from the requests the gateway recorded and
// from the screen. Time comes from the virtual clock, so a timeout needs the clock moved on and
// then an idle pass.
TEST(SecurityKeypadGrid, RowsOfAtMostFourAndEvenColumns) {
    struct Case {
        int modes, rows, columns;
    };
    // The rows follow from at most four buttons a row, and the columns from sharing the modes
    // evenly: 5 modes need 2 rows, so 3 columns rather than 4 and 1; 9 need 3 rows of 3. No modes
    // still give one cell, which keeps a division by the rows or columns possible.
    for (const Case& c : {Case{4, 1, 4}, Case{5, 2, 3}, Case{9, 3, 3}, Case{0, 1, 1}, Case{1, 1, 1}}) {
        const CSecurityModeGrid grid = SecurityModeGrid(c.modes);
        EXPECT_EQ(grid.rows, c.rows) << c.modes;
        EXPECT_EQ(grid.columns, c.columns) << c.modes;
    }
}

// A page area in a larger main window, as the security page gives its content.
class SecurityPageTest : public securitytest::SecurityTest {
protected:
    SecurityPageTest() {
        // Icon requests get no frames back, so no icon from the gateway can turn up in a picture,
        // early or late.
        gateway.Engine().On(ZVM_IMAGE_GETICONQ,
                            [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
        ReplaceWithLargerWindow(640, 480);
        // Built after the window is replaced, because the page is that window's child and takes
        // its size from its page area.
        page = Keep(new CPageBase(window.get(), window->GetPageArea()));
    }
    CZVRect Area() { return CZVRect(0, 0, page->GetWidth(), page->GetHeight()); }
    testsupport::Image565 Screen() {
        // The screen is painted in full first, so the copy does not depend on what was drawn
        // before.
        window->PaintAll();
        return testsupport::ImageOf(*window->GetScreen());
    }
    // The requests of the id the gateway has seen, as {partition, value, code}.
    std::vector<std::tuple<int32_t, int32_t, std::string>> Sent(uint16_t id) {
        std::vector<std::tuple<int32_t, int32_t, std::string>> sent;
        for (const testsupport::Frame& frame : gateway.RequestsOf(id)) {
            testsupport::PayloadReader in(frame.payload);
            int32_t a = 0, b = 0;
            std::string code;
            // The chain stops at the first field that cannot be read, and those after it keep 0 or
            // the empty code. A short payload thus still gives an entry and is counted.
            in.Int(&a) && in.Int(&b) && in.String(&code);
            sent.emplace_back(a, b, code);
        }
        return sent;
    }

    CPageBase* page = nullptr;
};

class KeypadTest : public SecurityPageTest {
protected:
    // The partition is a member with an initializer, so it exists by the time this body hands its
    // address to the keypad.
    KeypadTest() { keypad = Place(new CSecurityKeypadWnd(page, CZVRect(0, 0, 300, 400), &partition)); }
    void Digits(const std::string& digits) {
        // A digit's command is its value above kFirstDigit, so '7' sends kFirstDigit + 7. The
        // commands go straight to the keypad, without a touch.
        for (char d : digits) keypad->OnCommand(CSecurityKeypadWnd::kFirstDigit + (d - '0'));
    }
    // The mode whose button blinks while its code is entered, or -1.
    int BlinkingMode() const {
        // A blinking button is the outward sign of a pending entry, so -1 also tells that an entry
        // was sent, cancelled or timed out.
        for (int i = 0; i < keypad->GetModeButtonCount(); ++i)
            if (CZVCheckButtonTestPeer::IsBlinking(*keypad->GetModeButton(i))) return i;
        return -1;
    }

    CSecurityPartition partition{server, ReadRecord(HouseRecord())};
    CSecurityKeypadWnd* keypad = nullptr;
};

TEST_F(KeypadTest, AFourDigitCodeGoesOutWithoutEnterAndDisarmSendsModeZero) {
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 2);  // Away
    EXPECT_TRUE(keypad->GetKey(CSecurityKeypadWnd::kEnter)->IsEnabled());
    Digits("123");
    // Three digits of a four-digit code must send nothing; the request belongs to the fourth.
    EXPECT_TRUE(Sent(ZVM_SECURITY_ARMQ).empty());
    Digits("4");
    EXPECT_EQ(Sent(ZVM_SECURITY_ARMQ), (std::vector<std::tuple<int32_t, int32_t, std::string>>{{1, 2, "1234"}}));
    EXPECT_EQ(BlinkingMode(), -1);
    // Sending ends the entry, and the digit keys are shut until a mode is chosen again.
    EXPECT_FALSE(keypad->GetKey(CSecurityKeypadWnd::kFirstDigit)->IsEnabled());
    // The first mode is Disarm, with value 0. It goes out under a request id of its own, still
    // with the partition and the value in front of the code.
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode);
    Digits("9876");
    EXPECT_EQ(Sent(ZVM_SECURITY_DISARMQ), (std::vector<std::tuple<int32_t, int32_t, std::string>>{{1, 0, "9876"}}));
}

TEST_F(KeypadTest, ArmWithoutCodeSendsAtOnceAndAnotherModeStartsAfresh) {
    // Instant is marked as armed without a code, so choosing it is enough and the request carries
    // an empty one.
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 3);  // Instant
    EXPECT_EQ(Sent(ZVM_SECURITY_ARMQ), (std::vector<std::tuple<int32_t, int32_t, std::string>>{{1, 3, ""}}));
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 1);
    Digits("12");
    // Choosing Away drops the "12" typed for Stay; otherwise two more digits would complete a code
    // mixed from both entries.
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 2);
    EXPECT_EQ(CSecurityKeypadWndTestPeer::Code(*keypad), "");
    EXPECT_EQ(BlinkingMode(), 2);
}

TEST_F(KeypadTest, ThirtySecondsWithoutATouchEndTheEntryAndADigitRestartsThem) {
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 1);
    // Forty seconds pass between choosing the mode and the first idle pass, but only twenty since
    // the digit, so the entry is still alive. A further 10001 ms make 30001 since the digit, just
    // over the limit.
    clock.Advance(20000);
    Digits("1");
    clock.Advance(20000);
    keypad->OnIdle(false);
    EXPECT_EQ(BlinkingMode(), 1);
    clock.Advance(10001);
    keypad->OnIdle(false);
    EXPECT_EQ(BlinkingMode(), -1);
    EXPECT_TRUE(Sent(ZVM_SECURITY_ARMQ).empty());
}

TEST_F(KeypadTest, EnterWithoutAModeSendsNothingAndCancelSendsNothing) {
    keypad->OnCommand(CSecurityKeypadWnd::kEnter);
    keypad->OnCommand(CSecurityKeypadWnd::kFirstMode + 1);
    keypad->OnCommand(CSecurityKeypadWnd::kCancel);
    // Cancel has forgotten the mode, so this Enter finds as little to send as the first one did.
    keypad->OnCommand(CSecurityKeypadWnd::kEnter);
    EXPECT_TRUE(Sent(ZVM_SECURITY_ARMQ).empty());
    EXPECT_TRUE(Sent(ZVM_SECURITY_DISARMQ).empty());
}

TEST_F(KeypadTest, TheChecksMirrorThePartitionWhileIdle) {
    struct Case {
        int32_t word;
        int checked;  // -1: none
    };
    // 0x04 is disarmed and checks the first button; an armed word with mode 2 checks the third. An
    // armed word with mode 0 checks none: the value 0 alone must not be taken for Disarm while the
    // armed bit is set.
    for (const Case& c : {Case{0x04, 0}, Case{0x01 | 2 << 16, 2}, Case{0x01 | 0 << 16, -1}}) {
        Deliver(partition, Status({}, {}, c.word));
        // Called by hand, as no zones page stands around this keypad to pass the new status on.
        keypad->UpdateModeChecks();
        for (int i = 0; i < keypad->GetModeButtonCount(); ++i)
            EXPECT_EQ(keypad->GetModeButton(i)->GetCheck(), i == c.checked ? 1 : 0) << c.word << " " << i;
    }
}

class ZonesTest : public SecurityPageTest {
protected:
    CSecurityZonesPage* Open(CSecurityPartition& partition) {
        return Place(new CSecurityZonesPage(page, Area(), &partition));
    }
    std::string Text(CSecurityZonesPage* zones) {
        return CZVString(CSecurityZonesPageTestPeer::ShownLabel(*zones)->GetText()).GetAnsi();
    }
};

TEST_F(ZonesTest, TheStatusWordNamesTheState) {
    struct Case {
        int32_t word;
        int modes;
        const char* text;
        int alarm;
    };
    // The cases use the first two or three of these modes, as the wording depends on how many
    // there are.
    const std::vector<securitytest::Mode> four = {{0, 1, 0, 4, "Disarm"}, {1, 1, 0, 4, "Stay"}, {2, 1, 0, 4, "Away"}};
    // The order of the tests on the word matters: 0x30 has the bit of 0x10 too but reads as fire,
    // and 0x41 and 0x81 have the armed bit but read as a delay and as arming. Mode 0 adds no name,
    // so 0x81 is plain "Arming...", while 2 in the upper half gives "Arming in Away Mode". With
    // two modes there is only one way to arm, and the text names no mode.
    for (const Case& c :
         {Case{0x30, 3, "Fire Alarm", 1}, Case{0x10, 3, "Alarm Active", 1}, Case{0x41, 3, "Entry Delay", 0},
          Case{0x81, 3, "Arming...", 0}, Case{0x81 | 2 << 16, 3, "Arming in Away Mode", 0},
          Case{0x01 | 2 << 16, 3, "Armed in Away Mode", 0}, Case{0x01 | 1 << 16, 2, "System is Armed", 0},
          Case{0x100, 3, "Connecting, please wait...", 0}, Case{0x04, 3, "Disarmed, Ready to Arm", 0},
          Case{0x08, 3, "Disarmed, Ready to Bypass and Arm", 0}, Case{0x00, 3, "Disarmed, Not Ready to Arm", 0}}) {
        CSecurityPartition partition(
            server, ReadRecord(Record(std::vector<securitytest::Mode>(four.begin(), four.begin() + c.modes), {})));
        CSecurityZonesPage* zones = Open(partition);
        Deliver(partition, Status({}, {}, c.word));
        EXPECT_EQ(Text(zones), c.text) << c.word;
        EXPECT_EQ(CSecurityZonesPageTestPeer::IsAlarmShown(*zones), c.alarm) << c.word;
        // The connecting word puts up the status of the page around the zones page and disables
        // the keypad; the other words leave both alone.
        EXPECT_EQ(page->IsStatusShown(), c.word == 0x100 ? 1 : 0) << c.word;
        if (CSecurityZonesPageTestPeer::Keypad(*zones)) {
            EXPECT_EQ(CSecurityZonesPageTestPeer::Keypad(*zones)->IsEnabled(), c.word == 0x100 ? 0 : 1) << c.word;
        }
        // The zones page holds a pointer to this pass's partition, so it has to go before the
        // partition does at the end of the loop body.
        Drop(zones);
    }
}

TEST_F(ZonesTest, AFaultedZoneWithoutTheBypassBitHasNoActiveButtonAndZoneZeroCanBeBypassed) {
    CSecurityPartition partition(server, ReadRecord(Record({}, {{0, "Porch"}, {9, "Cellar"}})));
    CSecurityZonesPage* zones = Open(partition);
    // Both zones have the fault bit 0x04, but only zone 0 also has 0x01, which allows the bypass.
    // Both are listed, and the row buttons tell them apart.
    Deliver(partition, Status({"Tamper"}, {{0, 0x05}, {9, 0x04}}, 0x08));
    CTextList* faults = CSecurityZonesPageTestPeer::ZoneFaults(*zones);
    ASSERT_EQ(faults->GetCount(), 2);
    EXPECT_EQ(faults->GetItemAt(0)->m_showsRowButtons, 1);
    EXPECT_EQ(faults->GetItemAt(1)->m_showsRowButtons, 0);
    EXPECT_EQ(CSecurityZonesPageTestPeer::SystemFaults(*zones)->GetCount(), 1);
    // With no row selected nothing may be sent. As 0 is a real zone id here, "none selected"
    // cannot be told by an id of 0; a mix-up would show as a second request below.
    zones->OnCommand(CSecurityZonesPage::kBypass);  // no row selected
    faults->SelectIndex(0, false);
    zones->OnCommand(CSecurityZonesPage::kBypass);
    EXPECT_EQ(Sent(ZVM_SECURITY_BYPASSZONEQ), (std::vector<std::tuple<int32_t, int32_t, std::string>>{{1, 0, ""}}));
}

TEST_F(ZonesTest, WithoutTheKeypadFlagTheLeftHalfStaysEmpty) {
    // Both flags are off: no keypad is built, and no list of bypassed zones either.
    CSecurityPartition partition(server, ReadRecord(HouseRecord(0, 0)));
    CSecurityZonesPage* zones = Open(partition);
    EXPECT_EQ(CSecurityZonesPageTestPeer::Keypad(*zones), nullptr);
    EXPECT_EQ(CSecurityZonesPageTestPeer::Bypassed(*zones), nullptr);
}

TEST_F(ZonesTest, AnArmingShowsWorkingUntilTheStatusComesAgain) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    CSecurityZonesPage* zones = Open(partition);
    Deliver(partition, Status({}, {}, 0x04));
    // The command shows its text over a state already known, and the partition's word is still
    // 0x04. It takes the next status answer to replace "Working...".
    zones->OnCommand(kSecurityArmedOrDisarmed);
    EXPECT_EQ(Text(zones), "Working...");
    Deliver(partition, Status({}, {}, 0x01 | 2 << 16));
    EXPECT_EQ(Text(zones), "Armed in Away Mode");
}

// A status that comes while the page is covered (a pop-up open over it, the idle screen up) is
// shown by the state line, the zone lists and the keypad's checks once uncovered.
TEST_F(ZonesTest, AStatusThatComesWhileCoveredShowsOnceUncovered) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    CSecurityZonesPage* zones = Open(partition);
    Deliver(partition, Status({}, {}, 0x04));
    window->PaintAll();  // the page on the screen before it is covered
    // Each cover brings a state and a system fault of its own.
    const std::pair<int32_t, const char*> states[] = {{0x01 | 2 << 16, "Armed in Away Mode"},
                                                      {0x00, "Disarmed, Not Ready to Arm"}};
    const char* faults[] = {"Tamper", "Low Battery"};
    // The states and faults are indexed by the cover case, so a further case in kCoverCases needs
    // an entry in both arrays.
    for (size_t k = 0; k < std::size(vistreltest::kCoverCases); ++k) {
        const vistreltest::CoverCase& c = vistreltest::kCoverCases[k];
        SCOPED_TRACE(c.cover);
        c.set(*window, true);
        Deliver(partition, Status({faults[k]}, {}, states[k].first));
        window->OnIdle(false);  // the main loop's pass while covered
        window->PaintAndPresent();
        c.set(*window, false);
        window->OnIdle(false);
        window->PaintAndPresent();
        // The label may hold the right text while the screen still has the old pixels, so the text
        // and the picture are checked separately.
        EXPECT_EQ(Text(zones), states[k].second);
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *zones));
    }
}

TEST_F(ZonesTest, ANewAlarmDuringTheIdleScreenWakesTheTabletOnce) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    Open(partition)->Show(true, false);
    // A status without an alarm comes first, so the 0x10 below is a change into alarm and not the
    // first word the page hears.
    Deliver(partition, Status({}, {}, 0x04));
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    ASSERT_EQ(CMainWndTestPeer::IdleState(*window), kIdleScreen);
    Deliver(partition, Status({}, {}, 0x10));
    EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleActive);
    // The same alarm told again is not new: the idle screen shown since stays.
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    // The wake hangs on the change from no alarm to alarm; if it hung on the bit alone, each
    // repeated status would light the screen again.
    Deliver(partition, Status({}, {}, 0x10));
    EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleScreen);
}

TEST_F(ZonesTest, PicturesOfTheStatusAndTheAlarm) {
    CSecurityPartition partition(server, ReadRecord(HouseRecord()));
    CSecurityZonesPage* zones = Open(partition);
    zones->Show(true, false);
    Deliver(partition, Status({"Low Battery: Hall Motion"}, {{2, 0x05}, {5, 0x12}}, 0x08));
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "security_status"));
    // This answer has no lines and names zone 4 alone. Since an answer replaces the one before,
    // the battery line and zones 2 and 5 are gone from the second picture.
    Deliver(partition, Status({}, {{4, 0x04}}, 0x30));
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "security_alarm"));
}

TEST_F(SecurityPageTest, TheControlHoldsTheKeypadOfItsPartition) {
    auto* control = Place(new CSecurityPage(page, CZVRect(10, 10, 240, 320), server, 2));
    // The control is given a server and an id and gets its partition from them, so its state is
    // there only after the gateway has answered. The word 0x04 is disarmed, which the check on the
    // first button below reflects.
    ASSERT_TRUE(PollUntil([&] { return control->GetPartition()->GetStatusWord() == 0x04; }));
    EXPECT_EQ(CSecurityPageTestPeer::Keypad(*control)->GetModeButtonCount(), 2);
    EXPECT_EQ(CSecurityPageTestPeer::Keypad(*control)->GetModeButton(0)->GetCheck(), 1);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "security_keypad_control"));
}

TEST_F(SecurityPageTest, ALastTabBeyondThePartitionsIsClampedToTheLastOne) {
    // Two partitions have tabs 0 and 1, so 7 comes down to 1, and the corrected value is written
    // back to the variable. Tab 1 is the partition with id 2.
    SetPageVariable(kSecurityTabVariable, 7);
    auto* summary = Place(new CSecuritySummaryPage(window.get(), window->GetPageArea(), server));
    ASSERT_EQ(summary->GetRegion()->GetTabs()->GetTabCount(), 2);  // a tab per partition
    EXPECT_EQ(GetPageVariable(kSecurityTabVariable), 1);
    ASSERT_NE(CSecuritySummaryPageTestPeer::Current(*summary), nullptr);
    EXPECT_EQ(CSecuritySummaryPageTestPeer::Current(*summary)->GetPartitionId(), 2);
    // The variable outlives the page, so it is put back for the tests that follow.
    SetPageVariable(kSecurityTabVariable, 0);
}

TEST(SecurityHistoryBands, TheStatesOpenAndCloseTheirRows) {
    auto at = [](int hour, int minute) {
        CZVTime t;
        t.Set(2011, 6, 0, 15, hour, minute, 0, 0);
        t.Normalize();
        return t;
    };
    const std::vector<CSecurityState> states = {
        {at(10, 0), 0x01}, {at(12, 0), 0x04}, {at(12, 5), 0x14}, {at(12, 10), 0x04}};
    // A row opens at the first state that has its condition and closes at the next one without it.
    // Row 0 runs from 0x01 at 10:00 to 0x04 at 12:00; row 2 opens at 12:05, when 0x14 brings the
    // 0x10 bit, and closes at 12:10. No state here opens row 3.
    const CSecurityStateBands bands = SecurityStateBands(states, at(23, 0));
    ASSERT_EQ(bands[0].size(), 1u);
    EXPECT_EQ(bands[0][0].start.FormatTime(), "10:00 AM");
    EXPECT_EQ(bands[0][0].end.FormatTime(), "12:00 PM");
    ASSERT_EQ(bands[1].size(), 1u);
    EXPECT_EQ(bands[1][0].end.FormatTime(), "12:00 PM");
    ASSERT_EQ(bands[2].size(), 1u);
    EXPECT_EQ(bands[2][0].start.FormatTime(), "12:05 PM");
    EXPECT_EQ(bands[2][0].end.FormatTime(), "12:10 PM");
    EXPECT_TRUE(bands[3].empty());
    // A state still in force reaches the end of the data.
    const CSecurityStateBands open = SecurityStateBands({{at(10, 0), 0x01}}, at(23, 0));
    ASSERT_EQ(open[0].size(), 1u);
    EXPECT_EQ(open[0][0].end.FormatTime(), "11:00 PM");
}

TEST(SecurityHistoryRows, TheRowsFillTheGraphAndShrinkForOneZoneMore) {
    struct Case {
        int zones, rowHeight, scrolls;
    };
    // 200 pixels with labels of 16: V = 12 rows of 16.
    for (const Case& c : {Case{8, 16, 0}, Case{9, 15, 0}, Case{10, 16, 1}}) {
        const CSecurityRowFit fit = SecurityRowFit(200, 16, c.zones);
        EXPECT_EQ(fit.rowHeight, c.rowHeight) << c.zones;
        EXPECT_EQ(fit.scrolls, c.scrolls) << c.zones;
    }
    // A graph lower than a label still has one row.
    EXPECT_EQ(SecurityRowFit(10, 16, 0).rowHeight, 10);
}

TEST_F(SecurityPageTest, TheHistoryShowsTheSampleAndKeepsItsEvents) {
    CTimeWindow shared;
    auto* history = Keep(new CSecurityHistoryPage(page, Area(), server, &shared, 1, 1));
    // States, events and zones come in one answer, so once the zones are there the rest can be
    // read as well.
    ASSERT_TRUE(SettleUntil([&] { return !CSecurityHistoryPageTestPeer::History(*history).zones.empty(); }));
    EXPECT_EQ(CSecurityHistoryPageTestPeer::History(*history).events.size(), 1u);
    EXPECT_FALSE(CSecurityHistoryPageTestPeer::Bands(*history)[0].empty());
    EXPECT_EQ(CSecurityHistoryPageTestPeer::History(*history).zones.size(), 4u);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "security_history"));
}

TEST(SecurityHistoryLabels, AnOpenStretchReadsFromItsStartToItsEndWithSeconds) {
    CZVTime start, end;
    start.Set(2011, 6, 0, 15, 10, 5, 0, 0);
    end.Set(2011, 6, 0, 16, 13, 7, 30, 0);
    // The start and end fall on different days, so both carry their date. Hours are on the
    // twelve-hour clock without a leading zero: 13:07:30 becomes 1:07:30 PM.
    EXPECT_EQ(std::string(OpenStretchText(CTimeRange(start, end)).GetAnsi()), "6/15 10:05:00 AM - 6/16 1:07:30 PM");
}

// The history page over the sample's first answer, and answers of the test's own.
class HistoryTest : public SecurityPageTest {
protected:
    using Zones = std::vector<std::pair<int32_t, CTimeRanges>>;

    // The page goes before the window it shares.
    ~HistoryTest() override { CloseAll(); }

    // A day ending on the whole minute of the sample gateway's clock, so that no picture depends
    // on the seconds the test took.
    void Open() {
        CZVTime end;
        end.Set(2011, 6, 0, 15, 14, 35, 0, 0);
        end.Normalize();
        shared = std::make_unique<CTimeWindow>();
        // Set before the page is built, since the page is given this window as the range it shows.
        shared->Set(CTimeWindow::kDay, end, 0);
        history = Keep(new CSecurityHistoryPage(page, Area(), server, shared.get(), 1, 1));
        ASSERT_TRUE(SettleUntil([&] { return !CSecurityHistoryPageTestPeer::History(*history).zones.empty(); }));
    }
    // An answer without states or events, with each zone's open stretches.
    void Answer(const Zones& zones) {
        securitytest::PayloadWriter w;
        // The two zeros are the counts of states and events; the zones follow, each as its id, a
        // count of stretches and that many pairs of packed times.
        w.Int(0).Int(0).Int(static_cast<int32_t>(zones.size()));
        for (const auto& [id, ranges] : zones) {
            w.Int(id).Int(static_cast<int32_t>(ranges.size()));
            for (const CTimeRange& range : ranges) {
                samplegateway::WritePackedTime(w, range.start);
                samplegateway::WritePackedTime(w, range.end);
            }
        }
        // Handed straight to the page, so the answer has taken effect when this returns and the
        // tests need not settle.
        history->OnMessage(securitytest::Message(0x0435, w).get());
    }
    // The stretch from `from` to `to` hours before the window's end.
    CTimeRange HoursBack(int from, int to) {
        const CZVTime end = shared->GetEnd();
        // `from` is the larger number, as both count backwards: with the window ending at 14:35,
        // HoursBack(10, 6) runs from 4:35 to 8:35.
        return CTimeRange(PlusMinutes(end, -60 * from), PlusMinutes(end, -60 * to));
    }
    // V: the rows of the label font that the graph holds.
    int RowsShown() { return (history->GetHeight() - CTimeView::kBottomMargin) / CTimeView::GetLargeFontSize(); }
    // Whether the red frame of a marked stretch shows in the zone's row, above the line that
    // the frame of the next row's stretch shares with it.
    bool FramedInRow(size_t zone) {
        // The state rows stand above the zones, so zone 0 begins kSecurityStateRows rows down. No
        // scroll offset is taken into account, so this holds for rows that fit the graph.
        const int top = history->ToRootY(static_cast<int>(kSecurityStateRows + zone) * history->GetRowHeight());
        const uint16_t red = ToRgb565(255);
        CDibDC& screen = *window->GetScreen();
        for (int y = top; y < top + history->GetRowHeight() - 1; ++y)
            for (int x = history->ToRootX(history->GetLeft()); x < history->ToRootX(history->GetWidth()); ++x)
                if (*screen.GetPixelAddress(x, y) == red) return true;
        return false;
    }

    std::unique_ptr<CTimeWindow> shared;
    CSecurityHistoryPage* history = nullptr;
};

TEST_F(HistoryTest, RowsThatDoNotFitScrollInAnImageOfTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int rows = RowsShown();
    auto zones = [&](int count) {
        Zones out;
        // The ids go round from 1 to 5, as the sample has five zones. Each stretch lasts two hours
        // and starts an hour later than the one before; after twenty it begins again at 23 hours
        // back, so none leaves the day shown.
        for (int i = 0; i < count; ++i) out.push_back({i % 5 + 1, {HoursBack(23 - i % 20, 21 - i % 20)}});
        return out;
    };
    // One zone fewer than would scroll: the rows shrink, and nothing scrolls.
    Answer(zones(rows - 3));
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollBar(*history), nullptr);
    EXPECT_EQ(history->GetRightMargin(), 0);

    const int count = rows + 4;
    Answer(zones(count));
    CZVScrollBar* bar = CRowHistoryViewTestPeer::ScrollBar(*history);
    ASSERT_NE(bar, nullptr);
    const int rowHeight = history->GetRowHeight();
    // The height is rounded up to a multiple of four, so 321 pixels would become 324; the bar's
    // total has to be this rounded height too.
    const int imageHeight = ((count + kSecurityStateRows) * rowHeight + 3) / 4 * 4;
    EXPECT_EQ(history->GetRightMargin(), CSecurityHistoryPage::kScrollBarWidth);
    // The zoom bar gives up the scroll bar's width as well, which keeps it in line with the graph
    // above it.
    EXPECT_EQ(history->GetZoomBar()->GetWidth(), history->GetWidth() - CSecurityHistoryPage::kScrollBarWidth);
    ASSERT_NE(CRowHistoryViewTestPeer::ScrollImage(*history), nullptr);
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollImage(*history)->GetHeight(), imageHeight);
    EXPECT_EQ(bar->GetTotal(), imageHeight);
    EXPECT_EQ(CZVScrollBarTestPeer::Step(*bar), rowHeight);

    // The bar moves the image under the graph, so the last zone comes into view.
    Screen();
    // The target is the whole image height rather than a valid top position, so the offset is
    // compared with the position the bar itself reports.
    bar->ScrollTo(imageHeight);
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollOffset(*history), bar->GetPosition());
    EXPECT_GT(CRowHistoryViewTestPeer::ScrollOffset(*history), 0);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "security_history_scroll"));

    // Rows that fit again drop the bar and its margin.
    Answer(zones(2));
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollBar(*history), nullptr);
    EXPECT_EQ(CRowHistoryViewTestPeer::ScrollImage(*history), nullptr);
    EXPECT_EQ(history->GetRightMargin(), 0);
    EXPECT_EQ(history->GetZoomBar()->GetWidth(), history->GetWidth());
}

TEST_F(HistoryTest, MarkingATimeLabelsEveryZoneOpenThenAndOnlyThose) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Answer({{1, {HoursBack(10, 6)}}, {2, {HoursBack(12, 7)}}, {3, {HoursBack(3, 2)}}});
    Screen();
    // Eight hours back lies within zone 1's stretch (10 to 6) and zone 2's (12 to 7), but not in
    // zone 3's (3 to 2).
    const int x = history->ToRootX(history->TimeToX(PlusMinutes(shared->GetEnd(), -8 * 60)));
    // One height serves for both marks: the time under the finger decides which zones are framed,
    // not the row it touches.
    const int y = history->ToRootY(history->GetHeight() / 2);
    window->OnWindowEvent({platform::kWmLButtonDown, x, y, platform::MK_LBUTTON, 0, 0});
    window->PaintAndPresent();
    EXPECT_TRUE(FramedInRow(0));
    EXPECT_TRUE(FramedInRow(1));
    EXPECT_FALSE(FramedInRow(2));
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(*window->GetScreen()), "security_history_labels"));

    // Moved on to a time only the third zone was open: the first two labels are gone.
    const int later = history->ToRootX(history->TimeToX(PlusMinutes(shared->GetEnd(), -150)));
    // The button is still held, so this is a drag that carries the mark along, not a new touch.
    window->OnWindowEvent({platform::kWmMouseMove, later, y, platform::MK_LBUTTON, 0, 0});
    window->PaintAndPresent();
    EXPECT_FALSE(FramedInRow(0));
    EXPECT_FALSE(FramedInRow(1));
    EXPECT_TRUE(FramedInRow(2));
}

}  // namespace
