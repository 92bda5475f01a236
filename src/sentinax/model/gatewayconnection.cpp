/*
 * Opens a way to a gateway and signs in on it. The constructor tries a direct socket and then the
 * relay, and the connection counts as made only once the opening text has gone out. LoginSequence
 * then runs challenge, login and version query in that order, each as a request followed by Await,
 * which leaves the wanted frame in the socket for its caller to read. The steps share m_socket and
 * m_errorText: a step that fails returns 0 with its text set, and LoginSequence passes that text
 * to the status sink.
 */
#include "sentinax/model/gatewayconnection.h"

#include <array>
#include <cstring>

#include "core/formatted.h"
#include "core/messages/coremessages.h"
#include "core/zvcode.h"
#include "core/zvlogin.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "core/zvsock.h"
#include "core/zvsocket.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "sentinax/model/hostlookup.h"
#include "sentinax/model/wsaerror.h"

namespace {

// Room the login request reserves at first.
constexpr int32_t kLoginRoom = 256;

// "Send failed" with the detail "timed out" gives "Send failed. timed out"; an empty detail still
// leaves the full stop and the blank.
std::string Join(const char* what, const std::string& detail, bool newline) {
    return std::string(what) + ". " + detail + (newline ? "\n" : "");
}

}  // namespace

CGatewayConnection::CGatewayConnection(const std::string& relayName, const std::string& addressText, uint16_t port,
                                       CStatusSink* status)
    : m_status(status) {
    if (!ConnectDirect(addressText, port, status)) {
        ZVStatus(status, "Direct connection failed.");
        if (!ConnectRelay(relayName, port, status)) {
            m_errorText = Join("Cannot connect", m_socket ? m_socket->GetError() : m_errorText, true);
            return;
        }
    }
    SendOpening();
}

// The socket must not be null, since SendOpening uses it unchecked.
CGatewayConnection::CGatewayConnection(std::unique_ptr<CSocketZV> socket, CStatusSink* status)
    : m_socket(std::move(socket)), m_status(status) {
    SendOpening();
}

void CGatewayConnection::SendOpening() {
    // A connection that cannot take the opening text is no connection.
    if (!m_socket->Send(static_cast<int32_t>(sizeof kConnectPreamble - 1), kConnectPreamble)) {
        m_errorText = Join("Cannot connect", m_socket->GetError(), true);
        return;
    }
    m_connected = true;
}

CGatewayConnection::~CGatewayConnection() = default;

void CGatewayConnection::SocketError(const char* what) {
    m_errorText = Join(what, m_socket ? m_socket->GetError() : std::string(), false);
}

int CGatewayConnection::ConnectDirect(const std::string& addressText, uint16_t port, CStatusSink* status) {
    ZVStatus(status, "Connecting to System at " + addressText + ":" + std::to_string(port) + "...");
    // Closed first, because assigning the new socket would destroy the old one only after the new
    // one had been constructed.
    Close();
    m_socket = std::make_unique<CSocketZV>(addressText, port, kSilenceLimit, status);
    if (m_socket->IsOk()) return 1;
    // The failed socket stays in m_socket, so that its error can still be read afterwards.
    m_errorText = Join("Cannot connect", m_socket->GetError(), true);
    return 0;
}

int CGatewayConnection::ConnectRelay(const std::string& name, uint16_t port, CStatusSink* status) {
    const ZVNetConfig& config = GetNetConfig();
    uint32_t address = 0;
    if (!LookUpHost(config.serviceHost, &address)) {
        m_errorText = WsaErrorText(kWsaHostNotFound);
        return 0;
    }
    uint8_t bytes[4];
    // The bytes are taken as they lie in memory, without swapping, so the progress line and the
    // socket get the same four in the same order.
    std::memcpy(bytes, &address, sizeof bytes);
    ZVStatus(status, Formatted("Connecting to Relay Server at %d.%d.%d.%d:%d...", bytes[0], bytes[1], bytes[2],
                               bytes[3], config.relayPort));
    Close();
    m_socket = std::make_unique<CSocketZV>(bytes, config.relayPort, kSilenceLimit, status);
    if (!m_socket->IsOk()) {
        SocketError("Cannot connect");
        return 0;
    }
    ZVStatus(status, "Connected to Relay Server.");
    ZVStatus(status, "Requesting Gateway connection...");
    const std::string request = RelayRequest(name, port);
    if (!m_socket->Send(static_cast<int32_t>(request.size()), request.data())) {
        SocketError("Communication to Relay Server failed");
        return 0;
    }
    // Whatever the relay answers means the gateway is through; the bytes
    // themselves are not looked at.
    const uint32_t sent = platform::GetTickCount();
    // Each pass waits at most about 100 ms for data. The first pass that begins more than 30000 ms
    // after the request looks once more and then gives up.
    while (m_socket->IsConnected() && ZVContinue(status)) {
        // Judged before the look: an answer there when looked for counts.
        const bool late = platform::TicksSince(sent) > kRelayAnswerMs;
        if (m_socket->ReceiveRaw(0)) return 1;
        if (late) break;
        m_socket->WaitForData(kPassMs);
    }
    // A closed line, a cancel through the status sink and the time limit all end here with the
    // same text.
    m_errorText = "Relay Server rejected the request";
    return 0;
}

int CGatewayConnection::SendRequest(uint16_t id) {
    CZVMSG request(0, id, 0, 1, ZVVariant::Monitor);
    if (m_socket && m_socket->Send(request.GetTotalSize(), request.GetBuffer())) return 1;
    SocketError("Send failed");
    return 0;
}

