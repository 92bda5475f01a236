#pragma once
// Test access to a system's record: a test changes it under the system's
// lock, as the monitor's own threads do, so that the thread-safety analysis
// checks the tests too; a test reads it through CSystem::Snapshot().
#include "core/threadsafety.h"
#include "sentinax/model/system.h"

template <typename Change>
void EditRecord(CSystem& system, Change&& change) {
    CGuardLock lock(system.Mutex());
    change(system.Record());
}
