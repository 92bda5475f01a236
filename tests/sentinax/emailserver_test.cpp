/*
 * Tests the sending of alarm mails, from the Base64 and SMTP reply helpers up to whole deliveries.
 * The usual path is to queue a message, call SendEmail() on the test's own thread, and then check
 * the result, the log and what the server received. The resolver is always a fake, so no MX query
 * leaves the machine. Servers are either a scripted one on loopback, for replies a real server
 * would hardly give, or aiosmtpd, with and without TLS. Taking the log empties it of new lines, so
 * each check sees only what was logged since the one before.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "sentinax/model/base64coder.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/smtpsession.h"
#include "support/loopback.h"
#include "support/loopback_server.h"
#include "support/smtp_server.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

// Answers MX queries from the test's table.
class FakeResolver final : public CMxResolver {
public:
    FakeResolver(bool answers, std::vector<std::string> hosts, int error = 0)
        : m_answers(answers), m_hosts(std::move(hosts)), m_error(error) {}
    // The domain asked for is ignored. With answers false the client gets the error number, which
    // it puts in its log.
    bool QueryMx(const std::string&, std::vector<std::string>& hosts, int& error) override {
        hosts = m_hosts;
        error = m_error;
        return m_answers;
    }

private:
    bool m_answers;
    std::vector<std::string> m_hosts;
    int m_error;
};

// What the e-mail log window adds next: the lines logged since it last took them.
std::string LogText(CEmailServer& server) {
    std::string text;
    // Taking the entries marks them as seen, so tests also call this just to clear the log before
    // the next step.
    for (const CLogEvent& event : server.TakeNewLogEntries()) text += event.text + "\n";
    return text;
}

std::unique_ptr<CEmailMessage> Message(const std::string& recipient, std::vector<std::string> body = {}) {
    auto message = std::make_unique<CEmailMessage>(recipient);
    message->AddHeader("Subject: Brenvik System Alarm Notification");
    for (std::string& line : body) message->AddLine(std::move(line));
    return message;
}

TEST(Base64, EncodesWithFillCharacters) {
    // The last pair has the high bit set in both bytes. FF FE splits into the six-bit groups 63,
    // 63 and 56, giving "//4="; a char that was sign-extended would spoil the groups.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE", "//4="}};
    for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.in), c.out) << c.in;
}

TEST(Base64, DecodingRoundTripsEveryLengthAndByte) {
    std::string bytes;
    // The bytes run from 255 down to 0, so even the shortest parts hold high bytes and the full
    // one ends in a zero byte. The lengths 0 to 256 cover whole groups as well as one or two bytes
    // left over.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(255 - i);
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::string_view part(bytes.data(), length);
        const std::optional<std::string> decoded = Base64Decode(Base64Encode(part));
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(*decoded, part) << length;
    }
}

TEST(Base64, DecodingPassesOverWhiteSpaceAndRefusesWhatIsNoBase64) {
    // A lone last character carries six bits, too few for a byte, so the whole text is refused
    // instead of being cut. A high bit, on the other hand, is ignored: 0xDA is 'Z' (0x5A) with
    // 0x80 added and decodes as 'Z'.
    const struct {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},
        {" Zg = = \t", "f"},
        {"Zm8", "fo"},  // the fill left out
        {"Zg", "f"},
        {"\xDAm8=", "fo"},           // 'Z' with its high bit set
        {"Zm9vY", std::nullopt},     // a lone character in the last group
        {"Zm=8", std::nullopt},      // fill inside a group
        {"Zg==Zg==", std::nullopt},  // fill before the end
        {"Zm9v=", std::nullopt},     // fill after a whole group
        {"Zg===", std::nullopt},
        {"Zm9-", std::nullopt},  // the URL alphabet is another one
        {"Zm9v\x01", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
}

TEST(SmtpReply, CodeIsTheLeadingThreeDigits) {
    // A '-' right after the code marks a line with more to follow. A line without three leading
    // digits gives -1 and counts as final, so a reader does not wait for a continuation. Digits
    // further on do not matter: "550 not 250" is 550.
    const struct {
        const char* line;
        int code;
        bool final;
    } cases[] = {{"250 OK", 250, true}, {"250-SIZE 100", 250, false}, {"354", 354, true}, {"550 not 250", 550, true},
                 {"25", -1, true},      {"x250 OK", -1, true},        {"", -1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SmtpReplyCode(c.line), c.code) << c.line;
        EXPECT_EQ(IsFinalReplyLine(c.line), c.final) << c.line;
    }
}

TEST(SmtpReply, LineReaderEndsAtCrLfAndRefusesOverlongLines) {
    CSmtpLineReader reader;
    // A bare LF, and an LF before the CR, do not end the line; only CR followed by LF does. The LF
    // in the middle therefore stays in the text, while the closing CR LF is taken off.
    for (char c : std::string("220 hi\n\r")) EXPECT_EQ(reader.Add(c), CSmtpLineReader::kMore);
    EXPECT_EQ(reader.Add('\n'), CSmtpLineReader::kLine);
    EXPECT_EQ(reader.Line(), "220 hi\n");
    CSmtpLineReader::Result last = CSmtpLineReader::kMore;
    // The reader goes straight on to the next line without a reset. The overflow must come within
    // kMaxLineBytes characters, so a server that never ends its line cannot make the buffer grow
    // without limit.
    for (size_t i = 0; i < CSmtpLineReader::kMaxLineBytes && last == CSmtpLineReader::kMore; ++i)
        last = reader.Add('x');
    EXPECT_EQ(last, CSmtpLineReader::kOverflow);
}

TEST(SmtpData, LineBreaksSplitAndLeadingDotsDouble) {
    // In SMTP a line with a single dot ends the message. Left as it is, the first body would end
    // there and its "MAIL FROM" would be read as a command; doubled to "..", it stays text. A lone
    // CR or LF splits too, so neither goes out inside a line.
    EXPECT_EQ(DataLines({"a\r\n.\r\nMAIL FROM:<x>", ".dot", "b\nc\rd", ""}),
              (std::vector<std::string>{"a", "..", "MAIL FROM:<x>", "..dot", "b", "c", "d", ""}));
}

TEST(EmailLog, KeepsTheNewest501AndCountsWhatIsNew) {
    CEmailServer server(std::make_unique<FakeResolver>(false, std::vector<std::string>{}));
    for (int i = 0; i < 600; ++i) server.AddLogLine(std::to_string(i));
    const auto taken = server.TakeNewLogEntries();
    ASSERT_EQ(taken.size(), 501u) << "600 are new, 501 still held";
    EXPECT_EQ(taken.front().text, "99");
    EXPECT_EQ(taken.back().text, "599");
    EXPECT_TRUE(server.TakeNewLogEntries().empty());
    // After trimming, the count of new lines must still fit the list: one more line gives one new
    // entry, not a repeat of old ones.
    server.AddLogLine("next");
    const auto next = server.TakeNewLogEntries();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, "next");
}

// The log window takes new entries while the sender thread logs: every entry
// reaches it once, in order, however the two interleave.
TEST(EmailLog, EntriesLoggedWhileTakingAreNeitherMissedNorRepeated) {
    CEmailServer server(std::make_unique<FakeResolver>(false, std::vector<std::string>{}));
    constexpr int kLines = 400;  // below the log's limit: none is trimmed
    // Set only after the last line is logged, so the loop below overlaps with the writer for as
    // long as it runs.
    std::atomic<bool> written{false};
    std::thread writer([&] {
        for (int i = 0; i < kLines; ++i) server.AddLogLine(std::to_string(i));
        written.store(true);
    });
    std::vector<std::string> seen;
    auto take = [&] {
        for (const CLogEvent& event : server.TakeNewLogEntries()) seen.push_back(event.text);
    };
    while (!written.load()) take();
    writer.join();
    // Lines can be logged between the last take in the loop and the moment the flag is seen, so
    // one more take is needed after the join.
    take();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i) EXPECT_EQ(seen[i], std::to_string(i));
}

TEST(EmailQueue, RecipientWithoutAtSignIsDroppedSilently) {
    CEmailServer server(std::make_unique<FakeResolver>(false, std::vector<std::string>{}));
    // Each message is taken off the queue by its own SendEmail() call; the third call finds the
    // queue empty.
    server.Queue(Message("nobody"));
    server.Queue(Message(""));
    EXPECT_FALSE(server.SendEmail());
    EXPECT_FALSE(server.SendEmail());
    EXPECT_FALSE(server.SendEmail()) << "neither waits to be tried again";
    EXPECT_TRUE(server.TakeNewLogEntries().empty());
}

// Counts the MX queries asked of it; answers none.
class CountingResolver final : public CMxResolver {
public:
    explicit CountingResolver(int& queries) : m_queries(queries) {}
    bool QueryMx(const std::string&, std::vector<std::string>&, int& error) override {
        // The server owns the resolver, so the count is kept in the test's variable, which has to
        // outlive the server.
        ++m_queries;
        error = 1;
        return false;
    }

private:
    int& m_queries;
};

// With no SMTP server set, a mail is neither looked up nor tried again: one
// line says why it was not sent.
TEST(EmailQueue, WithoutAServerAMailIsDroppedWithOneLine) {
    testsupport::VirtualClock clock;
    int queries = 0;
    CEmailServer server(std::make_unique<CountingResolver>(queries));
    ASSERT_EQ(server.GetSmtpServer(), "");
    server.Queue(Message("to@example.com"));
    EXPECT_FALSE(server.SendEmail());
    // Moves past the first retry pause, so a mail wrongly kept would be due now and would log a
    // second line.
    clock.Advance(CEmailServer::kRetryDelaysMs[0]);
    EXPECT_FALSE(server.SendEmail());
    EXPECT_EQ(queries, 0) << "nothing waited to be tried again";
    // The whole log is compared, which shows that the drop left one line and no trace of a lookup.
    EXPECT_EQ(LogText(server), "ERROR: No SMTP Server is set; Mail to to@example.com not sent\n");
}

// A mail server that answers each command with the reply the test gives for
// its first word, on the system clock.
class ScriptedSmtp : public testsupport::LoopbackServer {
public:
    // Serving begins only after m_replies is filled, because Serve() reads it while the test goes
    // on. For the same reason the destructor stops serving before the map and this class's
    // overrides are gone.
    explicit ScriptedSmtp(std::map<std::string, std::string> replies) : m_replies(std::move(replies)) { Start(); }
    ~ScriptedSmtp() override { Stop(); }

private:
    // Reads byte by byte up to each CR LF and answers the line in one of two modes. In command
    // mode the first word picks the reply; after DATA, lines are swallowed until the single dot. A
    // word without an entry gets 250, and that includes DATA, so tests that expect a delivery must
    // script its 354.
    void Serve(int fd) override {
        const std::string greeting = Reply("greeting", "220 ready\r\n");
        WriteAll(fd, greeting.data(), greeting.size());
        std::string line;
        bool data = false;
        char c = 0;
        while (!Stopping() && ReadExact(fd, &c, 1, 5000)) {
            line += c;
            // The length test comes first, since size() - 2 would wrap around for a line of one
            // character.
            if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) continue;
            line.resize(line.size() - 2);
            std::string reply;
            if (data) {
                // Text lines get no reply, as the client does not wait for one and would take it
                // for the answer to the final dot. That dot is looked up in the script under ".",
                // so a test can refuse the mail after its data.
                data = line != ".";
                reply = data ? "" : Reply(".", "250 OK\r\n");
            } else {
                // "MAIL FROM:<x>" is looked up as "MAIL". A line with neither space nor colon is
                // used whole, which is how the Base64 answers of a sign-in get replies of their
                // own.
                const std::string word = line.substr(0, line.find_first_of(" :"));
                data = word == "DATA";
                reply = Reply(word, "250 OK\r\n");
            }
            WriteAll(fd, reply.data(), reply.size());
            line.clear();
        }
    }

    std::string Reply(const std::string& word, const std::string& otherwise) const {
        const auto found = m_replies.find(word);
        return found == m_replies.end() ? otherwise : found->second;
    }

    std::map<std::string, std::string> m_replies;
};

class ScriptedSmtpTest : public ::testing::Test {
protected:
    static void Configure(CEmailServer& client) {
        // With the MX lookup failing, the client connects to this address itself. No password is
        // set, and a test that needs one adds it.
        client.SetSmtpServer("127.0.0.1");
        client.SetSenderAddress("from@example.com");
    }
    static bool Send(CEmailServer& client, const std::map<std::string, std::string>& replies) {
        // The server lives only for this call. A mail that failed stays queued in the client, so a
        // client used again after a failure still holds the old one.
        ScriptedSmtp smtp(replies);
        client.SetPort(smtp.Port());
        client.Queue(Message("to@example.com"));
        return client.SendEmail();
    }
    bool Send(const std::map<std::string, std::string>& replies) { return Send(server, replies); }
    // Gives each case a client of its own, so neither log lines nor mails waiting for a retry
    // carry over from the case before.
    static std::unique_ptr<CEmailServer> NoMxClient() {
        auto client =
            std::make_unique<CEmailServer>(std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 4));
        Configure(*client);
        return client;
    }

    CEmailServer server{std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 4)};

    void SetUp() override { Configure(server); }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searches on behind each match, so matches do not overlap: "aa" is found once in "aaa". The
    // part must not be empty, or the search would find the same place forever.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_F(ScriptedSmtpTest, ServerWithoutMxRecordsIsReachedThroughItsOwnAddress) {
    // The first EHLO line says 220 and the last 250. Delivery shows that the code of the final
    // line decides.
    EXPECT_TRUE(Send({{"DATA", "354 go\r\n"}, {"EHLO", "220-wrong code first\r\n250 but the last line counts\r\n"}}))
        << LogText(server);
    const std::string log = LogText(server);
    EXPECT_NE(log.find("WARNING: DNS MX Lookup Failed for 127.0.0.1, error: 4\n"), std::string::npos);
    EXPECT_NE(log.find("Mail Sent OK"), std::string::npos);
    EXPECT_EQ(log.find("SendEmail()"), std::string::npos) << "the fallback path logs neither";
    EXPECT_EQ(log.find("AUTH"), std::string::npos) << "no password, no sign-in offered";
}

TEST_F(ScriptedSmtpTest, ErrorCodeThatMentions250IsAFailure) {
    // Searching the reply for "250" anywhere would take this refusal as success; only the leading
    // 550 counts.
    EXPECT_FALSE(Send({{"DATA", "354 go\r\n"}, {"MAIL", "550 sender 250 refused\r\n"}}));
    EXPECT_NE(LogText(server).find("Send Mail Failed"), std::string::npos);
}

// A message that carries an outcome learns of its first try: sent, the server's own
// refusal, or what failed before a server answered.
TEST_F(ScriptedSmtpTest, FirstTryIsToldToTheMessagesOutcome) {
    struct {
        const char* what;
        std::map<std::string, std::string> replies;
        CMailOutcome::State state;
        const char* reason;
    } cases[] = {
        {"sent", {{"DATA", "354 go\r\n"}}, CMailOutcome::kSent, ""},
        {"refused recipient",
         {{"DATA", "354 go\r\n"}, {"RCPT", "550 5.1.1 No such user here\r\n"}},
         CMailOutcome::kNotSent,
         "550 5.1.1 No such user here"},
        {"refused as spam",
         {{"DATA", "354 go\r\n"}, {".", "554 rejected as spam\r\n"}},
         CMailOutcome::kNotSent,
         "554 rejected as spam"},
    };
    for (const auto& c : cases) {
        CEmailServer client(std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 4));
        Configure(client);
        ScriptedSmtp smtp(c.replies);
        client.SetPort(smtp.Port());
        auto message = Message("to@example.com");
        // The message moves into the queue, so the test keeps a share of the outcome to read it
        // after the message is gone.
        auto outcome = std::make_shared<CMailOutcome>();
        message->SetOutcome(outcome);
        client.Queue(std::move(message));
        client.SendEmail();
        // SendEmail() works on the calling thread, so the outcome is already settled here. A
        // refused mail may still be waiting for a retry, but the outcome tells of the first try.
        EXPECT_EQ(outcome->GetState(), c.state) << c.what;
        EXPECT_EQ(outcome->GetReason(), c.reason) << c.what;
    }
    // No server to ask, and a refused connection.
    CEmailServer unset(std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 4));
    auto message = Message("to@example.com");
    auto outcome = std::make_shared<CMailOutcome>();
    message->SetOutcome(outcome);
    unset.Queue(std::move(message));
    unset.SendEmail();
    EXPECT_EQ(outcome->GetState(), CMailOutcome::kNotSent);
    EXPECT_EQ(outcome->GetReason(), kNoSmtpServer);

    testsupport::RefusingPort refusing;
    server.SetPort(testsupport::PortOf(refusing.Address()));
    message = Message("to@example.com");
    outcome = std::make_shared<CMailOutcome>();
    message->SetOutcome(outcome);
    server.Queue(std::move(message));
    server.SendEmail();
    EXPECT_EQ(outcome->GetState(), CMailOutcome::kNotSent);
    // Only the start is compared, because the port and the cause of the failure differ from run to
    // run.
    EXPECT_EQ(outcome->GetReason().rfind("ERROR: Cannot connect to 127.0.0.1:", 0), 0u) << outcome->GetReason();
}

TEST_F(ScriptedSmtpTest, MessageRefusedAfterItsDataIsNotReportedSent) {
    // Every command is accepted and only the reply to the final dot refuses, so the client must
    // wait for that reply before it calls the mail sent.
    EXPECT_FALSE(Send({{"DATA", "354 go\r\n"}, {".", "554 rejected as spam\r\n"}}));
    const std::string log = LogText(server);
    EXPECT_EQ(log.find("Mail Sent OK"), std::string::npos);
    EXPECT_NE(log.find("Send Mail Failed"), std::string::npos);
}

// A refused sign-in ends the attempt at once: without the checks the account
// name and password would go out as commands and the mail count as sent.
// Whatever the server says, the log shows neither the account name's nor the
// password's encoding, nor the password.
TEST_F(ScriptedSmtpTest, SignInRepliesAreCheckedAndNeverLogged) {
    // Both encodings serve twice: as the words the script answers to and as texts that must not
    // appear in the log.
    const std::string name = Base64Encode("from@example.com");
    const std::string password = Base64Encode("pa55");
    // The count of hidden lines shows how far the sign-in got: none when AUTH itself is refused,
    // one when the account name is refused, because the password is then never sent, and two once
    // the password went out. An echoing server tests the other direction, as received lines are
    // logged too.
    struct Case {
        std::map<std::string, std::string> replies;
        bool sent;
        size_t hiddenLinesSent;  // the account name, then the password
    } cases[] = {
        {{{"AUTH", "334 VXNlcm5hbWU6\r\n"}, {name, "334 UGFzc3dvcmQ6\r\n"}, {password, "235 ok\r\n"}}, true, 2},
        {{{"AUTH", "504 unknown mechanism\r\n"}}, false, 0},
        {{{"AUTH", "334 VXNlcm5hbWU6\r\n"}, {name, "535 no such account\r\n"}}, false, 1},
        {{{"AUTH", "334 VXNlcm5hbWU6\r\n"}, {name, "334 UGFzc3dvcmQ6\r\n"}, {password, "535 wrong\r\n"}}, false, 2},
        // A server that echoes what it was sent.
        {{{"AUTH", "334 VXNlcm5hbWU6\r\n"},
          {name, "334 got " + name + "\r\n"},
          {password, "235 pa55 " + password + " accepted\r\n"}},
         true,
         2},
    };
    for (Case& c : cases) {
        const std::unique_ptr<CEmailServer> client = NoMxClient();
        client->SetPassword("pa55");
        // The sign-in offer and the 354 are the same in every case, so they are added here; the
        // cases are not const for that reason.
        c.replies["EHLO"] = "250-test.invalid\r\n250 AUTH LOGIN\r\n";
        c.replies["DATA"] = "354 go\r\n";
        EXPECT_EQ(Send(*client, c.replies), c.sent);
        const std::string log = LogText(*client);
        // MAIL FROM must appear exactly when the sign-in was accepted. This catches a client that
        // carries on after a refusal, even if the mail fails later.
        EXPECT_EQ(log.find("SENDING: MAIL FROM") != std::string::npos, c.sent) << log;
        EXPECT_EQ(log.find("Mail Sent OK") != std::string::npos, c.sent) << log;
        EXPECT_EQ(Count(log, "SENDING: ********\n"), c.hiddenLinesSent) << log;
        for (const std::string& secret : {name, password, std::string("pa55")})
            EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
}

// A server that offers TLS and then does not start it gets nothing more: neither the account nor
// the mail goes unencrypted to it.
TEST_F(ScriptedSmtpTest, OfferedTlsThatDoesNotStartEndsTheAttempt) {
    // The second server agrees with 220 and then sends plain text where the TLS handshake belongs.
    // Its error is given only up to the part that the TLS library words.
    const struct {
        const char* what;
        const char* reply;
        const char* error;
    } cases[] = {
        {"refused", "454 TLS not available\r\n",
         "ERROR: 127.0.0.1 offered TLS but did not start it; mail not sent unencrypted\n"},
        {"no TLS after the go-ahead", "220 go ahead\r\nplain text, no handshake\r\n",
         "ERROR: TLS with 127.0.0.1 failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CEmailServer> client = NoMxClient();
        client->SetPassword("pa55");
        // The offer is written in small letters, so the keyword has to be recognised whatever its
        // case. Sign-in is offered as well, so a client that went on without TLS would show it by
        // sending AUTH.
        EXPECT_FALSE(Send(*client, {{"EHLO", "250-test.invalid\r\n250-AUTH LOGIN\r\n250 starttls\r\n"},
                                    {"STARTTLS", c.reply},
                                    {"DATA", "354 go\r\n"}}));
        const std::string log = LogText(*client);
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
        // The log lists each command sent, so the absence of both shows that the attempt ended at
        // STARTTLS.
        EXPECT_EQ(log.find("SENDING: AUTH"), std::string::npos) << log;
        EXPECT_EQ(log.find("SENDING: MAIL"), std::string::npos) << log;
    }
}

// A mail that no server took waits and is tried again after 1, 5 and 15
// minutes, so that a passing fault of the mail server loses no alarm; after
// the fourth failure it is logged as failed.
TEST_F(ScriptedSmtpTest, FailedMailIsRetriedWithGrowingPauses) {
    // The pauses pass by moving this clock, so the test does not wait for minutes.
    testsupport::VirtualClock clock;
    testsupport::RefusingPort refusing;
    server.SetPort(testsupport::PortOf(refusing.Address()));
    server.Queue(Message("to@example.com"));
    // Each turn makes one try and then checks one millisecond before the next is due that nothing
    // happens. With pauses of 1, 5 and 15 minutes the tries fall at 0, 1, 6 and 21 minutes; the
    // fourth comes after the loop.
    for (size_t i = 0; i < std::size(CEmailServer::kRetryDelaysMs); ++i) {
        EXPECT_FALSE(server.SendEmail());
        clock.Advance(CEmailServer::kRetryDelaysMs[i] - 1);
        EXPECT_FALSE(server.SendEmail()) << "not due yet";
        // Reading the log also clears it, so the count covers this turn alone: one try, and none
        // from the early call.
        EXPECT_EQ(Count(LogText(server), "Sending Mail to"), 1u) << "one try each time it was due";
        clock.Advance(1);
    }
    EXPECT_FALSE(server.SendEmail());
    EXPECT_NE(LogText(server).find("ERROR: Mail to to@example.com failed 4 times; not sent"), std::string::npos);
    // Waits once more for the longest pause, so a mail that was still queued would be due and
    // would log something.
    clock.Advance(CEmailServer::kRetryDelaysMs[std::size(CEmailServer::kRetryDelaysMs) - 1]);
    EXPECT_FALSE(server.SendEmail());
    EXPECT_EQ(LogText(server), "") << "nothing is left to try";

    // A server that is back in time takes the mail.
    server.Queue(Message("to@example.com"));
    EXPECT_FALSE(server.SendEmail());
    clock.Advance(CEmailServer::kRetryDelaysMs[0]);
    ScriptedSmtp smtp(std::map<std::string, std::string>{{"DATA", "354 go\r\n"}});
    // The server comes back on another port, so the retry has to use the port set now and not the
    // one from when the mail was queued.
    server.SetPort(smtp.Port());
    EXPECT_TRUE(server.SendEmail()) << LogText(server);
    // Clears the lines of the delivery, so that the last check sees only what the next call logs.
    LogText(server);
    EXPECT_FALSE(server.SendEmail());
    EXPECT_EQ(LogText(server), "") << "the mail sent is not sent again";
}

TEST(MailDate, IsTheUtcTimeInTheMailFormat) {
    EXPECT_EQ(MailDateHeader(0), "Date: Thu, 01 Jan 1970 00:00:00 +0000");
    // The value is 2 January 2010, 00:00 UTC, plus 11045 seconds: three hours, four minutes and
    // five seconds. Day, hour, minute and second are all below ten and must be padded with a zero.
    EXPECT_EQ(MailDateHeader(1262401445), "Date: Sat, 02 Jan 2010 03:04:05 +0000");
}

TEST_F(ScriptedSmtpTest, OverlongReplyLineFailsTheExchange) {
    // The greeting is the first line read, so the exchange must fail before any command is sent.
    EXPECT_FALSE(Send({{"greeting", "220 " + std::string(2000, 'x') + "\r\n"}}));
}

// Against aiosmtpd, on the system clock.
class RealSmtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running. It returns only from this function,
        // however, so a derived SetUp() has to check for it.
        if (testsupport::SmtpServer::FindPython().empty())
            GTEST_SKIP() << "python3-aiosmtpd is not installed; .ci/run installs it";
    }

    std::unique_ptr<CEmailServer> Client(uint16_t port, std::unique_ptr<CMxResolver> resolver) {
        auto client = std::make_unique<CEmailServer>(std::move(resolver));
        client->SetSmtpServer("127.0.0.1");
        client->SetSenderAddress("monitor@example.com");
        client->SetPort(port);
        return client;
    }

    testsupport::TempDir dir;
};

TEST_F(RealSmtpTest, SignsInWithAuthLoginAndDeliversThroughTheExchanger) {
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"));
    // The port is 0 when the server did not start. Stopping here keeps that apart from a failure
    // of the client.
    ASSERT_NE(smtp.Port(), 0);
    // The exchanger named by the lookup is the same local server, so this delivery takes the MX
    // path instead of the fallback.
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(true, std::vector<std::string>{"127.0.0.1"}));
    client->SetPassword("s3cret");
    // Each line tests one risk: text that looks like a header field, a leading dot that ends the
    // message if not doubled, and a line break inside a line.
    client->Queue(Message("owner@example.com", {"Air: 64", ".starts with a dot", "Notes: a\r\nb"}));
    ASSERT_TRUE(client->SendEmail()) << LogText(*client);
    const std::string record = smtp.Record();
    EXPECT_NE(record.find("AUTH monitor@example.com s3cret\n"), std::string::npos) << record;
    EXPECT_NE(record.find("FROM monitor@example.com\nTO owner@example.com\n"), std::string::npos) << record;
    // The headers end with an empty line, so the body's "Air: 64" arrives as
    // body, whole, and not as a header field.
    const size_t date = record.find("From: monitor@example.com\r\nTo: owner@example.com\r\nDate: ");
    ASSERT_NE(date, std::string::npos) << record;
    // The search starts at the headers found above, so the order counts too. The dot line arrives
    // with one dot, as the receiver takes off the one the client added.
    EXPECT_NE(record.find(" +0000\r\nSubject: Brenvik System Alarm Notification\r\n\r\nAir: 64\r\n"
                          ".starts with a dot\r\nNotes: a\r\nb\r\n\r\n",
                          date),
              std::string::npos)
        << record;
    const std::string log = LogText(*client);
    EXPECT_NE(log.find("Looking up host: 127.0.0.1\n"), std::string::npos);
    // Neither the account name's nor the password's encoding shows in the log.
    EXPECT_NE(log.find("SENDING: AUTH LOGIN\n"), std::string::npos);
    EXPECT_EQ(log.find(Base64Encode("monitor@example.com")), std::string::npos) << log;
    EXPECT_EQ(log.find(Base64Encode("s3cret")), std::string::npos) << "the password stays out of the log";
    EXPECT_NE(log.find("Mail Sent OK\nSendEmail() Success\n"), std::string::npos) << log;
    // The server offers no TLS: the log says the mail went unencrypted.
    EXPECT_NE(log.find("WARNING: 127.0.0.1 offers no TLS; the sign-in and the mail go unencrypted\n"),
              std::string::npos)
        << log;
    // The server's side confirms the warning: the sign-in really was seen outside TLS.
    EXPECT_NE(smtp.ClearText().find("AUTH LOGIN\r\n"), std::string::npos);
}

TEST_F(RealSmtpTest, RefusedSignInEndsTheAttemptWithTheReplyInTheLog) {
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"));
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 1));
    // The server script turns this password down, which gives the 535 checked below.
    client->SetPassword("refused");
    client->Queue(Message("owner@example.com"));
    EXPECT_FALSE(client->SendEmail());
    const std::string log = LogText(*client);
    EXPECT_NE(log.find("RECV: 535"), std::string::npos) << log;
    EXPECT_EQ(log.find("MAIL FROM"), std::string::npos) << log;
    EXPECT_EQ(log.find("Mail Sent OK"), std::string::npos) << log;
    // An empty record shows from the server's side that neither a sign-in nor a mail was accepted.
    EXPECT_EQ(smtp.Record(), "");
}

TEST_F(RealSmtpTest, OfferedSignInIsUsedEvenWithoutAPassword) {
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"));
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 1));
    // No password is set. Unlike the scripted server, this one offers sign-in, and that offer
    // alone makes the client send AUTH.
    client->Queue(Message("owner@example.com"));
    ASSERT_TRUE(client->SendEmail()) << LogText(*client);
    EXPECT_NE(LogText(*client).find("SENDING: AUTH LOGIN\n"), std::string::npos);
}

TEST_F(RealSmtpTest, PasswordForAServerThatOffersNoSignInStillDelivers) {
    // The last argument turns the sign-in offer off. A password set in the client must not make a
    // server without sign-in unusable.
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"), false);
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 1));
    client->SetPassword("s3cret");
    client->Queue(Message("owner@example.com"));
    EXPECT_TRUE(client->SendEmail()) << LogText(*client);
    EXPECT_NE(smtp.Record().find("TO owner@example.com"), std::string::npos);
}

TEST_F(RealSmtpTest, RefusedRecipientFailsEveryPathAndSendsNothing) {
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"));
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(true, std::vector<std::string>{"127.0.0.1"}));
    client->Queue(Message("refused@example.com"));
    EXPECT_FALSE(client->SendEmail());
    const std::string log = LogText(*client);
    // The 550 answers the recipient, which comes before the data, so nothing of the mail is
    // recorded.
    EXPECT_NE(log.find("RECV: 550"), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING: NSLookup Success However no MX Servers found\n"), std::string::npos);
    EXPECT_NE(log.find("SendEmail() Failed"), std::string::npos);
    EXPECT_EQ(smtp.Record(), "");
}

TEST_F(RealSmtpTest, QueueOfThreeNeedsThreeSenderThreadsOneAfterTheOther) {
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"));
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 1));
    for (const char* to : {"a@example.com", "b@example.com", "c@example.com"}) client->Queue(Message(to));
    // One sender thread sends one mail and ends, so the queue empties only as fast as it is
    // started again. Had the second start of a turn begun another thread, the record could hold
    // more mails than turns.
    for (size_t turn = 1; turn <= 3; ++turn) {
        client->StartSender();
        client->StartSender();  // busy: starts nothing
        client->WaitForSender();
        // The leading line break ties the match to the start of a line. It loses no mail, as the
        // sender's line stands before each recipient's.
        EXPECT_EQ(Count(smtp.Record(), "\nTO "), turn) << "one mail a sender thread";
    }
    client->StartSender();  // nothing left: starts nothing
    client->WaitForSender();
    EXPECT_EQ(Count(smtp.Record(), "\nTO "), 3u);
    const std::string record = smtp.Record();
    // The mails leave in the order they were queued.
    EXPECT_LT(record.find("TO a@"), record.find("TO b@"));
    EXPECT_LT(record.find("TO b@"), record.find("TO c@"));
}

// A submission server that offers STARTTLS, requires it before mail and offers sign-in only
// inside TLS; its certificate comes from a throwaway authority.
class TlsSmtpTest : public RealSmtpTest {
protected:
    void SetUp() override {
        RealSmtpTest::SetUp();
        // A skip in the base SetUp() returns only from there, so without this check a certificate
        // would be made for a test that does not run.
        if (IsSkipped()) return;
        // The certificate must name the address the client connects to, here an IP address, or the
        // check of the host would fail.
        ASSERT_TRUE(testsupport::MakeServerCertificate(dir.Path(), "IP:127.0.0.1", certificate))
            << "the openssl command line made no certificate";
    }

    testsupport::ServerCertificate certificate;
};

TEST_F(TlsSmtpTest, SignsInAndDeliversInsideTlsAndNothingSecretGoesInTheClear) {
    // The client trusts the test's authority as a system store would.
    testsupport::ScopedEnv store("SSL_CERT_FILE", certificate.authority.c_str());
    testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, dir.File("mail.txt"), true, &certificate);
    ASSERT_NE(smtp.Port(), 0);
    auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(true, std::vector<std::string>{"127.0.0.1"}));
    client->SetPassword("s3cret");
    client->Queue(Message("owner@example.com", {"Air: 64"}));
    ASSERT_TRUE(client->SendEmail()) << LogText(*client);
    const std::string record = smtp.Record();
    // The record has to begin with these lines in this order: TLS first, then the sign-in, then
    // the mail.
    EXPECT_EQ(record.rfind("TLS\nAUTH monitor@example.com s3cret\nFROM monitor@example.com\n", 0), 0u) << record;
    const std::string clear = smtp.ClearText();
    // The comparison is exact, so any further command sent outside TLS, even a harmless one, fails
    // the test.
    EXPECT_EQ(clear, "EHLO [SENTINAX]\r\nSTARTTLS\r\n") << "only the way into TLS goes unencrypted";
    const std::string log = LogText(*client);
    // The text stops after "TLSv1." and leaves open which minor version both sides agree on.
    EXPECT_NE(log.find("TLS started with 127.0.0.1 (TLSv1."), std::string::npos) << log;
    EXPECT_EQ(log.find("unencrypted"), std::string::npos) << log;
    EXPECT_EQ(log.find(Base64Encode("s3cret")), std::string::npos) << log;
    EXPECT_NE(log.find("Mail Sent OK\nSendEmail() Success\n"), std::string::npos) << log;
}

// A certificate that does not verify ends the attempt before the account or the mail is sent: one
// from an authority the store does not hold, and one issued for another host.
TEST_F(TlsSmtpTest, ServerWhoseCertificateDoesNotVerifyGetsNoPasswordAndNoMail) {
    // A directory of its own keeps the second certificate's files from overwriting those the
    // fixture made.
    testsupport::TempDir other;
    testsupport::ServerCertificate misnamed;
    ASSERT_TRUE(testsupport::MakeServerCertificate(other.Path(), "DNS:mail.example.com", misnamed));
    // The cases hold references, so both certificates must outlive them. In the first case the
    // store knows only the other authority, so the issuer of the served certificate is not found.
    // In the second the issuer is trusted, but the certificate names mail.example.com while the
    // client connected to 127.0.0.1.
    struct Case {
        const char* what;
        const std::string& trusted;
        const testsupport::ServerCertificate& served;
        const char* reason;
    } cases[] = {
        {"unknown authority", misnamed.authority, certificate, "unable to get local issuer certificate"},
        {"another host", misnamed.authority, misnamed, "IP address mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedEnv store("SSL_CERT_FILE", c.trusted.c_str());
        // Each case records into its own directory, so the empty record checked below cannot be
        // affected by the case before.
        testsupport::TempDir records;
        testsupport::SmtpServer smtp(ZV_SMTP_SERVER_SCRIPT, records.File("mail.txt"), true, &c.served);
        ASSERT_NE(smtp.Port(), 0);
        auto client = Client(smtp.Port(), std::make_unique<FakeResolver>(false, std::vector<std::string>{}, 1));
        client->SetPassword("s3cret");
        auto message = Message("owner@example.com");
        auto outcome = std::make_shared<CMailOutcome>();
        message->SetOutcome(outcome);
        client->Queue(std::move(message));
        EXPECT_FALSE(client->SendEmail());
        const std::string log = LogText(*client);
        const std::string failure =
            std::string("ERROR: TLS with 127.0.0.1 failed: the server's certificate did not verify: ") + c.reason;
        EXPECT_NE(log.find(failure + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("SENDING: AUTH"), std::string::npos) << log;
        EXPECT_EQ(log.find("MAIL FROM"), std::string::npos) << log;
        // The outcome carries the same text as the log line, without its line break, so whoever
        // waits on the message learns the exact cause.
        EXPECT_EQ(outcome->GetReason(), failure);
        // After the failed check the client sends nothing more in the clear: it does not fall back
        // to an unencrypted mail.
        EXPECT_EQ(smtp.ClearText(), "EHLO [SENTINAX]\r\nSTARTTLS\r\n");
        EXPECT_EQ(smtp.Record(), "");
    }
}

}  // namespace
