/*
 * Settles where the discovery service is reached, using one process-wide configuration that the
 * setters replace as a whole and without a lock, so changes belong before other threads ask.
 * Nothing found is kept: each GetDiscoveryServer call builds a new CServerAddress, which reads the
 * override file and, if that gives nothing, looks the host name up again.
 */
#include "sentinax/model/serveraddress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/zvsock.h"
#include "platform/fileio.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "sentinax/model/hostlookup.h"

namespace {

CDiscoveryConfig g_config;

// Only this much of the override file counts.
constexpr size_t kOverrideBytes = 31;

}  // namespace

const CDiscoveryConfig& GetDiscoveryConfig() { return g_config; }
void SetDiscoveryConfig(const CDiscoveryConfig& config) { g_config = config; }

void LoadDiscoveryConfig() {
    // Works on a copy, so a setting that is absent or unusable leaves the value already in force:
    // a Port of 0 or 70000 changes nothing.
    CDiscoveryConfig config = g_config;
    std::string text;
    if (platform::ReadSettingString("Discovery", "Host", text) && !text.empty()) config.host = text;
    if (platform::ReadSettingString("Discovery", "Address", text) && IsDottedQuad(text)) config.fallbackAddress = text;
    int32_t port = 0;
    if (platform::ReadSettingInt("Discovery", "Port", port) && port > 0 && port <= 0xFFFF)
        config.port = static_cast<uint16_t>(port);
    g_config = config;
}

CServerAddress::CServerAddress() {
    // The file's host is taken as text, with no lookup; GetHost returns it as it was written.
    if (ReadOverrideFile(m_addressText, m_port)) {
        m_resolved = true;
        return;
    }
    m_hostName = g_config.host;
    uint32_t address = 0;
    if (!LookUpHost(m_hostName, &address)) return;
    m_addressText = FormatDottedQuad(address);
    m_port = g_config.port;
    m_resolved = true;
}

bool CServerAddress::ReadOverrideFile(std::string& host, uint16_t& port) {
    const std::string path = platform::GetProgramFilePath(kOverrideFileName);
    if (path.empty()) return false;
    const int fd = platform::OpenFile(path, O_RDONLY);
    if (fd < 0) return false;
    // One zeroed byte more than is read, so the text ends even when the file fills all 31.
    char bytes[kOverrideBytes + 1] = {};
    const bool read = platform::ReadFully(fd, bytes, kOverrideBytes) >= 0;
    ::close(fd);
    if (!read) return false;
    const std::string text(bytes);  // up to the first zero byte
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    const long value = std::strtol(text.c_str() + colon + 1, nullptr, 10);
    if (value <= 0 || value > 0xFFFF) return false;
    host = text.substr(0, colon);
    port = static_cast<uint16_t>(value);
    return true;
}

std::string OverrideFileNotice() {
    const std::string path = platform::GetProgramFilePath(kOverrideFileName);
    struct stat status {};
    std::string host;
    uint16_t port = 0;
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || CServerAddress::ReadOverrideFile(host, port))
        return std::string();
    std::string reason;
    // The type is looked at first because a folder can be opened for reading without an error;
    // only reading from it fails.
    if (!S_ISREG(status.st_mode)) {
        reason = platform::ErrorText(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    } else if (const int fd = platform::OpenFile(path, O_RDONLY); fd < 0) {
        reason = platform::ErrorText(errno);
    } else {
        ::close(fd);
        reason = "it names no host and port";
    }
    return path + " could not be used: " + reason + ". The discovery service " + g_config.host + " is asked instead.";
}

bool GetDiscoveryServer(std::string& host, uint16_t& port) {
    const CServerAddress server;
    if (server.IsResolved()) {
        host = server.GetHost();
        port = server.GetPort();
    } else {
        // The fallback may be empty, and the result is still true, so callers have to check the
        // host.
        host = g_config.fallbackAddress;
        port = g_config.port;
    }
    return true;
}
