// The program's ping schedule, its connections and the remote password, with
// the password window.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <algorithm>

#include "basinsetup/model/pingschedule.h"
#include "basinsetup/model/setpassdlg.h"
#include "basinsetup/qt_application.h"
#include "basinsetup/setup_session.h"
#include "basinsetup/views/setpassdlgview.h"
#include "core/messages/setupmessages.h"
#include "core/zvcode.h"
#include "core/zvquery.h"
#include "platform/cp1252.h"
#include "support/run_later.h"

namespace {

using bstest::SetupSession;

TEST(PingSchedule, FiveSecondsAfterAnAnswerTenWithout) {
    testsupport::VirtualClock clock;
    CPingSchedule ping;
    clock.Advance(5000);
    // The limit is strict: at exactly 5000 ms no ping is due, one millisecond later it is.
    EXPECT_FALSE(ping.Step());
    clock.Advance(1);
    EXPECT_TRUE(ping.Step());
    // Unanswered: given up after 5 s, and the next goes 5 s after that.
    clock.Advance(5001);
    // In total 10002 ms have passed and the ping of 5001 is 5001 ms old, so this step gives it up
    // and sends nothing. The new wait counts from here: 15002 is still too early, 15003 is due.
    EXPECT_FALSE(ping.Step());
    clock.Advance(5000);
    EXPECT_FALSE(ping.Step());
    clock.Advance(1);
    EXPECT_TRUE(ping.Step());
    // Answered 2 s later: the next one 5 s after the answer.
    clock.Advance(2000);
    // The answer arrives at 17003 ms and the wait starts over from it, not from the ping at 15003,
    // so the next ping is due at 22004.
    ping.OnAnswer();
    clock.Advance(5000);
    EXPECT_FALSE(ping.Step());
    clock.Advance(1);
    EXPECT_TRUE(ping.Step());
}

TEST(PingSchedule, SurvivesTheWrapOfTheTickCounter) {
    // The counter starts 4096 ms before its 32-bit wrap, so 6000 ms later it reads 1904, less than
    // at the start. Unsigned subtraction still gives 6000, which is past the interval.
    testsupport::VirtualClock clock(0xFFFFF000u);
    CPingSchedule ping;
    clock.Advance(6000);  // past the wrap
    EXPECT_TRUE(ping.Step());
}

TEST_F(SetupSession, PingsTheGatewayAndTakesItsAnswer) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    clock.Advance(5001);
    ASSERT_TRUE(RunUntil([this] { return RequestsWithId(ZVM_SESSION_PINGQ) == 1; }));
    const uint32_t sent = clock.TickCount();
    testsupport::Frame ping;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_SESSION_PINGQ, &ping));
    EXPECT_EQ(ping.sender, CBasinSetupApp::kSinkId);
    EXPECT_TRUE(ping.payload.empty());
    // Answered, the next ping goes 5 s after the answer; unanswered, it would wait 10 s.
    testsupport::HoldClockWhileGatewayAnswers(clock, gateway, app->Server());
    ASSERT_TRUE(RunUntil([this] { return RequestsWithId(ZVM_SESSION_PINGQ) == 2; }));
    // The bound tells the two cases apart: after an answer the next ping follows in little more
    // than 5 s, while a lost answer costs 5 s until it is given up and another 5 s of waiting.
    EXPECT_LT(clock.TickCount() - sent, 2 * CPingSchedule::kInterval);
}

TEST_F(SetupSession, SilentGatewayIsPingedEveryTenSecondsAndKept) {
    // An empty list of frames means that the gateway takes the ping in but sends nothing back.
    gateway.On(ZVM_SESSION_PINGQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    // The clock moves in steps with a pass after each, because giving up a ping and sending the
    // next happen in separate steps of the schedule. One leap of 31 s with a single pass could not
    // bring three pings.
    for (int second = 0; second < 31; ++second) {
        clock.Advance(1000);
        app->RunPass();
    }
    // At about 5, 15 and 25 s.
    for (int ping = 0; ping < 3; ++ping) EXPECT_TRUE(gateway.WaitForRequest(ZVM_SESSION_PINGQ));
    // Looks for a fourth ping, which must not come.
    EXPECT_FALSE(gateway.WaitForRequest(ZVM_SESSION_PINGQ, nullptr, 100));
    EXPECT_TRUE(app->Server().IsConnected());
}

TEST_F(SetupSession, WithoutSwitchesTheProgramSearchesAndStillShowsItsDialog) {
    Start({});
    EXPECT_FALSE(app->Server().IsConnected());
    EXPECT_TRUE(view.timerRunning) << "the tick that searches";
    EXPECT_EQ(view.rows, std::vector<std::string>{kLookingRow});
}

TEST_F(SetupSession, SampleControllerTellsItsClock) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    CZVQuery query(app->Server());
    // The request carries no fields of its own; the answer comes back under the next higher id,
    // 0x1FAF.
    CZVMSG request(0, 0x1FAE, 0, 1, app->Server().GetVariant());
    CZVMSG* answer = nullptr;
    ASSERT_TRUE(query.Query(&answer, &request));
    EXPECT_EQ(answer->GetId(), 0x1FAF);
    // Eight 16-bit fields in the order of the Windows SYSTEMTIME: year, month, day of week, day,
    // hour, minute, second, milliseconds. SYSTEMTIME counts from Sunday = 0 and would have 3 for a
    // Wednesday, where this message has 2.
    std::vector<uint16_t> fields(8);
    for (uint16_t& field : fields) ASSERT_TRUE(answer->ReadShort(field));
    // 15 June 2011, 14:35:20.000, a Wednesday: the day of week counted from Monday = 0.
    EXPECT_EQ(fields, (std::vector<uint16_t>{2011, 6, 2, 15, 14, 35, 20, 0}));
    // The flag is a 32-bit value right behind the eight short fields, so it can be read only after
    // all of them.
    int32_t daylightSaving = 0;
    ASSERT_TRUE(answer->ReadInt(daylightSaving));
    EXPECT_EQ(daylightSaving, 1);
}

