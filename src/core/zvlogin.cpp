/*
 * Asks an address server over HTTP where a named system listens, or asks a relay for a connection
 * to it, and reports progress to an optional status sink. FindSystem drives the lookup: it
 * connects, QueryAddressServer sends head and body and gathers the reply, ParseAddressAnswer picks
 * the fields, and MakeLocation turns them into an endpoint. ConnectRelay sends one fixed-size
 * request and waits for a fixed-size answer. The lookup socket is closed before FindSystem
 * returns, while a relay socket passes to the caller on success. Both write their outputs only
 * once everything has succeeded.
 */
#include "core/zvlogin.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "core/formatted.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/socket.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEndOfHead = "\r\n\r\n";
// How much of a failed answer the progress line shows.
constexpr size_t kShownAnswer = 40;
// Field 0 above this says the challenge field means nothing.
constexpr long kNoChallengeAbove = 1000;

constexpr uint32_t kAddressServerMs = 30000;
constexpr uint32_t kAddressServerPollMs = 10;
constexpr uint32_t kRelayMs = 10000;
constexpr uint32_t kRelayPollMs = 25;
constexpr uint16_t kRelayGatewayPort = 443;

// A decimal number made only of digits, within [0, limit].
bool ReadBounded(const std::string& text, long limit, long* value) {
    // Five digits are enough for 65535, and the length cap keeps strtol far from overflow. Testing
    // the characters first also refuses the signs and leading blanks that strtol would accept.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    // The value is stored even when it is over the limit, so it counts only when the result is
    // true. With limit 255, "256" stores 256 and returns false.
    return *value <= limit;
}

// The dotted quad and decimal port the address server gave, as an endpoint; false when they
// are not an IPv4 address and a port.
bool MakeLocation(const ZVSystemLocation& location, sockaddr_in* address) {
    std::string text = location.address;
    long parts[4];
    for (long& part : parts) {
        std::string field;
        SplitField(field, '.', text);
        if (!ReadBounded(field, 255, &part)) return false;
    }
    long port = 0;
    if (text.find('.') != std::string::npos || !ReadBounded(location.port, 0xFFFF, &port) || port == 0) return false;
    MakeSockAddr(address, static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                 static_cast<int>(parts[3]), static_cast<int>(port));
    return true;
}

// Gathers the address server's answer until it is complete, the server closes, the time runs
// out or the status sink cancels. False on a cancel or a failed read.
bool ReadAddressAnswer(int socket, std::string* answer, CStatusSink* status) {
    SetNonBlocking(socket);
    const platform::ReplyResult result = platform::ReceiveReply(
        socket, *answer, {kAddressAnswerRoom, kAddressServerMs, kAddressServerPollMs},
        [](const std::string& bytes) { return AddressAnswerComplete(bytes) ? 1 : 0; },
        [status] { return ZVContinue(status); });
    switch (result) {
    case platform::ReplyResult::kComplete:
    case platform::ReplyResult::kPeerClosed: return true;
    // A timeout still hands on what has come: without a Content-Length the answer cannot be
    // recognised as complete, so ParseAddressAnswer decides whether the bytes are usable.
    case platform::ReplyResult::kTimedOut:
        ZVStatus(status, Formatted("TimeOut Got %d Bytes", static_cast<int>(answer->size())));
        return true;
    case platform::ReplyResult::kOverflow: ZVStatus(status, "Error: Overflow"); return false;
    case platform::ReplyResult::kFailed: ZVStatus(status, "Error: while recv()"); return false;
    case platform::ReplyResult::kRejected:
    case platform::ReplyResult::kCancelled: break;
    }
    return false;
}

