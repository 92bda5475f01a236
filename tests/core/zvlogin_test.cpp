/*
 * Checks the login path from text helpers up to whole logins over loopback sockets. The first
 * tests feed fixed strings to the functions that build requests and cut up the address server's
 * answer. The fixture then puts a fake gateway behind a fake relay, has a fake address server name
 * the gateway's port, and points the global net config at them before the client connects. A
 * remote login asks the address server first, tries the address it gets, and turns to the relay
 * when that fails, unless the user cancelled. The last tests drop an established connection and
 * poll until the client has reconnected or been turned away.
 */
#include "core/zvlogin.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/zvserver.h"
#include "core/zvsock.h"
#include "support/fake_address_server.h"
#include "support/fake_gateway.h"
#include "support/fake_relay.h"
#include "support/gateway_session.h"
#include "support/loopback.h"
#include "support/recording_status.h"
#include "support/virtual_clock.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testsupport::FakeAddressServer;
using testsupport::FakeGateway;
using testsupport::FakeRelay;
using testsupport::Frame;
using testsupport::RecordingStatus;

std::string Answer(const std::string& body) { return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body; }

TEST(SplitField, TakesFieldsAndRepeatsTheLast) {
    std::string text = "10.0.0.5|4500";
    std::string field;
    std::vector<std::string> fields;
    for (int i = 0; i < 4; ++i) {
        SplitField(field, '|', text);
        fields.push_back(field);
    }
    EXPECT_THAT(fields, ElementsAre("10.0.0.5", "4500", "4500", "4500"));
    // A separator at the very start yields an empty field and is itself consumed, so empty fields
    // keep their place in the count.
    text = "|x";
    SplitField(field, '|', text);
    EXPECT_EQ(field, "");
    EXPECT_EQ(text, "x");
}

