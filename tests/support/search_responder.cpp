/*
 * Answers search requests on a loopback UDP socket from a thread of its own, and sends keep-alive
 * datagrams from a separate sender. The thread compares each datagram with one fixed request; a
 * match is counted and answered, anything else becomes an error text. Replies, counters, errors
 * and the stop flag are shared with the test's thread under one mutex. Replies must be added
 * before the request they are to answer arrives.
 */
#include "support/search_responder.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "samplegateway/common/payloadwriter.h"
#include "support/loopback.h"

namespace testsupport {

Bytes EncodeRecords(const std::vector<GatewayRecord>& records) {
    Bytes out;
    for (const GatewayRecord& record : records) {
        PayloadWriter writer;
        writer.Int(record.type);
        in_addr address{};
        inet_pton(AF_INET, record.address.c_str(), &address);
        // The address is already in network byte order, so it goes in raw. A record adds up to 4 +
        // 4 + 2 + 1 + 1 + 28 = 40 bytes.
        writer.Raw(&address.s_addr, 4).Short(record.port).Byte(record.kind).Byte(record.sub_kind);
        char name[28] = {};
        // The wire's name field: a name of 28 characters fills it with no terminator.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        std::memcpy(name, record.name.data(), std::min(record.name.size(), sizeof name));
        Bytes bytes = writer.Data();
        bytes.insert(bytes.end(), name, name + sizeof name);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

SearchResponder::SearchResponder() {
    m_fd = BindLoopback(SOCK_DGRAM);
    m_port = PortOf(BoundAddress(m_fd));
    // Started last, because Run polls the socket at once.
    m_thread = std::thread([this] { Run(); });
}

SearchResponder::~SearchResponder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Joined before the close, as the thread may still be polling or sending on the socket.
    m_thread.join();
    close(m_fd);
}

void SearchResponder::AddRawReply(Bytes datagram) {
    std::lock_guard lock(m_mutex);
    m_replies.push_back(std::move(datagram));
}

int SearchResponder::Answered() const {
    std::lock_guard lock(m_mutex);
    return m_answered;
}

int SearchResponder::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> SearchResponder::Errors() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}

bool SearchResponder::WaitForRequests(int count, uint32_t real_ms) const {
    std::unique_lock lock(m_mutex);
    // The count is tested before any waiting, so requests that came earlier satisfy it; false
    // means the time ran out.
    return m_changed.wait_for(lock, std::chrono::milliseconds(real_ms), [&] { return m_requests >= count; });
}

void SearchResponder::Run() {
    static const Bytes kRequest = PayloadWriter().Int(1).Int(0);
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
        }
        pollfd entry{m_fd, POLLIN, 0};
        // The 5 ms limit lets an idle thread see m_stopping soon.
        if (poll(&entry, 1, 5) <= 0) continue;
        uint8_t buffer[600];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t got = recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) continue;
        // The buffer exceeds the 8 bytes expected, so a 9-byte datagram keeps its extra byte and
        // fails the comparison.
        if (Bytes(buffer, buffer + got) != kRequest) {
            std::lock_guard lock(m_mutex);
            m_errors.push_back("malformed search request of " + std::to_string(got) + " bytes");
            m_changed.notify_all();
            continue;
        }
        std::vector<Bytes> replies;
        {
            std::lock_guard lock(m_mutex);
            ++m_requests;
            // Copied so that sending needs no lock; a reply added meanwhile goes out from the next
            // request on.
            replies = m_replies;
            m_changed.notify_all();
        }
        for (const Bytes& reply : replies)
            sendto(m_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        // A loopback datagram is in its receiver's queue when sendto returns.
        std::lock_guard lock(m_mutex);
        ++m_answered;
        m_changed.notify_all();
    }
}

KeepAliveSender::KeepAliveSender(uint16_t port, const std::string& address)
    : m_fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), m_to(Loopback(port)) {
    inet_pton(AF_INET, address.c_str(), &m_to.sin_addr);
    int on = 1;
    // Without this option the system refuses to send to a broadcast address.
    setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

KeepAliveSender::~KeepAliveSender() { close(m_fd); }

bool KeepAliveSender::Send() {
    Bytes datagram = PayloadWriter().Int(3);
    // Pads the 4-byte int with 20 zero bytes.
    datagram.resize(24, 0);
    return SendRaw(datagram);
}

bool KeepAliveSender::SendRaw(const Bytes& bytes) {
    return sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to) ==
           static_cast<ssize_t>(bytes.size());
}

}  // namespace testsupport
