/*
 * Connects to the gateway and logs in: it asks for a challenge, encrypts the password with it and
 * sends the result in a login request. ConnectLocal does this at a given address. ConnectRemote
 * looks the system up by name and turns to the relay when the lookup or the direct way fails. It
 * also stores the password, client type and client name that Relogin and ReconnectThroughRelay use
 * later, so those two depend on an earlier ConnectRemote that found the system.
 */
#include "core/logincredentials.h"

#include <array>
#include <cerrno>

#include "core/formatted.h"
#include "core/zvcode.h"
#include "core/zvlogin.h"
#include "core/zvquery.h"
#include "core/zvserver.h"
#include "core/zvsock.h"
#include "platform/socket.h"

namespace {

// The challenge and the login wait this long when they follow a remote connect.
constexpr uint32_t kRemoteLoginMs = 10000;
constexpr char kLocalClientName[] = "Local Config";

}  // namespace

std::unique_ptr<CLoginRenewal> MakeLogin(CZVServer& server) { return std::make_unique<CLoginCredentials>(server); }

// The password comes from the server object and the login data is not stored, so Relogin still
// uses what ConnectRemote kept.
int CLoginCredentials::ConnectLocal(uint32_t address, uint16_t port, int clientType) {
    StartOver();
    m_server.SetGatewayAddress(platform::MakeAddress(address, port));
    if (!m_server.GetSocket()->Connect(m_server.GetGatewayAddress(), false, platform::kNoSocket, clientType, nullptr))
        return 0;
    std::string challenge;
    if (!QueryChallenge(&challenge)) return 0;
    if (!Login(challenge, m_server.GetLocalPassword(), clientType, kLocalClientName)) return 0;
    m_server.SetChanged();
    return 1;
}

int CLoginCredentials::ConnectRemote(const std::string& name, const std::string& password, CStatusSink* status,
                                     int clientType) {
    StartOver();
    m_relayFailed = 0;
    // Kept for reconnecting through the relay.
    m_server.SetName(name);
    std::string challenge;
    sockaddr_in found{};
    // From here on kNoSocket stands for the direct way, and a real socket means that the relay has
    // been used.
    int relay = platform::kNoSocket;
    if (FindSystem(status, name, false, &found, &challenge)) {
        m_server.SetGatewayAddress(found);
    } else {
        // Stopping here leaves m_relayFailed at 0, because that flag is set only when the relay
        // was tried and gave no socket.
        if (!ZVContinue(status)) return 0;
        relay = ConnectRelay(status, name, &challenge);
        if (relay == platform::kNoSocket) {
            m_relayFailed = 1;
            return 0;
        }
    }
    // The system is found: these are the credentials a reconnect logs in with.
    m_password = password;
    // A client type of -1 is stored as 0. ConnectAndLogin reads these members, so they must be set
    // before it is called.
    m_clientType = clientType == -1 ? 0 : clientType;
    m_clientName = ZVClientName(m_server.GetVariant(), m_clientType);
    if (ConnectAndLogin(status, relay)) return 1;
    // Only a failed direct try is repeated; with a relay socket in hand, the relay has already had
    // its turn.
    if (relay != platform::kNoSocket || !ZVContinue(status)) return 0;
    // The direct way failed: once more through the relay.
    relay = ConnectRelay(status, name, &challenge);
    if (relay == platform::kNoSocket) {
        m_relayFailed = 1;
        return 0;
    }
    return ConnectAndLogin(status, relay);
}