TEST(ClientName, ByTypeAndProgram) {
    struct Case {
        ZVVariant variant;
        int type;
        const char* name;
    };
    // The same number can mean different things to two programs: 11 is "Service" for the tablet
    // but "iPhone" for the monitor. Numbers without a name of their own fall to "Service", while
    // the tablet's -1 shares the name of type 0.
    const Case cases[] = {
        {ZVVariant::Tablet, -1, "Remote Vistrel 800x600"},
        {ZVVariant::Tablet, 0, "Remote Vistrel 800x600"},
        {ZVVariant::Tablet, 1, "Remote Vistrel 240x320"},
        {ZVVariant::Config, 3, "Configurator"},
        {ZVVariant::Tablet, 6, "Remote Vistrel 800x480"},
        {ZVVariant::Tablet, 8, "Remote Vistrel 240x240"},
        {ZVVariant::Tablet, 7, "Service"},
        {ZVVariant::Tablet, 11, "Service"},
        {ZVVariant::Monitor, 11, "iPhone"},
        {ZVVariant::Monitor, 12, "iPhone 3G"},
        {ZVVariant::Monitor, 15, "iPad"},
        {ZVVariant::Monitor, 16, "iPad 3G"},
        {ZVVariant::Monitor, 2, "Service"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ZVClientName(c.variant, c.type), c.name) << c.type;
}

// Spaces, colons and slashes stay inside their argument without quoting, and an empty credential
// still yields its bare switch, so the list has four entries either way.
TEST(RemoteLoginArguments, OneWholeArgumentForEachCredential) {
    EXPECT_EQ(RemoteLoginArguments("Pool: 01-23", "pass word/x"),
              (std::vector<std::string>{"/R", "/USER:Pool: 01-23", "/PASS:pass word/x", "/TITLE:Marquel"}));
    EXPECT_EQ(RemoteLoginArguments("", ""), (std::vector<std::string>{"/R", "/USER:", "/PASS:", "/TITLE:Marquel"}));
}

TEST(AddressServerRequest, HeaderAndBodyBytes) {
    // "USERNAME=" is 9 characters and "POOL7" is 5, which gives the Content-Length of 14 expected
    // in the header below.
    std::string body = AddressServerBody("POOL7");
    EXPECT_EQ(body, "USERNAME=POOL7");
    EXPECT_EQ(AddressServerHeader("service.example", body.size()),
              "POST /cgi-bin/getaddr.pl HTTP/1.0\r\nUser-Agent: Zavoro\r\nHost: service.example\r\n"
              "Content-Length: 14\r\nCache-Control: no-cache\r\n\r\n");
}

TEST(AddressAnswerComplete, NeedsTheHeadAndTheAnnouncedBody) {
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n";
    // The blank line that ends the head is still to come, so the answer can't be complete whatever
    // length it announces.
    EXPECT_FALSE(AddressAnswerComplete("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n"));
    EXPECT_FALSE(AddressAnswerComplete(head));
    // Four of the five announced bytes are in; the next check adds the fifth and the answer turns
    // complete.
    EXPECT_FALSE(AddressAnswerComplete(head + "1|X|"));
    EXPECT_TRUE(AddressAnswerComplete(head + "1|X|y"));
    EXPECT_TRUE(AddressAnswerComplete("HTTP/1.0 200 OK\r\ncontent-length:0\r\n\r\n"));
    // Without a length only the server's close ends the answer.
    EXPECT_FALSE(AddressAnswerComplete("HTTP/1.0 200 OK\r\n\r\n1|X|y"));
    // A length that isn't a number counts as no length at all, so this answer too stays incomplete
    // until the server closes.
    EXPECT_FALSE(AddressAnswerComplete("HTTP/1.0 200 OK\r\nContent-Length: x\r\n\r\n1|X|y"));
}

TEST(ParseAddressAnswer, TakesAddressPortAndChallenge) {
    struct Case {
        std::string answer;
        int alternative;
        ZVSystemLocation found;
    };
    // Counting fields from 1, the fourth and fifth are the main address and port, the sixth and
    // seventh the alternative pair, and the eighth the challenge.
    const std::string body = "17|POOL1|u|10.0.0.5|4500|192.168.1.2|80|Chal";
    const Case cases[] = {
        {Answer(body), 0, {"10.0.0.5", "4500", "Chal"}},
        {Answer(body + "\r\nmore\r\n"), 1, {"192.168.1.2", "80", "Chal"}},
        // A number above 1000 drops the challenge.
        {Answer("1234|POOL1|u|10.0.0.5|4500|a|b|Chal"), 0, {"10.0.0.5", "4500", ""}},
        {Answer("99999999999999999999|POOL1|u|1.2.3.4|5|a|b|C"), 0, {"1.2.3.4", "5", ""}},
        // Missing fields repeat the last.
        {Answer("\n5|POOL1|u|10.1.2.3\n"), 1, {"10.1.2.3", "10.1.2.3", "10.1.2.3"}},
        // The announced length ends the body.
        {"HTTP/1.0 200 OK\r\nContent-Length: 29\r\n\r\n1|POOL1|u|10.0.0.5|4500|a|b|CJUNK",
         0,
         {"10.0.0.5", "4500", "C"}},
    };
    for (const Case& c : cases) {
        // The fields start out filled so that a dropped challenge has to be cleared actively;
        // merely leaving it alone would show up as "kept".
        ZVSystemLocation location{"kept", "kept", "kept"};
        ASSERT_EQ(ParseAddressAnswer(c.answer, "POOL1", c.alternative, &location, nullptr), 1) << c.answer;
        EXPECT_EQ(location.address, c.found.address) << c.answer;
        EXPECT_EQ(location.port, c.found.port) << c.answer;
        EXPECT_EQ(location.challenge, c.found.challenge) << c.answer;
    }
}

TEST(ParseAddressAnswer, ReportsEachFailure) {
    struct Case {
        std::string answer;
        std::vector<std::string> lines;
    };
    // Longer than 40 characters, so the expected line proves the cut; the shorter refusals below
    // are reported whole.
    const std::string longRefusal = "HTTP/1.0 404 Not Found\r\nServer: somewhere far away\r\n\r\n";
    // The system name must match in case as well: "pool1" is turned away just like "POOL2" when
    // "POOL1" was asked for.
    const Case cases[] = {
        {longRefusal, {"Error, Returned:", longRefusal.substr(0, 40)}},
        {"HTTP/1.0 500", {"Error, Returned:", "HTTP/1.0 500"}},
        {"", {"Error, Returned:", ""}},
        // "200 OK" only in the body is no success.
        {"HTTP/1.0 403 Forbidden\r\n\r\n200 OK|POOL1",
         {"Error, Returned:", "HTTP/1.0 403 Forbidden\r\n\r\n200 OK|POOL1"}},
        {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n", {"Error: Cant find data"}},
        {"HTTP/1.0 200 OK\r\n\r\n", {"Error: Cant find data"}},
        {"HTTP/1.0 200 OK\r\n\r\n\r\n1|POOL1|u|1.2.3.4|5", {"Error: Cant find data"}},
        {Answer("1|POOL2|u|10.0.0.5|4500|a|b|C"), {"Public Port Closed"}},
        {Answer("1|pool1|u|10.0.0.5|4500|a|b|C"), {"Public Port Closed"}},
    };
    for (const Case& c : cases) {
        RecordingStatus status;
        ZVSystemLocation location{"kept", "kept", "kept"};
        // The third parameter is the number of the alternative, so false arrives as 0 and selects
        // the main address.
        EXPECT_EQ(ParseAddressAnswer(c.answer, "POOL1", false, &location, &status), 0) << c.answer;
        EXPECT_EQ(status.lines, c.lines) << c.answer;
        EXPECT_EQ(location.address, "kept");
        // The same failure without a status sink must return the same result, with nowhere to
        // report it.
        EXPECT_EQ(ParseAddressAnswer(c.answer, "POOL1", false, &location, nullptr), 0);
    }
}

// Logging in over the network ---------------------------------------------------------------
// These run on the system clock: every wait ends as soon as the fake peer answers.

constexpr char kPassword[] = "Pool-Secret";
constexpr char kSystem[] = "POOL1";

// The progress of a direct remote login, after the address server's answer.
std::vector<std::string> DirectLines(uint16_t port, const std::string& challenge) {
    // The same address and port appear in two of the lines, and the comparison is exact, so a
    // changed wording in the client breaks the tests that use this list.
    const std::string where = "127.0.0.1:" + std::to_string(port);
    return {"Connecting to Address Server...",
            "Connected to Address Server OK",
            "Waiting from response from Address Server...",
            "Found system at: " + where + " Challenge: " + challenge,
            "Found system OK",
            "Connecting to System at (" + where + ")",
            "Connected to system, logging in...",
            "Getting Challenge String",
            "Connection to system OK"};
}

// The last three lines are the same as in a direct login, because once a peer is reached the login
// itself reports the same steps.
const std::vector<std::string> kRelayLines = {"Connecting to Relay Server...",
                                              "Connected to RelayServer, Getting Challenge",
                                              "Waiting for response from relay server...",
                                              "Connected to system, logging in...",
                                              "Getting Challenge String",
                                              "Connection to system OK"};

// Owns the fake peers and the client of a login test. Tests choose gatewayOptions first, then
// start the peers, then connect; the peers are held by pointer so that a test can replace one
// halfway.
class Login : public testing::Test {
protected:
    Login() { gatewayOptions.password = kPassword; }
    // The net config is global, so without this the ports of fakes that are gone would leak into
    // the next test. The destructor body runs before the members are destroyed, so m_saved is
    // still valid here.
    ~Login() override { SetNetConfig(m_saved); }

    // The address server as configured, the relay in front of the gateway.
    void Start(FakeAddressServer::Options addressOptions) {
        // The relay needs the gateway's address, so the gateway has to exist first. If DirectBody
        // has already started it, the same one is kept and the port in the body stays right.
        StartGateway();
        relay = std::make_unique<FakeRelay>(gateway->Address());
        addressServer = std::make_unique<FakeAddressServer>(std::move(addressOptions));
        // Starts from the saved config, not the current one, so a second Start in the same test
        // carries over nothing from the first.
        ZVNetConfig config = m_saved;
        config.serviceHost = "127.0.0.1";
        config.addressServerPort = addressServer->Port();
        config.relayPort = relay->Port();
        SetNetConfig(config);
    }
    void StartGateway() {
        // Does nothing when a gateway is already there, so changes to gatewayOptions after the
        // first start have no effect until gateway is reset.
        if (!gateway) gateway = std::make_unique<FakeGateway>(gatewayOptions);
    }
    // A body that sends the client to the gateway, for the system named.
    std::string DirectBody(const std::string& name = kSystem) {
        // The body has to contain the gateway's port, which is known only once it runs. The body
        // is built as an argument to Start, so the gateway is up before Start itself begins.
        StartGateway();
        return "7|" + name + "|x|127.0.0.1|" + std::to_string(gateway->Port()) + "|1.2.3.4|5|AddrChal";
    }
    void StartDirect() { Start({.body = DirectBody()}); }
    // Runs the rest of the test on the test clock, which holds while a peer owes an answer.
    void OnTheTestClock() {
        clock.emplace();
        // The peers are looked up through the fixture at each call, so ones replaced later are
        // covered too. The null checks let a test switch clocks before it has started any peer.
        clock->HoldWhile([this] {
            return (gateway && gateway->Owes()) || (relay && relay->Owes()) || (addressServer && addressServer->Owes());
        });
    }

    FakeGateway::Options gatewayOptions;
    std::unique_ptr<FakeGateway> gateway;
    std::unique_ptr<FakeRelay> relay;
    std::unique_ptr<FakeAddressServer> addressServer;
    CZVServer server{ZVVariant::Config};
    std::optional<testsupport::VirtualClock> clock;  // last: it holds on the peers above

private:
    // Read while the fixture is constructed, before a test body can change the config.
    const ZVNetConfig m_saved = GetNetConfig();
};

TEST_F(Login, LocalLoginAcceptedWithTheLocalPassword) {
    FakeGateway local(gatewayOptions);
    CZVServer tablet(ZVVariant::Tablet);
    tablet.SetLocalPassword(kPassword);
    tablet.SetClientId("00-11-22-33-44-55");
    ASSERT_EQ(tablet.ConnectLocal(htonl(INADDR_LOOPBACK), local.Port(), 6), 1);
    EXPECT_TRUE(tablet.IsConnected());
    EXPECT_EQ(testsupport::PortOf(tablet.GetGatewayAddress()), local.Port());
    ASSERT_EQ(local.Logins().size(), 1u);
    const testsupport::LoginRecord login = local.Logins()[0];
    EXPECT_TRUE(login.accepted);
    EXPECT_TRUE(login.after_challenge);
    EXPECT_EQ(login.revision, 262);
    EXPECT_EQ(login.client_type, 6);
    // The name of a local login doesn't follow the type: type 6 would be "Remote Vistrel 800x480"
    // in the tablet's table.
    EXPECT_EQ(login.client_name, "Local Config");
    EXPECT_EQ(login.trailer, 2);
    EXPECT_EQ(login.client_id, "00-11-22-33-44-55");
    // The sinks hear of the new connection from the next poll for everybody.
    std::vector<std::string> log;
    testsupport::RecordingSink sink(tablet, "s", &log);
    tablet.RegisterSink(&sink);
    tablet.PollAll();
    EXPECT_THAT(log, Contains("s:up"));
}

TEST_F(Login, RefusedLocalLoginClosesTheConnection) {
    FakeGateway local(gatewayOptions);
    server.SetLocalPassword("wrong");
    // Measured on the system clock, since this test never switches to the test clock; the bound
    // therefore leaves ample room for a slow machine.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(server.ConnectLocal(htonl(INADDR_LOOPBACK), local.Port(), 3), 0);
    // The refusal ends the wait at once, long before the login's 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(server.IsConnected());
    EXPECT_EQ(server.GetLoginRefused(), 1);
    EXPECT_TRUE(local.WaitForDisconnect());
    ASSERT_EQ(local.Logins().size(), 1u);
    EXPECT_FALSE(local.Logins()[0].accepted);
    // The monitor's login says who it is in its own way.
    FakeGateway other(gatewayOptions);
    CZVServer monitor(ZVVariant::Monitor);
    monitor.SetLocalPassword(kPassword);
    ASSERT_EQ(monitor.ConnectLocal(htonl(INADDR_LOOPBACK), other.Port(), 3), 1);
    EXPECT_EQ(other.Logins()[0].revision, 348);
    // The optional has no value, which differs from an id that was sent but empty.
    EXPECT_FALSE(other.Logins()[0].client_id.has_value());
}

TEST_F(Login, RemoteLoginGoesDirectlyWhereTheAddressServerSays) {
    StartDirect();
    OnTheTestClock();
    RecordingStatus status;
    ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, &status, 7), 1);
    EXPECT_TRUE(server.IsConnected());
    // The whole list is compared, so a stray relay line or a repeated step fails here as well.
    EXPECT_EQ(status.lines, DirectLines(gateway->Port(), "AddrChal"));
    EXPECT_EQ(relay->Connections(), 0);
    ASSERT_EQ(gateway->Logins().size(), 1u);
    EXPECT_TRUE(gateway->Logins()[0].accepted);
    EXPECT_EQ(gateway->Logins()[0].client_type, 7);
    EXPECT_EQ(gateway->Logins()[0].client_name, "Service");

    ASSERT_EQ(addressServer->Requests().size(), 1u);
    const testsupport::AddressRequest request = addressServer->Requests()[0];
    EXPECT_EQ(request.body, "USERNAME=POOL1");
    EXPECT_EQ(request.head.substr(0, request.head.find("\r\n")), "POST /cgi-bin/getaddr.pl HTTP/1.0");
    EXPECT_EQ(FakeAddressServer::Header(request.head, "Host"), "127.0.0.1");
    // "USERNAME=" plus "POOL1" again makes 9 + 5 = 14 bytes.
    EXPECT_EQ(FakeAddressServer::Header(request.head, "Content-Length"), "14");
}

