/*
 * Holds a lock between processes as an open descriptor with an exclusive flock on it. m_fd is -1
 * while the lock is not held, and closing the descriptor gives it back; the lock file itself stays
 * on disk.
 */
#include "platform/namedlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/program.h"

namespace {

constexpr uint32_t kLockRetry = 10;  // ms between attempts

}  // namespace

std::string NamedLockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return runtime;
    std::string fallback = "/tmp/zavoro-" + std::to_string(getuid());
    platform::MakeDirectories(fallback);
    return fallback;
}

CNamedLock::CNamedLock(const std::string& name, const std::string& directory) : m_path(directory + "/" + name) {}

CNamedLock::~CNamedLock() {
    if (m_fd != -1) close(m_fd);  // closing releases the lock
}

bool CNamedLock::Acquire(uint32_t waitMs) {
    if (m_fd != -1) return true;
    const int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        // The time is looked at only after a failed try, so a waitMs of 0 still makes one attempt.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (platform::TicksSince(start) >= waitMs) break;
        platform::Sleep(kLockRetry);
    }
    close(fd);
    return false;
}

void CNamedLock::Release() {
    if (m_fd == -1) return;
    close(m_fd);
    m_fd = -1;
}

bool CNamedLock::IsHeldElsewhere() const {
    // Our own hold is answered first: flock sets two separate opens of a file against each other
    // even within one process, so the probe would take us for someone else.
    if (m_fd != -1) return false;
    const int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);  // gives back a lock the probe got
    return held;
}