TEST_F(SetupSession, InheritedDescriptorThatIsNoSocketIsIgnored) {
    Start({"/SOCKET:0"});  // standard input: not a socket
    EXPECT_FALSE(app->UsesInheritedSocket());
    EXPECT_TRUE(view.visible.empty());  // start button, hint and countdown stay
}

// Remote password against the gateway's challenge.
class RemotePassword : public SetupSession, public CSetPassView {
protected:
    // The fixture takes the place of the window: the dialog reports through this call, and the
    // tests compare the texts in the order they came.
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<testsupport::Bytes> SentResponses() { return gateway.PayloadsOf(ZVM_SYSCONFIG_SETPASSWORDQ); }

    static testsupport::Bytes Expected(int32_t slot, const std::string& password) {
        // The cipher itself is checked against the published AES vectors.
        const auto block = EncryptPasswordBlock(password, "Kx1eC6gXt9LwM0qD");
        // Four bytes of slot number, lowest first, then the cipher block. The payload starts out
        // as zeros, so setting the first byte is enough for slots 0 and 1.
        testsupport::Bytes payload(4 + block.size(), 0);
        payload[0] = static_cast<uint8_t>(slot);
        std::copy(block.begin(), block.end(), payload.begin() + 4);
        return payload;
    }

    std::vector<std::string> messages;
};

TEST_F(RemotePassword, SendsTheEncryptedChallengeForBothSlots) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    CSetPassDlg dialog(app->Link(), *this);
    // The password has 20 characters, and the expected blocks are made from its first 16, without
    // "s-pw". Both slots together bring a single message.
    EXPECT_EQ(dialog.OnOK("twenty-characters-pw", "twenty-characters-pw"), CSetPassDlg::kClosedOk);
    EXPECT_EQ(messages, std::vector<std::string>{"New Password has been set."});
    // Only the first 16 characters count.
    EXPECT_EQ(SentResponses(),
              (std::vector<testsupport::Bytes>{Expected(0, "twenty-character"), Expected(1, "twenty-character")}));
}

TEST_F(RemotePassword, MismatchAndEmptyPasswordSendNothing) {
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    CSetPassDlg dialog(app->Link(), *this);
    // The comparison minds upper and lower case. A mismatch closes the dialog as cancelled, while
    // two equal but empty entries pass that comparison and are then refused with the dialog left
    // open.
    EXPECT_EQ(dialog.OnOK("Secret", "secret"), CSetPassDlg::kClosedCancel);
    EXPECT_EQ(dialog.OnOK("", ""), CSetPassDlg::kStayOpen);
    EXPECT_EQ(messages, (std::vector<std::string>{"Passwords Do Not Match", "Empty Password is not allowed"}));
    EXPECT_TRUE(SentResponses().empty());
}

TEST_F(RemotePassword, UnansweredFirstSlotStopsBeforeTheSecond) {
    gateway.On(ZVM_SYSCONFIG_SETPASSWORDQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    CSetPassDlg dialog(app->Link(), *this);
    // The dialog closes with the OK result even though the setting failed, so the message is the
    // only sign of the failure here.
    EXPECT_EQ(dialog.OnOK("pool", "pool"), CSetPassDlg::kClosedOk);
    EXPECT_EQ(messages, std::vector<std::string>{"Error Setting New Password"});
    EXPECT_EQ(SentResponses(), std::vector<testsupport::Bytes>{Expected(0, "pool")});
}

// The window hands the password over in Windows-1252, the conversion that the
// tablet uses too, so a "€" is byte 0x80 in both programs.
TEST_F(RemotePassword, WindowSendsThePasswordInWindows1252) {
    // Qt needs its application object before the first widget is made, so this comes ahead of the
    // window.
    bstest::TestApplication();
    Start(DirectArguments());
    ASSERT_TRUE(Connected());
    CSetPassDlgView window(app->Link());
    // Both entry fields get the same text, so the entries match and it does not matter which one
    // is found first.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->setText(QString::fromUtf8("pool€"));
    // Has to be arranged before accept(), which does not return while its modal message is open;
    // with nobody to close the message the test would hang.
    testsupport::RunLater([] {
        if (QWidget* message = QApplication::activeModalWidget()) message->close();
    });
    window.accept();
    // In UTF-8 the "€" would be three bytes, E2 82 AC, and would give a different cipher block.
    // This confirms the single byte that the expected payloads below are built from.
    ASSERT_EQ(platform::Utf16ToCp1252(u"pool€"), "pool\x80");
    EXPECT_EQ(SentResponses(), (std::vector<testsupport::Bytes>{Expected(0, "pool\x80"), Expected(1, "pool\x80")}));
}

}  // namespace
