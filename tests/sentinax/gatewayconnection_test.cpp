/*
 * Exercises how CGatewayConnection connects and logs in, against gateways and relays run on
 * loopback. The constructor does the connecting, first directly and then through the relay named
 * in the global ZVNetConfig, so the config and the fakes must be ready before a connection is
 * built. LoginSequence then runs over that line and gives 1 on success and 0 on failure, with the
 * reason in GetError(). Waits are measured on a virtual clock, so limits of 30 or 60 seconds need
 * no such real time.
 */
#include "sentinax/model/gatewayconnection.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/zvsock.h"
#include "platform/socket.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/fake_gateway.h"
#include "support/fake_relay.h"
#include "support/loopback.h"
#include "support/loopback_server.h"
#include "support/recording_status.h"
#include "support/virtual_clock.h"

namespace {

using testsupport::FakeGateway;
using testsupport::Frame;
using testsupport::PayloadWriter;
using testsupport::RecordingStatus;

// Takes a connection and what is sent on it, and never answers.
class SilentServer : public testsupport::LoopbackServer {
public:
    SilentServer() { Start(); }
    // Stops here rather than in the base destructor, because by then the Serve override below is
    // already gone.
    ~SilentServer() override { Stop(); }

private:
    void Serve(int fd) override {
        uint8_t buffer[256];
        while (!Stopping()) {
            // A recv result of 0 (peer closed) or below 0 (error) ends the session; bytes that do
            // arrive are thrown away.
            if (Readable(fd) && recv(fd, buffer, sizeof buffer, 0) <= 0) return;
        }
    }
};

// The password must equal the one the tests hand to LoginSequence for a login to be accepted.
FakeGateway::Options WithPassword() {
    FakeGateway::Options options;
    options.password = "secret";
    return options;
}

class GatewayConnectionTest : public ::testing::Test {
protected:
    GatewayConnectionTest() {
        gateway.Answer(0x1FB8, PayloadWriter().String("5.2 Build 738.0 Rel").Int(7));
        clock.HoldWhile([this] { return gateway.Owes(); });
        ZVNetConfig config;
        config.serviceHost = "127.0.0.1";
        // The relay port refuses too by default, so a test whose direct connection fails has no
        // way in unless it calls UseRelayPort.
        config.relayPort = testsupport::PortOf(refusing.Address());
        SetNetConfig(config);
    }
    ~GatewayConnectionTest() override {
        // The predicate reads gateway, which is destroyed before clock (members go in reverse
        // order), so it is cleared while both still exist.
        clock.HoldWhile({});
        SetNetConfig({});
    }
    // Changes the relay port alone and keeps the service host. Call it before constructing the
    // connection, which tries the relay in its constructor.
    void UseRelayPort(uint16_t port) {
        ZVNetConfig config = GetNetConfig();
        config.relayPort = port;
        SetNetConfig(config);
    }

