// The sample gateway's idle load as clients come and go: the whole sample house served as the
// program serves it, its pacer stepped as the program steps it, on two gateways side by side: one
// after 1 login, the other after 2,000 (each a connection of its own, logged in and closed again).
//
// Figures, each timed on both gateways by turns so that both meet the same load of the machine
// (repeats.h), and the ratio of the load after 2,000 logins to the load after 1, the median of
// the turns' own ratios:
// - the processor time of 1,000 pacer steps (ten seconds of the program's streams, late answers
//   and announcements), with no client connected;
// - the processor time a second of idling as the program does costs: its pacer run in real
//   time on a thread of its own, and the gateway's own threads waiting for clients. Both
//   gateways idle through the same second.
// Aim: the load after 2,000 logins is at most 1.2 times the load after 1 (flat: the gateway
// keeps nothing of a connection that has closed).
//
// Then the gateway at rest, as the program serves the house: the processor time and the
// wake-ups (the threads' switches) a second of its threads costs, the pacer's among them, over
// some seconds with no client, and again with a tablet logged in and connected, once its
// announcements are over. Aim: at rest, with a tablet connected or not, under 0.1 % of a core;
// the ratio printed is the share of a core to that aim. Below each, every wake that remains is
// named: each cause of the pacer's wakes (the step it woke for, or a nudge) with its rate, and
// the rate of the threads' other switches.
#include <arpa/inet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/coremessages.h"
#include "repeats.h"
#include "samplegateway/common/framedecoder.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/servehouse.h"

namespace {

constexpr int kFewLogins = 1;
constexpr int kManyLogins = 2000;
constexpr int kSteps = 1000;
constexpr uint32_t kStepMs = 10;
// A turn of pacer steps takes half a millisecond, its own ratio spreading by a fifth under a load
// of 13: the median of 9 turns moved by 18 % between runs, many more cost next to nothing.
constexpr int kRuns = 41;
// An idle second costs a few hundred wake-ups of the gateway's threads and of the pacer, each
// dearer on a processor whose caches another program has just used: one second costs up to
// half as much again as the next, with the machine's load. Timed one after the other, the two
// gateways' seconds met different loads, and the turns' own ratios spread from 0.67 to 1.24;
// so both gateways idle through the same second, and it takes many seconds for their median to
// repeat between runs.
constexpr int kIdleRuns = 41;
constexpr double kAim = 1.2;
constexpr double kRestShareAim = 0.001;  // of a core
constexpr int kRestSeconds = 10;
// A tablet's announcements follow its login by 5 and 10 seconds; rest starts after them.
constexpr auto kTabletSettles = std::chrono::milliseconds(11000);

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

// The threads of this process now.
std::vector<pid_t> ThreadIds() {
    std::vector<pid_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.push_back(static_cast<pid_t>(std::stoi(entry.path().filename().string())));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The processor time a thread of this process has spent: the kernel's clock of that thread, named
// as pthread_getcpuclockid names it (the thread's id, inverted and shifted, marked as a thread's
// scheduler clock).
double ThreadCpuSecondsOf(pid_t thread) {
    constexpr clockid_t kPerThreadSchedulerClock = 6;
    const auto clock = static_cast<clockid_t>((~static_cast<unsigned>(thread) << 3) | kPerThreadSchedulerClock);
    timespec now{};
    return clock_gettime(clock, &now) == 0 ? Seconds(now) : 0;
}

// The switches the thread has made so far: each wake-up of a waiting thread is one.
long SwitchesOf(pid_t thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    long switches = 0;
    for (std::string line; std::getline(status, line);)
        if (line.find("ctxt_switches:") != std::string::npos) switches += std::stol(line.substr(line.find(':') + 1));
    return switches;
}

// One client: connects, logs in as a tablet and waits for the answer. The connection, or -1 when
// the gateway did not accept the login.
int LogIn(const samplegateway::Gateway& gateway, int number) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = gateway.Address();
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) close(fd);
        return false;
    }
    const uint8_t response[16] = {};
    const samplegateway::Bytes login = samplegateway::PayloadWriter()
                                           .Int(348)
                                           .Int(0)
                                           .String("Tablet " + std::to_string(number))
                                           .Int(sizeof response)
                                           .Raw(response, sizeof response)
                                           .Int(2);
    samplegateway::Bytes bytes(kConnectPreamble, kConnectPreamble + sizeof kConnectPreamble - 1);
    const samplegateway::Bytes frame = samplegateway::EncodeFrame({1, ZVM_LOGIN_LOGINQ, login});
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    bool accepted = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    samplegateway::FrameDecoder decoder;
    samplegateway::Frame answer;
    while (accepted && !decoder.Next(&answer)) {
        uint8_t buffer[512];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        accepted = got > 0;
        if (accepted) decoder.Feed(buffer, static_cast<size_t>(got));
    }
    if (accepted && answer.id == ZVM_LOGIN_LOGINA) return fd;
    close(fd);
    return -1;
}

