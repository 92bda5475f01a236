/*
 * Answers UDP search probes with a fixed record that carries the gateway's port. The constructor
 * opens the sockets and starts the thread only once they are bound, so Run finds m_fds complete
 * and does not need a lock. Run fills in the record once and polls; Answer deals with one datagram
 * at a time.
 */
#include "samplegateway/common/searchanswer.h"

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "core/zvbytes.h"
#include "platform/socket.h"

namespace samplegateway {

namespace {

constexpr size_t kProbeSize = 8;
constexpr size_t kRecordSize = 40;
constexpr size_t kNameSize = 28;
constexpr int32_t kProbeType = 1;
constexpr int32_t kAnswerType = 2;
constexpr uint8_t kPoolGatewayKind = 2;
constexpr uint8_t kPoolGatewayModel = 12;
constexpr char kName[] = "Sample Gateway";

}  // namespace

SearchAnswer::SearchAnswer(uint16_t searchPort, uint16_t gatewayPort, std::optional<uint32_t> broadcastAddress)
    : m_gatewayPort(gatewayPort) {
    if (!Open(htonl(INADDR_LOOPBACK), searchPort)) return;
    const bool otherLoopback =
        broadcastAddress && (ntohl(*broadcastAddress) >> 24) == 127 && *broadcastAddress != htonl(INADDR_LOOPBACK);
    // Uses m_port rather than searchPort, because for port 0 the first Open has just learned which
    // port the system chose.
    if (otherLoopback && !Open(*broadcastAddress, m_port)) {
        for (int fd : m_fds) platform::CloseSocket(fd);
        // Emptying the list makes Listening false and keeps the destructor from closing the same
        // sockets again.
        m_fds.clear();
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

SearchAnswer::~SearchAnswer() {
    // The flag is set before the signal so that the woken thread sees it, and the sockets are
    // closed only after the join because the thread polls them.
    m_stopping = true;
    m_stop.Raise();
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_fds) platform::CloseSocket(fd);
}

bool SearchAnswer::Open(uint32_t address, uint16_t port) {
    const int fd = platform::OpenUdpSocket();
    sockaddr_in bound{};
    if (fd < 0 || !platform::Bind(fd, platform::MakeAddress(address, port)) || !platform::LocalAddress(fd, &bound)) {
        platform::CloseSocket(fd);
        return false;
    }
    m_fds.push_back(fd);
    m_port = ntohs(bound.sin_port);
    return true;
}

void SearchAnswer::Run() {
    uint8_t record[kRecordSize] = {};
    StoreLE<int32_t>(record, kAnswerType);
    const uint32_t loopback = htonl(INADDR_LOOPBACK);
    std::memcpy(record + 4, &loopback, 4);  // network order, as an address travels
    StoreLE<uint16_t>(record + 8, m_gatewayPort);
    record[10] = kPoolGatewayKind;
    record[11] = kPoolGatewayModel;
    // The 14 characters go in without their terminator; the rest of the 28-byte field stays zero.
    std::memcpy(record + 12, kName, std::min(sizeof kName - 1, kNameSize));
    std::vector<pollfd> entries;
    for (int fd : m_fds) entries.push_back({fd, POLLIN, 0});
    // A probe or the stop, however long either takes.
    entries.push_back(m_stop.Entry());
    const size_t probes = m_fds.size();
    while (!m_stopping) {
        if (poll(entries.data(), entries.size(), -1) <= 0) continue;
        // The stop entry comes last and is left out here; the loop condition handles it.
        for (size_t at = 0; at < probes; ++at)
            if (entries[at].revents) Answer(entries[at].fd, record, sizeof record);
    }
}

void SearchAnswer::Answer(int fd, const uint8_t* record, size_t size) {
    // Larger than a probe, so that a longer datagram shows its excess length and is not cut down
    // to 8 bytes and taken for one.
    uint8_t probe[64];
    sockaddr_in from{};
    const ssize_t got = platform::ReceiveDatagram(fd, probe, sizeof probe, &from);
    if (got == static_cast<ssize_t>(kProbeSize) && LoadLE<int32_t>(probe) == kProbeType)
        platform::SendDatagram(fd, record, size, from);
}

}  // namespace samplegateway