// Waits for the relay's 32-byte answer, taking its bytes as they come; false when the relay
// closes first, the time runs out or the status sink cancels. The wait is one for the socket, so
// that on a test clock the relay gets its turn.
bool ReadRelayAnswer(int socket, std::string* challenge, CStatusSink* status) {
    char answer[kRelayAnswerSize];
    size_t got = 0;
    const uint32_t start = platform::GetTickCount();
    while (got < sizeof answer) {
        if (platform::WaitForSocket(socket, POLLIN, kRelayPollMs)) {
            // Asks for no more than is missing, so bytes of the gateway protocol that follow the
            // answer stay in the socket for the caller.
            const ssize_t read = platform::ReceiveSome(socket, answer + got, sizeof answer - got);
            // EAGAIN and EWOULDBLOCK only mean that nothing was there yet; the negative result
            // then counts as zero bytes below and the loop goes on.
            if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
            got += static_cast<size_t>(std::max<ssize_t>(read, 0));
        }
        // A full answer is tested first, so a cancel or timeout that coincides with the last byte
        // does not discard it.
        if (got < sizeof answer && (!ZVContinue(status) || platform::TicksSince(start) >= kRelayMs)) return false;
    }
    // The last byte is overwritten so that the copy into the string ends inside the array. The
    // challenge is thus at most 31 characters, fewer if a zero comes earlier.
    answer[kRelayAnswerSize - 1] = 0;
    *challenge = answer;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The body as the head delimits it: after the empty line, no longer than Content-Length.
bool FindBody(std::string_view answer, std::string_view* body) {
    size_t headEnd = answer.find(kEndOfHead);
    if (headEnd == std::string_view::npos) return false;
    std::string_view rest = answer.substr(headEnd + kEndOfHead.size());
    size_t length = 0;
    // A Content-Length larger than what arrived changes nothing: the body is then whatever came.
    if (ContentLength(answer.substr(0, headEnd), &length) && length < rest.size()) rest = rest.substr(0, length);
    *body = rest;
    return true;
}

// The first line of the body, without line feeds at either end.
std::string BodyLine(std::string_view body) {
    // Without a line end the whole body is the line, and a body that starts with CRLF yields an
    // empty one. "\nabc\n\r\nrest" becomes "abc".
    body = body.substr(0, body.find(kLineEnd));
    while (!body.empty() && body.front() == '\n') body.remove_prefix(1);
    while (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    return std::string(body);
}

}  // namespace

// Walks the head line by line. The first line with the name decides, so a bad value there ends the
// search even if a later line repeats the header. `length` is written only on success.
bool ContentLength(std::string_view head, size_t* length) {
    constexpr std::string_view kName = "Content-Length:";
    for (size_t start = 0; start < head.size();) {
        size_t end = head.find(kLineEnd, start);
        // The callers here cut the head off before its closing empty line, so the last header has
        // no line end of its own.
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(start, end - start);
        if (StartsWithNoCase(line, kName)) {
            std::string value(line.substr(kName.size()));
            const char* digits = value.c_str();
            while (*digits == ' ' || *digits == '\t') ++digits;
            // strtoull would accept a minus sign and wrap the number, so the value must start with
            // a digit. Text after the digits is ignored: "12 bytes" reads as 12.
            if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
            // strtoull leaves errno alone on success, so an old ERANGE has to be cleared first.
            errno = 0;
            unsigned long long number = std::strtoull(digits, nullptr, 10);
            if (errno == ERANGE) return false;
            *length = static_cast<size_t>(number);
            return true;
        }
        start = end + kLineEnd.size();
    }
    return false;
}

void ZVStatus(CStatusSink* status, const std::string& text) {
    if (status) status->OnStatus(text);
}

bool ZVContinue(CStatusSink* status) { return !status || status->Continue(); }

int SplitField(std::string& field, char separator, std::string& text) {
    size_t at = text.find(separator);
    if (at == std::string::npos) {
        field = text;
        return 1;
    }
    field = text.substr(0, at);
    text.erase(0, at + 1);
    return 1;
}

const char* ZVClientName(ZVVariant variant, int clientType) {
    switch (clientType) {
    case -1:
    case 0: return "Remote Vistrel 800x600";
    case 1: return "Remote Vistrel 240x320";
    case 3: return "Configurator";
    case 6: return "Remote Vistrel 800x480";
    case 8: return "Remote Vistrel 240x240";
    default: break;
    }
    // These numbers name a device only for the Monitor variant; otherwise they end as "Service",
    // like unknown types.
    if (variant == ZVVariant::Monitor) {
        switch (clientType) {
        case 11: return "iPhone";
        case 12: return "iPhone 3G";
        case 15: return "iPad";
        case 16: return "iPad 3G";
        default: break;
        }
    }
    return "Service";
}

std::vector<std::string> RemoteLoginArguments(const std::string& user, const std::string& password) {
    return {"/R", "/USER:" + user, "/PASS:" + password, kTitleArgument};
}

std::vector<std::string> HandedPasswordLoginArguments(const std::string& user) {
    return {"/R", "/USER:" + user, "/PASSFD:" + std::to_string(platform::kChildInputDescriptor), kTitleArgument};
}

std::string AddressServerHeader(const std::string& host, size_t bodyLength) {
    return "POST /cgi-bin/getaddr.pl HTTP/1.0\r\n"
           "User-Agent: Zavoro\r\n"
           "Host: " +
           host + "\r\nContent-Length: " + std::to_string(bodyLength) +
           "\r\n"
           "Cache-Control: no-cache\r\n"
           "\r\n";
}

std::string AddressServerBody(const std::string& systemName) { return "USERNAME=" + systemName; }

std::string RelayRequest(const std::string& systemName, uint16_t port) {
    std::string request(kRelayRequestSize, '\0');
    // Copies at most 31 bytes into the zero-filled string, so a longer name is cut and a zero
    // follows the name in any case.
    systemName.copy(request.data(), std::min(systemName.size(), kRelayNameSize - 1));
    // Low byte first: port 443 is 0x01BB, so byte 32 becomes 0xBB and byte 33 becomes 0x01. The
    // last four bytes stay zero.
    request[kRelayNameSize] = static_cast<char>(port & 0xFF);
    request[kRelayNameSize + 1] = static_cast<char>(port >> 8);
    return request;
}

bool AddressAnswerComplete(std::string_view answer) {
    size_t headEnd = answer.find(kEndOfHead);
    size_t length = 0;
    if (headEnd == std::string_view::npos || !ContentLength(answer.substr(0, headEnd), &length)) return false;
    // The subtraction cannot wrap, as the end of the head was found inside the answer. With 100
    // bytes of head, the 4-byte end mark and a Content-Length of 20, this turns true at 124 bytes.
    return answer.size() - headEnd - kEndOfHead.size() >= length;
}

int ParseAddressAnswer(std::string_view answer, const std::string& systemName, bool alternative,
                       ZVSystemLocation* location, CStatusSink* status) {
    std::string_view statusLine = answer.substr(0, answer.find(kLineEnd));
    if (statusLine.find("200 OK") == std::string_view::npos) {
        ZVStatus(status, "Error, Returned:");
        ZVStatus(status, std::string(answer.substr(0, kShownAnswer)));
        return 0;
    }
    std::string_view body;
    std::string text;
    if (FindBody(answer, &body)) text = BodyLine(body);
    if (text.empty()) {
        ZVStatus(status, "Error: Cant find data");
        return 0;
    }
    std::string fields[8];
    // SplitField repeats the last field when no separator is left, so a body with fewer than eight
    // fields fills the rest of the array with its last one.
    for (std::string& field : fields) SplitField(field, '|', text);
    if (fields[1] != systemName) {
        ZVStatus(status, "Public Port Closed");
        return 0;
    }
    location->address = alternative ? fields[5] : fields[3];
    location->port = alternative ? fields[6] : fields[4];
    // strtol saturates where atoi would overflow.
    location->challenge = std::strtol(fields[0].c_str(), nullptr, 10) > kNoChallengeAbove ? "" : fields[7];
    return 1;
}

int FindSystem(CStatusSink* status, const std::string& name, bool alternative, sockaddr_in* address,
               std::string* challenge) {
    ZVStatus(status, "Connecting to Address Server...");
    const int socket = ConnectServiceHost(GetNetConfig().addressServerPort);
    if (socket == platform::kNoSocket) {
        ZVStatus(status, "ERROR: Cannot connect to Address Server");
        return 0;
    }
    ZVStatus(status, "Connected to Address Server OK");
    ZVSystemLocation location;
    // Filled apart from `address`, so that a location MakeLocation refuses leaves the caller's
    // endpoint alone.
    sockaddr_in found{};
    if (!QueryAddressServer(socket, name, alternative, &location, status) || !MakeLocation(location, &found)) {
        ZVStatus(status, "Done");
        // QueryAddressServer leaves the socket open whatever its result, so both ways out close it
        // here.
        CloseSocket(socket);
        return 0;
    }
    ZVStatus(status,
             "Found system at: " + location.address + ":" + location.port + " Challenge: " + location.challenge);
    *address = found;
    *challenge = location.challenge;
    CloseSocket(socket);
    ZVStatus(status, "Found system OK");
    return 1;
}

int QueryAddressServer(int socket, const std::string& name, bool alternative, ZVSystemLocation* location,
                       CStatusSink* status) {
    // Built first because its size goes into the head.
    const std::string body = AddressServerBody(name);
    if (!SendText(socket, AddressServerHeader(GetNetConfig().serviceHost, body.size())) || !SendText(socket, body))
        return 0;
    ZVStatus(status, "Waiting from response from Address Server...");
    std::string answer;
    if (!ReadAddressAnswer(socket, &answer, status)) return 0;
    return ParseAddressAnswer(answer, name, alternative, location, status);
}

int ConnectRelay(CStatusSink* status, const std::string& name, std::string* challenge) {
    ZVStatus(status, "Connecting to Relay Server...");
    const int socket = ConnectServiceHost(GetNetConfig().relayPort);
    if (socket == platform::kNoSocket) {
        ZVStatus(status, "ERROR: Cannot connect to RelayServer");
        return platform::kNoSocket;
    }
    ZVStatus(status, "Connected to RelayServer, Getting Challenge");
    if (!SendText(socket, RelayRequest(name, kRelayGatewayPort))) {
        ZVStatus(status, "ERROR: Can't send connection message");
        CloseSocket(socket);
        return platform::kNoSocket;
    }
    ZVStatus(status, "Waiting for response from relay server...");
    // From here the socket belongs to the caller, who has to close it. When the answer fails, it
    // is closed below and `challenge` keeps its old value.
    if (ReadRelayAnswer(socket, challenge, status)) return socket;
    ZVStatus(status, "ERROR: Could not connect to system via Relay Server");
    CloseSocket(socket);
    return platform::kNoSocket;
}
