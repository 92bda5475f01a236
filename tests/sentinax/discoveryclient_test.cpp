/*
 * Checks how the client asks the discovery service for a gateway's address, and how the address of
 * that service itself is chosen. Lookup tests talk over loopback to a fake service: a test gives
 * it records or a canned answer, calls the client, then compares the return value, error text,
 * status lines and the frames the fake received. The server address tests need no service. They
 * change the process-wide discovery configuration and point the data directory at a temporary one,
 * so the fixture has to put the configuration back for the tests that follow.
 */
#include "sentinax/model/discoveryclient.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/zvmsg.h"
#include "platform/program.h"
#include "samplegateway/common/payloadwriter.h"
#include "sentinax/model/hostlookup.h"
#include "sentinax/model/serveraddress.h"
#include "support/fake_discovery.h"
#include "support/loopback.h"
#include "support/recording_status.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

using testsupport::DiscoveryRecord;
using testsupport::EncodeFrame;
using testsupport::FakeDiscovery;
using testsupport::Frame;
using testsupport::PayloadWriter;
using testsupport::RecordingStatus;

const uint8_t kLoopback[4] = {127, 0, 0, 1};
constexpr char kName[] = "Brenvik: 01-23-45";

class DiscoveryTest : public ::testing::Test {
protected:
    // This record is present in every test of the fixture, so a test that registers kName again
    // ends up with two records for that name.
    DiscoveryTest() { discovery.Know({kName, "203.0.113.7", 4500}); }

    // Answers every lookup with one frame.
    void AnswerLookupsWith(uint16_t id, const testsupport::Bytes& payload, bool close = false) {
        // The handler runs after this function has returned, so id, payload and close are captured
        // by value.
        discovery.On(testsupport::kDiscoveryLookup, [=](const Frame&) {
            return FakeDiscovery::Reply{EncodeFrame({0, id, payload}), close};
        });
    }

    // Members are destroyed in reverse order: the client declared last goes first, while the
    // service and the clock it uses still exist.
    testsupport::VirtualClock clock;
    FakeDiscovery discovery;
    // The service serves one connection at a time: tests that open their
    // own use no other.
    CDiscoveryClient& client() {
        // The constructor connects, so creation waits for the first call. A test that never calls
        // client() leaves the service's single connection free.
        if (!m_client) m_client.emplace(kLoopback, discovery.Port());
        return *m_client;
    }

private:
    std::optional<CDiscoveryClient> m_client;
};

TEST_F(DiscoveryTest, LookupTakesAddressPortAndFlags) {
    ASSERT_TRUE(client().IsConnected());
    RecordingStatus status;
    ASSERT_EQ(client().RequestRemoteConnection(kName, kRequesterName, &status), 1) << client().GetError();
    EXPECT_EQ(client().GetAddressText(), "203.0.113.7");
    EXPECT_EQ(client().GetPort(), 4500);
    EXPECT_EQ(client().IsPublicPortOpen(), 1);
    EXPECT_EQ(status.lines,
              (std::vector<std::string>{"Sending GATEWAY remote connection request...", "Remote connection authorized.",
                                        "Found system at 203.0.113.7:4500."}));
    const std::vector<Frame> requests = discovery.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, 0x4653);
    // The requester name is spelled out here instead of using kRequesterName, so changing that
    // constant shows up as a change of what goes over the wire.
    EXPECT_EQ(requests[0].payload, PayloadWriter().String(kName).String("Zavoro Service").Data());
}

TEST_F(DiscoveryTest, AnOlderAnswerWithoutStampIsTakenAndClosedPortsAreOnlyReported) {
    // The two flags are the public port, closed, and relay mode, on. The lookup still returns 1:
    // neither state makes it fail.
    DiscoveryRecord record{kName, "203.0.113.7", 4500, false, true};
    AnswerLookupsWith(0x4654, testsupport::DiscoveryLookupPayload(&record, false));
    RecordingStatus status;
    ASSERT_EQ(client().RequestRemoteConnection(kName, kRequesterName, &status), 1);
    EXPECT_EQ(client().IsPublicPortOpen(), 0);
    // The first three lines are the same as for an open port; the two states are reported after
    // them.
    EXPECT_EQ(status.lines.at(3), "Public port closed.");
    EXPECT_EQ(status.lines.at(4), "Relay mode is ON.");
}

