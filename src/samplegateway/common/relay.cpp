/*
 * Checks the name a client asks for, then carries bytes between it and the gateway. The service
 * calls Connect for a client; Connect reads the request, reaches the gateway, sends the answer and
 * hands both sockets to Carry, which loops until a side ends or the service stops. Owes judges the
 * state of that loop from the atomics Carry sets.
 */
#include "samplegateway/common/relay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cstring>
#include <utility>

#include "core/zvlogin.h"
#include "platform/socket.h"
#include "samplegateway/common/servicewaits.h"

namespace samplegateway {
namespace {

constexpr uint32_t kPassLimitMs = 2000;
constexpr size_t kPiece = 65536;
constexpr char kRelayChallenge[] = "SampleRelay";

// Reads exactly the size, in real time; false when the client closes or is silent too long.
bool ReadWhole(int client, uint8_t* data, size_t size) {
    for (size_t got = 0; got < size;) {
        pollfd entry{client, POLLIN, 0};
        // Each poll starts a new wait, so the limit applies to the silence between pieces.
        if (poll(&entry, 1, kRequestWaitMs) <= 0) return false;
        const ssize_t read = recv(client, data + got, size - got, 0);
        if (read <= 0) return false;
        got += static_cast<size_t>(read);
    }
    return true;
}

bool ReadableNow(int fd) {
    // The zero timeout makes this a check that does not block; a hang-up counts as readable too.
    pollfd entry{fd, POLLIN, 0};
    return fd >= 0 && poll(&entry, 1, 0) > 0;
}

}  // namespace

Relay::Relay(uint16_t port, std::string adapter, uint16_t gatewayPort)
    : m_adapter(std::move(adapter)),
      m_gatewayPort(gatewayPort),
      m_service(port, [this](int client) { Connect(client); }) {}

bool Relay::Owes() const {
    if (!m_carrying) return m_service.Owes();
    return m_passing || ReadableNow(m_client) || ReadableNow(m_gateway);
}

void Relay::Connect(int client) {
    std::array<uint8_t, kRelayRequestSize> request{};
    if (!ReadWhole(client, request.data(), request.size())) return;
    const char* named = reinterpret_cast<const char*>(request.data());
    // strnlen keeps the read inside the field when a name fills it without a terminator.
    const std::string name(named, strnlen(named, kRelayNameSize));
    if (name != m_adapter && name != kMonitorRelayName) return;
    const int gateway = platform::OpenTcpSocket();
    const sockaddr_in at = platform::MakeAddress(htonl(INADDR_LOOPBACK), m_gatewayPort);
    // The gateway is connected before the answer goes out, so a client that gets the challenge
    // already has a gateway behind it.
    if (gateway < 0 || connect(gateway, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        platform::CloseSocket(gateway);
        return;
    }
    std::array<uint8_t, kRelayAnswerSize> answer{};
    std::memcpy(answer.data(), kRelayChallenge, sizeof kRelayChallenge);
    if (platform::SendAll(client, answer.data(), answer.size(), kPassLimitMs)) Carry(client, gateway);
    platform::CloseSocket(gateway);
}

// Passes on what either side sends until one of them ends; a piece is owed from the moment it
// is taken until it is written to the other side.
void Relay::Carry(int client, int gateway) {
    // Both sockets are stored before m_carrying is set, so Owes finds them once it sees the flag.
    // If the connection ends between its checks, the -1 makes ReadableNow return false.
    m_client = client;
    m_gateway = gateway;
    m_carrying = true;
    for (bool open = true; open && !m_service.Stopping();) {
        // The third entry lets a stop end this wait, which has no timeout.
        pollfd entries[3] = {{client, POLLIN, 0}, {gateway, POLLIN, 0}, m_service.StopEntry()};
        if (poll(entries, 3, -1) <= 0) continue;
        // Set before recv empties the socket; otherwise Owes could see nothing owed while a piece
        // is still in hand.
        m_passing = true;
        for (int i = 0; i < 2 && open; ++i) {
            // Hang-ups and errors go to recv as well, whose result of 0 or less ends the loop.
            if (!(entries[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            static thread_local std::array<uint8_t, kPiece> piece;
            const ssize_t got = recv(entries[i].fd, piece.data(), piece.size(), 0);
            AcknowledgeAtOnce(entries[i].fd);
            open =
                got > 0 && platform::SendAll(entries[1 - i].fd, piece.data(), static_cast<size_t>(got), kPassLimitMs);
        }
        m_passing = false;
    }
    m_carrying = false;
    m_client = -1;
    m_gateway = -1;
}

}  // namespace samplegateway
