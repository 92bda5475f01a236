/*
 * Tests whether a running timer has gone past its interval.
 */
#include "widgets/window/windowtimer.h"

#include "platform/clock.h"

bool CWindowTimer::IsDue(uint32_t now) const {
    return IsRunning() && platform::TicksBetween(m_lastTick, now) > m_interval;
}
