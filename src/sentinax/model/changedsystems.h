#pragma once
// The systems whose shown state changed since the main window last looked.
// A system notes itself here as it marks its change (on a poll thread), and
// the window's idle step takes the notes: a list of thousands of systems
// costs that step only the systems that changed, not a turn of every
// system's lock.
#include <mutex>
#include <vector>

#include "core/threadsafety.h"

class CSystem;

class CChangedSystems {
public:
    void Note(const CSystem* system) ZV_EXCLUDES(m_lock);
    // The systems noted since the last call, each once per change; the notes
    // are emptied. A system deleted meanwhile may still be named: the caller
    // looks a system up among its own before it touches it.
    std::vector<const CSystem*> Take() ZV_EXCLUDES(m_lock);

private:
    CGuardMutex m_lock;
    std::vector<const CSystem*> m_systems ZV_GUARDED_BY(m_lock);
};
