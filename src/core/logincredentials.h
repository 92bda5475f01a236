#pragma once
// CLoginCredentials: the login of one connection manager, and the credentials it keeps to log
// in again after a reconnect. It works only through the manager's public face and its
// queries; the manager owns it (MakeLogin) and calls it through CLoginRenewal. The address
// server and the relay, the ways to a remote system, are core/zvlogin.h's.
#include <cstdint>
#include <string>

#include "core/loginrenewal.h"
#include "core/statussink.h"

class CZVServer;

class CLoginCredentials : public CLoginRenewal {
public:
    explicit CLoginCredentials(CZVServer& server) : m_server(server) {}

    int ConnectLocal(uint32_t address, uint16_t port, int clientType) override;
    int ConnectRemote(const std::string& name, const std::string& password, CStatusSink* status,
                      int clientType) override;
    bool ThroughRelay() const override { return m_throughRelay; }
    int ReconnectThroughRelay(CStatusSink* status) override;
    int Relogin() override;
    void StartOver() override;
    int Refused() const override { return m_refused; }
    int RelayFailed() const override { return m_relayFailed; }

private:
    // Connects to the manager's gateway address, or adopts the relay socket when it is not -1,
    // asks for a challenge and logs in with the kept credentials. 1 or 0.
    int ConnectAndLogin(CStatusSink* status, int relaySocket);
    // The challenge login: 1 when the gateway accepted it; anything else counts as refused
    // and closes the connection.
    int Login(const std::string& challenge, const std::string& password, int clientType, const std::string& clientName);
    // Asks the gateway just connected for its login challenge; when no answer comes,
    // disconnects and gives 0.
    int QueryChallenge(std::string* challenge);

    CZVServer& m_server;
    // What the last remote login used, for logging in again after a reconnect.
    std::string m_password;
    int m_clientType = 0;
    std::string m_clientName;
    int m_refused = 0;
    int m_relayFailed = 0;
    bool m_throughRelay = false;
};
