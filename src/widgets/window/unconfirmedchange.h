#pragma once
// CUnconfirmedChange: a change that a control shows as soon as the user makes
// it, before the gateway confirms it by a notice or an answer. The control
// starts the wait when it sends the change and confirms it when the gateway's
// word comes; once kConfirmWait has passed without it, the control shows the
// gateway's last word again, so that nothing the gateway never took stays
// shown as done.
//
//   m_change.Start();                      // the change is sent
//   m_change.Confirm();                    // the gateway's word came
//   if (m_change.TakeExpired()) ShowLastWord();
#include <cstdint>

#include "core/zvquery.h"
#include "platform/clock.h"
#include "platform/wake.h"

class CUnconfirmedChange {
public:
    static constexpr uint32_t kConfirmWait = CZVQuery::kDefaultTimeout;

    void Start() {
        m_waiting = true;
        m_tick = platform::GetTickCount();
    }
    void Confirm() { m_waiting = false; }
    // True once, when kConfirmWait passed since Start without Confirm; before that the main loop
    // is asked to wake when it passes.
    bool TakeExpired() {
        if (!m_waiting) return false;
        if (platform::TicksSince(m_tick) < kConfirmWait) {
            platform::WakeAt(m_tick + kConfirmWait);
            return false;
        }
        m_waiting = false;
        return true;
    }

private:
    bool m_waiting = false;
    uint32_t m_tick = 0;
};