TEST_F(Login, ABodyArrivingAfterTheHeadIsNotLost) {
    struct Case {
        const char* what;
        bool contentLength;
    };
    OnTheTestClock();
    for (const Case c : {Case{"announced length", true}, Case{"until the server closes", false}}) {
        SCOPED_TRACE(c.what);
        // Without the reset, DirectBody would keep the first round's gateway, and Logins()[0]
        // below would show the old login instead of this round's.
        gateway.reset();
        Start({.body = DirectBody(), .content_length = c.contentLength, .separate_body = true});
        RecordingStatus status;
        ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, &status, 3), 1);
        EXPECT_EQ(status.lines, DirectLines(gateway->Port(), "AddrChal"));
        EXPECT_EQ(relay->Connections(), 0);
        EXPECT_EQ(gateway->Logins()[0].client_name, "Configurator");
    }
}

TEST_F(Login, AnotherSystemsNameFallsBackToTheRelay) {
    Start({.body = DirectBody("POOL2")});
    OnTheTestClock();
    RecordingStatus status;
    // The answer names POOL2 while POOL1 was asked for, which counts as a closed port and not as
    // the end of the login. The type -1 reaches the gateway as 0.
    ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, &status, -1), 1);
    std::vector<std::string> expected = {"Connecting to Address Server...", "Connected to Address Server OK",
                                         "Waiting from response from Address Server...", "Public Port Closed", "Done"};
    expected.insert(expected.end(), kRelayLines.begin(), kRelayLines.end());
    EXPECT_EQ(status.lines, expected);
    ASSERT_EQ(relay->Requests().size(), 1u);
    EXPECT_EQ(relay->Requests()[0].name, kSystem);
    EXPECT_EQ(relay->Requests()[0].port, 443);
    // The request is 32 bytes for the name with its terminator, 2 for the port and 4 zero bytes,
    // 38 in all; index 36 lies in those last four.
    EXPECT_EQ(relay->Requests()[0].raw.size(), 38u);
    EXPECT_EQ(relay->Requests()[0].raw[36], 0);
    ASSERT_EQ(gateway->Logins().size(), 1u);
    EXPECT_EQ(gateway->Logins()[0].client_type, 0);
    EXPECT_EQ(gateway->Logins()[0].client_name, "Remote Vistrel 800x600");
}

