#pragma once
// A lock file that one process at a time holds (flock), given back when its
// holder ends, however it ends.
#include <cstdint>
#include <string>

// $XDG_RUNTIME_DIR when it names an absolute path, else /tmp/zavoro-<uid>
// (made with mode 0700).
std::string NamedLockDirectory();

class CNamedLock {
public:
    CNamedLock(const std::string& name, const std::string& directory);
    ~CNamedLock();
    CNamedLock(const CNamedLock&) = delete;
    CNamedLock& operator=(const CNamedLock&) = delete;

    // Takes the lock, trying for at most waitMs; true when held.
    bool Acquire(uint32_t waitMs);
    void Release();
    // Someone else holds the lock now (a probe that, when it gets the lock,
    // gives it back at once).
    bool IsHeldElsewhere() const;
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
};
