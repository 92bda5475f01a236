#pragma once
// A TCP service on a port of 127.0.0.1 with a thread of its own, which accepts one connection
// at a time, hands it to the service's function and closes it afterwards: the product line's
// services that the sample gateway runs beside the house (the e-mail locator, the address server
// and the relay) build on it. It waits in real time, whatever clock the program runs on.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "samplegateway/common/wakesignal.h"

namespace samplegateway {

class LoopbackService {
public:
    // Serves one accepted connection; should return soon after Stopping() turns true.
    using Serve = std::function<void(int client)>;

    // Port 0 takes any free one; Port() tells which.
    LoopbackService(uint16_t port, Serve serve);
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    bool Listening() const { return m_fd >= 0; }
    uint16_t Port() const { return m_port; }
    bool Stopping() const { return m_stopping; }
    // Raised once Stopping() turns true: a serving poll waits on it beside its sockets.
    pollfd StopEntry() const { return m_stop.Entry(); }
    // True while a client waits to be accepted or is being served: a test clock holds meanwhile.
    bool Owes() const;

private:
    void Run();

    int m_fd = -1;
    uint16_t m_port = 0;
    const Serve m_serve;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_serving{false};
    WakeSignal m_stop;
    std::thread m_thread;
};

// Reads an HTTP request from the client: its head up to the empty line, then the body, as long
// as the head's Content-Length names (none without it). False when the client closes first,
// is silent for two seconds or sends more than a request may hold.
bool ReadHttpRequest(int client, std::string* head, std::string* body);

// Sends the whole text to the client, giving up after two seconds; false then.
bool SendText(int client, const std::string& text);

// Acknowledges what was read from the connection at once: a client that holds a small request
// until its last one is acknowledged (Nagle's algorithm) then sends it without waiting for a
// delayed acknowledgement, which no test clock could hold for. The kernel falls back to
// delaying, so it is asked after every read.
void AcknowledgeAtOnce(int fd);

}  // namespace samplegateway