// Needs a socket: callers get here only after a successful send on it. The wanted frame is still
// the socket's current message on return.
uint16_t CGatewayConnection::Await(uint16_t first, uint16_t second) {
    // A gateway that keeps talking never goes silent; the wait ends after
    // the silence limit all the same. The limit is judged before each look,
    // so a message there when looked for is taken.
    const uint32_t start = platform::GetTickCount();
    while (m_socket->IsConnected() && ZVContinue(m_status)) {
        const bool late = platform::TicksSince(start) > static_cast<uint32_t>(kSilenceLimit);
        // After a dropped frame the loop looks again at once, without the wait, so frames already
        // queued ahead of the answer are passed over quickly.
        if (m_socket->Receive()) {
            // The message reads the header within the frame's bounds: a frame
            // that is not a whole message gives kNoId, which no caller awaits.
            const uint16_t id = CZVMSG(m_socket->GetMessage(), ZVVariant::Monitor).GetId();
            // Without the test for zero, an unused second id would match a frame whose id is 0.
            if (id == first || (second && id == second)) return id;
        } else if (!late) {
            m_socket->WaitForData(kPassMs);
        }
        if (late) break;
    }
    // Closing the line keeps an answer that comes too late from being taken for the reply to a
    // later request. A cancel ends here as well.
    m_socket->Close();
    m_errorText = kGatewaySilentText;
    return 0;
}

int CGatewayConnection::GetChallenge(std::string& challenge) {
    if (!SendRequest(ZVM_LOGIN_GETCHALLENGEQ)) return 0;
    if (!Await(ZVM_LOGIN_GETCHALLENGEA, 0)) return 0;
    // Await returned just the id, so the same frame is wrapped again to read its payload, before
    // another Receive can replace it.
    CZVMSG answer(m_socket->GetMessage(), ZVVariant::Monitor);
    if (!answer.ReadString(challenge)) {
        m_errorText = "Can't get Challenge String";
        return 0;
    }
    return 1;
}

int CGatewayConnection::GetVersion() {
    if (!SendRequest(ZVM_SYSCONFIG_GETVERSIONQ)) return 0;
    if (!Await(ZVM_SYSCONFIG_GETVERSIONA, 0)) return 0;
    CZVMSG answer(m_socket->GetMessage(), ZVVariant::Monitor);
    if (!answer.ReadString(m_versionText)) {
        m_errorText = "Can't get Version Info";
        return 0;
    }
    // The adapter type that follows the version is not used.
    return 1;
}

int CGatewayConnection::Login(const std::string& clientName, const std::string& password, int clientType) {
    if (!m_socket || !m_socket->IsConnected()) {
        SocketError("Not connected");
        return 0;
    }
    std::string challenge;
    if (!GetChallenge(challenge)) return 0;
    // The login request carries this 16-byte response, computed from the password and the
    // gateway's challenge, and not the password itself.
    const std::array<uint8_t, 16> response = EncryptPasswordBlock(password, challenge);
    CZVMSG request(0, ZVM_LOGIN_LOGINQ, 0, 1, ZVVariant::Monitor);
    request.Reserve(kLoginRoom);
    // The order of the writes is the layout of the payload, with the response's size ahead of its
    // bytes. The chain stops at the first write that fails, and then nothing is sent.
    const bool built = request.WriteInt(ZVClientRevision(ZVVariant::Monitor)) && request.WriteInt(clientType) &&
                       request.WriteString(clientName) && request.WriteInt(kLoginResponseSize) &&
                       request.WriteBytes(response.data(), kLoginResponseSize) && request.WriteInt(kLoginTrailer);
    if (!built || !m_socket->Send(request.GetTotalSize(), request.GetBuffer())) {
        SocketError("Send failed");
        return 0;
    }
    const uint16_t answer = Await(ZVM_LOGIN_LOGINA, ZVM_LOGIN_REJECTED);
    // Only a rejection gets its text here; when Await returned 0 it has already set its own, and
    // that one must stay.
    if (answer == ZVM_LOGIN_REJECTED) m_errorText = kLoginRejectedText;
    return answer == ZVM_LOGIN_LOGINA;
}

int CGatewayConnection::LoginSequence(const std::string& clientName, const std::string& password, int clientType,
                                      CStatusSink* status) {
    // Await asks this sink whether to go on, so it has to replace the constructor's sink before
    // the first request.
    m_status = status;
    if (!m_connected) {
        ZVStatus(status, "ERROR: " + m_errorText);
        return 0;
    }
    ZVStatus(status, "Connected to System, logging in...");
    if (!Login(clientName, password, clientType)) {
        ZVStatus(status, "ERROR: " + m_errorText);
        return 0;
    }
    ZVStatus(status, "Connection to System OK.");
    ZVStatus(status, "Getting Version Information...");
    // A missing version fails the whole sequence, even though the gateway has accepted the login
    // by then.
    if (!GetVersion()) {
        ZVStatus(status, "ERROR: " + m_errorText);
        return 0;
    }
    ZVStatus(status, "Remote System Version is: " + m_versionText + ".");
    return 1;
}

void CGatewayConnection::Close() {
    if (!m_socket) return;
    m_socket->Close();
    // From here on the null checks in SendRequest, Login and TakeHandle see that there is no
    // socket.
    m_socket.reset();
}

// Gives -1 when there is no socket. The socket object itself stays in m_socket after its handle is
// taken.
int CGatewayConnection::TakeHandle() { return m_socket ? m_socket->TakeHandle() : -1; }
