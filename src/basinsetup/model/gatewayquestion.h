#pragma once
// A question put to the gateway without waiting for its answer, so that the window that asks
// goes on answering meanwhile. It goes out stamped with the asking sink's own id; the next
// message for that id ends it, the answer (the question's id + 1) or a refusal (any other);
// the asker's timer gives it up once it has waited a query's time-out. One at a time.
#include <cstdint>
#include <initializer_list>

#include "core/zvmsg.h"
#include "core/zvserver.h"

class CGatewayQuestion {
public:
    explicit CGatewayQuestion(CSocketSink& sink) : m_sink(sink) {}

    // Sends the question with the values; false when it could not go, and nothing waits then.
    bool Ask(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> values = {});
    bool IsWaiting() const { return m_waiting; }
    // Whether the message, handed to the asking sink, ends the question that waits: it then
    // waits no more.
    bool Takes(const CZVMSG& message);
    // Whether a message taken is the answer, not a refusal.
    bool IsAnswer(const CZVMSG& message) const { return message.GetId() == m_asked + 1; }
    // True once, when the question has waited its time-out: it then waits no more.
    bool GivesUp();
    // Waits no more: an answer that still comes is dropped.
    void Forget() { m_waiting = false; }

private:
    CSocketSink& m_sink;
    bool m_waiting = false;
    uint16_t m_asked = 0;
    uint32_t m_askedAt = 0;
};
