/*
 * The lock decides which copy is first; the door only carries the later copy's knock.
 */
#include "vistrel/shell/singleinstance.h"

CSingleInstance::CSingleInstance(const std::string& directory)
    : m_lock("VistrelMutex", directory), m_doorPath(directory + "/VistrelMutex.door") {}

bool CSingleInstance::Claim() {
    if (!m_lock.Acquire(kLockWait)) {
        AskToRaise(m_doorPath);
        return false;
    }
    m_listener.Open(m_doorPath);
    return true;
}

void CSingleInstance::Release() {
    // Closed while the lock is still held: its next holder opens the same path.
    m_listener.Close();
    m_lock.Release();
}
