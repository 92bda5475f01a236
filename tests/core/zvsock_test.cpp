/*
 * Checks the address, parsing, TCP, datagram and configuration helpers, partly as plain calls and
 * partly over real loopback sockets. The configuration is one process-wide record, so the tests
 * that change the service host work on a copy and put the saved record back when the fixture is
 * destroyed. A connection test first sets the host, then connects, and only then lets a fake
 * gateway push data back. The last tests load settings over the defaults and hammer the record
 * from two threads.
 */
#include "core/zvsock.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/settings.h"
#include "support/fake_gateway.h"
#include "support/loopback.h"
#include "support/net_config_sandbox.h"

namespace {

// Waits (a few real seconds at most) until the socket has something to read.
bool AwaitReadable(int fd) {
    // The first readable answer ends the loop. Running out gives false, so the caller's ASSERT
    // stops the test before it reads from a socket that has nothing.
    for (int i = 0; i < 5000; ++i)
        if (IsReadable(fd)) return true;
    return false;
}

TEST(SockAddr, MakesSplitsAndFormatsAddresses) {
    sockaddr_in address{};
    MakeSockAddr(&address, 192, 168, 1, 20, 4500);
    EXPECT_EQ(address.sin_family, AF_INET);
    // The address is held in network order, hence the ntohl. In hex, 192 is C0, 168 is A8, 1 is 01
    // and 20 is 14, which gives 0xC0A80114.
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0xC0A80114u);
    EXPECT_EQ(ntohs(address.sin_port), 4500);
    EXPECT_EQ(FormatSockAddr(address), "192.168.1.20");
    int a, b, c, d, port;
    SplitSockAddr(address, &a, &b, &c, &d, &port);
    // The split port comes back in host order, so it equals the 4500 passed in without an ntohs.
    EXPECT_EQ((std::vector<int>{a, b, c, d, port}), (std::vector<int>{192, 168, 1, 20, 4500}));
}

TEST(IsDottedQuad, WantsThreeDotsEachAfterADigit) {
    EXPECT_TRUE(IsDottedQuad("10.0.0.5"));
    // Only two dots here, so three numbers are not enough.
    EXPECT_FALSE(IsDottedQuad("10.0.5"));
    EXPECT_FALSE(IsDottedQuad("gateway.example.com"));
    // This one does have three dots, but no digit stands before the first.
    EXPECT_FALSE(IsDottedQuad(".1.2.3"));
    EXPECT_FALSE(IsDottedQuad(""));
}

// One row of the table. The bytes and the port are compared only when ok is true, so failing rows
// leave them empty or 0.
struct ParseCase {
    const char* text;
    const char* key;
    bool with_port;
    bool ok;
    std::vector<int> bytes;
    int port;
};

class ParseDiscovery : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDiscovery, ReadsTheAddressAfterTheKey) {
    const ParseCase& c = GetParam();
    uint8_t a = 0, b = 0, cc = 0, d = 0;
    // Starts at -1, a value no row can parse, so a row that does not ask for a port can expect -1
    // back.
    int port = -1;
    EXPECT_EQ(ParseDiscoveryText(c.text, c.key, &a, &b, &cc, &d, c.with_port ? &port : nullptr), c.ok);
    if (c.ok) {
        EXPECT_EQ((std::vector<int>{a, b, cc, d}), c.bytes);
        EXPECT_EQ(port, c.port);
    } else {
        EXPECT_EQ((std::vector<int>{a, b, cc, d}), (std::vector<int>{0, 0, 0, 0}));  // untouched
    }
}

// An empty key reads the address from the start of the text. A key that does not occur, an address
// of three numbers and an empty text each fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDiscovery,
    testing::Values(ParseCase{"10.1.2.3", "", false, true, {10, 1, 2, 3}, -1},
                    ParseCase{"Server=10.1.2.3:7000\r\n", "Server=", true, true, {10, 1, 2, 3}, 7000},
                    ParseCase{"Server=10.1.2.3\r\n", "Server=", true, false, {}, 0},
                    ParseCase{"Other=10.1.2.3", "Server=", false, false, {}, 0},
                    ParseCase{"10.1.2", "", false, false, {}, 0}, ParseCase{"", "", false, false, {}, 0}));

