/*
 * Fetches one adapter's alert settings over the network and sends the edited ones back. The first
 * timer tick runs ReadSettings, which gets the server's address through LocateServer, connects,
 * and leaves m_settingsSocket open for OnOK to reuse. m_settings is the working copy: the read
 * fills it, the recipient handlers edit its list directly, and GetSettings brings in the other
 * controls before a write. Until m_read is set, OnOK and EnableAlertControls do nothing. Both
 * exchanges gather their replies through ReceiveWhole, each with its own test for completeness.
 */
#include "basinsetup/model/emaildlg.h"

#include <cstring>
#include <functional>

#include "basinsetup/model/bitutils.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/socket.h"

namespace {

constexpr uint32_t kPollMs = 25;
constexpr uint32_t kConnectMs = 10000;
constexpr char kEmptyLine[] = "\r\n\r\n";
constexpr char kConnectError[] = "An Error occured while connecting to the email server";

// The locator's answer body: the text after its header's empty line.
size_t BodyStart(const std::string& reply) {
    const size_t end = reply.find(kEmptyLine);
    // The missing case is returned by itself because npos + 4 would wrap round to 3 and pass for a
    // position. With an empty line found at 15, the body starts at 19.
    return end == std::string::npos ? std::string::npos : end + 4;
}

// Reads bytes 4 to 7, so a whole header must be there first. The result is signed and comes from
// the peer; IsSettingsFrameComplete refuses a negative or oversized one before it is used as a
// size.
int32_t PayloadLength(const std::string& bytes) {
    int32_t length = 0;
    std::memcpy(&length, bytes.data() + 4, sizeof length);  // little-endian like the machine
    return length;
}

// Collects a reply whole, or fails: a time-out, a close or an overflow before it is whole, or
// bytes that check finds can never become one (see ReceiveReply).
bool ReceiveWhole(int socket, size_t room, const std::function<int(const std::string&)>& check, std::string& reply) {
    return platform::ReceiveReply(socket, reply, {room, CEmailDlg::kReplyLimitMs, kPollMs}, check) ==
           platform::ReplyResult::kComplete;
}

}  // namespace

uint16_t EmailLocatorPort() {
    int32_t port = 0;
    // The range is tested before the cast, which would otherwise cut a larger number down to a
    // wrong port: 65616 would become 80.
    if (platform::ReadSettingInt("Network", "EmailLocatorPort", port) && port > 0 && port <= 65535)
        return static_cast<uint16_t>(port);
    return kEmailLocatorPort;
}

int ReadAlertSettings(CZVMSG& answer, CEmailSettings& settings) {
    // Reading into a local keeps the caller's settings untouched when the answer ends early. When
    // alerts are off, the other fields keep their defaults, so a successful read also empties an
    // earlier password and recipient list.
    CEmailSettings read;
    if (!answer.ReadInt(read.enabled)) return 0;
    if (read.enabled) {
        int32_t count = 0;
        if (!answer.ReadString(read.password)) return 0;
        for (int32_t& alert : read.alerts)
            if (!answer.ReadInt(alert)) return 0;
        if (!answer.ReadInt(count) || count < 0) return 0;
        // Each recipient takes at least four bytes, so the count cannot run
        // past what the answer holds.
        for (int32_t i = 0; i < count; ++i) {
            std::string recipient;
            if (!answer.ReadString(recipient)) return 0;
            read.recipients.push_back(recipient);
        }
        if (!answer.ReadString(read.address) || !answer.ReadString(read.city) || !answer.ReadString(read.zip)) return 0;
    }
    settings = std::move(read);
    return 1;
}

// The order of the fields must stay the same as in ReadAlertSettings, as nothing in the message
// names them.
void WriteAlertSettings(CZVMSG& request, const CEmailSettings& settings) {
    request.WriteInt(settings.enabled);
    if (!settings.enabled) return;
    request.WriteString(settings.password);
    for (int32_t alert : settings.alerts) request.WriteInt(alert);
    request.WriteInt(static_cast<int32_t>(settings.recipients.size()));
    for (const std::string& recipient : settings.recipients) request.WriteString(recipient);
    request.WriteString(settings.address);
    request.WriteString(settings.city);
    request.WriteString(settings.zip);
}