    testsupport::VirtualClock clock;
    testsupport::RefusingPort refusing;
    FakeGateway gateway{WithPassword()};
    RecordingStatus status;
};

TEST_F(GatewayConnectionTest, LogsInDirectlyAndReadsTheVersion) {
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", gateway.Port(), &status);
    ASSERT_TRUE(connection.IsConnected());
    ASSERT_EQ(connection.LoginSequence("Brenvik: 01-23-45", "secret", 0, &status), 1) << connection.GetError();
    const std::vector<std::string> expected = {
        "Connecting to System at 127.0.0.1:" + std::to_string(gateway.Port()) + "...",
        "Connected to System, logging in...",
        "Connection to System OK.",
        "Getting Version Information...",
        "Remote System Version is: 5.2 Build 738.0 Rel.",
    };
    EXPECT_EQ(status.lines, expected);
    ASSERT_EQ(gateway.Logins().size(), 1u);
    const testsupport::LoginRecord login = gateway.Logins()[0];
    EXPECT_TRUE(login.accepted);
    EXPECT_EQ(login.revision, 348);
    EXPECT_EQ(login.client_type, 0);
    EXPECT_EQ(login.client_name, "Brenvik: 01-23-45");
    EXPECT_EQ(login.trailer, 2);
    EXPECT_TRUE(gateway.Errors().empty());  // the opening text came first

    // The taken handle is the caller's to close.
    const int handle = connection.TakeHandle();
    ASSERT_GE(handle, 0);
    platform::CloseSocket(handle);
}

TEST_F(GatewayConnectionTest, OtherMessagesWhileWaitingAreDropped) {
    gateway.On(ZVM_LOGIN_GETCHALLENGEQ, [](const Frame& request) {
        // The unrelated 0x4000 message goes out ahead of the real answer, so the login succeeds
        // only if the wait for the challenge skips it.
        return std::vector<Frame>{
            {0x7FFF, 0x4000, PayloadWriter().Int(1)},
            {request.sender, ZVM_LOGIN_GETCHALLENGEA, PayloadWriter().String("Kx4mQ9tRz2LpW7vB")}};
    });
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", gateway.Port(), &status);
    EXPECT_EQ(connection.LoginSequence("A", "secret", 0, &status), 1) << connection.GetError();
}

// A line that cannot take the opening text is no connection: the gateway
// never heard the protocol start, so no login is tried on it.
TEST_F(GatewayConnectionTest, ALineThatCannotTakeTheOpeningIsNoConnection) {
    auto socket =
        std::make_unique<CSocketZV>(std::string("127.0.0.1"), gateway.Port(), CGatewayConnection::kSilenceLimit);
    ASSERT_TRUE(socket->IsOk());
    // Closing just the sending half leaves a socket that connected properly but fails on its first
    // write.
    ASSERT_EQ(shutdown(socket->GetHandle(), SHUT_WR), 0);
    CGatewayConnection connection(std::move(socket), &status);
    EXPECT_FALSE(connection.IsConnected());
    // rfind with position 0 is a prefix test; the rest of the text is left open.
    EXPECT_EQ(connection.GetError().rfind("Cannot connect. ", 0), 0u) << connection.GetError();
    EXPECT_FALSE(connection.LoginSequence("Backyard", "secret", 0, &status));
    EXPECT_TRUE(gateway.Logins().empty());
}

TEST_F(GatewayConnectionTest, RefusedAndBrokenLoginsAreToldApart) {
    {
        FakeGateway refusing_gateway(FakeGateway::Options{.reject_logins = true});
        clock.HoldWhile([&] { return refusing_gateway.Owes(); });
        CGatewayConnection connection("Zavoro Service", "127.0.0.1", refusing_gateway.Port(), &status);
        EXPECT_EQ(connection.LoginSequence("A", "x", 0, &status), 0);
        EXPECT_EQ(connection.GetError(), "Login rejected by Gateway");
        EXPECT_EQ(status.lines.back(), "ERROR: Login rejected by Gateway");
    }
    // Ties the clock to the fixture's gateway again for the second half, where the line breaks at
    // the login request. Both halves return 0, so only the error text tells a refusal from a lost
    // line.
    clock.HoldWhile([this] { return gateway.Owes(); });
    gateway.DropOn(ZVM_LOGIN_LOGINQ);
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", gateway.Port(), &status);
    EXPECT_EQ(connection.LoginSequence("A", "secret", 0, &status), 0);
    EXPECT_EQ(connection.GetError(), "Communication to Gateway failed");
}

TEST_F(GatewayConnectionTest, FallsBackToTheRelay) {
    testsupport::FakeRelay relay(gateway.Address());
    UseRelayPort(relay.Port());
    clock.HoldWhile([&] { return gateway.Owes() || relay.Owes(); });
    const uint16_t closedPort = testsupport::PortOf(refusing.Address());
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", closedPort, &status);
    ASSERT_TRUE(connection.IsConnected()) << connection.GetError();
    ASSERT_EQ(connection.LoginSequence("A", "secret", 0, &status), 1) << connection.GetError();
    ASSERT_EQ(relay.Requests().size(), 1u);
    EXPECT_EQ(relay.Requests()[0].name, "Zavoro Service");
    // The relay is asked for the port that was tried directly, though this fake leads to the
    // gateway's own address.
    EXPECT_EQ(relay.Requests()[0].port, closedPort);
    // Five lines cover the connecting; those of the login follow them.
    const std::vector<std::string> head(status.lines.begin(), status.lines.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Connecting to System at 127.0.0.1:" + std::to_string(closedPort) + "...",
                        "Direct connection failed.",
                        "Connecting to Relay Server at 127.0.0.1:" + std::to_string(relay.Port()) + "...",
                        "Connected to Relay Server.",
                        "Requesting Gateway connection...",
                    }));
}

TEST_F(GatewayConnectionTest, ARelayThatNeverAnswersRejectsAfterThirtySeconds) {
    SilentServer relay;
    UseRelayPort(relay.Port());
    // Read before the constructor, since the whole wait for the relay happens inside it.
    const uint32_t start = clock.TickCount();
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", testsupport::PortOf(refusing.Address()), &status);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_GT(clock.TickCount() - start, 30000u);
    EXPECT_LT(clock.TickCount() - start, 31000u);
    // The relay accepted the connection and stayed silent, so no socket error text follows the
    // prefix, unlike in the next test.
    EXPECT_EQ(connection.GetError(), "Cannot connect. \n");
    EXPECT_EQ(connection.LoginSequence("A", "secret", 0, &status), 0);
    EXPECT_EQ(status.lines.back(), "ERROR: Cannot connect. \n");
}

TEST_F(GatewayConnectionTest, NoWayInKeepsTheSocketsText) {
    const uint16_t closedPort = testsupport::PortOf(refusing.Address());
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", closedPort, &status);
    EXPECT_FALSE(connection.IsConnected());
    // 10061 is the Winsock number for a refused connection, expected here whatever errno the
    // platform uses.
    EXPECT_EQ(connection.GetError(), "Cannot connect. Error #10061 in connect(): Connection refused.\n");
}

TEST_F(GatewayConnectionTest, AChattyGatewayThatNeverAnswersIsGivenUp) {
    gateway.On(ZVM_LOGIN_GETCHALLENGEQ, [](const Frame&) { return std::vector<Frame>{}; });
    CGatewayConnection connection("Zavoro Service", "127.0.0.1", gateway.Port(), &status);
    // The chatter thread stops at the first Push that fails, so the client must be there before it
    // starts.
    ASSERT_TRUE(gateway.WaitForClient());
    clock.HoldWhile({});
    // A notification every virtual second keeps the line from going silent.
    std::atomic<bool> done{false};
    std::thread chatter([&] {
        // Each pass adds 1000 virtual milliseconds for about one real one, so 60 virtual seconds
        // pass in some 60 passes.
        while (!done && gateway.Push(0x4000, {}))
            clock.Advance(1000), std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const uint32_t start = clock.TickCount();
    std::string challenge;
    EXPECT_EQ(connection.GetChallenge(challenge), 0);
    // Must be set before the join, or the thread would go on for as long as Push succeeds.
    done = true;
    chatter.join();
    EXPECT_EQ(connection.GetError(), "Communication to Gateway failed");
    // Messages kept arriving, so it was a limit on the whole wait that ended it, not one on
    // silence. Just a lower bound is checked, as the thread may still advance the clock after
    // GetChallenge returns.
    EXPECT_GT(clock.TickCount() - start, 60000u);
}

}  // namespace
