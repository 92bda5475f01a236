/*
 * Tells an HTTP client on a loopback port whether the name it asks for is the house's adapter. The
 * service's thread hands a client to Answer, which cuts the name out of the request body and sends
 * back the line AddressBody makes for it.
 */
#include "samplegateway/common/addressserver.h"

#include <string>
#include <utility>

#include "core/zvlogin.h"
#include "samplegateway/common/servicewaits.h"

namespace samplegateway {
namespace {

// The address server's body for the name asked: where the house's adapter is, or no system.
std::string AddressBody(const std::string& asked, const std::string& adapter, uint16_t gatewayPort) {
    if (asked != adapter) return "0||||||\r\n";
    const std::string at = "127.0.0.1|" + std::to_string(gatewayPort);
    return "1|" + adapter + "|house|" + at + "|" + at + "|\r\n";
}

}  // namespace

AddressServer::AddressServer(uint16_t port, std::string adapter, uint16_t gatewayPort)
    : m_adapter(std::move(adapter)),
      m_gatewayPort(gatewayPort),
      m_service(port, [this](int client) { Answer(client); }) {}

void AddressServer::Answer(int client) const {
    std::string head, body;
    if (!ReadHttpRequest(client, &head, &body)) return;
    // A body that does not start with this prefix is handled as if it asked for an empty name.
    const std::string prefix = AddressServerBody("");
    const std::string asked = body.rfind(prefix, 0) == 0 ? body.substr(prefix.size()) : std::string();
    const std::string answer = AddressBody(asked, m_adapter, m_gatewayPort);
    // Content-Length counts the finished body with its line end: adapter "abc" at port 80 gives
    // 40.
    SendText(client, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.size()) +
                         "\r\n\r\n" + answer);
}

}  // namespace samplegateway
