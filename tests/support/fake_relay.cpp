/*
 * Serve runs one client through Relay, which reads and records the request, answers it, connects
 * to the gateway and hands both sockets to Forward. The atomics m_busy, m_client and m_gatewaySide
 * show this progress to Owes(), which counts bytes in hand as well as bytes still unread on either
 * side.
 */
#include "support/fake_relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "samplegateway/common/loopbackservice.h"

namespace testsupport {
namespace {

constexpr uint32_t kRequestMs = 3000;
constexpr int kPollMs = 5;

}  // namespace

FakeRelay::FakeRelay(sockaddr_in gateway) : FakeRelay(gateway, Options{}) {}

FakeRelay::FakeRelay(sockaddr_in gateway, Options options) : m_gateway(gateway), m_options(std::move(options)) {
    Start();
}

FakeRelay::~FakeRelay() { Stop(); }

std::vector<RelayRequest> FakeRelay::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool FakeRelay::Owes() const {
    return ConnectionWaiting() || m_busy.load() || ReadableNow(m_client.load()) || ReadableNow(m_gatewaySide.load());
}

void FakeRelay::Serve(int fd) {
    m_busy = true;
    m_client = fd;
    HandOverDone();
    Relay(fd);
    shutdown(fd, SHUT_RDWR);  // the client sees the end before the relay owes nothing
    m_client = -1;
    m_busy = false;
}

void FakeRelay::Relay(int client) {
    RelayRequest request;
    request.raw.resize(kRequestSize);
    if (!ReadExact(client, request.raw.data(), kRequestSize, kRequestMs)) return;
    const char* name = reinterpret_cast<const char*>(request.raw.data());
    // The bound matters for a name that fills all 32 bytes, as it has no zero to stop at. The port
    // follows at offset 32.
    request.name.assign(name, strnlen(name, 32));
    std::memcpy(&request.port, request.raw.data() + 32, sizeof request.port);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    // Comes after the recording, so refused requests also appear in Requests().
    if (m_options.refuse) return;
    uint8_t answer[kAnswerSize] = {};
    // The default challenge fills 14 bytes and leaves 18 zeros; one of 32 or more is cut to fit
    // and has no terminator.
    std::memcpy(answer, m_options.challenge.data(), std::min(m_options.challenge.size(), kAnswerSize));
    if (!WriteAll(client, answer, sizeof answer)) return;
    int gateway = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(gateway, reinterpret_cast<const sockaddr*>(&m_gateway), sizeof m_gateway) == 0) {
        m_gatewaySide = gateway;
        Forward(client, gateway);
        // Cleared before the close, so that Owes() does not pick up a descriptor number that may
        // be reused.
        m_gatewaySide = -1;
    }
    close(gateway);
}

// Passes on what either side sends; a chunk is owed from the moment it is taken until it is
// written to the other side.
void FakeRelay::Forward(int client, int gateway) {
    while (!Stopping()) {
        m_busy = false;
        pollfd entries[2] = {{client, POLLIN, 0}, {gateway, POLLIN, 0}};
        if (poll(entries, 2, kPollMs) <= 0) continue;
        // Raised before recv empties the socket and lowered only when both directions are written,
        // so a chunk in hand still counts as owed.
        m_busy = true;
        for (int i = 0; i < 2; ++i) {
            // Hang-ups and errors go to recv too, whose result of 0 or less ends forwarding both
            // ways.
            if (!(entries[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            uint8_t buffer[65536];
            ssize_t got = recv(entries[i].fd, buffer, sizeof buffer, 0);
            samplegateway::AcknowledgeAtOnce(entries[i].fd);
            if (got <= 0 || !WriteAll(entries[1 - i].fd, buffer, static_cast<size_t>(got))) return;
        }
    }
}

}  // namespace testsupport