TEST_F(Login, NoAddressServerAndANullStatusSinkStillReachTheRelay) {
    StartGateway();
    relay = std::make_unique<FakeRelay>(gateway->Address());
    testsupport::RefusingPort nobody;
    // Set up by hand because Start would bring up a working address server, and here its port has
    // to refuse the connection.
    ZVNetConfig config = GetNetConfig();
    config.serviceHost = "127.0.0.1";
    config.addressServerPort = testsupport::PortOf(nobody.Address());
    config.relayPort = relay->Port();
    SetNetConfig(config);
    OnTheTestClock();
    ASSERT_EQ(server.ConnectRemote(std::string(40, 'N'), kPassword, nullptr, 1), 1);
    // The relay gets the name cut to 31 characters.
    EXPECT_EQ(relay->Requests()[0].name, std::string(31, 'N'));
    EXPECT_EQ(gateway->Logins()[0].client_name, "Remote Vistrel 240x320");
}

TEST_F(Login, AnAnswerTheAddressServerCannotGiveIsReported) {
    struct Case {
        const char* what;
        FakeAddressServer::Options options;
        std::vector<std::string> tail;
    };
    // The head is complete and reports success, so it is the size alone that makes this answer
    // fail.
    const std::string tooLong = "HTTP/1.0 200 OK\r\n\r\n" + std::string(2500, 'A');
    // The refusal is cut at 40 characters: 22 of status line, 2 of line end and 16 of the next
    // header, which stops inside "text". In the last two cases the fields are all present, but 300
    // is no valid octet and 0 no usable port.
    const Case cases[] = {
        {"too long", {.raw = tooLong}, {"Error: Overflow", "Done"}},
        {"refused",
         {.body = "1|POOL1", .status_line = "HTTP/1.0 404 Not Found"},
         {"Error, Returned:", "HTTP/1.0 404 Not Found\r\nContent-Type: te", "Done"}},
        {"not an address", {.body = "1|POOL1|x|10.0.300.1|80|a|b|c"}, {"Done"}},
        {"no port", {.body = "1|POOL1|x|10.0.0.1|0|a|b|c"}, {"Done"}},
    };
    OnTheTestClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start builds the new server before its assignment lets go of the old one; the reset
        // makes sure the old one is gone first.
        addressServer.reset();
        Start(c.options);
        RecordingStatus status;
        sockaddr_in address{};
        std::string challenge = "kept";
        EXPECT_EQ(CZVServer::FindSystem(&status, kSystem, false, &address, &challenge), 0);
        // A failed search must leave both outputs as the caller set them: the challenge keeps its
        // text and the address stays zero.
        EXPECT_EQ(challenge, "kept");
        EXPECT_EQ(address.sin_addr.s_addr, 0u);
        // Three progress lines come before the tail. The check also has to stop the test on
        // failure, because the iterator arithmetic below would otherwise step in front of the
        // first line.
        ASSERT_GE(status.lines.size(), 3u + c.tail.size());
        EXPECT_EQ(
            std::vector<std::string>(status.lines.end() - static_cast<ptrdiff_t>(c.tail.size()), status.lines.end()),
            c.tail);
    }
}

