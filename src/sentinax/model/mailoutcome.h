#pragma once
// What became of a mail after its first try, for whoever tells the user:
// the sender thread sets it, any thread reads it.
#include <mutex>
#include <string>
#include <utility>

class CMailOutcome {
public:
    enum State { kPending, kSent, kNotSent };

    void Set(State state, std::string reason = {}) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_state = state;
        m_reason = std::move(reason);
    }
    State GetState() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_state;
    }
    // Why it was not sent: the server's refusal, or what failed before one answered.
    std::string GetReason() const {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_reason;
    }

private:
    mutable std::mutex m_lock;
    State m_state = kPending;
    std::string m_reason;
};
