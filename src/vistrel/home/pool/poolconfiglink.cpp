#include "vistrel/home/pool/poolconfiglink.h"

#include <algorithm>

#include "core/messages/coremessages.h"
#include "core/sinkwait.h"
#include "core/zvquery.h"
#include "platform/clock.h"

int CPoolConfigLink::Send(CZVMSG& message) {
    const int sent = m_link.Send(message);
    if (sent) m_change.Start();
    return sent;
}

std::unique_ptr<CZVMSG> CPoolConfigLink::Ask(CZVMSG& request, uint32_t timeoutMs) {
    if (request.GetId() != ZVM_POOL_GETCONFIGQ) return m_link.Ask(request, timeoutMs);
    if (!m_answer && !IsWaiting()) {
        if (!request.SetSenderId(m_page.GetId()) || !m_server.Send(&request)) return nullptr;
        m_asked = true;
        m_askTick = platform::GetTickCount();
        // An action whose question the gateway left unanswered already holds the screen no longer:
        // the ask goes out all the same, its answer may come within kConfigWait.
        if (!m_server.IsHoldingQueries())
            WaitForSink(m_server, m_page.GetId(), std::min(timeoutMs, CZVQuery::kDefaultTimeout),
                        [this] { return m_answer != nullptr; });
        // The rest of the wait goes on without holding the screen; what the action asks next
        // does not wait for the gateway a second time.
        if (!m_answer) m_server.NoteQueryUnanswered();
    }
    return std::move(m_answer);
}

void CPoolConfigLink::Take(const CZVMSG& answer) {
    if (!m_asked) return;
    m_answer = answer.Clone();
    m_answer->ResetPosition();
    m_asked = false;
}

bool CPoolConfigLink::IsWaiting() const { return m_asked && platform::TicksSince(m_askTick) < kConfigWait; }
