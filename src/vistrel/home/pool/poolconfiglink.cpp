#include "vistrel/home/pool/poolconfiglink.h"

#include <algorithm>

#include "core/messages/coremessages.h"
#include "core/zvquery.h"
#include "platform/clock.h"

namespace {

// How long one poll of the wait may rest for data.
constexpr uint32_t kPollRest = 25;

}  // namespace

std::unique_ptr<CZVMSG> CPoolConfigLink::Ask(CZVMSG& request, uint32_t timeoutMs) {
    if (request.GetId() != ZVM_POOL_GETCONFIGQ) return m_link.Ask(request, timeoutMs);
    if (!m_answer && !IsWaiting()) {
        if (!request.SetSenderId(m_page.GetId()) || !m_server.Send(&request)) return nullptr;
        m_asked = true;
        m_askTick = platform::GetTickCount();
        WaitForAnswer(std::min(timeoutMs, CZVQuery::kDefaultTimeout));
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

void CPoolConfigLink::WaitForAnswer(uint32_t slice) {
    const uint32_t start = platform::GetTickCount();
    while (!m_answer && platform::TicksSince(start) <= slice)
        if (m_server.Poll(nullptr, m_page.GetId(), kPollRest) == CZVServer::kPollDown) return;
    // An answer that came during the last rest is taken.
    while (!m_answer && m_server.Poll(nullptr, m_page.GetId(), 0) == CZVServer::kPollWork) {
    }
}