TEST_F(DiscoveryTest, FailedLookupsSayWhy) {
    struct Case {
        const char* what;
        uint16_t id;
        testsupport::Bytes payload;
        bool close;
        std::string error;
    };
    const DiscoveryRecord record{kName, "1.2.3.4", 80};
    testsupport::Bytes notFound = testsupport::DiscoveryLookupPayload(&record);
    // The first payload byte says whether the system was found. Clearing it leaves a complete
    // record behind, which the client must not take.
    notFound[0] = 0;
    // The error quotes the frame id in decimal: 0x4655 is 18005. The answer cut short carries the
    // expected id 0x4654, but its data ends too early, so it is refused in the same words with
    // 18004.
    const Case cases[] = {
        {"not found", 0x4654, notFound, false, "Gateway not found"},
        {"service error", 0x4650, PayloadWriter().String("Database down"), false, "Database down"},
        {"other id", 0x4655, {}, false, "Unrecognized response (18005)"},
        {"cut short", 0x4654, PayloadWriter().Byte(1).Byte(0).Int(500), false, "Unrecognized response (18004)"},
        {"closed", 0, {}, true, "Communication to Discovery Service failed"},
    };
    for (const Case& c : cases) {
        // A new client for each case is destroyed at the end of the turn, which frees the one
        // connection the service can serve and keeps an earlier error out of the next case.
        CDiscoveryClient fresh(kLoopback, discovery.Port());
        if (c.close)
            discovery.On(testsupport::kDiscoveryLookup, [](const Frame&) { return FakeDiscovery::Reply{{}, true}; });
        else
            AnswerLookupsWith(c.id, c.payload);
        EXPECT_EQ(fresh.Lookup(kName, kRequesterName), 0) << c.what;
        EXPECT_EQ(fresh.GetError(), c.error) << c.what;
    }
}

TEST_F(DiscoveryTest, ASilentServiceIsGivenUpAfterTheSilenceLimit) {
    // An empty reply sends no bytes, so the client has only its own time limit to end the wait.
    discovery.On(testsupport::kDiscoveryLookup, [](const Frame&) { return FakeDiscovery::Reply{}; });
    const uint32_t start = clock.TickCount();
    EXPECT_EQ(client().Lookup(kName, kRequesterName), 0);
    EXPECT_EQ(client().GetError(), "Communication to Discovery Service failed");
    // The time is measured on the virtual clock. Unsigned subtraction stays right even if the tick
    // count wraps between the two readings.
    EXPECT_GT(clock.TickCount() - start, 60000u);
    EXPECT_LT(clock.TickCount() - start, 61000u);
    EXPECT_EQ(client().Lookup(kName, kRequesterName), 0);
    // Giving up also drops the connection, so the second lookup fails for another reason. rfind
    // with position 0 tests only the start of the text, as more may follow it.
    EXPECT_EQ(client().GetError().rfind("Not connected to Discovery Service. ", 0), 0u);
}

TEST(DiscoveryConnect, AServiceThatCannotBeReachedSaysSo) {
    testsupport::RefusingPort refusing;
    // The error number is the Winsock code for a refused connection, and it is part of the
    // expected text on whatever platform the test runs.
    CDiscoveryClient refused(kLoopback, testsupport::PortOf(refusing.Address()));
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_EQ(refused.GetError(),
              "Cannot connect to Discovery Service. Error #10061 in connect(): Connection refused.\n");
}

TEST_F(DiscoveryTest, BatchLookupFillsOneEntryPerAnsweredSystem) {
    discovery.Know({"Second", "198.51.100.2", 0, true, false, false});
    discovery.Know({kName, "203.0.113.9", 4600});  // named twice
    std::vector<LookupResult> results;
    RecordingStatus status;
    // Three names are asked and three entries come back, but not one for each: kName has two
    // records, "Second" has one and "Unknown" gets no entry. Entries follow the order of the names
    // asked, so both of kName come before "Second", although it was registered between them.
    ASSERT_EQ(client().LookupMany({kName, "Second", "Unknown"}, results, &status), 1) << client().GetError();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].name, kName);
    EXPECT_EQ(results[0].address, "203.0.113.7");
    EXPECT_EQ(results[0].port, 4500);
    EXPECT_EQ(results[0].posting, 1);
    EXPECT_EQ(results[1].address, "203.0.113.9");
    EXPECT_EQ(results[2].name, "Second");
    EXPECT_EQ(results[2].posting, 0);
    EXPECT_EQ(status.lines, std::vector<std::string>{"Sending GATEWAY remote connections request..."});
    const Frame request = discovery.Requests().at(0);
    EXPECT_EQ(request.id, 0x466F);
    // Both numbers ahead of the names are 3 for the three names asked.
    EXPECT_EQ(request.payload, PayloadWriter().Int(3).Int(3).String(kName).String("Second").String("Unknown").Data());
}

