// The samplegateway program end to end: started on an ephemeral loopback port, logged in to
// with the core's connection manager, asked for a scripted answer.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/formatted.h"
#include "core/messages/coremessages.h"
#include "core/messages/setupmessages.h"
#include "core/zvquery.h"
#include "core/zvsearch.h"
#include "core/zvserver.h"
#include "core/zvsock.h"
#include "core/zvtime.h"
#include "samplegateway/common/discovery.h"
#include "samplegateway/common/framedecoder.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "support/child_program.h"
#include "support/gateway_session.h"
#include "support/gateway_wire.h"
#include "support/loopback.h"
#include "support/net_config_sandbox.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

constexpr uint16_t kVersionRequest = 0x1FB8;

// The sample gateway program as a child process.
class Program : public testsupport::ChildProgram {
public:
    explicit Program(std::vector<std::string> arguments, const std::vector<Variable>& environment = {})
        : ChildProgram(ZV_SAMPLEGATEWAY, std::move(arguments), Display::kKept, environment) {}
};

// The port of the banner "Sample gateway on 127.0.0.1 port <port>"; 0 without one.
uint16_t PortOf(const std::string& banner) {
    std::smatch match;
    if (!std::regex_match(banner, match, std::regex("Sample gateway on 127\\.0\\.0\\.1 port ([0-9]+)"))) return 0;
    return static_cast<uint16_t>(std::stoi(match[1]));
}

