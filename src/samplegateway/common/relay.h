#pragma once
// The product line's relay for the house, on a loopback port, for the programs that reach a
// gateway by its system name from outside. It takes the 38-byte request of a client, and for a
// request naming the house's adapter (the core's way) or the monitor's relay name (its own way)
// answers the 32-byte challenge and then carries the connection to the gateway and back until
// either side ends it; any other name is refused by closing the connection.
#include <atomic>
#include <cstdint>
#include <string>

#include "samplegateway/common/loopbackservice.h"

namespace samplegateway {

// The name the remote monitor's own way asks the relay for (its connections' relay name).
inline constexpr char kMonitorRelayName[] = "Zavoro Service";

class Relay {
public:
    // Port 0 takes any free one; Port() tells which.
    Relay(uint16_t port, std::string adapter, uint16_t gatewayPort);

    bool Listening() const { return m_service.Listening(); }
    uint16_t Port() const { return m_service.Port(); }
    // While a connection is carried the relay owes only what it took from one side and has not
    // yet given to the other.
    bool Owes() const;

private:
    void Connect(int client);
    void Carry(int client, int gateway);

    const std::string m_adapter;
    const uint16_t m_gatewayPort;
    std::atomic<bool> m_carrying{false};
    std::atomic<bool> m_passing{false};
    std::atomic<int> m_client{-1};
    std::atomic<int> m_gateway{-1};
    LoopbackService m_service;  // last: its thread relays with the members above
};

}  // namespace samplegateway
