/*
 * Pairs taps by the time between them: one tap arms, a second in time completes the pair.
 */
#include "widgets/lists/doubletap.h"

#include "platform/clock.h"

bool CDoubleTap::TapSelected(uint32_t now) {
    if (m_armed && platform::TicksSince(m_lastTick) < kIntervalMs) {
        // Disarmed, so that a third quick tap only arms again.
        m_armed = false;
        return true;
    }
    Arm(now);
    return false;
}

void CDoubleTap::Arm(uint32_t now) {
    m_lastTick = now;
    m_armed = true;
}
