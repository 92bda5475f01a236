#include "platform/stopflag.h"

#include <chrono>

#include "platform/clock.h"

namespace platform {

void StopFlag::Raise() {
    {
        // Under the lock, so that a sleeper between its look and its wait
        // cannot miss the signal.
        std::lock_guard lock(m_mutex);
        m_raised.store(true);
    }
    m_raisedSignal.notify_all();
}

bool StopFlag::SleepUnlessRaised(uint32_t milliseconds) const {
    if (IsRaised()) return true;
    if (IsTimeVirtual()) {
        Sleep(milliseconds);
        return IsRaised();
    }
    std::unique_lock lock(m_mutex);
    return m_raisedSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return IsRaised(); });
}

}  // namespace platform
