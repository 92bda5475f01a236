#pragma once
// The product line's e-mail services for the house's adapter, on loopback ports, as the
// configuration program's alert dialog finds them: the locator answers each HTTP request on its
// connection with the settings server's "127.0.0.1:<port>" and closes it; the settings server,
// a gateway without the opening text, reads (0x2684 -> 0x2685) and writes (0x2686 -> 0x2687) the
// alert settings, which the live house keeps.
#include <cstdint>
#include <memory>

#include "samplegateway/common/loopbackservice.h"

namespace samplegateway {

class Gateway;
class LiveHouse;

class EmailLocator {
public:
    // Port 0 takes any free one; Port() tells which.
    EmailLocator(uint16_t port, uint16_t settingsPort);

    bool Listening() const { return m_service.Listening(); }
    uint16_t Port() const { return m_service.Port(); }
    // True while a client waits to be answered: a test clock holds meanwhile.
    bool Owes() const { return m_service.Owes(); }

private:
    void Answer(int client) const;

    const uint16_t m_settingsPort;
    LoopbackService m_service;  // last: its thread answers with the members above
};

// Serves the house's alert settings on the settings server.
void ServeEmailSettings(Gateway& settings, const std::shared_ptr<LiveHouse>& house);

}  // namespace samplegateway