// One request on a connection of its own, in gateway framing, after the opening text when it is
// given; the answer, or an empty frame when the service closes the connection without one.
testsupport::Frame Ask(uint16_t port, const testsupport::Frame& request, std::string_view opening = {}) {
    testsupport::Frame answer;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    MakeSockAddr(&address, 127, 0, 0, 1, port);
    testsupport::Bytes bytes(opening.begin(), opening.end());
    const testsupport::Bytes frame = testsupport::EncodeFrame(request);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
        testsupport::FrameDecoder decoder;
        while (!decoder.Next(&answer)) {
            uint8_t buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            decoder.Feed(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return answer;
}

// Has the manager connect to the gateway on that port of 127.0.0.1 as it reconnects to one.
void ConnectAgain(CZVServer& server, testsupport::VirtualClock& clock, uint16_t port) {
    sockaddr_in address{};
    MakeSockAddr(&address, 127, 0, 0, 1, port);
    server.SetGatewayAddress(address);
    server.SetReconnect(true);
    clock.Advance(CZVServer::kReconnectInterval);
    server.PollAll();
}

TEST(SampleGatewayProgram, ServesTheSampleHouseBesideIt) {
    Program program({});
    const uint16_t port = PortOf(program.OutputLine());
    ASSERT_NE(port, 0);

    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    ConnectAgain(server, clock, port);
    ASSERT_TRUE(server.IsConnected());
    // The login's answer arrives and is taken; the program answers then what it is asked.
    CZVSocket* socket = server.GetSocket();
    ASSERT_TRUE(
        testsupport::PollAllUntil(server, [socket] { return socket->GetBytesReceived() > 0 && !socket->HasData(); }));
    clock.HoldWhile([socket] {
        pollfd entry{socket->GetHandle(), POLLIN, 0};
        return poll(&entry, 1, 0) <= 0;
    });
    CZVQuery query(server);
    std::string version;
    EXPECT_TRUE(query.QueryString(version, kVersionRequest));
    EXPECT_EQ(version, "4.1 Build 612.0 Rel");
    clock.HoldWhile({});

    // Beside it, the discovery service tells where the house's adapter is: on the gateway.
    std::smatch match;
    const std::string banner = program.OutputLine();
    ASSERT_TRUE(std::regex_match(banner, match,
                                 std::regex("Discovery service on 127\\.0\\.0\\.1 port ([0-9]+) for Backyard Adapter")))
        << banner;
    const testsupport::Frame answer =
        Ask(static_cast<uint16_t>(std::stoi(match[1])),
            {0, samplegateway::kDiscoveryLookup, samplegateway::PayloadWriter().String("Backyard Adapter")});
    EXPECT_EQ(answer.id, samplegateway::kDiscoveryLookupAnswer);
    const samplegateway::DiscoveryRecord record{"Backyard Adapter", "127.0.0.1", port};
    EXPECT_EQ(answer.payload, samplegateway::DiscoveryLookupPayload(&record));

    EXPECT_EQ(program.Interrupt(), 0);
}

TEST(SampleGatewayProgram, ServesTheHouseItIsGiven) {
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir.File("house.ini"), "[answer 0x1FB8]\nstring \"9.9\"\n");
    Program program({"--house", dir.File("house.ini")});
    EXPECT_NE(PortOf(program.OutputLine()), 0);
    EXPECT_EQ(program.Interrupt(), 0);
}

TEST(SampleGatewayProgram, RefusesWhatItCannotServe) {
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir.File("bad.ini"), "[answer 1]\n\nlist l u8\n");
    testsupport::WriteFileText(dir.File("plain.ini"), "[answer 0x258B]\ni32 2\n");
    const std::string kUsage =
        "usage: samplegateway [--house <file>] [--style plain|standard|themed|compact|dropdowns] "
        "[--home full|cameras|climate] [--update <file>] [--state <file>] [--clock machine|house] "
        "[--port <port>] [--help]\n";
    // A port another program listens on.
    uint16_t taken = 0;
    const int holder = testsupport::ListenOnLoopback(&taken);
    ASSERT_GE(holder, 0);
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string error;
    } cases[] = {
        {{"--house", dir.File("bad.ini")},
         1,
         "samplegateway: " + dir.File("bad.ini") + ":3: list \"l\" without its end\n"},
        {{"--house", dir.File("none.ini")}, 1, "samplegateway: " + dir.File("none.ini") + ": cannot be opened\n"},
        {{"--house"}, 2, kUsage},
        {{"--port", "http"}, 2, kUsage},
        {{"--port", "0"}, 2, kUsage},
        {{"--port", "65536"}, 2, kUsage},
        {{"--port", std::to_string(taken)},
         1,
         "samplegateway: cannot listen on 127.0.0.1 port " + std::to_string(taken) + "\n"},
        {{"--style", "glossy"}, 2, kUsage},
        {{"--home", "garden"}, 2, kUsage},
        {{"--state"}, 2, kUsage},
        {{"--clock", "sundial"}, 2, kUsage},
        {{"--house", dir.File("plain.ini"), "--home", "cameras"},
         1,
         "samplegateway: " + dir.File("plain.ini") + " has no cameras' home page\n"},
        {{"--house", dir.File("plain.ini"), "--home", "climate"},
         1,
         "samplegateway: " + dir.File("plain.ini") + " has no climate home page\n"},
        {{"--house", dir.File("plain.ini"), "--style", "themed"},
         1,
         "samplegateway: " + dir.File("plain.ini") + " has no style answer to change\n"},
    };
    for (Case& c : cases) {
        Program program(c.arguments);
        std::string error;
        EXPECT_EQ(program.Finish(&error), c.code) << c.error;
        EXPECT_EQ(error, c.error);
    }
    close(holder);
}