TEST_F(DiscoveryTest, BatchAnswersNeverFillMoreEntriesThanWereAsked) {
    // The service now holds two records for the one name asked, and the result must still stop at
    // one entry.
    discovery.Know({kName, "203.0.113.9", 4600});
    std::vector<LookupResult> results;
    ASSERT_EQ(client().LookupMany({kName}, results, nullptr), 1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DiscoveryTest, ABatchAnswerThatAnnouncesMoreThanItHoldsFails) {
    // The second number announces 1000000 entries, but the frame ends there. The client must
    // notice the missing data and leave the results empty; 18032 is 0x4670.
    discovery.On(testsupport::kDiscoveryLookupMany, [](const Frame&) {
        return FakeDiscovery::Reply{EncodeFrame({0, 0x4670, PayloadWriter().Int(0).Int(1000000)})};
    });
    std::vector<LookupResult> results;
    EXPECT_EQ(client().LookupMany({kName, "B"}, results, nullptr), 0);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(client().GetError(), "Unrecognized response (18032)");
}

class ServerAddressTest : public ::testing::Test {
protected:
    // The loopback service the whole test program uses, put back after.
    const CDiscoveryConfig saved = GetDiscoveryConfig();
    ServerAddressTest() {
        // Starting from a copy keeps the fields that are not set here as the test program had
        // them.
        CDiscoveryConfig config = saved;
        config.host = "";  // never resolves, and asks no name server
        config.fallbackAddress = "192.0.2.5";
        config.port = 500;
        SetDiscoveryConfig(config);
    }
    ~ServerAddressTest() override { SetDiscoveryConfig(saved); }

    std::pair<std::string, uint16_t> Server() {
        std::string host;
        uint16_t port = 0;
        // Falling back still counts as success, so this holds in every test that calls Server().
        EXPECT_TRUE(GetDiscoveryServer(host, port));
        return {host, port};
    }

    testsupport::TempDir dir;
    // Declared after dir, so the variable is set once the directory exists and is put back before
    // the directory goes.
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
};

TEST_F(ServerAddressTest, TheOverrideFileNamesHostAndPort) {
    const std::string file = platform::GetProgramFilePath(kOverrideFileName);
    struct Case {
        std::string text;
        std::string host;
        uint16_t port;
    };
    // Splitting at the last ':' keeps the colons of "[::1]" in the host. 70000 does not fit 16
    // bits and must be refused, not cut down to 4464. A refused text gives up its host as well:
    // host and port both come from the configuration.
    const Case cases[] = {
        {"10.1.2.3:7000", "10.1.2.3", 7000},
        {"10.1.2.3:7000\n", "10.1.2.3", 7000},
        {"[::1]:7001", "[::1]", 7001},
        // Only the first 31 bytes count: the last ':' within them splits.
        {"10.1.2.3:7002xxxxxxxxxxxxxxxxxx:9", "10.1.2.3", 7002},
        {"10.1.2.3", "192.0.2.5", 500},        // no ':'
        {"10.1.2.3:0", "192.0.2.5", 500},      // port 0
        {"10.1.2.3:70000", "192.0.2.5", 500},  // no port
    };
    for (const Case& c : cases) {
        // The file is rewritten for each case, so this also shows that its content is read anew on
        // every call.
        testsupport::WriteFileText(file, c.text);
        EXPECT_EQ(Server(), std::make_pair(c.host, c.port)) << c.text;
    }
}

TEST_F(ServerAddressTest, AResolvedHostNameUsesTheServicePort) {
    CDiscoveryConfig config = GetDiscoveryConfig();
    // A numeric address resolves without asking a name server.
    config.host = "127.0.0.1";
    config.port = 5001;
    SetDiscoveryConfig(config);
    EXPECT_EQ(Server(), std::make_pair(std::string("127.0.0.1"), uint16_t{5001}));
    const CServerAddress address;
    EXPECT_TRUE(address.IsResolved());
}

TEST_F(ServerAddressTest, WithoutFileOrNameTheFallbackServes) {
    EXPECT_EQ(Server(), std::make_pair(std::string("192.0.2.5"), uint16_t{500}));
    // The fallback comes from GetDiscoveryServer; the address object itself keeps the empty host
    // name.
    EXPECT_EQ(CServerAddress().GetHost(), "");
}

// The test program's guard (loopback_environment.cpp) turns a lookup of the
// product's service name into a failure instead of a question to a name server.
TEST_F(ServerAddressTest, ALookupOfARealHostNameFailsTheTest) {
    SetDiscoveryConfig(CDiscoveryConfig{});
    // The macro wants exactly one failure, and its text must contain the host name. The guard
    // supplies that one, so the inner EXPECT_FALSE has to hold: a lookup that did resolve would
    // add a second.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(CServerAddress().IsResolved()), "discovery.zavoro.com");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(LookUpHost("mail.example.com", nullptr)), "mail.example.com");
}

}  // namespace
