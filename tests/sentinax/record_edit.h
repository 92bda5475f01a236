#pragma once
// Test access to a system's record: a test changes it under the system's
// lock, as the monitor's own threads do, so that the thread-safety analysis
// checks the tests too; a test reads it through CSystem::Snapshot().
#include <mutex>

#include "core/threadsafety.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemstore.h"

template <typename Change>
void EditRecord(CSystem& system, Change&& change) {
    CGuardLock lock(system.Mutex());
    change(system.Record());
}

// True while someone holds the system's history (a write, the history
// window, a restore): history work on it would wait now.
inline bool IsHistoryHeld(const CSystem& system) {
    return !std::unique_lock<std::mutex>(HistoryFileLock(system.GetHistoryFileName(false)), std::try_to_lock)
                .owns_lock();
}
