#pragma once
// What the connection manager asks of its login: to log in on a connection it asks for, to
// log in again on one it has remade, and what the last login came to. The manager owns one,
// made by MakeLogin: a CLoginCredentials (core/logincredentials.h), which keeps what a renewal
// needs.
#include <cstdint>
#include <memory>
#include <string>

#include "core/statussink.h"

class CZVServer;

class CLoginRenewal {
public:
    CLoginRenewal() = default;
    CLoginRenewal(const CLoginRenewal&) = delete;
    CLoginRenewal& operator=(const CLoginRenewal&) = delete;
    virtual ~CLoginRenewal() = default;

    // Progress lines go to the status sink, which may be null and may cancel the lengthy
    // steps. A login that fails leaves no connection behind.
    //
    // A direct connection to an address (network order) and port on the home network, and a
    // challenge login as "Local Config" with the manager's local password. 1 or 0.
    virtual int ConnectLocal(uint32_t address, uint16_t port, int clientType) = 0;
    // Asks the address server where the named system is, connects there, or through the
    // relay server when that fails, and logs in. 1 or 0.
    virtual int ConnectRemote(const std::string& name, const std::string& password, CStatusSink* status,
                              int clientType) = 0;

    // Renewal after the connection was lost. Whether the last login went through the relay,
    // so that a reconnect goes through it again (ReconnectThroughRelay).
    virtual bool ThroughRelay() const = 0;
    // Through the relay again, with a fresh challenge login on the kept credentials. 1 or 0.
    virtual int ReconnectThroughRelay(CStatusSink* status) = 0;
    // On the connection the manager has just remade: a fresh challenge, then the login with
    // the kept credentials. 1 or 0.
    virtual int Relogin() = 0;

    // A fresh start before a new connect request: no refusal, not through the relay, the
    // manager set to reconnect and its connection closed.
    virtual void StartOver() = 0;
    // A login since the last fresh start was not accepted: refused, or left unanswered.
    virtual int Refused() const = 0;
    // The last ConnectRemote needed the relay and could not get through it.
    virtual int RelayFailed() const = 0;
};

// The login of the manager, working through its public face; the manager makes its own with it.
std::unique_ptr<CLoginRenewal> MakeLogin(CZVServer& server);
