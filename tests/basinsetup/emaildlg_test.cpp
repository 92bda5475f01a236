/*
 * Runs the logic of the e-mail settings dialog, CEmailDlg, without a window: a recording view
 * takes its place, and its two servers are loopback fakes on a test clock. The first timer tick
 * asks the locator for an address, reads the settings from the server found there and fills the
 * view; OK then writes the view's contents back. OnInitDialog and that tick come before any edit,
 * since OK writes nothing until settings have been read. The error cases spoil one server's
 * behaviour at a time and look at the message, the ending and the time used. The last test runs
 * the same dialog against the sample gateway's own services, which keep changes in a state file.
 */
#include "basinsetup/model/emaildlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basinsetup/setup_session.h"
#include "samplegateway/common/emailservices.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/servehouse.h"
#include "support/fake_email_server.h"
#include "support/gateway_wire.h"
#include "support/loopback.h"
#include "support/sample_installation.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

using testsupport::Bytes;
using testsupport::FakeEmailLocator;
using testsupport::FakeEmailSettings;
using testsupport::PayloadWriter;

constexpr char kAdapter[] = "Backyard Adapter";
// The one message for every failed read, whichever of the two servers failed. The tests compare it
// whole.
constexpr char kConnectError[] = "An Error occured while connecting to the email server";

// Stands in for the window in both directions. It keeps what the dialog sets, and a test plays the
// user by changing "shown", "selected" and "newRecipient" before it calls a handler.
class RecordingEmailView : public CEmailView {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetBusy(bool on) override { busy = on; }
    void EnableSettings(bool on) override { settingsEnabled = on; }
    void StopTimer() override { timerStopped = true; }
    void PutSettings(const CEmailSettings& settings) override { shown = settings; }
    // Hands back "shown" with whatever the test has edited in it, except for the recipients: the
    // caller's list is saved first, because the assignment overwrites the whole structure. An edit
    // to shown.recipients would therefore not reach the dialog; recipients change only through its
    // add and remove handlers.
    bool GetSettings(CEmailSettings& settings) override {
        std::vector<std::string> recipients = settings.recipients;
        settings = shown;
        settings.recipients = recipients;  // the list is the dialog's own
        return true;
    }
    // The rows land in the same structure as the other settings, so shown.recipients is the list
    // as last displayed.
    void SetRecipients(const std::vector<std::string>& rows) override { shown.recipients = rows; }
    int SelectedRecipient() override { return selected; }
    void EnableAlertControls(bool on) override { alertsEnabled = on; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // An empty optional plays a cancelled question; an empty string is an answer, though no
    // address.
    std::optional<std::string> AskNewRecipient() override { return newRecipient; }
    // Only noted, nothing closes. An empty "ended" means the dialog is still open, true that it
    // ended by OK, false that it gave up; a second ending would show as a second entry.
    void EndDialog(bool ok) override { ended.push_back(ok); }

    std::vector<std::string> statuses;
    bool busy = false;
    // Optional, so that a test can tell "never called" from "switched off".
    std::optional<bool> settingsEnabled;
    bool timerStopped = false;
    CEmailSettings shown;
    int selected = -1;
    std::optional<bool> alertsEnabled;
    std::vector<std::string> messages;
    std::optional<std::string> newRecipient;
    std::vector<bool> ended;
};

// A settings answer in wire order: alerts on, password, the four alert switches 1 0 1 0, the
// recipient count 2 with that many addresses, then street, city and ZIP. The adapter's name is not
// part of it.
Bytes SomeAlerts() {
    return PayloadWriter()
        .Int(1)
        .String("remote pw")
        .Int(1)
        .Int(0)
        .Int(1)
        .Int(0)
        .Int(2)
        .String("owner@example.com")
        .String("service@example.com")
        .String("12 Palm Row")
        .String("Springfield")
        .String("30301");
}

// The e-mail services on loopback, the test clock held while one of them
// still has to answer what the dialog sent.
class EmailSettings : public ::testing::Test {
protected:
    // The locator's reply names the address of the settings fake, so a dialog that follows it
    // arrives at this fixture's own server.
    explicit EmailSettings(FakeEmailSettings::Options serverOptions = {})
        : settings(std::move(serverOptions)), locator({.reply = FakeEmailLocator::ReplyFor(settings.Address())}) {
        HoldFor(locator, settings);
    }
    // The hold reads the fixture's fakes, which are destroyed before the clock, so it is dropped
    // while they still exist.
    ~EmailSettings() override { clock.HoldWhile({}); }

