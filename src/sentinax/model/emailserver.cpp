/*
 * Holds outgoing mails in a queue and sends them over SMTP on a background thread, logging the
 * steps. StartSender starts the thread when a mail is due; SendEmail takes one mail out and passes
 * it to Deliver, which tries the mail exchangers and then the configured server itself. A failed
 * delivery goes back into the queue through Requeue until its attempts are used up. Each thread
 * sends one mail at most, so StartSender has to be called again for the next. m_lock guards queue,
 * account and log and is not held during a delivery; m_senderMutex guards the thread object.
 */
#include "sentinax/model/emailserver.h"

#include <netdb.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <string_view>

#include "core/formatted.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/socket.h"
#include "sentinax/model/base64coder.h"
#include "sentinax/model/dnsmxresolver.h"
#include "sentinax/model/hostlookup.h"
#include "sentinax/model/smtpsession.h"

namespace {

constexpr int32_t kDefaultRecipientVersion = 144;
// The match is case-sensitive and may fall anywhere in a line, unlike that of OffersExtension.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Whether a line of the EHLO reply names the extension: its keyword, in any case, follows the
// reply code ("250-STARTTLS").
bool OffersExtension(const std::vector<std::string>& reply, std::string_view keyword) {
    return std::any_of(reply.begin(), reply.end(), [&](const std::string& line) {
        // Also keeps the substr below within the line, since it starts at position 4.
        if (line.size() < 4 + keyword.size()) return false;
        // "250-AUTH LOGIN" gives "AUTH". Without a space find returns npos, and the count is still
        // large enough to take the rest of the line.
        const std::string_view word = std::string_view(line).substr(4, line.find(' ', 4) - 4);
        return std::equal(word.begin(), word.end(), keyword.begin(), keyword.end(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        });
    });
}

// EHLO and its reply: true when the server greeted back (250).
bool Greet(CSmtpSession& session, std::vector<std::string>& reply) {
    int code = -1;
    return session.SendLine("EHLO [SENTINAX]") && session.ReceiveReply(reply, code) && code == 250;
}

}  // namespace

bool IsMailAddress(const std::string& text) {
    const size_t at = text.find('@');
    // "a@b" passes, while "@b", "a@b@c" and a text without '@' fail. The domain needs no dot, but
    // may not begin or end with one.
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = text.substr(at + 1);
    if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; through the cast they pass. Spaces, line breaks and angle brackets are
        // refused because the address goes into the "RCPT TO:<...>" line.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F || std::strchr("<>()[],;:\\\"", c) != nullptr;
    });
}