std::string BuildLocatorRequest(const std::string& host) {
    return "GET /cgi-bin/getms.pl HTTP/1.0\r\nUser-Agent: Zavoro\r\nHost: " + host + "\r\n\r\n\r\n";
}

bool IsLocatorReplyComplete(const std::string& reply) {
    const size_t body = BodyStart(reply);
    if (body == std::string::npos) return false;
    // The search starts at the body because header lines hold colons too. The closing empty line
    // is then sought after this colon, so that a port cut off in mid-number does not count as
    // complete.
    const size_t colon = reply.find(':', body);
    return colon != std::string::npos && reply.find(kEmptyLine, colon) != std::string::npos;
}

int ParseLocatorReply(const std::string& reply, uint32_t& address, uint16_t& port) {
    const size_t body = BodyStart(reply);
    if (body == std::string::npos) return 0;
    std::string text = reply.substr(body);
    // Keeps the body's first line only; without a line break, find_first_of gives npos and substr
    // keeps it all.
    text = text.substr(0, text.find_first_of("\r\n"));
    return ParseHostPort(text, address, port);
}

int IsSettingsFrameComplete(const std::string& bytes) {
    if (bytes.size() < CZVMSG::kHeaderSize) return 0;
    const int32_t length = PayloadLength(bytes);
    // The sign is tested before the cast, which would turn a negative length into a huge one.
    // Subtracting the header from the room, not adding it to the length, leaves nothing to
    // overflow.
    if (length < 0 || static_cast<size_t>(length) > CEmailDlg::kSettingsRoom - CZVMSG::kHeaderSize) return -1;
    // Bytes beyond the frame do not matter here; ExchangeOnSocket cuts them off.
    return bytes.size() >= CZVMSG::kHeaderSize + static_cast<size_t>(length) ? 1 : 0;
}

CEmailDlg::CEmailDlg(CEmailView& view, std::string adapterName, uint16_t locatorPort)
    : m_view(view), m_adapterName(std::move(adapterName)), m_locatorPort(locatorPort) {}

// ReadSettings leaves its socket open even when it fails after opening it, so closing it falls to
// the destructor.
CEmailDlg::~CEmailDlg() { platform::CloseSocket(m_settingsSocket); }

std::optional<std::string> RecipientAddress(const std::string& typed) {
    constexpr char kBlanks[] = " \t\r\n";
    const size_t first = typed.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::nullopt;
    // For " a@b " the first kept character is at 1 and the last at 3, giving a length of 3 - 1 + 1
    // = 3. The last search cannot fail once the first has found something.
    const std::string address = typed.substr(first, typed.find_last_not_of(kBlanks) - first + 1);
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return std::nullopt;
    return address;
}

void CEmailDlg::OnInitDialog() {
    m_view.SetStatus("Please Wait...");
    m_view.EnableSettings(false);
    m_view.EnableAlertControls(false);
}

void CEmailDlg::OnTimer() {
    if (!m_firstTick) return;
    m_view.SetBusy(true);
    // Stopping the timer and clearing the flag come before the slow read, so a tick that arrives
    // during it returns at once and starts no second read.
    m_view.StopTimer();
    m_firstTick = false;
    const bool read = ReadSettings();
    m_view.SetBusy(false);
    if (read) return;
    m_view.ShowMessage(kConnectError);
    m_view.EndDialog(false);
}

int CEmailDlg::LocateServer(uint32_t& address, uint16_t& port) {
    m_view.SetStatus("Locating Email Server...");
    const int locator = ConnectServiceHost(m_locatorPort);
    if (locator < 0) return 0;
    m_view.SetStatus("Getting Email Server Address");
    std::string reply;
    const bool located = SendText(locator, BuildLocatorRequest(GetNetConfig().serviceHost)) &&
                         ReceiveWhole(locator, kLocatorRoom, IsLocatorReplyComplete, reply);
    // The reply is already held in full or given up, so the locator's socket is closed here for
    // success and failure alike, before anything is parsed.
    platform::CloseSocket(locator);
    return located && ParseLocatorReply(reply, address, port);
}