TEST_F(Login, AnAddressServerThatNeverFinishesTimesOut) {
    // 50 bytes are announced and 7 arrive, and the stalled server doesn't close, so neither the
    // length nor a close can end the wait.
    Start({.raw = "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\n1|POOL1", .stall = true});
    OnTheTestClock();
    const uint32_t start = clock->TickCount();
    RecordingStatus status;
    sockaddr_in address{};
    std::string challenge;
    EXPECT_EQ(CZVServer::FindSystem(&status, kSystem, false, &address, &challenge), 0);
    // Ticks are milliseconds of the test clock, so the 30 seconds needn't really pass. The
    // unsigned difference stays right even if the counter wraps in between.
    EXPECT_GE(clock->TickCount() - start, 30000u);
    // The text after "Got " varies, so only the start of the line is compared; rfind with position
    // 0 can match nowhere else.
    EXPECT_EQ(std::count_if(status.lines.begin(), status.lines.end(),
                            [](const std::string& line) { return line.rfind("TimeOut Got ", 0) == 0; }),
              1);
    EXPECT_EQ(status.lines.back(), "Done");
}

TEST_F(Login, ARelayThatClosesWithoutAnsweringEndsTheLogin) {
    StartGateway();
    relay = std::make_unique<FakeRelay>(gateway->Address(), FakeRelay::Options{.refuse = true});
    testsupport::RefusingPort nobody;
    ZVNetConfig config = GetNetConfig();
    config.serviceHost = "127.0.0.1";
    config.addressServerPort = testsupport::PortOf(nobody.Address());
    config.relayPort = relay->Port();
    SetNetConfig(config);
    OnTheTestClock();
    RecordingStatus status;
    EXPECT_EQ(server.ConnectRemote(kSystem, kPassword, &status, 3), 0);
    // kRelayLines can't be used here: the relay accepts the connection but closes it, so the
    // progress stops at the wait and an error follows. The gateway must not have seen any
    // connection.
    EXPECT_EQ(status.lines,
              (std::vector<std::string>{"Connecting to Address Server...", "ERROR: Cannot connect to Address Server",
                                        "Connecting to Relay Server...", "Connected to RelayServer, Getting Challenge",
                                        "Waiting for response from relay server...",
                                        "ERROR: Could not connect to system via Relay Server"}));
    EXPECT_FALSE(server.IsConnected());
    EXPECT_EQ(gateway->Connections(), 0);
}

