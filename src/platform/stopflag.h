#pragma once
// A flag that one thread raises to ask others to stop, and a sleep that ends as
// soon as it is raised, so that a waiting thread may sleep as long as its wait
// lasts and still stop at once. Under a virtual clock (Clock::IsVirtual, a test's
// clock) the sleep is that clock's own, and the flag is looked at when it
// returns.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class StopFlag {
public:
    // Raises the flag and ends every sleep on it.
    void Raise();
    // Lowers it again, for the next piece of work that may be stopped.
    void Clear() { m_raised.store(false); }
    bool IsRaised() const { return m_raised.load(); }
    // Sleeps for the given time or until the flag is raised, whichever comes
    // first; true when it is raised (at once when it already was).
    bool SleepUnlessRaised(uint32_t milliseconds) const;

private:
    std::atomic<bool> m_raised{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_raisedSignal;
};

}  // namespace platform