TEST(ParseDiscovery, StoresOnlyThroughGivenPointers) {
    uint8_t b = 0, d = 0;
    // Every second address byte and the port get a null pointer, which must neither fail the parse
    // nor shift the remaining values: 2 still lands in b and 4 in d.
    EXPECT_TRUE(ParseDiscoveryText("1.2.3.4", "", nullptr, &b, nullptr, &d, nullptr));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(d, 4);
}

TEST(LocalAddresses, CountAndIndexTheMachinesAddresses) {
    int count = GetLocalAddressCount();
    ASSERT_GE(count, 1);  // the loopback address at least
    uint32_t mask = 0, address = 0;
    // Valid indexes run from 0 to count - 1, so the last one works while count itself and -1 are
    // refused.
    EXPECT_TRUE(GetLocalAddress(count - 1, &mask, &address));
    EXPECT_FALSE(GetLocalAddress(count, &mask, &address));
    EXPECT_FALSE(GetLocalAddress(-1, &mask, &address));
    sockaddr_in first{};
    EXPECT_TRUE(GetFirstLocalAddress(&first));
}

// Saves the shared configuration when the fixture is built and restores it in the destructor,
// which also runs when an ASSERT leaves the test early.
class ServiceHost : public testing::Test {
protected:
    ~ServiceHost() override { SetNetConfig(m_saved); }
    void UseHost(const std::string& host) {
        // Starts from the saved record rather than the current one, so only the host differs from
        // the original however often this is called.
        ZVNetConfig config = m_saved;
        config.serviceHost = host;
        SetNetConfig(config);
    }
    ZVNetConfig m_saved = GetNetConfig();
};

TEST_F(ServiceHost, ConnectsToTheConfiguredHostAndSendsText) {
    testsupport::FakeGateway server;
    UseHost("127.0.0.1");
    int fd = ConnectServiceHost(server.Port());
    ASSERT_NE(fd, -1);
    EXPECT_EQ(SendText(fd, "CONNECTSERVERHOST\r\n\r\n"), 1);
    ASSERT_TRUE(server.WaitForClient());
    // The gateway has pushed nothing yet, so the connection must not look readable merely because
    // it is open.
    EXPECT_FALSE(IsReadable(fd));
    ASSERT_TRUE(server.Push(0x10, {}));
    ASSERT_TRUE(AwaitReadable(fd));
    int waiting = 0;
    EXPECT_TRUE(BytesAvailable(fd, &waiting));
    // A frame with an empty payload is a bare header of 8 bytes, and that is all that waits.
    EXPECT_EQ(waiting, 8);
    CloseSocket(fd);
    EXPECT_TRUE(server.WaitForDisconnect());
    EXPECT_TRUE(server.Errors().empty());
}

TEST_F(ServiceHost, FailsWithoutAName) {
    UseHost("");
    EXPECT_EQ(ConnectServiceHost(80), -1);
    EXPECT_EQ(SendText(-1, "x"), 0);
    // Starts at 5 to show that a failed query stores 0 instead of leaving the old count.
    int waiting = 5;
    EXPECT_FALSE(BytesAvailable(-1, &waiting));
    EXPECT_EQ(waiting, 0);
}

TEST_F(ServiceHost, FailsWhenTheHostRefuses) {
    testsupport::RefusingPort refusing;
    UseHost("127.0.0.1");
    EXPECT_EQ(ConnectServiceHost(testsupport::PortOf(refusing.Address())), -1);
}

