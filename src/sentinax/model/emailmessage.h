#pragma once
// One outgoing mail for one recipient: its own header lines ("Subject: ...")
// and its body lines. The mail server adds the envelope, the address and
// date headers and the empty line that ends the headers, and sends it.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// What became of a message after its first try, for whoever tells the user:
// the sender thread sets it, any thread reads it.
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

class CEmailMessage {
public:
    explicit CEmailMessage(std::string recipient) : m_recipient(std::move(recipient)) {}
    virtual ~CEmailMessage() = default;

    void AddHeader(std::string line) { m_headers.push_back(std::move(line)); }
    void AddLine(std::string line) { m_lines.push_back(std::move(line)); }
    const std::string& GetRecipient() const { return m_recipient; }
    const std::vector<std::string>& GetHeaders() const { return m_headers; }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    // Told of the first try; none unless set.
    void SetOutcome(std::shared_ptr<CMailOutcome> outcome) { m_outcome = std::move(outcome); }
    const std::shared_ptr<CMailOutcome>& GetOutcome() const { return m_outcome; }

private:
    std::string m_recipient;
    std::vector<std::string> m_headers;
    std::vector<std::string> m_lines;
    std::shared_ptr<CMailOutcome> m_outcome;
};
