/*
 * Holds the process-wide network settings and gives the rest of the program small socket and
 * address helpers over the platform layer. The settings sit in one guarded object: readers take a
 * copy, and writers replace it under the same lock. Connecting to the service host takes its name
 * from such a copy, resolves it and hands back a connected socket. Addresses stay in network byte
 * order throughout, so the helpers that build, split or print them work on the bytes as they lie
 * in memory. The text parsers at the end write no output unless the whole text fits.
 */
#include "core/zvsock.h"

#include <arpa/inet.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>

#include "core/formatted.h"
#include "core/threadsafety.h"
#include "platform/settings.h"
#include "platform/socket.h"

namespace {

// How long a connection to the service host may take to stand.
constexpr uint32_t kServiceConnectMs = 10000;
// How long a text may take to leave.
constexpr uint32_t kSendTextMs = 5000;

// Read by every thread that connects; written by the program's start-up and by tests.
CGuardMutex g_configMutex;
ZVNetConfig g_config ZV_GUARDED_BY(g_configMutex);

// One number as atoi reads it; `end` is left after it.
long ReadNumber(const char* text, const char** end) {
    char* after = nullptr;
    // When no digits are found, strtol gives 0 and leaves `after` at `text`, so the caller sees
    // that nothing was consumed.
    long value = std::strtol(text, &after, 10);
    *end = after;
    return value;
}

// A missing setting or one outside 1 to 65535 leaves the port as it was: 70000 is ignored, not cut
// down to 16 bits.
void LoadPort(const char* name, uint16_t* port) {
    int32_t value = 0;
    if (platform::ReadSettingInt("Network", name, value) && value > 0 && value <= 0xFFFF)
        *port = static_cast<uint16_t>(value);
}

}  // namespace

ZVNetConfig GetNetConfig() {
    CGuardLock lock(g_configMutex);
    return g_config;
}

void SetNetConfig(const ZVNetConfig& config) {
    CGuardLock lock(g_configMutex);
    g_config = config;
}

void LoadNetConfig() {
    CGuardLock lock(g_configMutex);
    // Starting from the current settings keeps the value of every key that is absent or unusable.
    ZVNetConfig config = g_config;
    std::string text;
    if (platform::ReadSettingString("Network", "ServiceHost", text) && !text.empty()) config.serviceHost = text;
    LoadPort("AddressServerPort", &config.addressServerPort);
    LoadPort("RelayPort", &config.relayPort);
    LoadPort("GatewayPort", &config.gatewayPort);
    LoadPort("SearchPort", &config.searchPort);
    LoadPort("KeepAlivePort", &config.keepAlivePort);
    // inet_pton returns 1 only for a valid dotted address and stores it in network order, the form
    // broadcastAddress keeps.
    in_addr address{};
    if (platform::ReadSettingString("Network", "BroadcastAddress", text) &&
        inet_pton(AF_INET, text.c_str(), &address) == 1)
        config.broadcastAddress = address.s_addr;
    g_config = config;
}

// Returns a blocking socket that the caller must close, or -1 with nothing left open.
int ConnectServiceHost(uint16_t port) {
    uint32_t address = 0;
    if (!platform::ResolveHost(GetNetConfig().serviceHost, &address)) return -1;
    int fd = platform::OpenTcpSocket();
    if (fd < 0) return -1;
    if (platform::ConnectWithin(fd, platform::MakeAddress(address, port), kServiceConnectMs) !=
            platform::ConnectResult::kConnected ||
        !platform::SetNonBlocking(fd, false)) {
        platform::CloseSocket(fd);
        return -1;
    }
    return fd;
}

int SendText(int socket, const std::string& text) {
    return platform::SendAll(socket, text.data(), text.size(), kSendTextMs) ? 1 : 0;
}

// May wait up to 1 ms for data, so it isn't a pure check.
bool IsReadable(int socket) { return platform::WaitForSocket(socket, POLLIN, 1); }

void MakeSockAddr(sockaddr_in* address, int a, int b, int c, int d, int port) {
    uint8_t bytes[4] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                        static_cast<uint8_t>(d)};
    uint32_t network = 0;
    static_assert(sizeof network == sizeof bytes);
    // Copying the bytes in order gives network order on any host: 192, 168, 1, 20 lie in memory as
    // C0 A8 01 14.
    std::memcpy(&network, bytes, sizeof network);
    *address = platform::MakeAddress(network, static_cast<uint16_t>(port));
}

void SplitSockAddr(const sockaddr_in& address, int* a, int* b, int* c, int* d, int* port) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.sin_addr.s_addr);
    *a = bytes[0];
    *b = bytes[1];
    *c = bytes[2];
    *d = bytes[3];
    *port = ntohs(address.sin_port);
}

std::string FormatDottedQuad(uint32_t address) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address);
    return Formatted("%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string FormatSockAddr(const sockaddr_in& address) { return FormatDottedQuad(address.sin_addr.s_addr); }

bool GetLocalAddress(int index, uint32_t* mask, uint32_t* address) {
    // The list is read afresh on each call, so an index is only good while the interfaces stay the
    // same. A bad index leaves both outputs untouched.
    auto addresses = platform::ListInterfaceAddresses();
    if (index < 0 || static_cast<size_t>(index) >= addresses.size()) return false;
    *mask = addresses[static_cast<size_t>(index)].mask;
    *address = addresses[static_cast<size_t>(index)].address;
    return true;
}

// Fills in only the IP address; the family and port stay as the caller set them.
bool GetLocalAddressInto(int index, sockaddr_in* address) {
    uint32_t mask = 0;
    return GetLocalAddress(index, &mask, &address->sin_addr.s_addr);
}

bool GetFirstLocalAddress(sockaddr_in* address) { return GetLocalAddressInto(0, address); }

int GetLocalAddressCount() { return static_cast<int>(platform::ListInterfaceAddresses().size()); }

bool SetNonBlocking(int socket) { return platform::SetNonBlocking(socket, true); }

bool SetBlocking(int socket) { return platform::SetNonBlocking(socket, false); }

void CloseSocket(int socket) { platform::CloseSocket(socket); }

bool BytesAvailable(int socket, int* count) { return platform::BytesWaiting(socket, count); }

int ReceiveFrom(int socket, void* buffer, int size, sockaddr_in* from) {
    // A negative size would turn into a huge one in the cast to size_t.
    if (size < 0) return -1;
    return static_cast<int>(platform::ReceiveDatagram(socket, buffer, static_cast<size_t>(size), from));
}

bool ReceiveExact(int socket, void* buffer, int size, sockaddr_in* from) {
    return ReceiveFrom(socket, buffer, size, from) == size;
}

bool IsDottedQuad(const std::string& text) {
    int dots = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '.') continue;
        if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9') return false;
        ++dots;
    }
    return dots == 3;
}

bool ParseDiscoveryText(const std::string& text, const std::string& key, uint8_t* a, uint8_t* b, uint8_t* c, uint8_t* d,
                        int* port) {
    size_t start = 0;
    if (!key.empty()) {
        start = text.find(key);
        if (start == std::string::npos) return false;
        start += key.size();
    }
    const char* next = text.c_str() + start;
    long parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = ReadNumber(next, &next);
        if (i < 3) {
            if (*next != '.') return false;
            ++next;
        }
    }
    // The missing colon is the last way to fail, so a false return has changed none of the
    // caller's outputs.
    if (port) {
        if (*next != ':') return false;
        *port = static_cast<int>(ReadNumber(next + 1, &next));
    }
    uint8_t* outputs[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (outputs[i]) *outputs[i] = static_cast<uint8_t>(parts[i]);
    return true;
}
