#pragma once
// CWindowTimer: a window's repeating timer, which the idle walk ticks. It ticks on the first pass
// more than its interval after its last tick, or after it was made when it has not ticked yet.
#include <cstdint>

class CWindowTimer {
public:
    // A stopped timer whose last tick counts as `now`.
    explicit CWindowTimer(uint32_t now) : m_lastTick(now) {}
    // Runs the timer every `ms`, counted from its last tick; 0 stops it.
    void SetInterval(uint32_t ms) { m_interval = ms; }
    // Runs the timer every `ms`, counted from `now`.
    void Restart(uint32_t ms, uint32_t now) {
        m_interval = ms;
        m_lastTick = now;
    }
    void Stop() { m_interval = 0; }
    bool IsRunning() const { return m_interval != 0; }
    // Whether the running timer is to tick at `now`: more than its interval has passed since its
    // last tick.
    bool IsDue(uint32_t now) const;
    // Notes a tick at `now`: the next is counted from it.
    void Ticked(uint32_t now) { m_lastTick = now; }
    // The first tick count at which the running timer is due.
    uint32_t NextDue() const { return m_lastTick + m_interval + 1; }

private:
    uint32_t m_interval = 0;
    uint32_t m_lastTick;
};
