#pragma once
// A signal one thread raises to wake another from its poll at once: an eventfd the waiting thread
// polls beside its sockets, so that it can wait without a time-out and still hear of what other
// threads change (a stop, output queued for a socket).
#include <poll.h>

namespace samplegateway {

class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // Wakes the poll that waits on Entry(); safe from any thread.
    void Raise() const;
    // Takes back what was raised, once the poll has woken for it.
    void Clear() const;
    // For the waiting thread's poll.
    pollfd Entry() const { return {m_fd, POLLIN, 0}; }

private:
    int m_fd = -1;
};

}  // namespace samplegateway