bool CEmailDlg::ReadSettings() {
    uint32_t address = 0;
    uint16_t port = 0;
    if (!LocateServer(address, port)) return false;
    m_settingsSocket = platform::OpenTcpSocket();
    if (m_settingsSocket < 0) return false;
    m_view.SetStatus("Connecting to Email Server");
    if (platform::ConnectWithin(m_settingsSocket, platform::MakeAddress(address, port), kConnectMs) !=
        platform::ConnectResult::kConnected)
        return false;
    m_view.SetStatus("Getting Email Configuration...");
    CZVMSG request(0, ZVM_EMAIL_GETALERTSQ, 0, 1, ZVVariant::Config);
    request.WriteString(m_adapterName);
    // Only the answer to the request carries the settings.
    std::unique_ptr<CZVMSG> answer = ExchangeOnSocket(m_settingsSocket, request);
    if (!answer || answer->GetId() != ZVM_EMAIL_GETALERTSA || !ReadAlertSettings(*answer, m_settings)) return false;
    // The controls must be filled before m_read is set and EnableAlertControls is called, since
    // that method reads them back over m_settings.
    m_view.PutSettings(m_settings);
    m_view.EnableSettings(true);
    m_read = true;
    EnableAlertControls();
    m_view.SetStatus("Ready");
    return true;
}

std::unique_ptr<CZVMSG> CEmailDlg::ExchangeOnSocket(int socket, CZVMSG& message) {
    if (socket < 0 ||
        !platform::SendAll(socket, message.GetBuffer(), static_cast<size_t>(message.GetTotalSize()), kReplyLimitMs))
        return nullptr;
    std::string reply;
    if (!ReceiveWhole(socket, kSettingsRoom, IsSettingsFrameComplete, reply)) return nullptr;
    const size_t size = CZVMSG::kHeaderSize + static_cast<size_t>(PayloadLength(reply));
    // Only the first frame's bytes are wrapped. The frame and the reply buffer both end with this
    // call, so the caller gets a clone to own.
    CZVMSG frame(std::span<uint8_t>(reinterpret_cast<uint8_t*>(reply.data()), size), ZVVariant::Config);
    return frame.Clone();
}

void CEmailDlg::EnableAlertControls() {
    if (m_read && m_view.GetSettings(m_settings)) m_view.EnableAlertControls(m_settings.enabled != 0);
}

void CEmailDlg::OnAddRecipient() {
    const std::optional<std::string> typed = m_view.AskNewRecipient();
    if (!typed) return;
    // An address that is not accepted is dropped without a message; one already in the list is
    // added again.
    if (std::optional<std::string> address = RecipientAddress(*typed)) {
        m_settings.recipients.push_back(*address);
        m_view.SetRecipients(m_settings.recipients);
    }
}

void CEmailDlg::OnRemoveRecipient() {
    const int row = m_view.SelectedRecipient();
    // Rows are taken as indexes into m_settings.recipients, so the view must show them in the same
    // order. The test also covers -1, no selection.
    if (row < 0 || static_cast<size_t>(row) >= m_settings.recipients.size()) return;
    m_settings.recipients.erase(m_settings.recipients.begin() + row);
    m_view.SetRecipients(m_settings.recipients);
}

void CEmailDlg::OnOK() {
    if (!m_read || !m_view.GetSettings(m_settings)) return;
    m_view.SetBusy(true);
    CZVMSG request(0, ZVM_EMAIL_SETALERTSQ, 0, 1, ZVVariant::Config);
    // The adapter's name comes first, as in the request that reads the settings.
    request.WriteString(m_adapterName);
    WriteAlertSettings(request, m_settings);
    const std::unique_ptr<CZVMSG> answer = ExchangeOnSocket(m_settingsSocket, request);
    m_view.SetBusy(false);
    // A write the server did not take keeps the dialog and the user's edits
    // for another try.
    if (!answer || answer->GetId() != ZVM_EMAIL_SETALERTSA) {
        m_view.ShowMessage("ERROR: Could not change settings on email server");
        return;
    }
    m_view.EndDialog(true);
}
