/*
 * Gathers noted systems under a lock and hands them over in one exchange.
 */
#include "sentinax/model/changedsystems.h"

#include <utility>

void CChangedSystems::Note(const CSystem* system) {
    CGuardLock lock(m_lock);
    m_systems.push_back(system);
}

std::vector<const CSystem*> CChangedSystems::Take() {
    CGuardLock lock(m_lock);
    return std::exchange(m_systems, {});
}