    // The condition keeps references to both servers, not copies. A test that brings its own
    // locator calls this again, or the clock would go on watching the fixture's locator instead of
    // the one in use.
    void HoldFor(const FakeEmailLocator& shownLocator, const FakeEmailSettings& server) {
        clock.HoldWhile([&] { return shownLocator.Owes() || server.Owes(); });
    }

    // Opens the dialog against the locator port and runs its first tick.
    std::unique_ptr<CEmailDlg> Open(uint16_t locatorPort) {
        auto dialog = std::make_unique<CEmailDlg>(view, kAdapter, locatorPort);
        dialog->OnInitDialog();
        // The whole exchange happens inside this call: when it returns, the settings are read or
        // the attempt has failed, and the tests check the result right away.
        dialog->OnTimer();
        return dialog;
    }

    bstest::LoopbackNet net;  // the service host is 127.0.0.1
    testsupport::VirtualClock clock;
    // Must stay declared before the locator: members are initialised in this order, and the
    // locator's reply is built from this server's address.
    FakeEmailSettings settings;
    FakeEmailLocator locator;
    RecordingEmailView view;
};

TEST_F(EmailSettings, ReadsTheAdaptersSettingsFromTheServerTheLocatorNames) {
    // Has to be in place before Open, whose tick already reads it.
    settings.SetAlerts(kAdapter, SomeAlerts());
    auto dialog = Open(locator.Port());
    // Compared as a whole, so a step that is missing, repeated or out of order fails.
    EXPECT_EQ(view.statuses,
              (std::vector<std::string>{"Please Wait...", "Locating Email Server...", "Getting Email Server Address",
                                        "Connecting to Email Server", "Getting Email Configuration...", "Ready"}));
    EXPECT_TRUE(view.ended.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.timerStopped);
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(view.alertsEnabled, true);
    EXPECT_EQ(view.shown.password, "remote pw");
    EXPECT_EQ(std::vector<int32_t>(view.shown.alerts, view.shown.alerts + 4), (std::vector<int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(view.shown.recipients, (std::vector<std::string>{"owner@example.com", "service@example.com"}));
    EXPECT_EQ(view.shown.address, "12 Palm Row");
    EXPECT_EQ(view.shown.city, "Springfield");
    EXPECT_EQ(view.shown.zip, "30301");

    ASSERT_EQ(locator.Requests().size(), 1u);
    EXPECT_EQ(locator.Requests()[0], "GET /cgi-bin/getms.pl HTTP/1.0\r\nUser-Agent: Zavoro\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(locator.Trailer(), "\r\n");
    const auto requests = settings.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, ZVM_EMAIL_GETALERTSQ);
    EXPECT_EQ(requests[0].sender, 0);
    // The question carries the adapter's name and nothing else.
    EXPECT_EQ(requests[0].payload, Bytes(PayloadWriter().String(kAdapter)));
}

TEST_F(EmailSettings, AlertsSwitchedOnTravelWholeAndReadBack) {
    auto dialog = Open(locator.Port());
    ASSERT_TRUE(view.ended.empty());
    EXPECT_EQ(view.alertsEnabled, false);  // nothing kept: alerts off
    EXPECT_TRUE(view.shown.recipients.empty());

    // The switch is changed as the user would change it; the handler then takes it from the view
    // and opens the alert controls to match.
    view.shown.enabled = 1;
    dialog->EnableAlertControls();
    EXPECT_EQ(view.alertsEnabled, true);
    view.shown.password = "secret";
    view.shown.alerts[3] = 1;
    view.shown.city = "Lakeside";
    for (const char* address : {"a@example.com", "b@example.com", "c@example.com"}) {
        view.newRecipient = address;
        dialog->OnAddRecipient();
    }
    view.newRecipient.reset();
    dialog->OnAddRecipient();  // cancelled
    view.selected = 1;
    dialog->OnRemoveRecipient();
    view.selected = 7;
    dialog->OnRemoveRecipient();  // no such row
    EXPECT_EQ(view.shown.recipients, (std::vector<std::string>{"a@example.com", "c@example.com"}));
    dialog->OnOK();
    EXPECT_EQ(view.ended, std::vector<bool>{true});
    EXPECT_TRUE(view.messages.empty());
    // What the edits add up to: alerts on, the password, switches 0 0 0 1 from alerts[3], two
    // recipients, then the street and ZIP left empty around the typed city.
    const Bytes fields = PayloadWriter()
                             .Int(1)
                             .String("secret")
                             .Int(0)
                             .Int(0)
                             .Int(0)
                             .Int(1)
                             .Int(2)
                             .String("a@example.com")
                             .String("c@example.com")
                             .String("")
                             .String("Lakeside")
                             .String("");
    ASSERT_EQ(settings.Requests().size(), 2u);
    EXPECT_EQ(settings.Requests()[1].id, ZVM_EMAIL_SETALERTSQ);
    // A write puts the adapter's name in front of the same fields that a read returns without it.
    Bytes expected = PayloadWriter().String(kAdapter);
    expected.insert(expected.end(), fields.begin(), fields.end());
    EXPECT_EQ(settings.Requests()[1].payload, expected);
    dialog.reset();

    // A fresh view, so whatever it shows can only have come back from the server.
    RecordingEmailView again;
    CEmailDlg reopened(again, kAdapter, locator.Port());
    // The tick alone is enough to read; OnInitDialog is not called here.
    reopened.OnTimer();
    EXPECT_EQ(again.shown.recipients, (std::vector<std::string>{"a@example.com", "c@example.com"}));
    EXPECT_EQ(again.shown.password, "secret");
    EXPECT_EQ(again.shown.city, "Lakeside");
}

// A recipient is an address with something on both sides of an "@", kept
// without the blanks around it; OK takes nothing else.
TEST(Recipients, NeedAnAtBetweenTwoParts) {
    // " @ " has only blanks beside the "@" and is refused, while "a@b" passes: no dot is asked
    // for. A tab counts as a blank, as the last case shows.
    const struct {
        const char* typed;
        std::optional<std::string> address;
    } cases[] = {{"", std::nullopt},       {"   ", std::nullopt},
                 {"owner", std::nullopt},  {"@example.com", std::nullopt},
                 {"owner@", std::nullopt}, {" @ ", std::nullopt},
                 {"a@b", "a@b"},           {"  owner@example.com\t", "owner@example.com"}};
    for (const auto& c : cases) EXPECT_EQ(RecipientAddress(c.typed), c.address) << '"' << c.typed << '"';
}

TEST_F(EmailSettings, OnlyAddressesAreAddedAndOnlyReadSettingsWritten) {
    // Built by hand instead of through Open, because OK has to be pressed between OnInitDialog and
    // the first tick.
    auto dialog = std::make_unique<CEmailDlg>(view, kAdapter, locator.Port());
    dialog->OnInitDialog();
    EXPECT_EQ(view.settingsEnabled, false);
    EXPECT_EQ(view.alertsEnabled, false);
    dialog->OnOK();  // "Please Wait...": nothing to write yet
    EXPECT_TRUE(view.ended.empty());
    dialog->OnTimer();
    EXPECT_EQ(view.settingsEnabled, true);
    // The first three are refused and the last loses its blanks, which leaves one recipient.
    for (const char* typed : {"", "  ", "nobody", "  pool@example.com "}) {
        view.newRecipient = typed;
        dialog->OnAddRecipient();
    }
    EXPECT_EQ(view.shown.recipients, std::vector<std::string>{"pool@example.com"});
    // Neither the early OK nor the added recipient has sent anything: additions stay in the dialog
    // until OK writes them.
    EXPECT_EQ(settings.Requests().size(), 1u);  // the read alone
}

// With alerts off the write ends after the name and a 0. The password, recipients and address that
// were read are not sent, although the view still holds them.
TEST_F(EmailSettings, AlertsOffSendOnlyTheName) {
    settings.SetAlerts(kAdapter, SomeAlerts());
    auto dialog = Open(locator.Port());
    view.shown.enabled = 0;
    dialog->OnOK();
    ASSERT_EQ(settings.Requests().size(), 2u);
    EXPECT_EQ(settings.Requests()[1].payload, Bytes(PayloadWriter().String(kAdapter).Int(0)));
}

// Timer ticks can still arrive after the read; a second one must ask neither server again.
TEST_F(EmailSettings, OnlyTheFirstTickReads) {
    auto dialog = Open(locator.Port());
    dialog->OnTimer();
    EXPECT_EQ(locator.Requests().size(), 1u);
    EXPECT_EQ(settings.Requests().size(), 1u);
}

TEST_F(EmailSettings, RefusedLocatorIsAnError) {
    testsupport::RefusingPort refusing;
    const uint32_t start = clock.TickCount();
    auto dialog = Open(testsupport::PortOf(refusing.Address()));
    EXPECT_EQ(view.messages, std::vector<std::string>{kConnectError});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
    EXPECT_FALSE(view.busy);
    // A refused connection is known at once and must not use up the reply limit. The difference is
    // unsigned, so it holds even if the tick count wraps in between.
    EXPECT_LT(clock.TickCount() - start, 1000u);
    EXPECT_TRUE(settings.Requests().empty());
}

// The locator takes the request and never answers. The time is the test clock's, and the upper
// bound of one extra second, together with the single request, rules out a second try.
TEST_F(EmailSettings, SilentLocatorGivesUpAfterThirtySeconds) {
    FakeEmailLocator silent({.silent = true});
    HoldFor(silent, settings);
    const uint32_t start = clock.TickCount();
    auto dialog = Open(silent.Port());
    EXPECT_EQ(view.messages, std::vector<std::string>{kConnectError});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
    EXPECT_GE(clock.TickCount() - start, CEmailDlg::kReplyLimitMs);
    EXPECT_LT(clock.TickCount() - start, CEmailDlg::kReplyLimitMs + 1000);
    EXPECT_EQ(silent.Requests().size(), 1u);
}

struct LocatorReply {
    const char* name;
    std::string reply;
};

// googletest prints a parameter through this function, which it finds because it shares the type's
// namespace; otherwise a failure would show the struct's raw bytes.
void PrintTo(const LocatorReply& c, std::ostream* os) { *os << c.name; }

class MalformedLocator : public EmailSettings, public ::testing::WithParamInterface<LocatorReply> {};

// The locator closes after each of these: the dialog does not wait for the
// rest, and never reaches a settings server.
TEST_P(MalformedLocator, IsAnErrorAtOnce) {
    // Used in place of the fixture's locator, which stays idle in these cases.
    FakeEmailLocator odd({.reply = GetParam().reply});
    HoldFor(odd, settings);
    const uint32_t start = clock.TickCount();
    auto dialog = Open(odd.Port());
    EXPECT_EQ(view.messages, std::vector<std::string>{kConnectError});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
    EXPECT_LT(clock.TickCount() - start, 1000u);
    EXPECT_TRUE(settings.Requests().empty());
}

// A good reply is a header, an empty line, address:port and another empty line; the cases break
// this one way each. 300 does not fit in a byte of the address, and 70000 is above the highest
// port, 65535. "Overlong" is well formed to its end, so its length alone is the reason to refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedLocator,
    ::testing::Values(LocatorReply{"Nothing", ""}, LocatorReply{"NoBody", "HTTP/1.0 200 OK\r\n\r\n"},
                      LocatorReply{"NoPort", "HTTP/1.0 200 OK\r\n\r\n127.0.0.1\r\n\r\n"},
                      LocatorReply{"NoEmptyLineAfterThePort", "HTTP/1.0 200 OK\r\n\r\n127.0.0.1:80\r\n"},
                      LocatorReply{"AddressOutOfRange", "HTTP/1.0 200 OK\r\n\r\n127.0.0.300:80\r\n\r\n"},
                      LocatorReply{"PortZero", "HTTP/1.0 200 OK\r\n\r\n127.0.0.1:0\r\n\r\n"},
                      LocatorReply{"PortTooLarge", "HTTP/1.0 200 OK\r\n\r\n127.0.0.1:70000\r\n\r\n"},
                      LocatorReply{"Overlong",
                                   "HTTP/1.0 200 OK\r\nX: " + std::string(2000, 'x') + "\r\n\r\n127.0.0.1:80\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three refused replies lack, in turn, the closing empty line, the port, and the empty line
// that separates the header from the address.
TEST(LocatorReplies, CompleteOnlyWithAddressPortAndEmptyLine) {
    uint32_t address = 0;
    uint16_t port = 0;
    const std::string good = "HTTP/1.0 200 OK\r\nA: b\r\n\r\n10.1.2.3:4500\r\n\r\n";
    EXPECT_TRUE(IsLocatorReplyComplete(good));
    ASSERT_EQ(ParseLocatorReply(good, address, port), 1);
    // Compared as text, so the test does not depend on the byte order in which the address is
    // held.
    EXPECT_EQ(FormatDottedQuad(address), "10.1.2.3");
    EXPECT_EQ(port, 4500);
    EXPECT_FALSE(IsLocatorReplyComplete("HTTP/1.0 200 OK\r\n\r\n10.1.2.3:4500\r\n"));
    EXPECT_FALSE(IsLocatorReplyComplete("HTTP/1.0 200 OK\r\n\r\n10.1.2.3\r\n\r\n"));
    EXPECT_FALSE(IsLocatorReplyComplete("HTTP/1.0 200 OK 10.1.2.3:4500\r\n\r\n"));
}

// The server is built in the base class, so a variant of its behaviour has to be passed up through
// the constructor.
class SilentSettingsServer : public EmailSettings {
protected:
    SilentSettingsServer() : EmailSettings({.silent = true}) {}
};

// The locator answers here, so the waiting is all for the settings server, which has received the
// question once.
TEST_F(SilentSettingsServer, GivesUpAfterThirtySeconds) {
    const uint32_t start = clock.TickCount();
    auto dialog = Open(locator.Port());
    EXPECT_EQ(view.messages, std::vector<std::string>{kConnectError});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
    EXPECT_GE(clock.TickCount() - start, CEmailDlg::kReplyLimitMs);
    EXPECT_EQ(settings.Requests().size(), 1u);
}

struct SettingsAnswer {
    const char* name;
    Bytes answer;
};

void PrintTo(const SettingsAnswer& c, std::ostream* os) { *os << c.name; }

class BadSettingsAnswer : public ::testing::WithParamInterface<SettingsAnswer>, public EmailSettings {
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam can be used in
    // the initialiser.
    BadSettingsAnswer() : EmailSettings({.rawAnswer = GetParam().answer}) {}
};

// Once bytes have arrived that cannot become settings, the dialog gives up without waiting out the
// reply limit that a silent server costs it.
TEST_P(BadSettingsAnswer, IsAnErrorWithoutWaiting) {
    const uint32_t start = clock.TickCount();
    auto dialog = Open(locator.Port());
    EXPECT_EQ(view.messages, std::vector<std::string>{kConnectError});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
    EXPECT_LT(clock.TickCount() - start, 1000u);
}

// A well-formed frame from sender 0, so that a case built with it is wrong only in its id or
// payload.
Bytes Frame(uint16_t id, const Bytes& payload) { return testsupport::EncodeFrame({0, id, payload}); }

// The payload cases promise more than they hold: alerts on with nothing after it, or three
// recipients with one given. The last two send a bare header whose length, 5000 or -8, has to be
// refused without any payload to look at.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadSettingsAnswer,
    ::testing::Values(
        SettingsAnswer{"EnabledOnly", Frame(ZVM_EMAIL_GETALERTSA, PayloadWriter().Int(1))},
        SettingsAnswer{"RecipientsMissing",
                       Frame(ZVM_EMAIL_GETALERTSA,
                             PayloadWriter().Int(1).String("pw").Int(1).Int(1).Int(1).Int(1).Int(3).String("a@b"))},
        SettingsAnswer{
            "RecipientCountNegative",
            Frame(ZVM_EMAIL_GETALERTSA,
                  PayloadWriter().Int(1).String("pw").Int(1).Int(1).Int(1).Int(1).Int(-1).String("").String("").String(
                      ""))},
        SettingsAnswer{"Empty", Frame(ZVM_EMAIL_GETALERTSA, {})},
        // Only the answer's id carries the settings; another frame's payload is no settings.
        SettingsAnswer{"AnotherId", Frame(ZVM_EMAIL_SETALERTSA, PayloadWriter().Int(0))},
        SettingsAnswer{"LongerThanTheBuffer", testsupport::EncodeHeader(0, ZVM_EMAIL_GETALERTSA, 5000)},
        SettingsAnswer{"NegativeLength", testsupport::EncodeHeader(0, ZVM_EMAIL_GETALERTSA, -8)}),
    [](const auto& info) { return std::string(info.param.name); });

// Framing alone: the dialog judges the id of the whole frame.
TEST(SettingsAnswers, AFrameIsWholeWhateverItsId) {
    std::string bytes;
    for (uint8_t b : Frame(0x1234, PayloadWriter().Int(0))) bytes.push_back(static_cast<char>(b));
    // 0 asks for more bytes: 7 stop inside the header, whose length field takes bytes 4 to 7, and
    // 11 stop inside the payload. Bytes after a whole frame do not spoil it.
    EXPECT_EQ(IsSettingsFrameComplete(bytes.substr(0, 7)), 0);
    EXPECT_EQ(IsSettingsFrameComplete(bytes.substr(0, 11)), 0);
    EXPECT_EQ(IsSettingsFrameComplete(bytes), 1);
    EXPECT_EQ(IsSettingsFrameComplete(bytes + "more"), 1);
}

// A header whose length no settings reply can have is refused at once, whatever follows it: the
// frame is never taken as whole.
TEST(SettingsAnswers, AHeaderWithAnImpossibleLengthCanNeverBecomeAFrame) {
    // Both sides of the allowed range. kSettingsRoom itself is already too long, and INT32_MAX
    // would overflow a 32-bit sum with the header size.
    for (const int32_t length : {-1, INT32_MIN, static_cast<int32_t>(CEmailDlg::kSettingsRoom), INT32_MAX}) {
        SCOPED_TRACE(length);
        std::string bytes;
        for (uint8_t b : Frame(0x1234, PayloadWriter().Int(0))) bytes.push_back(static_cast<char>(b));
        std::memcpy(bytes.data() + 4, &length, sizeof length);  // the header's payload length
        // -1 differs from 0 in that waiting is pointless: the header alone decides, and more bytes
        // do not change the verdict.
        EXPECT_EQ(IsSettingsFrameComplete(bytes.substr(0, CZVMSG::kHeaderSize)), -1);
        EXPECT_EQ(IsSettingsFrameComplete(bytes + std::string(64, 'x')), -1);
    }
}

// Reads are still answered, so the dialog opens normally and only OK runs into the silence.
class UnansweredWrite : public EmailSettings {
protected:
    UnansweredWrite() : EmailSettings({.answerWrites = false}) {}
};

// The dialog stays open after a failed write, so the user's edits are not
// lost and "Done" can be tried again.
TEST_F(UnansweredWrite, IsReportedAndTheDialogStaysOpen) {
    auto dialog = Open(locator.Port());
    ASSERT_TRUE(view.ended.empty());
    view.shown.city = "Lakeside";
    const uint32_t start = clock.TickCount();
    dialog->OnOK();
    EXPECT_GE(clock.TickCount() - start, CEmailDlg::kReplyLimitMs);
    // The read and one write; the failed write is not repeated by itself.
    EXPECT_EQ(settings.Requests().size(), 2u);
    EXPECT_EQ(view.messages, std::vector<std::string>{"ERROR: Could not change settings on email server"});
    EXPECT_TRUE(view.ended.empty());
    EXPECT_EQ(view.shown.city, "Lakeside");
    // The busy state has to end with the failure, or the open dialog would stay marked as waiting.
    EXPECT_FALSE(view.busy);
}

}  // namespace

namespace {

// The sample gateway's e-mail services, as the program runs them beside the gateway: the
// locator and the settings server, which keeps the house's alert settings, with the changes kept
// in a state file (samplegateway --state) and taken from it at the start.
struct SampleEmailServices {
    // The saved state is laid over the sample house before serving begins, so the services start
    // with earlier changes. On the first start nothing has been saved yet, and TakeState must
    // succeed all the same.
    explicit SampleEmailServices(const std::string& stateFile) {
        samplegateway::House house = testsupport::SampleHouse();
        std::string problem;
        EXPECT_TRUE(samplegateway::TakeState(house, stateFile, &problem)) << problem;
        samplegateway::ServeOptions options;
        // The same file is read above and written to from here on, which is what lets a second
        // instance pick up the changes.
        options.keeping.path = stateFile;
        options.emailSettings = &settings.Engine();
        samplegateway::Serve(gateway.Engine(), house, options);
    }
    bool Owes() const { return locator.Owes() || settings.Owes(); }

    testsupport::FakeGateway gateway;
    testsupport::FakeGateway settings{{.expect_preamble = false}};
    // Declared after the settings server because it is given that server's port.
    samplegateway::EmailLocator locator{0, settings.Port()};
};

class SampleGatewayEmail : public ::testing::Test {
protected:
    SampleGatewayEmail() {
        // Covers the second set of services too, once a test has started it; until then "again" is
        // null and is skipped.
        clock.HoldWhile([this] { return running.Owes() || (again && again->Owes()); });
    }
    ~SampleGatewayEmail() override { clock.HoldWhile({}); }

    // Takes view and services as arguments, so one test can open dialogs on either instance.
    static std::unique_ptr<CEmailDlg> Open(RecordingEmailView& shown, const SampleEmailServices& services) {
        auto dialog = std::make_unique<CEmailDlg>(shown, kAdapter, services.locator.Port());
        dialog->OnInitDialog();
        dialog->OnTimer();
        return dialog;
    }

    bstest::LoopbackNet net;  // the service host is 127.0.0.1
    testsupport::TempDir dir;
    // The order of these members matters: the path needs the directory, and the services need the
    // path when they are constructed.
    const std::string stateFile = dir.File("state.ini");
    testsupport::VirtualClock clock;
    SampleEmailServices running{stateFile};
    std::unique_ptr<SampleEmailServices> again;  // the gateway started again, from the state file
};

// Changes a recipient, the city and one alert switch, and leaves the password alone: a write
// carries all the settings, so the untouched ones must come back as they were.
TEST_F(SampleGatewayEmail, TheDialogFindsTheHousesSettingsAndSavesThem) {
    RecordingEmailView first;
    auto dialog = Open(first, running);
    ASSERT_EQ(first.statuses.back(), "Ready");
    EXPECT_EQ(first.alertsEnabled, true);
    EXPECT_EQ(first.shown.password, "sample");
    EXPECT_EQ(std::vector<int32_t>(first.shown.alerts, first.shown.alerts + 4), (std::vector<int32_t>{1, 1, 0, 1}));
    EXPECT_EQ(first.shown.recipients, (std::vector<std::string>{"owner@example.com"}));
    EXPECT_EQ(first.shown.city, "Atlanta");

    first.newRecipient = "pool@example.com";
    dialog->OnAddRecipient();
    first.shown.city = "Decatur";
    // Turns the switches 1 1 0 1 into the four ones expected below.
    first.shown.alerts[2] = 1;
    dialog->OnOK();
    EXPECT_EQ(first.ended, std::vector<bool>{true});
    EXPECT_TRUE(first.messages.empty());
    dialog.reset();

    // Opened again, the dialog reads what was saved: from the gateway that kept it, and from one
    // started again from its state file.
    again = std::make_unique<SampleEmailServices>(stateFile);
    // The second instance was started after OK had ended the dialog and has only the file to go
    // by, while the first answers from what it kept itself. Both must show the same settings.
    for (const SampleEmailServices* services : {&running, again.get()}) {
        SCOPED_TRACE(services == again.get() ? "the gateway started again" : "the same gateway");
        RecordingEmailView reopened;
        dialog = Open(reopened, *services);
        ASSERT_EQ(reopened.statuses.back(), "Ready");
        EXPECT_EQ(reopened.shown.recipients, (std::vector<std::string>{"owner@example.com", "pool@example.com"}));
        EXPECT_EQ(reopened.shown.city, "Decatur");
        EXPECT_EQ(std::vector<int32_t>(reopened.shown.alerts, reopened.shown.alerts + 4),
                  (std::vector<int32_t>{1, 1, 1, 1}));
        EXPECT_EQ(reopened.shown.password, "sample");
    }
}

}  // namespace
