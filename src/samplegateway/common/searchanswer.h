#pragma once
// The gateway's side of the configuration program's subnet search: on a UDP port of
// 127.0.0.1, every probe (8 bytes, int 1 first) is answered with one 40-byte record naming a
// pool gateway (kind 2, model 12) at the sample gateway's loopback port.
#include <atomic>
#include <cstdint>
#include <thread>

namespace samplegateway {

class SearchAnswer {
public:
    // Port 0 takes any free one; Port() tells which.
    SearchAnswer(uint16_t searchPort, uint16_t gatewayPort);
    ~SearchAnswer();
    SearchAnswer(const SearchAnswer&) = delete;
    SearchAnswer& operator=(const SearchAnswer&) = delete;

    bool Listening() const { return m_fd >= 0; }
    uint16_t Port() const { return m_port; }

private:
    void Run();

    int m_fd = -1;
    uint16_t m_port = 0;
    const uint16_t m_gatewayPort;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace samplegateway
