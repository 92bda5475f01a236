#include "vistrel/shell/updatecheck.h"

#include "platform/clock.h"
#include "vistrel/shell/programversion.h"

void CUpdateCheck::Restart() {
    m_pending = true;
    m_unanswered = false;
}

void CUpdateCheck::Force() {
    m_pending = true;
    m_forced = true;
}

CUpdateCheck::Outcome CUpdateCheck::Check(CZVServer& server, int layoutType) {
    if (!m_forced && m_unanswered && platform::TicksSince(m_checkTick) < kUnansweredRetryInterval)
        return Outcome::kWait;
    VersionCheck check = VersionCheck::kUpdate;
    if (m_forced)
        m_forced = false;
    else
        check = CheckProgramVersion(server, layoutType);
    m_unanswered = check == VersionCheck::kUnknown;
    m_checkTick = platform::GetTickCount();
    switch (check) {
    case VersionCheck::kCurrent: m_pending = false; return Outcome::kCurrent;
    case VersionCheck::kUpdate: m_pending = false; return Outcome::kUpdate;
    case VersionCheck::kUnknown: return Outcome::kUnanswered;
    }
    return Outcome::kWait;
}
