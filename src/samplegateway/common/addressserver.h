#pragma once
// The product line's address server for the house, on a loopback port, for the programs that
// reach a gateway by its system name from outside (the remote monitor for adapters of version
// 4, the tablet and the configuration program in remote mode). It answers each HTTP request
// "USERNAME=<name>" for the house's adapter with the body
// "1|<name>|house|127.0.0.1|<gateway port>|127.0.0.1|<gateway port>|" (found, at the gateway;
// the challenge field empty), and any other name with a body naming no system, which tells the
// client that the system's public port is closed.
#include <cstdint>
#include <string>

#include "samplegateway/common/loopbackservice.h"

namespace samplegateway {

class AddressServer {
public:
    // Port 0 takes any free one; Port() tells which.
    AddressServer(uint16_t port, std::string adapter, uint16_t gatewayPort);

    bool Listening() const { return m_service.Listening(); }
    uint16_t Port() const { return m_service.Port(); }
    bool Owes() const { return m_service.Owes(); }

private:
    void Answer(int client) const;

    const std::string m_adapter;
    const uint16_t m_gatewayPort;
    LoopbackService m_service;  // last: its thread answers with the members above
};

}  // namespace samplegateway
