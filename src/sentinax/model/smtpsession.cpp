/*
 * Runs an SMTP conversation over one socket: Connect, StartTls if wanted, then SendLine in turn
 * with ReceiveReply or Expect. Sending and receiving go through m_tls once it is set and straight
 * to the socket before that. Lines in both directions pass through Log, which masks the secrets
 * known at that moment, so HideInLog has to come before the line that holds the secret.
 */
#include "sentinax/model/smtpsession.h"

#include <poll.h>

#include <algorithm>
#include <cctype>

#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "sentinax/model/tlschannel.h"

namespace {

// The pause between two looks at a quiet connection.
constexpr uint32_t kReceivePollMs = 50;
// What the log shows in place of a hidden text.
constexpr std::string_view kHiddenText = "********";

}  // namespace

int SmtpReplyCode(std::string_view line) {
    if (line.size() < 3) return -1;
    int code = 0;
    for (size_t i = 0; i < 3; ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

bool IsFinalReplyLine(std::string_view line) { return line.size() < 4 || line[3] != '-'; }

CSmtpSession::CSmtpSession(Logger log, const std::atomic<bool>& stop) : m_log(std::move(log)), m_stop(stop) {}

CSmtpSession::~CSmtpSession() {
    m_tls.reset();  // before its socket closes
    platform::CloseSocket(m_fd);
}

bool CSmtpSession::Connect(uint32_t address, uint16_t port) {
    m_fd = platform::OpenTcpSocket();
    if (m_fd < 0) return false;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&address);
    m_log("Connecting to " + std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
          std::to_string(bytes[2]) + "." + std::to_string(bytes[3]));
    const auto result = platform::ConnectWithin(m_fd, platform::MakeAddress(address, port), kConnectWaitMs,
                                                [this] { return !m_stop.load(); });
    if (result != platform::ConnectResult::kConnected) {
        m_log("ERROR: Cannot connect to " + FormatDottedQuad(address) + ":" + std::to_string(port));
        return false;
    }
    m_log("Connected to SMTP Server OK");
    return true;
}

bool CSmtpSession::StartTls(const std::string& host) {
    if (m_fd < 0) return false;
    auto tls = std::make_unique<CTlsChannel>();
    // The channel moves to m_tls only after a good handshake. After false, lines would still take
    // the plain socket, so the caller has to end the session.
    if (!tls->Start(m_fd, host, kReplyWaitMs, m_stop)) {
        m_log("ERROR: TLS with " + host + " failed: " + tls->Error());
        return false;
    }
    m_log("TLS started with " + host + " (" + tls->Description() + ")");
    m_tls = std::move(tls);
    return true;
}

void CSmtpSession::HideInLog(const std::string& secret) {
    if (!secret.empty()) m_secrets.push_back(secret);
}

void CSmtpSession::Log(const std::string& line) const {
    std::string shown = line;
    for (const std::string& secret : m_secrets) {
        // The search goes on behind the inserted stars; otherwise a secret such as "*" would be
        // found in its own replacement without end.
        for (size_t at = shown.find(secret); at != std::string::npos; at = shown.find(secret, at + kHiddenText.size()))
            shown.replace(at, secret.size(), kHiddenText);
    }
    m_log(shown);
}

bool CSmtpSession::SendLine(const std::string& line) {
    // The server would read a line break inside the line as the start of another command.
    if (m_fd < 0 || line.find_first_of("\r\n") != std::string::npos) return false;
    Log("SENDING: " + line);
    const std::string whole = line + "\r\n";
    if (m_tls) return m_tls->SendAll(whole.data(), whole.size(), kReplyWaitMs);
    return platform::SendAll(m_fd, whole.data(), whole.size(), kReplyWaitMs);
}

bool CSmtpSession::ReceiveLine(std::string& line, uint32_t waitMs) {
    line.clear();
    if (m_fd < 0) return false;
    const uint32_t start = platform::GetTickCount();
    while (!m_stop.load()) {
        char byte = 0;
        // Reading one byte at a time never takes plain bytes beyond the line's end, so a TLS
        // handshake that follows finds its data still in the socket.
        const ssize_t got = m_tls ? m_tls->ReceiveSome(&byte, 1) : platform::ReceiveSome(m_fd, &byte, 1);
        if (got == 0) return false;
        if (got < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            const uint32_t waited = platform::TicksSince(start);
            if (waited >= waitMs) return false;
            // Short waits let a stop request be noticed. The limit counts from the start of the
            // call, not from the last byte: with 29980 of 30000 ms gone, this waits at most 20 ms.
            platform::WaitForSocket(m_fd, POLLIN, std::min(kReceivePollMs, waitMs - waited));
            continue;
        }
        switch (m_reader.Add(byte)) {
        case CSmtpLineReader::kLine:
            line = m_reader.Line();
            Log("RECV: " + line);
            return true;
        case CSmtpLineReader::kOverflow: return false;
        case CSmtpLineReader::kMore: break;
        }
    }
    return false;
}

bool CSmtpSession::ReceiveReply(std::vector<std::string>& lines, int& code) {
    lines.clear();
    code = -1;
    std::string line;
    // Each line gets its own full wait, so a slow reply of many lines can take far longer than
    // kReplyWaitMs.
    while (lines.size() < kMaxReplyLines && ReceiveLine(line)) {
        lines.push_back(line);
        if (IsFinalReplyLine(line)) {
            // Only the last line gives the code. It can be -1 although the reply came whole, so
            // true alone does not mean success.
            code = SmtpReplyCode(line);
            return true;
        }
    }
    return false;
}

bool CSmtpSession::Expect(int expected) {
    std::vector<std::string> lines;
    int code = -1;
    return ReceiveReply(lines, code) && code == expected;
}