TEST_F(Login, TheAlternativeAddressOnRequest) {
    Start({.body = "1|POOL1|x|10.0.0.1|4500|127.0.0.2|4600|Chal"});
    OnTheTestClock();
    sockaddr_in address{};
    std::string challenge;
    // FindSystem only looks the system up and connects to nothing, so the addresses in the body
    // need no listener. Passing true picks the second pair, and the null sink is allowed here too.
    ASSERT_EQ(CZVServer::FindSystem(nullptr, kSystem, true, &address, &challenge), 1);
    EXPECT_EQ(address.sin_addr.s_addr, inet_addr("127.0.0.2"));
    EXPECT_EQ(testsupport::PortOf(address), 4600);
    EXPECT_EQ(challenge, "Chal");
}

TEST_F(Login, OnlyTheFirst16CharactersOfThePasswordCount) {
    // Must be set before StartDirect, which creates the gateway with these options. Both passwords
    // agree up to "P", the 16th letter, and differ after it.
    gatewayOptions.password = "ABCDEFGHIJKLMNOPQRST";
    StartDirect();
    ASSERT_EQ(server.ConnectRemote(kSystem, "ABCDEFGHIJKLMNOPxxxx", nullptr, 3), 1);
    EXPECT_TRUE(gateway->Logins()[0].accepted);
}

