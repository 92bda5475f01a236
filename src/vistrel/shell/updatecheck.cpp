/*
 * Runs the version check in steps that do not wait for the gateway: Step sends the question or
 * holds it back, and TakeAnswer ends the check once a version has come. Both go by the pending and
 * forced flags that Restart and Force set.
 */
#include "vistrel/shell/updatecheck.h"

#include "platform/clock.h"
#include "platform/wake.h"
#include "vistrel/shell/programversion.h"

void CUpdateCheck::Restart() {
    m_pending = true;
    // Lets the next Step ask at once instead of sitting out the rest of the interval.
    m_asked = false;
}

void CUpdateCheck::Force() {
    m_pending = true;
    m_forced = true;
}

CUpdateCheck::Outcome CUpdateCheck::Step(CZVServer& server, uint16_t asker, int layoutType) {
    if (m_forced || !IsVersionChecked()) {
        const Outcome outcome = m_forced ? Outcome::kUpdate : Outcome::kCurrent;
        m_forced = false;
        m_pending = false;
        return outcome;
    }
    if (m_asked && platform::TicksSince(m_askTick) < kAskAgainInterval) {
        // Without this wake a resting main loop could sleep past the moment the question is due
        // again.
        platform::WakeAt(m_askTick + kAskAgainInterval, "update check asked again");
        return Outcome::kWait;
    }
    // A question that could not go out went with the connection: the next one checks anew.
    AskOfferedVersion(server, asker, layoutType);
    m_asked = true;
    m_askTick = platform::GetTickCount();
    return Outcome::kWait;
}

CUpdateCheck::Outcome CUpdateCheck::TakeAnswer(CZVMSG& answer) {
    // A late kCurrent would otherwise clear m_pending while the forced update still waits for Step
    // to report it.
    if (!m_pending || m_forced) return Outcome::kWait;
    switch (ReadVersionAnswer(answer)) {
    case VersionCheck::kCurrent: m_pending = false; return Outcome::kCurrent;
    case VersionCheck::kUpdate: m_pending = false; return Outcome::kUpdate;
    case VersionCheck::kUnknown: break;
    }
    return Outcome::kWait;
}