// The challenge that came with the address or from the relay is only shown: the gateway's own,
// asked for here, is the one that counts.
int CLoginCredentials::ConnectAndLogin(CStatusSink* status, int relaySocket) {
    CZVSocket& socket = *m_server.GetSocket();
    const sockaddr_in& address = m_server.GetGatewayAddress();
    const bool throughRelay = relaySocket != platform::kNoSocket;
    if (!throughRelay) {
        int a, b, c, d, port;
        SplitSockAddr(address, &a, &b, &c, &d, &port);
        ZVStatus(status, Formatted("Connecting to System at (%d.%d.%d.%d:%d)", a, b, c, d, port));
        if (!socket.Connect(address, false, platform::kNoSocket, m_clientType, status)) {
            ZVStatus(status,
                     Formatted("ERROR: Cannot connect to system at public address (%ld)", static_cast<long>(errno)));
            return 0;
        }
    } else if (!socket.Connect(address, false, relaySocket, m_clientType, status)) {
        ZVStatus(status, "ERROR: Logging in through Relay Server");
        return 0;
    }
    ZVStatus(status, "Connected to system, logging in...");
    ZVStatus(status, "Getting Challenge String");
    CZVQuery query(m_server);
    query.SetTimeout(kRemoteLoginMs);
    std::string gatewayChallenge;
    if (!query.QueryString(gatewayChallenge, ZVM_LOGIN_GETCHALLENGEQ)) {
        ZVStatus(status, "ERROR: Communication error while logging in.");
        socket.Disconnect();
        return 0;
    }
    if (!Login(gatewayChallenge, m_password, m_clientType, m_clientName)) {
        // Login has already closed the socket, so no Disconnect is needed here, unlike in the
        // branch above.
        ZVStatus(status, "Connection Actively Refused by Gateway");
        return 0;
    }
    ZVStatus(status, "Connection to system OK");
    // Set only after a successful login, so a failed try leaves the value as it was.
    m_throughRelay = throughRelay;
    m_server.SetChanged();
    return 1;
}

int CLoginCredentials::Login(const std::string& challenge, const std::string& password, int clientType,
                             const std::string& clientName) {
    const ZVVariant variant = m_server.GetVariant();
    // The request carries this 16-byte block, made from the password and the challenge, and not
    // the password itself. A response therefore belongs to one challenge.
    const std::array<uint8_t, 16> response = EncryptPasswordBlock(password, challenge);
    CZVMSG request(0, ZVM_LOGIN_LOGINQ, 0, 1, variant);
    // The order of these writes is the layout of the request: revision, client type, name,
    // response size, response, trailer, and for the tablet the client id at the end.
    bool built = request.WriteInt(ZVClientRevision(variant)) && request.WriteInt(clientType) &&
                 request.WriteString(clientName) && request.WriteInt(kLoginResponseSize) &&
                 request.WriteBytes(response.data(), kLoginResponseSize) && request.WriteInt(kLoginTrailer);
    if (built && variant == ZVVariant::Tablet) built = request.WriteString(m_server.ClientId());
    CZVQuery query(m_server);
    query.SetTimeout(kRemoteLoginMs);
    // A request that could not be built skips the query and ends below like a failed one, with
    // m_refused set and the socket closed.
    if (built && query.Query(nullptr, &request)) return 1;
    // A connection that is not logged in is of no use and must not count as up.
    m_refused = 1;
    m_server.GetSocket()->Disconnect();
    return 0;
}

// Works on the connection that is already there. It needs a new challenge, since the response is
// computed from it, and takes the credentials from the members.
int CLoginCredentials::Relogin() {
    std::string challenge;
    if (!QueryChallenge(&challenge)) return 0;
    return Login(challenge, m_password, m_clientType, m_clientName);
}

int CLoginCredentials::QueryChallenge(std::string* challenge) {
    CZVQuery query(m_server);
    if (query.QueryString(*challenge, ZVM_LOGIN_GETCHALLENGEQ)) return 1;
    // Closing here lets the callers simply return 0 when the challenge does not come.
    m_server.GetSocket()->Disconnect();
    return 0;
}

// Finds the system by the name ConnectRemote gave the server. A relay that cannot be reached shows
// only in the return value, as m_relayFailed is not touched. The relay's challenge goes unused,
// because ConnectAndLogin asks for another.
int CLoginCredentials::ReconnectThroughRelay(CStatusSink* status) {
    std::string challenge;
    const int relay = ConnectRelay(status, m_server.GetName(), &challenge);
    if (relay == platform::kNoSocket) return 0;
    return ConnectAndLogin(status, relay);
}

// ConnectLocal and ConnectRemote both begin here, so the flags of an earlier attempt are cleared
// and its connection is closed before a new address is set. The stored password, client type and
// client name stay.
void CLoginCredentials::StartOver() {
    m_refused = 0;
    m_throughRelay = false;
    m_server.SetReconnect(true);
    m_server.GetSocket()->Disconnect();
}