TEST_F(Login, ACancelDuringTheDirectConnectStopsBeforeTheRelay) {
    // A port on which the connect stays pending, which leaves time for the cancel to arrive during
    // the attempt.
    testsupport::StalledPort stalled;
    Start({.body = "7|POOL1|x|127.0.0.1|" + std::to_string(testsupport::PortOf(stalled.Address())) + "|a|b|c"});
    // The text picks the progress line at which the sink cancels, here the one reported as the
    // direct connect begins.
    RecordingStatus status("Connecting to System at");
    EXPECT_EQ(server.ConnectRemote(kSystem, kPassword, &status, 3), 0);
    EXPECT_FALSE(server.IsConnected());
    EXPECT_EQ(status.lines.back().rfind("ERROR: Cannot connect to system at public address (", 0), 0u);
    // An ordinary failure of the direct way would go on to the relay, as the wrong password in the
    // next test does; a cancel has to end the whole login.
    EXPECT_THAT(status.lines, Not(Contains("Connecting to Relay Server...")));
    EXPECT_EQ(relay->Connections(), 0);
}

TEST_F(Login, AWrongPasswordIsRefusedDirectlyAndThroughTheRelay) {
    StartDirect();
    RecordingStatus status;
    EXPECT_EQ(server.ConnectRemote(kSystem, "wrong", &status, 3), 0);
    EXPECT_FALSE(server.IsConnected());
    EXPECT_EQ(server.GetLoginRefused(), 1);
    EXPECT_EQ(relay->Requests().size(), 1u);
    // Both ways end at the same gateway, since the relay forwards to it: entry 0 is the direct
    // attempt and entry 1 the one through the relay. Each refusal adds its own status line, hence
    // the count of 2.
    ASSERT_EQ(gateway->Logins().size(), 2u);
    EXPECT_FALSE(gateway->Logins()[1].accepted);
    EXPECT_EQ(std::count(status.lines.begin(), status.lines.end(), "Connection Actively Refused by Gateway"), 2);
    EXPECT_TRUE(gateway->WaitForDisconnect());
}

