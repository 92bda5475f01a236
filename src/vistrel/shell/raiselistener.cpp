#include "vistrel/shell/raiselistener.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/socket.h"

namespace {

const char kKnock = 'R';

bool MakeAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address->sun_path)) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size());
    return true;
}

}  // namespace

CRaiseListener::~CRaiseListener() { Close(); }

void CRaiseListener::Close() {
    if (m_fd == -1) return;
    close(m_fd);
    unlink(m_path.c_str());
    m_fd = -1;
}

bool CRaiseListener::Open(const std::string& path) {
    sockaddr_un address;
    if (m_fd != -1 || !MakeAddress(path, &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only the lock's holder gets here, so a socket file left at the path
    // is a crashed copy's.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

int CRaiseListener::TakeRequests() {
    int taken = 0;
    // Each accept is asked for only when a knock waits: one that finds none still makes and frees
    // a socket, which on every pass of the main loop was the largest cost of an idle tablet.
    while (platform::WaitForSocket(m_fd, POLLIN, 0)) {
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        close(client);
        ++taken;
    }
    return taken;
}

bool AskToRaise(const std::string& path) {
    sockaddr_un address;
    if (!MakeAddress(path, &address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool knocked = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                         send(fd, &kKnock, 1, MSG_NOSIGNAL) == 1;
    close(fd);
    return knocked;
}
