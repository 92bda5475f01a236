#pragma once
// One tablet per user: the first copy holds a lock file named after the
// mutex "VistrelMutex" and listens on a Unix-domain socket beside it; a
// second copy that cannot take the lock knocks on that socket, so that the
// first raises its window, and exits.
#include <cstdint>
#include <string>

#include "platform/namedlock.h"
#include "vistrel/shell/raiselistener.h"

// What the start-up does about other copies.
class CSingleInstance {
public:
    static constexpr uint32_t kLockWait = 100;  // ms

    explicit CSingleInstance(const std::string& directory = NamedLockDirectory());

    // True when this is the only copy (it then listens for knocks); false
    // after knocking on the first copy's door.
    bool Claim();
    int TakeRaiseRequests() { return m_listener.TakeRequests(); }
    int GetDoorHandle() const { return m_listener.GetHandle(); }
    // Lets another copy (the self-update's new program) take the lock and
    // the door; Claim takes them back.
    void Release();
    bool IsHeldElsewhere() const { return m_lock.IsHeldElsewhere(); }

private:
    CNamedLock m_lock;
    std::string m_doorPath;
    CRaiseListener m_listener;
};
