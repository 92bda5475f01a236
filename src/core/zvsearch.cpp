/*
 * Finds a gateway by sending a UDP broadcast and reading the replies until one fits the wanted
 * name or about a second has passed. Run opens the socket when needed, lets Broadcast send the
 * request, and passes each datagram to Examine, which checks its records with Accepts and
 * NameMatches. The monitor keeps its socket between runs, while other variants close it after each
 * one.
 */
#include "core/zvsearch.h"

#include <poll.h>
#include <strings.h>

#include <cstring>

#include "core/zvbytes.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

constexpr uint32_t kSearchLimitMs = 1000;
constexpr uint32_t kSearchRoundMs = 10;
constexpr uint32_t kMonitorSearchSocketMs = 5000;
constexpr uint32_t kMonitorBroadcastGapMs = 500;
constexpr int kSearchRecordSize = 40;
// Room for 15 records of 40 bytes.
constexpr int kSearchDatagramSize = 600;
constexpr int32_t kSearchAnswerType = 2;
constexpr size_t kGatewayNameChars = 27;

}  // namespace

CZVSearch::~CZVSearch() { Close(); }

// Also forgets the last broadcast, so that a newly opened socket sends its own at once.
void CZVSearch::Close() {
    platform::CloseSocket(m_fd);
    m_fd = -1;
    m_broadcastSent = false;
}

bool CZVSearch::Open(CStatusSink* status) {
    m_fd = platform::OpenUdpSocket();
    if (m_fd < 0 || !platform::SetBroadcast(m_fd, true)) {
        if (status) status->OnStatus("Error in setsockopt()");
        Close();
        return false;
    }
    m_opened = platform::GetTickCount();
    return true;
}

bool CZVSearch::Broadcast(CStatusSink* status) {
    // A monitor run 200 ms after the last broadcast sends nothing and just listens on the same
    // socket; after 600 ms it sends again.
    if (m_variant == ZVVariant::Monitor && m_broadcastSent &&
        platform::TicksSince(m_lastBroadcast) < kMonitorBroadcastGapMs)
        return true;
    uint8_t request[8] = {};
    StoreLE<int32_t>(request, 1);
    const ZVNetConfig& config = GetNetConfig();
    sockaddr_in to = platform::MakeAddress(config.broadcastAddress, config.searchPort);
    if (platform::SendDatagram(m_fd, request, sizeof request, to) != static_cast<ssize_t>(sizeof request)) {
        if (status) status->OnStatus("Error sending ping packet");
        return false;
    }
    m_broadcastSent = true;
    m_lastBroadcast = platform::GetTickCount();
    return true;
}

// The sub-kind matters only outside the tablet, and only for kind 2, where it must be 12.
bool CZVSearch::Accepts(uint8_t kind, uint8_t sub_kind) const {
    if (m_variant == ZVVariant::Tablet) return kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 7;
    return kind == 1 || kind == 6 || kind == 7 || (kind == 2 && sub_kind == 12);
}

// An empty name accepts any gateway. At most 27 characters count, so a longer wanted name matches
// on its first 27. Only the monitor ignores case.
bool CZVSearch::NameMatches(const std::string& wanted, const char* name) const {
    if (wanted.empty()) return true;
    if (m_variant == ZVVariant::Monitor) return strncasecmp(wanted.c_str(), name, kGatewayNameChars) == 0;
    return std::strncmp(wanted.c_str(), name, kGatewayNameChars) == 0;
}

// Takes whole records only: of 100 bytes, two records are checked and the last 20 ignored. The
// address is written before the kind and name checks, so it is meaningful only when this returns
// true.
bool CZVSearch::Examine(const uint8_t* data, int size, const std::string& wanted, CStatusSink* status,
                        sockaddr_in* address) const {
    for (; size >= kSearchRecordSize; data += kSearchRecordSize, size -= kSearchRecordSize) {
        if (LoadLE<int32_t>(data) != kSearchAnswerType) continue;
        uint32_t gateway = 0;
        std::memcpy(&gateway, data + 4, 4);
        *address = platform::MakeAddress(gateway, LoadLE<uint16_t>(data + 8));
        if (!Accepts(data[10], data[11])) continue;
        // One byte more than is copied, so the name always ends in a zero.
        char name[kGatewayNameChars + 1] = {};
        std::memcpy(name, data + 12, kGatewayNameChars);
        std::string dotted = FormatSockAddr(*address);
        if (status)
            status->OnStatus(m_variant == ZVVariant::Monitor ? "Ping From " + dotted + " " + name
                                                             : "Ping From " + dotted);
        if (NameMatches(wanted, name)) return true;
        if (status && m_variant == ZVVariant::Monitor) status->OnStatus("Wrong System, Looking For: " + wanted);
    }
    return false;
}

int CZVSearch::Run(const std::string& name, CStatusSink* status, sockaddr_in* address) {
    // A kept socket is replaced once it has been open for more than 5 seconds.
    if (m_fd != -1 && platform::TicksSince(m_opened) > kMonitorSearchSocketMs) Close();
    if (m_fd == -1 && !Open(status)) return 0;
    if (!Broadcast(status)) {
        Close();
        return 0;
    }
    if (status) status->OnStatus("Waiting for ping response.");
    *address = sockaddr_in{};
    bool found = false;
    uint32_t start = platform::GetTickCount();
    while (!found) {
        int waiting = 0;
        if (!platform::BytesWaiting(m_fd, &waiting)) break;
        // Every datagram that waits is read, so that a short one cannot block those behind it.
        uint8_t datagram[kSearchDatagramSize];
        ssize_t got = platform::ReceiveDatagram(m_fd, datagram, sizeof datagram, address);
        if (got > 0) found = Examine(datagram, static_cast<int>(got), name, status, address);
        // Tested after every read, so a stream of unsuitable replies can't prolong the search.
        if (found || platform::TicksSince(start) > kSearchLimitMs) break;
        // Sleeps only when nothing was read; after a datagram the next one is tried immediately.
        if (got < 0) platform::WaitForSocket(m_fd, POLLIN, kSearchRoundMs);
    }
    if (m_variant != ZVVariant::Monitor) Close();
    return found ? 1 : 0;
}

// The search object lives for this call only, so its socket is closed on return, for the monitor
// too.
int Discover(const std::string& name, CStatusSink* status, sockaddr_in* address, ZVVariant variant) {
    CZVSearch search(variant);
    return search.Run(name, status, address);
}
