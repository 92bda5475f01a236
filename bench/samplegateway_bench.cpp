// The sample gateway's idle load as clients come and go: the whole sample house served as the
// program serves it, its pacer stepped as the program steps it, after 1 login and after 2,000
// (each a connection of its own, logged in and closed again).
//
// Figures, each the least of several runs, and the ratio of the load after 2,000 logins to the
// load after 1:
// - the processor time of 1,000 pacer steps (ten seconds of the program's streams, late answers
//   and announcements), with no client connected;
// - the processor time the whole process spends in a second as the program idles: its pacer
//   stepped every 10 ms, the gateway's thread waiting for clients.
// Aim: the load after 2,000 logins is at most 1.2 times the load after 1 (flat: the gateway
// keeps nothing of a connection that has closed).
#include <arpa/inet.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/messages/coremessages.h"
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
constexpr int kRuns = 5;
// An idle second counts the gateway thread's waits too, which the machine's other work stretches:
// more runs, so that the least of them is the second itself.
constexpr int kIdleRuns = 9;
constexpr double kAim = 1.2;

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return Seconds(now);
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return Seconds(now);
}

// One client: connects, logs in as a tablet, waits for the answer and closes. False when the
// gateway did not accept the login.
bool LogInOnce(const samplegateway::Gateway& gateway, int number) {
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
    close(fd);
    return accepted && answer.id == ZVM_LOGIN_LOGINA;
}

// The whole house on a gateway, its pacer at a time of its own.
struct ServedHouse {
    samplegateway::Gateway gateway;
    std::shared_ptr<samplegateway::Pacer> pacer;
    uint32_t nowMs = 0;
    int logins = 0;

    explicit ServedHouse(const samplegateway::House& house) : pacer(samplegateway::Serve(gateway, house)) {}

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
    // The least processor time of kSteps pacer steps.
    double StepsCpu() {
        double least = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < kSteps; ++i) Step();
            least = std::min(least, ThreadCpuSeconds() - start);
        }
        return least;
    }
    // The least processor time of the process in a second of idling as the program does.
    double IdleSecondCpu() {
        double least = 1e9;
        for (int run = 0; run < kIdleRuns; ++run) {
            const double start = ProcessCpuSeconds();
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end) {
                Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
            }
            least = std::min(least, ProcessCpuSeconds() - start);
        }
        return least;
    }
};

void Report(const char* name, double few, double many) {
    std::printf("%-38s %12.3f ms %12.3f ms", name, few * 1000, many * 1000);
    const double ratio = many / few;
    std::printf("   ratio %.3f (aim <= %g)%s\n", ratio, kAim, ratio <= kAim ? "" : "  MISSED");
}

}  // namespace

int main() {
    std::string error;
    const std::optional<samplegateway::House> house = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error);
    if (!house) {
        std::fprintf(stderr, "samplegateway_bench: %s\n", error.c_str());
        return 1;
    }
    ServedHouse served(*house);
    if (!served.gateway.Listening() || !served.LogInUntil(kFewLogins)) {
        std::fprintf(stderr, "samplegateway_bench: no login on loopback\n");
        return 1;
    }
    const double fewSteps = served.StepsCpu();
    const double fewIdle = served.IdleSecondCpu();
    if (!served.LogInUntil(kManyLogins)) {
        std::fprintf(stderr, "samplegateway_bench: a login failed\n");
        return 1;
    }
    const double manySteps = served.StepsCpu();
    const double manyIdle = served.IdleSecondCpu();
    std::printf("%-38s %15s %15s\n", "figure", "after 1 login", "after 2,000");
    Report("1,000 pacer steps (processor time)", fewSteps, manySteps);
    Report("an idle second (process time)", fewIdle, manyIdle);
    return 0;
}
