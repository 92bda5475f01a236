/*
 * Decides when a decode step may run, whether it may skip pictures, and how long to wait before
 * showing one. Idle and show times are measured on the fine counter, throttling on the millisecond
 * tick.
 */
#include "vistrel/media/video/videopacer.h"

#include "platform/clock.h"

CVideoPacer::CVideoPacer()
    : m_idleInterval(platform::kCounterFrequency / kIdleTicksPerSecond),
      m_showInterval(platform::kCounterFrequency / kPicturesShownPerSecond),
      m_throttleTick(platform::GetTickCount()) {}

bool CVideoPacer::TakeIdleTick(uint64_t now) {
    if (now - m_lastIdle < m_idleInterval) return false;
    m_lastIdle = now;
    return true;
}

bool CVideoPacer::IsBehind(int fill, bool throttled) {
    // The backlog is measured only when no skipping is left: 65000 bytes set the counter to (65000
    // - 20000) / 20000 = 2, so the next two steps count as behind.
    const bool wasSkipping = m_skipCounter > 0;
    if (wasSkipping)
        --m_skipCounter;
    else
        m_skipCounter = fill > kSkipStep ? (fill - kSkipStep) / kSkipStep : 0;
    return wasSkipping || m_dropB || throttled ||
           platform::TicksSince(m_throttleTick) < static_cast<uint32_t>(kThrottleMs);
}

void CVideoPacer::StampThrottle() { m_throttleTick = platform::GetTickCount(); }

void CVideoPacer::WaitToShow() {
    uint64_t now = platform::GetCounter();
    while (now - m_lastShown < m_showInterval) {
        platform::Sleep(1);
        now = platform::GetCounter();
    }
    m_lastShown = now;
}
