/*
 * Keeps the number of lookups at a time and the pace of connection starts within bounds. A taken
 * slot has to be given back through ReleaseConnectSlot, while a connection start is only counted.
 * One mutex guards the state of both gates and is not held while a caller sleeps.
 */
#include "sentinax/model/connectgates.h"

#include "platform/clock.h"

namespace {

// How often a slot attempt looks for a slot given back meanwhile.
constexpr uint32_t kSlotLookMs = 10;

}  // namespace

bool CConnectGates::TakeFreeSlot() {
    std::lock_guard lock(m_mutex);
    if (m_freeSlots == 0) return false;
    --m_freeSlots;
    return true;
}

// The attempt's time is noted before a slot is sought, so an attempt that finds none still holds
// off the next one for the 500 ms.
bool CConnectGates::TryTakeConnectSlot() {
    {
        std::lock_guard lock(m_mutex);
        if (m_lastSlotAttempt && platform::TicksSince(*m_lastSlotAttempt) < kSlotAttemptGapMs) return false;
        m_lastSlotAttempt = platform::GetTickCount();
    }
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        if (TakeFreeSlot()) return true;
        if (platform::TicksSince(start) >= kSlotWaitMs) return false;
        platform::Sleep(kSlotLookMs);
    }
}

void CConnectGates::ReleaseConnectSlot() {
    std::lock_guard lock(m_mutex);
    // A slot given back twice cannot raise the limit.
    if (m_freeSlots < kConnectSlots) ++m_freeSlots;
}

// The caller holds m_mutex. With 2 systems the first start passes at once, the second after 900 ms
// and the third after 3000 ms.
uint32_t CConnectGates::CurrentPause() const {
    return m_connectCounter < m_systemCount ? kFirstRoundPauseMs : kLaterPauseMs;
}

bool CConnectGates::PaceConnect() {
    std::lock_guard lock(m_mutex);
    const uint32_t pause = CurrentPause();
    if (m_lastConnectStart && platform::TicksSince(*m_lastConnectStart) <= pause) return false;
    if (m_connectCounter < m_systemCount) ++m_connectCounter;
    m_lastConnectStart = platform::GetTickCount();
    return true;
}

uint32_t CConnectGates::TimeToNextConnectStart() const {
    std::lock_guard lock(m_mutex);
    if (!m_lastConnectStart) return 0;
    // A start passes once more than the pause has gone by.
    const uint32_t elapsed = platform::TicksSince(*m_lastConnectStart);
    const uint32_t pause = CurrentPause();
    // With a pause of 900 and 400 elapsed this gives 501, as PaceConnect still refuses at exactly
    // 900.
    return elapsed > pause ? 0 : pause - elapsed + 1;
}

void CConnectGates::SetSystemCount(int count) {
    std::lock_guard lock(m_mutex);
    m_systemCount = count;
}

void CConnectGates::ResetConnectPacing() {
    std::lock_guard lock(m_mutex);
    m_connectCounter = 0;
}