TEST(SockDatagrams, ReceiveExactWantsTheWholeSize) {
    int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    // Port 0 lets the system choose a free port. The getsockname call below then writes the chosen
    // one into the same variable, which the sends need as their destination.
    sockaddr_in at = testsupport::Loopback(0);
    ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    socklen_t length = sizeof at;
    getsockname(receiver, reinterpret_cast<sockaddr*>(&at), &length);
    int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sendto(sender, "1234", 4, 0, reinterpret_cast<sockaddr*>(&at), sizeof at);
    sendto(sender, "12345678", 8, 0, reinterpret_cast<sockaddr*>(&at), sizeof at);
    char buffer[8];
    sockaddr_in from{};
    ASSERT_TRUE(AwaitReadable(receiver));
    // The 4-byte datagram is taken off the queue although it is refused. Otherwise the next call
    // would meet it again and never reach the 8-byte one.
    EXPECT_FALSE(ReceiveExact(receiver, buffer, 8, &from));
    ASSERT_TRUE(AwaitReadable(receiver));
    EXPECT_TRUE(ReceiveExact(receiver, buffer, 8, &from));
    EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    // Both datagrams are gone, so this has to come back with -1 rather than wait for a third.
    EXPECT_EQ(ReceiveFrom(receiver, buffer, 8, &from), -1);
    close(sender);
    close(receiver);
}

class NetSettings : public testing::Test {
protected:
    testsupport::NetConfigSandbox m_sandbox{"basinsetup"};
};

TEST_F(NetSettings, SettingsReplaceTheDefaultsThatTheyHoldValidly) {
    // Puts the defaults in place first, so the values below do not depend on what an earlier test
    // left in the shared record.
    SetNetConfig(ZVNetConfig{});
    LoadNetConfig();
    EXPECT_EQ(GetNetConfig().serviceHost, "service.zavoro.com");
    EXPECT_EQ(GetNetConfig().addressServerPort, 80);
    EXPECT_EQ(GetNetConfig().relayPort, 7576);

    ASSERT_TRUE(platform::WriteSettingString("Network", "ServiceHost", "relay.example"));
    ASSERT_TRUE(platform::WriteSettingInt("Network", "AddressServerPort", 8080));
    // 70000 does not fit a 16-bit port and 0 below is no usable port. Both settings are ignored,
    // and the defaults 7576 and 444 stay.
    ASSERT_TRUE(platform::WriteSettingInt("Network", "RelayPort", 70000));
    ASSERT_TRUE(platform::WriteSettingInt("Network", "SearchPort", 0));
    ASSERT_TRUE(platform::WriteSettingInt("Network", "KeepAlivePort", 4530));
    ASSERT_TRUE(platform::WriteSettingString("Network", "BroadcastAddress", "192.168.1.255"));
    LoadNetConfig();
    const ZVNetConfig& config = GetNetConfig();
    EXPECT_EQ(config.serviceHost, "relay.example");
    EXPECT_EQ(config.addressServerPort, 8080);
    EXPECT_EQ(config.relayPort, 7576);
    EXPECT_EQ(config.searchPort, 444);
    EXPECT_EQ(config.keepAlivePort, 4530);
    EXPECT_EQ(config.gatewayPort, 80);
    // The broadcast address is kept in network order, the form inet_addr returns.
    EXPECT_EQ(config.broadcastAddress, inet_addr("192.168.1.255"));
}

// A reader on another thread always sees one whole record, the one before a write or the one
// after, while the settings change under it (ThreadSanitizer checks the lock too).
TEST_F(NetSettings, ReadersSeeWholeRecordsWhileTheyChange) {
    ZVNetConfig first;
    first.serviceHost = "first.example";
    first.relayPort = 1111;
    ZVNetConfig second;
    // The two records differ in both name and port, so a copy mixed from both matches neither of
    // them.
    second.serviceHost = "a-longer-second-name-that-needs-its-own-allocation.example";
    second.relayPort = 2222;
    SetNetConfig(first);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Even rounds write the second record and odd rounds the first, so each write really
        // changes what the reader can see.
        for (int i = 0; i < 2000; ++i) SetNetConfig(i % 2 ? first : second);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const ZVNetConfig seen = GetNetConfig();
        const bool isFirst = seen.serviceHost == first.serviceHost && seen.relayPort == first.relayPort;
        const bool isSecond = seen.serviceHost == second.serviceHost && seen.relayPort == second.relayPort;
        // Counted rather than asserted, so the loop goes on and the writer is joined: destroying a
        // thread that is still joinable ends the whole program.
        if (!isFirst && !isSecond) ++torn;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
