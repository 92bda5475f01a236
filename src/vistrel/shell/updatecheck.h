#pragma once
// CUpdateCheck: whether the tablet's program is still to be checked against the version the
// gateway holds, and that check. A check is due from the start and from each connection; the
// gateway's prepare-update notice forces the update without asking. After a version query the
// gateway left unanswered, the next waits kUnansweredRetryInterval.
#include <cstdint>

#include "core/zvserver.h"

class CUpdateCheck {
public:
    static constexpr uint32_t kUnansweredRetryInterval = 60000;  // ms

    enum class Outcome { kWait, kUnanswered, kCurrent, kUpdate };

    // A connection came: the version is checked anew, at once.
    void Restart();
    // The gateway prepares an update: the next check shows the update page unasked.
    void Force();
    bool IsPending() const { return m_pending; }
    bool IsForced() const { return m_forced; }
    // One check while one is pending: kCurrent (our version; the check ends), kUpdate (a forced
    // update or another version; the check ends and the update page is due), kUnanswered (asked
    // and left unanswered: asked again after kUnansweredRetryInterval) or kWait (still waiting to
    // ask again).
    Outcome Check(CZVServer& server, int layoutType);

private:
    bool m_pending = true;
    bool m_forced = false;
    bool m_unanswered = false;
    uint32_t m_checkTick = 0;
};
