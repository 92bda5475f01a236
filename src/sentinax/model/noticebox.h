#pragma once
// What the poll threads leave for the main window to tell the user: added from any thread, taken
// on the main thread's idle turn.
#include <string>
#include <utility>
#include <vector>

#include "core/threadsafety.h"

class CNoticeBox {
public:
    void Add(std::string text) {
        CGuardLock lock(m_lock);
        m_texts.push_back(std::move(text));
    }
    // What was added since the last call, oldest first.
    std::vector<std::string> Take() {
        CGuardLock lock(m_lock);
        return std::exchange(m_texts, {});
    }

private:
    CGuardMutex m_lock;
    std::vector<std::string> m_texts ZV_GUARDED_BY(m_lock);
};