TEST_F(Login, AConnectionThroughTheRelayReconnectsThroughTheRelay) {
    // Naming another system makes the direct way fail, so the first login already runs through the
    // relay.
    Start({.body = DirectBody("POOL2")});
    server.SetRemoteMode(true);
    ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, nullptr, 8), 1);
    gateway->Drop();
    // The reconnect happens inside the polling, so the test has to poll until the second login is
    // recorded and the client itself counts as connected.
    ASSERT_TRUE(
        testsupport::PollAllUntil(server, [&] { return gateway->Logins().size() == 2 && server.IsConnected(); }));
    // One request comes from the first login and one from the reconnect.
    EXPECT_EQ(relay->Requests().size(), 2u);
    EXPECT_TRUE(gateway->Logins()[1].accepted);
    EXPECT_EQ(gateway->Logins()[1].client_name, "Remote Vistrel 240x240");
}

TEST_F(Login, ARelayThatTurnsTheReconnectAwayIsAskedOnlyOnceASecond) {
    Start({.body = DirectBody("POOL2")});
    OnTheTestClock();
    server.SetRemoteMode(true);
    ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, nullptr, 8), 1);
    gateway->Drop();
    // The client must have noticed the loss before the relay is swapped, otherwise the loop below
    // would start on a connection it still believes in.
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&] { return !server.IsConnected(); }));
    // The new relay counts its connections from zero, so the first login isn't included below. It
    // listens on a port of its own, which is why the config has to be updated.
    relay = std::make_unique<FakeRelay>(gateway->Address(), FakeRelay::Options{.refuse = true});
    ZVNetConfig config = GetNetConfig();
    config.relayPort = relay->Port();
    SetNetConfig(config);
    // Three seconds of a main loop that polls every 10 ms.
    for (int pass = 0; pass < 300; ++pass) {
        clock->Advance(10);
        server.PollAll();
    }
    EXPECT_FALSE(server.IsConnected());
    // 300 passes of 10 ms are 3000 ms. At one attempt a second that makes 2 or 3, depending on
    // where the first falls; an attempt on each pass would give hundreds.
    EXPECT_GE(relay->Connections(), 2);
    EXPECT_LE(relay->Connections(), 3);
}

TEST_F(Login, AFailedReloginAfterAReconnectLeavesTheConnectionDown) {
    StartDirect();
    server.SetRemoteMode(true);
    ASSERT_EQ(server.ConnectRemote(kSystem, kPassword, nullptr, 3), 1);
    std::vector<std::string> log;
    testsupport::RecordingSink sink(server, "s", &log);
    server.RegisterSink(&sink);
    server.PollAll();
    EXPECT_THAT(log, ElementsAre("s:up"));

    // Installed after the first login has succeeded and before the drop, so it is the relogin that
    // gets rejected. The reply goes back to the sender of the request.
    gateway->On(ZVM_LOGIN_LOGINQ, [](const Frame& request) {
        return std::vector<Frame>{{request.sender, ZVM_LOGIN_REJECTED, {}}};
    });
    gateway->Drop();
    // The second connection must have been both made and closed again; waiting for the close alone
    // could already be satisfied by the drop.
    ASSERT_TRUE(
        testsupport::PollAllUntil(server, [&] { return gateway->Connections() == 2 && !gateway->Connected(); }));
    EXPECT_FALSE(server.IsConnected());
    EXPECT_EQ(server.GetLoginRefused(), 1);
    // Further polls give a wrongly announced connection the chance to reach the sink; the count
    // must stay at the one "up" from the first login.
    for (int i = 0; i < 5; ++i) server.PollAll();
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:up"), 1);
}

}  // namespace

// Fixes the layout byte by byte: name at 0 to 30, terminator at 31, port at 32 and 33, zeros at 34
// to 37. Port 80 is 0x0050, so the low byte 0x50 comes first.
TEST(RelayRequest, NameCutTo31CharactersAndPortLittleEndian) {
    const std::string request = RelayRequest(std::string(40, 'N'), 80);
    ASSERT_EQ(request.size(), 38u);
    EXPECT_EQ(request.substr(0, 31), std::string(31, 'N'));
    EXPECT_EQ(request[31], '\0');
    EXPECT_EQ(request[32], 0x50);
    EXPECT_EQ(request[33], 0x00);
    EXPECT_EQ(request.substr(34), std::string(4, '\0'));
}
