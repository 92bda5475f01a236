/*
 * Runs the ticks that are due, from the pacer's Step or from CatchUp, under one mutex. The last
 * Step leaves in m_seen whether a client was listening, which decides whether the frames are sent
 * and whether CatchUp may tick.
 */
#include "samplegateway/common/watchedclock.h"

#include <utility>

#include "samplegateway/common/gateway.h"

namespace samplegateway {

WatchedClock::WatchedClock(Gateway& gateway, const Pacer& pacer, uint32_t period_ms, Hands hands)
    : m_gateway(gateway), m_pacer(pacer.weak_from_this()), m_periodMs(period_ms), m_hands(std::move(hands)) {}

std::vector<std::vector<Frame>> WatchedClock::TicksLocked(uint32_t now_ms) {
    std::vector<std::vector<Frame>> told;
    if (!m_next) return told;
    // The signed difference stays right when the millisecond count wraps: now 5 and next
    // 0xFFFFFFFB differ by 10, so the tick is due.
    while (static_cast<int32_t>(now_ms - *m_next) >= 0) {
        if (!m_hands.running()) {
            // Nothing to tick: the grid moves to the first tick after now at once.
            m_next = NextOnGrid(*m_next, m_periodMs, now_ms);
            break;
        }
        // The hands run with m_mutex held, so they must not call Step or CatchUp.
        told.push_back(m_hands.tick());
        *m_next += m_periodMs;
    }
    return told;
}

Pacer::Due WatchedClock::Step(uint32_t now_ms) {
    std::vector<std::vector<Frame>> told;
    Pacer::Due due;
    {
        std::lock_guard lock(m_mutex);
        if (!m_next) m_next = now_ms + m_periodMs;
        told = TicksLocked(now_ms);
        // m_seen is still the previous step's answer here, so it must be read before it is renewed
        // below.
        if (!m_seen) told.clear();
        m_seen = m_hands.running() && m_hands.seen();
        if (m_seen) due = m_next;
    }
    for (const std::vector<Frame>& frames : told)
        if (!frames.empty()) m_gateway.PushFrames(frames);
    return due;
}

void WatchedClock::CatchUp() {
    const std::shared_ptr<const Pacer> pacer = m_pacer.lock();
    if (!pacer) return;
    const uint32_t now_ms = pacer->Now();
    std::lock_guard lock(m_mutex);
    if (!m_seen) TicksLocked(now_ms);
}

}  // namespace samplegateway
