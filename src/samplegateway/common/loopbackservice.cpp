#include "samplegateway/common/loopbackservice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <string_view>

#include "core/zvlogin.h"
#include "platform/socket.h"
#include "samplegateway/common/servicewaits.h"

namespace samplegateway {
namespace {

constexpr size_t kMaxRequest = 4096;
constexpr uint32_t kSendLimitMs = 2000;

}  // namespace

LoopbackService::LoopbackService(uint16_t port, Serve serve) : m_serve(std::move(serve)) {
    m_fd = platform::OpenTcpSocket();
    sockaddr_in bound{};
    // If a step fails, m_fd goes back to -1, so Listening() is false, and no thread is started.
    if (m_fd < 0 || !platform::Bind(m_fd, platform::MakeAddress(htonl(INADDR_LOOPBACK), port)) ||
        listen(m_fd, 4) != 0 || !platform::LocalAddress(m_fd, &bound)) {
        platform::CloseSocket(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(bound.sin_port);
    m_thread = std::thread([this] { Run(); });
}

LoopbackService::~LoopbackService() {
    m_stopping = true;
    m_stop.Raise();
    // Joined before the socket is closed, so that Run never polls a descriptor that is gone.
    if (m_thread.joinable()) m_thread.join();
    platform::CloseSocket(m_fd);
}

bool LoopbackService::Owes() const {
    if (m_serving) return true;
    pollfd entry{m_fd, POLLIN, 0};
    return m_fd >= 0 && poll(&entry, 1, 0) > 0;
}

void LoopbackService::Run() {
    while (!m_stopping) {
        // A client or the stop, however long either takes.
        pollfd entries[2] = {{m_fd, POLLIN, 0}, m_stop.Entry()};
        // When only the stop woke the poll there is no client to accept, and the loop ends at its
        // condition.
        if (poll(entries, 2, -1) <= 0 || !(entries[0].revents & POLLIN)) continue;
        m_serving = true;
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            m_serve(client);
            // The client sees the end before the service owes nothing.
            shutdown(client, SHUT_RDWR);
            platform::CloseSocket(client);
        }
        m_serving = false;
    }
}

bool ReadHttpRequest(int client, std::string* head, std::string* body) {
    constexpr std::string_view kEmptyLine = "\r\n\r\n";
    std::string request;
    size_t headEnd = std::string::npos, length = 0;
    // Until the empty line is found the length is unknown and reading goes on. Then a head of 100
    // bytes with a Content-Length of 20 needs 100 + 4 + 20 = 124 bytes; what arrives beyond that
    // is left out of the body.
    while (headEnd == std::string::npos || request.size() < headEnd + kEmptyLine.size() + length) {
        pollfd entry{client, POLLIN, 0};
        if (request.size() >= kMaxRequest || poll(&entry, 1, kRequestWaitMs) <= 0) return false;
        char buffer[512];
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        request.append(buffer, static_cast<size_t>(got));
        headEnd = request.find(kEmptyLine);
        if (headEnd != std::string::npos && !ContentLength(std::string_view(request).substr(0, headEnd), &length))
            length = 0;
    }
    *head = request.substr(0, headEnd);
    *body = request.substr(headEnd + kEmptyLine.size(), length);
    return true;
}

bool SendText(int client, const std::string& text) {
    return platform::SendAll(client, text.data(), text.size(), kSendLimitMs);
}

void AcknowledgeAtOnce(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

}  // namespace samplegateway