bool LogInOnce(const samplegateway::Gateway& gateway, int number) {
    const int fd = LogIn(gateway, number);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

// The whole house on a gateway, its pacer at a time of its own; the threads the gateway started.
struct ServedHouse {
    // The process's threads before the gateway started its own: declared first, so taken first.
    std::vector<pid_t> threadsBefore = ThreadIds();
    samplegateway::Gateway gateway;
    std::shared_ptr<samplegateway::Pacer> pacer;
    std::vector<pid_t> gatewayThreads;
    uint32_t nowMs = 0;
    int logins = 0;

    explicit ServedHouse(const samplegateway::House& house) : pacer(samplegateway::Serve(gateway, house)) {
        gatewayThreads = NewThreads();
    }
    ~ServedHouse() {
        pacer->Stop();
        if (pacing.joinable()) pacing.join();
    }

    // The threads started since the gateway's.
    std::vector<pid_t> NewThreads() const {
        std::vector<pid_t> started;
        for (pid_t id : ThreadIds())
            if (!std::binary_search(threadsBefore.begin(), threadsBefore.end(), id)) started.push_back(id);
        return started;
    }
    // From now on the pacer runs in real time as the program runs it, its time going on from the
    // steps before; its thread counts with the gateway's.
    void PaceInRealTime() {
        pacing = std::thread([this] { pacer->RunInRealTime(kStepMs, nowMs + kStepMs); });
        while (NewThreads().size() == gatewayThreads.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gatewayThreads = NewThreads();
    }

    // Logs in until `count` clients have, stepping the pacer between them as the program would,
    // and waits until every connection has closed.
    bool LogInUntil(int count) {
        for (; logins < count; ++logins) {
            if (!LogInOnce(gateway, logins)) return false;
            Step();
        }
        while (gateway.OpenConnections() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void Step() {
        nowMs += kStepMs;
        pacer->Run(nowMs);
    }
    // The processor time of kSteps pacer steps.
    double StepsCpu() {
        return bench::ThreadCpuSecondsOf([this] {
            for (int i = 0; i < kSteps; ++i) Step();
        });
    }
    // The processor time of a second of idling as the program does: the pacer's thread and the
    // gateway's threads (PaceInRealTime).
    double IdleSecondCpu() const {
        const double start = GatewayCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return GatewayCpuSeconds() - start;
    }
    double GatewayCpuSeconds() const {
        double seconds = 0;
        for (pid_t thread : gatewayThreads) seconds += ThreadCpuSecondsOf(thread);
        return seconds;
    }
    long GatewaySwitches() const {
        long switches = 0;
        for (pid_t thread : gatewayThreads) switches += SwitchesOf(thread);
        return switches;
    }
    std::thread pacing;
};

// Seconds of idling on both gateways at once, each timed as IdleSecondCpu times it on a thread
// of its own, the two started together, so that both meet the same second of the machine's load.
bench::Paired IdleSecondsSideBySide(int seconds, ServedHouse& many, ServedHouse& few) {
    bench::Paired idle;
    for (int second = 0; second < seconds; ++second) {
        double manyCpu = 0, fewCpu = 0;
        std::barrier start(2);
        std::thread manyThread([&] {
            start.arrive_and_wait();
            manyCpu = many.IdleSecondCpu();
        });
        std::thread fewThread([&] {
            start.arrive_and_wait();
            fewCpu = few.IdleSecondCpu();
        });
        manyThread.join();
        fewThread.join();
        idle.subject.push_back(manyCpu);
        idle.reference.push_back(fewCpu);
    }
    return idle;
}

// The share of a core and the wake-ups a second of the gateway at rest costs, over kRestSeconds;
// then each cause of the pacer's wakes with its rate, and the threads' other switches (their
// sockets', and the machine's taking a processor from them).
void ReportRest(const char* name, const ServedHouse& served) {
    const double cpu = served.GatewayCpuSeconds();
    const long switches = served.GatewaySwitches();
    const std::map<std::string, uint64_t> wakesBefore = served.pacer->Wakes();
    std::this_thread::sleep_for(std::chrono::seconds(kRestSeconds));
    const double share = (served.GatewayCpuSeconds() - cpu) / kRestSeconds;
    const long switched = served.GatewaySwitches() - switches;
    const double wakeUps = static_cast<double>(switched) / kRestSeconds;
    std::printf("%-38s %9.3f %% of a core %8.1f wake-ups/s   ratio to aim %.3f (aim <= 1: under %g %%) %s\n", name,
                share * 100, wakeUps, share / kRestShareAim, kRestShareAim * 100,
                bench::MissedMark(share, kRestShareAim));
    uint64_t pacerWakes = 0;
    for (const auto& [cause, count] : served.pacer->Wakes()) {
        const auto before = wakesBefore.find(cause);
        const uint64_t woken = count - (before == wakesBefore.end() ? 0 : before->second);
        if (woken == 0) continue;
        pacerWakes += woken;
        std::printf("    the pacer woken by %-48s %6.2f /s\n", cause.c_str(),
                    static_cast<double>(woken) / kRestSeconds);
    }
    if (pacerWakes == 0) std::printf("    the pacer woken by %-48s %6.2f /s\n", "nothing", 0.0);
    const long others = std::max(0L, switched - static_cast<long>(pacerWakes));
    std::printf("    the threads' other switches (sockets, the machine)     %6.2f /s\n",
                static_cast<double>(others) / kRestSeconds);
}

void Report(const char* name, const bench::Paired& paired) {
    const bench::Spread ratio = paired.Ratio();
    std::printf("%-38s %12.3f ms %12.3f ms", name, bench::Median(paired.reference) * 1000,
                bench::Median(paired.subject) * 1000);
    std::printf("   ratio %.3f (aim <= %g) %-6s   %s\n", ratio.figure, kAim, bench::MissedMark(ratio.figure, kAim),
                bench::SpreadText(ratio).c_str());
}

}  // namespace

int main() {
    std::string error;
    const std::optional<samplegateway::House> house = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error);
    if (!house) {
        std::fprintf(stderr, "samplegateway_bench: %s\n", error.c_str());
        return 1;
    }
    ServedHouse few(*house);
    ServedHouse many(*house);
    if (!few.gateway.Listening() || !many.gateway.Listening() || !few.LogInUntil(kFewLogins)) {
        std::fprintf(stderr, "samplegateway_bench: no login on loopback\n");
        return 1;
    }
    if (!many.LogInUntil(kManyLogins)) {
        std::fprintf(stderr, "samplegateway_bench: a login failed\n");
        return 1;
    }
    if (few.gatewayThreads.empty() || many.gatewayThreads.empty()) {
        std::fprintf(stderr, "samplegateway_bench: the gateways' threads are not to be found\n");
        return 1;
    }
    const bench::Paired steps = bench::TimeByTurns(
        kRuns, [&] { return many.StepsCpu(); }, [&] { return few.StepsCpu(); });
    // The gateways' threads wait on a timer and wake where they last ran: moved over the
    // processors like the timing thread, so that neither gateway keeps a busier one for the run.
    std::vector<pid_t> gatewayThreads = few.gatewayThreads;
    gatewayThreads.insert(gatewayThreads.end(), many.gatewayThreads.begin(), many.gatewayThreads.end());
    few.PaceInRealTime();
    many.PaceInRealTime();
    gatewayThreads = few.gatewayThreads;
    gatewayThreads.insert(gatewayThreads.end(), many.gatewayThreads.begin(), many.gatewayThreads.end());
    const bench::Paired idle = [&] {
        const bench::ProcessorRotation gatewaysRotation(gatewayThreads);
        return IdleSecondsSideBySide(kIdleRuns, many, few);
    }();
    std::printf("%-38s %15s %15s\n", "figure (medians)", "after 1 login", "after 2,000");
    Report("1,000 pacer steps (processor time)", steps);
    Report("an idle second (processor time)", idle);

    // The gateway at rest, alone in the process but for the bench's sleeping thread.
    few.pacer->Stop();
    many.pacer->Stop();
    ServedHouse resting(*house);
    resting.PaceInRealTime();
    ReportRest("at rest, no client", resting);
    const int tablet = LogIn(resting.gateway, 0);
    if (tablet < 0) {
        std::fprintf(stderr, "samplegateway_bench: the tablet's login failed\n");
        return 1;
    }
    std::this_thread::sleep_for(kTabletSettles);
    ReportRest("at rest, a tablet connected", resting);
    close(tablet);
    return 0;
}