// "--help" prints the usage, the one a wrong option gets, and ends without serving.
TEST(SampleGatewayProgram, HelpPrintsTheUsageAndEnds) {
    Program program({"--port", "1", "--help"});
    const std::string usage = program.OutputToEnd();
    std::string error;
    EXPECT_EQ(program.Finish(&error), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(usage.rfind("usage: samplegateway [--house <file>] ", 0), 0u) << usage;
    EXPECT_NE(usage.find(" [--port <port>] [--help]\n"), std::string::npos) << usage;
}

// The programs' settings that name the ports it answers on, there but unreadable, are named: the
// gateway serves on its own ports, and says why.
TEST(SampleGatewayProgram, TellsTheSettingsItCannotRead) {
    testsupport::TempDir dir;
    for (const char* program : {"basinsetup", "sentinax"})
        ASSERT_EQ(mkdir(dir.File(std::string(program) + ".ini").c_str(), 0700), 0);
    Program program({}, {{"ZAVORO_CONFIG_DIR", dir.Path()}});
    std::string line;
    do line = program.OutputLine();
    while (!line.empty() && PortOf(line) == 0);
    ASSERT_NE(PortOf(line), 0);
    std::string error;
    EXPECT_EQ(program.Interrupt(&error), 0);
    for (const char* name : {"basinsetup", "sentinax"})
        EXPECT_NE(error.find("samplegateway: " + dir.File(std::string(name) + ".ini") +
                             " could not be read: Is a directory. The settings take their defaults.\n"),
                  std::string::npos)
            << error;
}

// A free TCP or UDP port of 127.0.0.1, for a program to take.
uint16_t FreePort(int type) {
    const int fd = testsupport::BindLoopback(type);
    const uint16_t port = testsupport::PortOf(testsupport::BoundAddress(fd));
    close(fd);
    return port;
}

// Started again on the port it was given, the gateway is where a program that lost it waits for
// it: the program's reconnection finds it.
TEST(SampleGatewayProgram, StartedAgainOnItsPortItIsFoundWhereTheProgramsWait) {
    const uint16_t port = FreePort(SOCK_STREAM);
    const std::vector<std::string> arguments = {"--port", std::to_string(port)};
    std::optional<Program> program(std::in_place, arguments);
    ASSERT_EQ(PortOf(program->OutputLine()), port);

    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Config);
    ConnectAgain(server, clock, port);
    ASSERT_TRUE(server.IsConnected());
    EXPECT_EQ(program->Interrupt(), 0);
    program.reset();
    ASSERT_TRUE(testsupport::PollAllUntil(server, [&server] { return !server.IsConnected(); }));

    program.emplace(arguments);
    ASSERT_EQ(PortOf(program->OutputLine()), port);
    ConnectAgain(server, clock, port);
    ASSERT_TRUE(server.IsConnected());
    CZVSocket* socket = server.GetSocket();
    EXPECT_TRUE(testsupport::PollAllUntil(server, [socket] { return socket->GetBytesReceived() > 0; }));
    EXPECT_EQ(program->Interrupt(), 0);
}

// With the configuration program's settings that the README gives (a search port, the broadcast
// address 127.0.0.2 and a loopback subnet), a gateway started after the program's first search is
// found by the search the program repeats while it has no gateway.
TEST(SampleGatewayProgram, StartedAfterTheFirstSearchItIsFoundByALaterOne) {
    testsupport::NetConfigSandbox sandbox("basinsetup");
    const uint16_t searchPort = FreePort(SOCK_DGRAM);
    testsupport::WriteFileText(sandbox.SettingsDir() + "/basinsetup.ini",
                               "[Network]\nSearchPort=" + std::to_string(searchPort) +
                                   "\nBroadcastAddress=127.0.0.2\n[GatewaySearch]\nSubnet=127.0.0.0/30\n");
    LoadNetConfig();
    sockaddr_in found{};
    {
        testsupport::VirtualClock clock;
        EXPECT_EQ(Discover("", nullptr, &found, ZVVariant::Config), 0);
    }
    Program program({});
    EXPECT_EQ(program.OutputLine(), "Search answered on 127.0.0.1 port " + std::to_string(searchPort));
    const uint16_t port = PortOf(program.OutputLine());
    ASSERT_NE(port, 0);
    ASSERT_EQ(Discover("", nullptr, &found, ZVVariant::Config), 1);
    EXPECT_EQ(FormatSockAddr(found), "127.0.0.1");
    EXPECT_EQ(ntohs(found.sin_port), port);
    EXPECT_EQ(program.Interrupt(), 0);
}

