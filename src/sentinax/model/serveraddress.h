#pragma once
// Where the discovery service is: the override file in the program folder,
// else the configured host name resolved, else its fallback address.
#include <cstdint>
#include <string>

// A file of this name in the program folder, "host:port", points the
// program at another discovery service.
inline constexpr char kOverrideFileName[] = "Dadidedezo.dat";

// Where the discovery service is when no override file says otherwise. The
// defaults are the product's; the settings (section "Discovery": Host,
// Address, Port) and the tests change them at start-up.
struct CDiscoveryConfig {
    std::string host = "discovery.zavoro.com";
    // Used when the host name does not resolve; empty: none is known.
    std::string fallbackAddress;
    uint16_t port = 500;
};
const CDiscoveryConfig& GetDiscoveryConfig();
void SetDiscoveryConfig(const CDiscoveryConfig& config);
void LoadDiscoveryConfig();

class CServerAddress {
public:
    // The override file when it names a host and port, else the service's
    // host name resolved.
    CServerAddress();

    bool IsResolved() const { return m_resolved; }
    // Empty when nothing was found.
    std::string GetHost() const { return m_resolved ? m_addressText : std::string(); }
    uint16_t GetPort() const { return m_port; }

    // Host and port of the override file: at most its first 31 bytes, split
    // at the last ':'. False without a ':' or with a port outside 1..65535.
    static bool ReadOverrideFile(std::string& host, uint16_t& port);

private:
    bool m_resolved = false;
    std::string m_hostName;
    std::string m_addressText;
    uint16_t m_port = 0;
};

// What the user is told of an override file that is there but names no
// host and port (it cannot be read, a folder stands there, or it is
// damaged); empty when it is missing or used.
std::string OverrideFileNotice();

// The discovery service's address and port: the override file, else the
// resolved host name, else the configured fallback address. Always true.
bool GetDiscoveryServer(std::string& host, uint16_t& port);