// The names are fixed here because mail dates are English whatever the locale. Time 0 gives "Date:
// Thu, 01 Jan 1970 00:00:00 +0000".
std::string MailDateHeader(int64_t time) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return Formatted("Date: %s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                     kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Makes single lines of texts that may hold line breaks: "a\r\n.b\n" becomes "a", "..b" and an
// empty line. An empty text gives one empty line.
std::vector<std::string> DataLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        size_t start = 0;
        for (;;) {
            const size_t end = line.find_first_of("\r\n", start);
            std::string piece = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // In SMTP a line of a single dot ends the mail, so a leading dot is doubled; the
            // receiving server takes the extra one off again.
            if (!piece.empty() && piece[0] == '.') piece.insert(piece.begin(), '.');
            out.push_back(std::move(piece));
            if (end == std::string::npos) break;
            // "\r\n" is one break, as is a lone '\r' or '\n'.
            start = end + (line.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return out;
}

CEmailServer::CEmailServer(std::unique_ptr<CMxResolver> resolver)
    : m_resolver(resolver ? std::move(resolver) : std::make_unique<CDnsMxResolver>()) {}

CEmailServer::~CEmailServer() {
    // Set before the wait: the session is given this flag, and StartSender starts no thread once
    // it is set.
    m_stop.store(true);
    WaitForSender();
}

void CEmailServer::Queue(std::unique_ptr<CEmailMessage> message) {
    // Null is dropped here, so SendEmail can use a queued mail's message without a check.
    if (!message) return;
    CGuardLock guard(m_lock);
    m_queue.push_back({std::move(message)});
}

// The text is returned by value, so the caller does not read the member after the lock is
// released.
std::string CEmailServer::GetDefaultRecipient() const {
    CGuardLock guard(m_lock);
    return m_defaultRecipient;
}

std::string CEmailServer::GetSmtpServer() const {
    CGuardLock guard(m_lock);
    return m_account.server;
}

std::string CEmailServer::GetSenderAddress() const {
    CGuardLock guard(m_lock);
    return m_account.sender;
}

std::string CEmailServer::GetPassword() const {
    CGuardLock guard(m_lock);
    return m_account.password;
}

void CEmailServer::SetSmtpServer(const std::string& text) {
    CGuardLock guard(m_lock);
    m_account.server = text;
}

void CEmailServer::SetSenderAddress(const std::string& text) {
    CGuardLock guard(m_lock);
    m_account.sender = text;
}

void CEmailServer::SetPassword(const std::string& text) {
    CGuardLock guard(m_lock);
    m_account.password = text;
}

void CEmailServer::SetDefaultRecipient(const std::string& text) {
    CGuardLock guard(m_lock);
    m_defaultRecipient = text;
}

void CEmailServer::SetPort(uint16_t port) {
    CGuardLock guard(m_lock);
    m_account.port = port;
}

uint16_t CEmailServer::GetPort() const {
    CGuardLock guard(m_lock);
    return m_account.port;
}

// A missing setting or one outside 1 to 65535 leaves the port as it is.
void CEmailServer::LoadPortSetting() {
    int32_t port = 0;
    if (platform::ReadSettingInt("Email", "Port", port) && port > 0 && port <= 0xFFFF)
        SetPort(static_cast<uint16_t>(port));
}

int CEmailServer::LoadSettings(CZVFile& file, int32_t version) {
    std::string server, sender, password, recipient;
    // All three are read before any is stored, so a file that breaks off here leaves the account
    // unchanged.
    if (!file.ReadString(&server) || !file.ReadString(&sender) || !file.ReadString(&password)) return 0;
    SetSmtpServer(server);
    SetSenderAddress(sender);
    SetPassword(password);
    // Older files hold no default recipient; the present one stays.
    if (version < kDefaultRecipientVersion) return 1;
    if (!file.ReadString(&recipient)) return 0;
    SetDefaultRecipient(recipient);
    return 1;
}

int CEmailServer::SaveSettings(CZVFile& file) const {
    // The lock covers all four writes, so they belong to one state of the account. Their order has
    // to match LoadSettings.
    CGuardLock guard(m_lock);
    return file.WriteString(m_account.server) && file.WriteString(m_account.sender) &&
           file.WriteString(m_account.password) && file.WriteString(m_defaultRecipient);
}

void CEmailServer::StartSender() {
    std::lock_guard<std::mutex> start(m_senderMutex);
    // Checked before the join, so that a caller does not wait for a delivery still under way.
    if (m_senderBusy.load()) return;
    // A thread that has finished stays joinable, and assigning a new one over it would end the
    // program.
    if (m_sender.joinable()) m_sender.join();
    {
        CGuardLock guard(m_lock);
        const auto due = [this](const QueuedMail& mail) { return IsDue(mail); };
        if (m_stop.load() || std::none_of(m_queue.begin(), m_queue.end(), due)) return;
    }
    // Set before the thread exists; set inside it, a second call could still find the sender idle
    // and wait in the join.
    m_senderBusy.store(true);
    m_sender = std::thread([this] {
        SendEmail();
        m_senderBusy.store(false);
    });
}

void CEmailServer::WaitForSender() {
    std::lock_guard<std::mutex> start(m_senderMutex);
    if (m_sender.joinable()) m_sender.join();
}

// Takes m_lock itself, so it is called without it. m_newLogEntries counts up to the next
// TakeNewLogEntries, while m_logAdded is never set back and lets FailureSince tell where an
// attempt began.
void CEmailServer::AddLogLine(const std::string& text) {
    CLogEvent event{CZVTime(), text};
    CGuardLock guard(m_lock);
    while (m_log.size() > kLogLimit) m_log.pop_front();
    m_log.push_back(std::move(event));
    ++m_newLogEntries;
    ++m_logAdded;
}

std::vector<CLogEvent> CEmailServer::TakeNewLogEntries() {
    CGuardLock guard(m_lock);
    // More lines may have been added than the log still holds; the dropped ones are not reported.
    // The entries are copied and stay in the log for FailureSince.
    const size_t taken = std::min(m_newLogEntries, m_log.size());
    m_newLogEntries = 0;
    return {m_log.end() - static_cast<std::ptrdiff_t>(taken), m_log.end()};
}

// The caller holds m_lock. A new mail is due at once; after the first failure attempts is 1 and
// the delay at index 0 applies.
bool CEmailServer::IsDue(const QueuedMail& mail) const {
    return mail.attempts == 0 || platform::TicksSince(mail.failedTick) >= kRetryDelaysMs[mail.attempts - 1];
}

// True only when a mail was sent; false also when none was due.
bool CEmailServer::SendEmail() {
    QueuedMail mail;
    Account account;
    {
        CGuardLock guard(m_lock);
        // The first due mail is taken, so one waiting for its next try does not hold up those
        // behind it.
        const auto due =
            std::find_if(m_queue.begin(), m_queue.end(), [this](const QueuedMail& entry) { return IsDue(entry); });
        if (due == m_queue.end()) return false;
        mail = std::move(*due);
        m_queue.erase(due);
        // Copied under the lock, so a change of the settings during the delivery cannot mix two
        // accounts.
        account = m_account;
    }
    const CEmailMessage& message = *mail.message;
    const std::string& recipient = message.GetRecipient();
    if (!IsMailAddress(recipient)) {
        // Such a mail is not queued again, as another try would meet the same address.
        TellOutcome(message, CMailOutcome::kNotSent, kNoMailAddress);
        return false;
    }
    // Without a server there is nothing to look up or to try again later.
    if (account.server.empty()) {
        AddLogLine("ERROR: No SMTP Server is set; Mail to " + recipient + " not sent");
        TellOutcome(message, CMailOutcome::kNotSent, kNoSmtpServer);
        return false;
    }
    size_t mark = 0;
    {
        CGuardLock guard(m_lock);
        // The lines logged from here on belong to this attempt; FailureSince searches only those.
        mark = m_logAdded;
    }
    AddLogLine("Sending Mail to " + recipient + "...");
    if (Deliver(message, account)) {
        TellOutcome(message, CMailOutcome::kSent);
        return true;
    }
    // Has to come before Requeue, which takes the mail over and destroys it after the last
    // attempt; `message` refers into it.
    TellOutcome(message, CMailOutcome::kNotSent, FailureSince(mark));
    Requeue(std::move(mail));
    return false;
}

void CEmailServer::TellOutcome(const CEmailMessage& message, CMailOutcome::State state, const std::string& reason) {
    // Only the first try is told: a later one finds the outcome no longer pending.
    if (const std::shared_ptr<CMailOutcome>& outcome = message.GetOutcome())
        if (outcome->GetState() == CMailOutcome::kPending) outcome->Set(state, reason);
}

// The first server reply with a code of 400 or more wins; without one it is the last line starting
// with "ERROR: " or "Cannot ". With a mark of 40 and 46 lines added, the last 6 are searched, or
// fewer if the log holds fewer.
std::string CEmailServer::FailureSince(size_t mark) const {
    constexpr char kReceived[] = "RECV: ";
    constexpr int kFirstRefusalCode = 400;
    CGuardLock guard(m_lock);
    const size_t added = std::min(m_logAdded - mark, m_log.size());
    std::string failure = "Send Mail Failed";
    for (auto it = m_log.end() - static_cast<std::ptrdiff_t>(added); it != m_log.end(); ++it) {
        const std::string& text = it->text;
        if (text.rfind(kReceived, 0) == 0) {
            // The array's size counts the closing zero, so 7 - 1 skips the 6 characters of the
            // prefix.
            std::string reply = text.substr(std::size(kReceived) - 1);
            if (SmtpReplyCode(reply) >= kFirstRefusalCode) return reply;  // the server said why
        } else if (text.rfind("ERROR: ", 0) == 0 || text.rfind("Cannot ", 0) == 0) {
            failure = text;
        }
    }
    return failure;
}

void CEmailServer::Requeue(QueuedMail mail) {
    ++mail.attempts;
    const std::string& recipient = mail.message->GetRecipient();
    // Giving up here also keeps the index into kRetryDelaysMs below kMaxAttempts - 1.
    if (mail.attempts >= kMaxAttempts) {
        AddLogLine("ERROR: Mail to " + recipient + " failed " + std::to_string(mail.attempts) + " times; not sent");
        return;
    }
    AddLogLine("Mail to " + recipient + " will be tried again in " +
               std::to_string(kRetryDelaysMs[mail.attempts - 1] / 60000) + " min");
    // The delay runs from the end of the failed attempt, not from its start.
    mail.failedTick = platform::GetTickCount();
    CGuardLock guard(m_lock);
    m_queue.push_back(std::move(mail));
}

// The configured server's name is first taken as a mail domain. Its exchangers are tried in the
// order received until one accepts the mail; after that, or when the lookup fails, the name is
// tried as a host.
bool CEmailServer::Deliver(const CEmailMessage& message, const Account& account) {
    std::vector<std::string> exchangers;
    int error = 0;
    const bool answered = m_resolver->QueryMx(account.server, exchangers, error);
    if (!answered)
        AddLogLine("WARNING: DNS MX Lookup Failed for " + account.server + ", error: " + std::to_string(error));
    for (const std::string& host : exchangers) {
        if (TryMailExchanger(host, account, message)) {
            AddLogLine("SendEmail() Success");
            return true;
        }
    }
    if (answered) AddLogLine("WARNING: NSLookup Success However no MX Servers found");
    uint32_t address = 0;
    if (!LookUpHost(account.server, &address)) {
        AddLogLine("Cannot Resolve Host Name " + account.server);
        return false;
    }
    const bool sent = DeliverToHost(address, account.server, account, message);
    if (answered) AddLogLine(sent ? "SendEmail() Success" : "SendEmail() Failed");
    return sent;
}

bool CEmailServer::TryMailExchanger(const std::string& host, const Account& account, const CEmailMessage& message) {
    AddLogLine("Looking up host: " + host);
    uint32_t address = 0;
    if (!LookUpHost(host, &address)) {
        AddLogLine("Cannot find host: " + host);
        return false;
    }
    return DeliverToHost(address, host, account, message);
}

bool CEmailServer::DeliverToHost(uint32_t address, const std::string& host, const Account& account,
                                 const CEmailMessage& message) {
    // Each host gets a session of its own. Its lines go into the common log, where FailureSince
    // looks for the server's reason.
    CSmtpSession session([this](const std::string& line) { AddLogLine(line); }, m_stop);
    const bool sent = session.Connect(address, account.port) && Converse(session, host, account, message);
    if (!sent) AddLogLine("Send Mail Failed");
    return sent;
}

// On success `reply` holds the greeting that counts from now on: the one given inside TLS, or the
// first one where no TLS is offered. Converse looks for the sign-in offer in it.
bool CEmailServer::SecureSession(CSmtpSession& session, const std::string& host, std::vector<std::string>& reply) {
    if (!OffersExtension(reply, "STARTTLS")) {
        AddLogLine("WARNING: " + host + " offers no TLS; the sign-in and the mail go unencrypted");
        return true;
    }
    // A server that offers TLS gets nothing more without it, the account least of all: a
    // refusal or a failed handshake ends the attempt.
    if (!session.SendLine("STARTTLS") || !session.Expect(220)) {
        AddLogLine("ERROR: " + host + " offered TLS but did not start it; mail not sent unencrypted");
        return false;
    }
    // The server's first reply counts for nothing now: it is asked again inside TLS.
    return session.StartTls(host) && Greet(session, reply);
}

bool CEmailServer::Converse(CSmtpSession& session, const std::string& host, const Account& account,
                            const CEmailMessage& message) {
    std::vector<std::string> reply;
    // The server speaks first in SMTP, so its 220 is awaited before EHLO is sent.
    if (!session.Expect(220) || !Greet(session, reply) || !SecureSession(session, host, reply)) return false;
    // Signs in where the server offers it: always with a password, and
    // without one where it offers both kinds.
    const bool offered = Contains(reply, "AUTH");
    // An empty password signs in on "250-AUTH LOGIN PLAIN" but not on "250-AUTH PLAIN LOGIN".
    // Where no sign-in is offered the mail goes out without one, even with a password set.
    if (offered && (!account.password.empty() || Contains(reply, "AUTH LOGIN PLAIN"))) {
        // The account name and password never show in the log, neither as
        // sent nor as a server's echo of them.
        const std::string name = Base64Encode(account.sender);
        const std::string password = Base64Encode(account.password);
        session.HideInLog(name);
        session.HideInLog(password);
        session.HideInLog(account.password);
        // A refusal ends the attempt: the account would otherwise go out as
        // commands.
        if (!session.SendLine("AUTH LOGIN") || !session.Expect(334) || !session.SendLine(name) ||
            !session.Expect(334) || !session.SendLine(password) || !session.Expect(235))
            return false;
    }
    if (!session.SendLine("MAIL FROM:<" + account.sender + ">") || !session.Expect(250) ||
        !session.SendLine("RCPT TO:<" + message.GetRecipient() + ">") || !session.Expect(250) ||
        !session.SendLine("DATA") || !session.Expect(354))
        return false;
    // The date is taken at each attempt, so a repeated mail carries the time of its latest try.
    std::vector<std::string> lines = {"From: " + account.sender, "To: " + message.GetRecipient(),
                                      MailDateHeader(std::time(nullptr))};
    for (std::string& line : DataLines(message.GetHeaders())) lines.push_back(std::move(line));
    // The empty line ends the headers: the body's "Name: value" lines are no
    // header fields.
    lines.emplace_back();
    for (std::string& line : DataLines(message.GetLines())) lines.push_back(std::move(line));
    lines.emplace_back();
    // Added after DataLines has run, so this dot is not doubled and ends the mail.
    lines.emplace_back(".");
    for (const std::string& line : lines) {
        if (!session.SendLine(line)) return false;
    }
    // Only this reply says that the server has taken the mail over; the lines before it are sent
    // without awaiting replies.
    if (!session.Expect(250)) return false;
    // The result is ignored because the mail is already accepted: counting a failure here would
    // queue it again and send it twice.
    session.SendLine("QUIT");
    AddLogLine("Mail Sent OK");
    return true;
}
