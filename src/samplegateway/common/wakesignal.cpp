#include "samplegateway/common/wakesignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace samplegateway {

WakeSignal::WakeSignal() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
    if (m_fd >= 0) close(m_fd);
}

void WakeSignal::Raise() const {
    const uint64_t one = 1;
    // A full counter has been raised already; nothing more to do.
    [[maybe_unused]] const ssize_t written = write(m_fd, &one, sizeof one);
}

void WakeSignal::Clear() const {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_fd, &count, sizeof count);
}

}  // namespace samplegateway
