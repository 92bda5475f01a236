// A query's round trip through the connection manager and its socket, beside a bare
// blocking socket exchanging the same bytes with a like fake gateway on loopback; and the
// CPU that an idle poll loop burns. Aims: the query within 1.5 times the bare round trip, both
// in the time that passed, repeated by turns (ratio_collector.h); the idle loop's CPU share
// (cpu_share) indistinguishable from zero.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/zvquery.h"
#include "platform/clock.h"
#include "ratio_collector.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/fake_gateway.h"

namespace {

using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;

constexpr uint16_t kRequest = 0x3000;

void AnswerEcho(testsupport::FakeGateway& gateway) {
    gateway.On(kRequest, [](const Frame& request) {
        return std::vector<Frame>{{request.sender, kRequest + 1, request.payload}};
    });
}

// Connected with the local login, whose answer has been read.
bool Connect(CZVServer& server, testsupport::FakeGateway& gateway) {
    server.SetGatewayAddress(gateway.Address());
    server.SetReconnect(true);
    if (!server.GetSocket()->Connect(gateway.Address(), true, -1, 0, nullptr) ||
        !gateway.WaitForRequest(ZVM_LOGIN_LOGINQ))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.GetSocket()->GetBytesReceived() == 0 || server.GetSocket()->HasData()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        server.PollAll(1);
    }
    return true;
}

bool ReceiveAll(int fd, uint8_t* buffer, size_t size) {
    for (size_t got = 0; got < size;) {
        const ssize_t n = recv(fd, buffer + got, size - got, 0);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// A bare blocking socket exchanging a query's bytes with a fake gateway of its own.
class BareExchange {
public:
    BareExchange() {
        AnswerEcho(m_gateway);
        const sockaddr_in to = m_gateway.Address();
        m_connected = m_fd >= 0 && connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
                      send(m_fd, kConnectPreamble, sizeof kConnectPreamble - 1, MSG_NOSIGNAL) >= 0;
    }
    ~BareExchange() {
        if (m_fd >= 0) close(m_fd);
    }
    BareExchange(const BareExchange&) = delete;
    BareExchange& operator=(const BareExchange&) = delete;

    bool Connected() const { return m_connected; }
    // One request sent and its answer read; false when the exchange failed.
    bool RoundTrip() {
        const Bytes request = testsupport::EncodeFrame({2, kRequest, PayloadWriter().Int(m_next++)});
        uint8_t answer[12];
        return send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()) &&
               ReceiveAll(m_fd, answer, sizeof answer);
    }

private:
    testsupport::FakeGateway m_gateway;
    const int m_fd = socket(AF_INET, SOCK_STREAM, 0);
    bool m_connected = false;
    int32_t m_next = 0;
};

// The query's round trips take turns with bare ones (bench::TimedByTurns), in the time that
// passed: timed in repeats of their own, the two met different phases of the machine's load, and
// the ratio of their medians went from 1.38 to 1.91 between two runs. A round trip waits for
// another thread to wake, which a busy machine delays now and then by a time slice: a repeat's
// ratio still spreads by up to a third, and kRoundTripRepeats of them hold the median.
void QueryRoundTrip(benchmark::State& state) {
    testsupport::FakeGateway gateway;
    AnswerEcho(gateway);
    CZVServer server(ZVVariant::Tablet);
    BareExchange bare;
    if (!Connect(server, gateway) || !bare.Connected()) {
        state.SkipWithError("no connection");
        return;
    }
    bool bareFailed = false;
    bench::TimedByTurns turns(
        state, [&] { bareFailed = !bare.RoundTrip() || bareFailed; }, bench::kTurnSeconds, bench::TurnClock::kPassed);
    int32_t i = 0;
    bool answered = true;
    for (auto _ : state) {
        turns.Step([&] {
            CZVQuery query(server);
            int32_t value = 0;
            answered = query.QueryInt1(value, kRequest, i) && value == i;
        });
        if (!answered || bareFailed) {
            state.SkipWithError(answered ? "exchange failed" : "query failed");
            return;
        }
        ++i;
    }
}
// Three times the repeats of the others, a tenth of a second each.
constexpr int kRoundTripRepeats = 45;
BENCHMARK(QueryRoundTrip)->UseRealTime()->Repetitions(kRoundTripRepeats);

void BareSocketRoundTrip(benchmark::State& state) {
    BareExchange bare;
    if (!bare.Connected()) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        if (!bare.RoundTrip()) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
}
BENCHMARK(BareSocketRoundTrip)->UseRealTime();

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The tablet's main loop between messages: PollAll, then a 10 ms sleep when it found nothing.
// Argument 1: the monitor's way instead, PollAll letting the socket wait 50 ms for data.
void IdlePollLoop(benchmark::State& state) {
    const bool monitor = state.range(0) == 1;
    testsupport::FakeGateway gateway;
    CZVServer server(monitor ? ZVVariant::Monitor : ZVVariant::Tablet);
    if (!Connect(server, gateway)) {
        state.SkipWithError("no connection");
        return;
    }
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (monitor) {
            server.PollAll(50);
        } else if (server.PollAll() != CZVServer::kPollWork) {
            platform::Sleep(10);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["cpu_share"] = (ThreadCpuSeconds() - cpuStart) / wall;
}
// A few repeats: each lasts one second (the tablet's way) or five (the monitor's).
BENCHMARK(IdlePollLoop)->Arg(0)->Arg(1)->Iterations(100)->Repetitions(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const bench::Collected collected = bench::RunCollected(argc, argv);
    std::printf("\n");
    bench::PrintRatioOf(collected, "QueryRoundTrip/real_time", "BareSocketRoundTrip/real_time", "x bare round trip",
                        1.5);
    return 0;
}