// The tablet's home page as the program on that port answers it.
int32_t HomePage(uint16_t port) {
    const testsupport::Frame answer = Ask(port, {1, ZVM_LAYOUT_GETHOMEPAGEQ, {}}, kConnectPreamble);
    samplegateway::PayloadReader in(answer.payload);
    int32_t page = -1;
    in.Int(&page);
    return page;
}

// The gateway's clock as the program on that port tells it, as "year-month-day hour:minute".
std::string ClockOf(uint16_t port) {
    const testsupport::Frame answer = Ask(port, {1, ZVM_SYSCONFIG_GETCLOCKQ, {}}, kConnectPreamble);
    samplegateway::PayloadReader in(answer.payload);
    const std::optional<CZVTime> time = samplegateway::ReadTime(in);
    if (!time) return "none";
    return Formatted("%04d-%02d-%02d %02d:%02d", time->GetYear(), time->GetMonth(), time->GetDay(), time->GetHour(),
                     time->GetMinute());
}

// Asked to, the clock stands at the house's clock answer, so that a run against the program shows
// the same date and time at every start; else it is the machine's.
TEST(SampleGatewayProgram, ItsClockIsTheMachinesOrTheHousesStandingStill) {
    Program house({"--clock", "house"});
    const uint16_t port = PortOf(house.OutputLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(ClockOf(port), "2011-06-15 14:35");
    EXPECT_EQ(house.Interrupt(), 0);

    Program machine({"--clock", "machine"});
    const uint16_t machinePort = PortOf(machine.OutputLine());
    ASSERT_NE(machinePort, 0);
    EXPECT_NE(ClockOf(machinePort), "2011-06-15 14:35");
    EXPECT_EQ(machine.Interrupt(), 0);
}

TEST(SampleGatewayProgram, KeepsWhatClientsChangeInItsStateFile) {
    testsupport::TempDir dir;
    const std::string state = dir.File("state.ini");
    {
        Program program({"--state", state});
        const uint16_t port = PortOf(program.OutputLine());
        ASSERT_NE(port, 0);
        EXPECT_EQ(HomePage(port), 1);
        Ask(port, {1, ZVM_LAYOUT_SETHOMEPAGEQ, samplegateway::PayloadWriter().Int(2)}, kConnectPreamble);
        EXPECT_EQ(HomePage(port), 2);
        EXPECT_EQ(program.Interrupt(), 0);
    }
    Program again({"--state", state});
    const uint16_t port = PortOf(again.OutputLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(HomePage(port), 2);
    EXPECT_EQ(again.Interrupt(), 0);
}

TEST(SampleGatewayProgram, ADamagedStateFileIsToldAndSetAside) {
    testsupport::TempDir dir;
    const std::string state = dir.File("state.ini");
    testsupport::WriteFileText(state, "[kept changes]\ni32 home_page \"two\"\n");
    Program program({"--state", state});
    const uint16_t port = PortOf(program.OutputLine());
    ASSERT_NE(port, 0);
    EXPECT_EQ(HomePage(port), 1);
    // Its first change is kept in a new state file; the damaged one stays as it was.
    Ask(port, {1, ZVM_LAYOUT_SETHOMEPAGEQ, samplegateway::PayloadWriter().Int(3)}, kConnectPreamble);
    std::string error;
    EXPECT_EQ(program.Interrupt(&error), 0);
    EXPECT_EQ(error, "samplegateway: " + state + ":2: \"two\" is no number" +
                         "; the house starts as its file has it, and the state file is kept as " + state + ".bad\n");
    EXPECT_EQ(testsupport::ReadFileText(state + ".bad"), "[kept changes]\ni32 home_page \"two\"\n");
    EXPECT_EQ(testsupport::ReadFileText(state), "[kept changes]\ni32 home_page 3\n");
}

}  // namespace
