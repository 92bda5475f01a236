#pragma once
// The gateway's side of the programs' searches: on a UDP port of 127.0.0.1, and of the loopback
// address their settings broadcast to, every probe (8 bytes, int 1 first) is answered with one
// 40-byte record naming a pool gateway (kind 2, model 12) at the sample gateway's loopback port.
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "samplegateway/common/wakesignal.h"

namespace samplegateway {

class SearchAnswer {
public:
    // Port 0 takes any free one; Port() tells which. A broadcast address of loopback (network
    // order) other than 127.0.0.1 is listened at too, on the same port: the broadcast search of a
    // program whose settings name it (the configuration program's search for its gateway, which
    // it repeats while it has none) reaches the gateway so.
    SearchAnswer(uint16_t searchPort, uint16_t gatewayPort, std::optional<uint32_t> broadcastAddress = {});
    ~SearchAnswer();
    SearchAnswer(const SearchAnswer&) = delete;
    SearchAnswer& operator=(const SearchAnswer&) = delete;

    bool Listening() const { return !m_fds.empty(); }
    uint16_t Port() const { return m_port; }

private:
    void Run();
    bool Open(uint32_t address, uint16_t port);
    void Answer(int fd, const uint8_t* record, size_t size);

    std::vector<int> m_fds;
    uint16_t m_port = 0;
    const uint16_t m_gatewayPort;
    std::atomic<bool> m_stopping{false};
    WakeSignal m_stop;
    std::thread m_thread;
};

}  // namespace samplegateway
