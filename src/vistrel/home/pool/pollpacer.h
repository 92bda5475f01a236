#pragma once
// CPollPacer: when a blocking poll of the gateway is due: an interval after the last
// poll or command, never while the gateway is silent, and a minute after a
// poll that went unanswered, so that a gateway that stays connected and
// answers all else but this cannot hold the tablet in one wait after the other. An answer brings
// back the interval. The pool equipment's pages pace their polls with it.
#include <cstdint>

#include "core/zvserver.h"
#include "platform/clock.h"

class CPollPacer {
public:
    static constexpr uint32_t kSilentWait = 60000;  // ms

    explicit CPollPacer(uint32_t interval) : m_interval(interval), m_last(platform::GetTickCount()) {}

    bool IsDue(bool gatewaySilent) const {
        if (gatewaySilent) return false;
        return m_first || platform::TicksSince(m_last) >= (m_unanswered ? kSilentWait : m_interval);
    }
    // A command or an edit: the next poll comes an interval later.
    void Restamp() { m_last = platform::GetTickCount(); }
    // The gateway spoke again after a silence: the next poll is due at once.
    void AskNow() { m_first = true; }
    void Polled(bool answered) {
        m_first = false;
        m_unanswered = !answered;
        Restamp();
    }
    bool IsWaitingOut() const { return m_unanswered; }

private:
    uint32_t m_interval;
    uint32_t m_last;
    bool m_first = true;
    bool m_unanswered = false;
};
