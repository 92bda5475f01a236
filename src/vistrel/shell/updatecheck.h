#pragma once
// CUpdateCheck: whether the tablet's program is still to be checked against the version the
// gateway holds, and that check. A check is due from the start and from each connection; the
// gateway's prepare-update notice forces the update without asking. The question never holds
// the screen: it goes out with the asking sink's id and its answer comes through that sink's
// messages (TakeAnswer). While none has come it is asked again every kAskAgainInterval, so that
// a gateway that never answers it (one without updates may not) costs only the question.
#include <cstdint>

#include "core/zvserver.h"

class CUpdateCheck {
public:
    static constexpr uint32_t kAskAgainInterval = CZVServer::kUnansweredPause;

    enum class Outcome { kWait, kCurrent, kUpdate };

    // A connection came: the version is checked anew, at once.
    void Restart();
    // The gateway prepares an update: the next step shows the update page unasked.
    void Force();
    bool IsPending() const { return m_pending; }
    bool IsForced() const { return m_forced; }
    // One step while a check is pending: kUpdate for a forced update, kCurrent when this tablet
    // checks no version (both end the check); otherwise the question goes out when it is due,
    // from the sink `asker`, and kWait.
    Outcome Step(CZVServer& server, uint16_t asker, int layoutType);
    // The gateway's answer to the question: kCurrent (our version) or kUpdate (another one), and
    // the check ends; kWait for an answer that holds no version, or one no check waits for.
    Outcome TakeAnswer(CZVMSG& answer);

private:
    bool m_pending = true;
    bool m_forced = false;
    bool m_asked = false;
    uint32_t m_askTick = 0;
};
