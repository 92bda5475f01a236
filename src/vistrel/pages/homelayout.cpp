/*
 * Sends two layout requests under one sink id and collects the answers, first inside WaitSlice and
 * later through OnMessage. Ask has to come first: it registers the sink and starts the clock that
 * IsWaiting measures against. An answer is recognised by its message id, which is one above that
 * of its request. A message for the sink that fits neither open question ends the wait as a
 * refusal.
 */
#include "vistrel/pages/homelayout.h"

#include "core/messages/shellmessages.h"
#include "core/sinkwait.h"
#include "core/zvquery.h"
#include "platform/clock.h"

namespace {

std::unique_ptr<CZVMSG> LayoutRequest(uint16_t id, int layoutType) {
    auto request = std::make_unique<CZVMSG>(0, id);
    request->WriteInt(layoutType);
    return request;
}

}  // namespace

CHomeLayout::CHomeLayout(CZVServer& server, int layoutType)
    : CSocketSink(server),
      m_sections{LayoutRequest(ZVM_LAYOUT_GETSECTIONSQ, layoutType), nullptr},
      m_controls{LayoutRequest(ZVM_LAYOUT_GETCONTROLSQ, layoutType), nullptr} {}

// Ask gave the server this object's address, so it has to be withdrawn before the object goes.
CHomeLayout::~CHomeLayout() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

bool CHomeLayout::Ask() {
    CZVServer* server = GetServer();
    if (!server || !server->IsConnected()) return false;
    m_askTick = platform::GetTickCount();
    server->RegisterSink(this);
    // Both asked before either is waited for: the gateway prepares them together.
    return AskOne(*server, m_sections) && AskOne(*server, m_controls);
}

bool CHomeLayout::AskOne(CZVServer& server, Question& question) {
    // A cache hit sends nothing, so both questions may already be answered when Ask returns.
    if (const CQACache* hit = QACacheLookup(server, *question.request)) {
        question.answer = hit->GetAnswer().Clone();
        return question.answer != nullptr;
    }
    return question.request->SetSenderId(GetId()) && server.Send(question.request.get());
}

void CHomeLayout::WaitSlice() {
    CZVServer* server = GetServer();
    if (!server || HasBoth()) return;
    // An earlier question of the action went unanswered: the answers are not waited for now.
    if (server->IsHoldingQueries()) {
        for (const CZVMSG* request : Unanswered()) server->CountUnanswered(request);
        return;
    }
    WaitForSink(*server, GetId(), CZVQuery::kDefaultTimeout, [this] { return HasBoth() || m_refused; });
    // A refusal is a reply too, so the questions are not noted as unanswered.
    if (m_refused) return;
    for (const CZVMSG* request : Unanswered()) server->NoteQueryUnanswered(request);
}

std::vector<const CZVMSG*> CHomeLayout::Unanswered() const {
    std::vector<const CZVMSG*> unanswered;
    for (const Question* question : {&m_sections, &m_controls})
        if (!question->answer) unanswered.push_back(question->request.get());
    return unanswered;
}

// Asked at tick 5000, the layout is still awaited at 14999 and given up at 15000.
bool CHomeLayout::IsWaiting() const { return !HasBoth() && !m_refused && platform::TicksSince(m_askTick) < kWait; }

void CHomeLayout::OnMessage(CZVMSG* message) {
    // A message meant for every sink must not reach the last branch, where it would count as a
    // refusal.
    if (!message || message->GetSenderId() == CZVServer::kEverySink || !IsWaiting()) return;
    if (message->GetId() == m_sections.request->GetId() + 1 && !m_sections.answer) {
        Take(m_sections, *message);
    } else if (message->GetId() == m_controls.request->GetId() + 1 && !m_controls.answer) {
        Take(m_controls, *message);
    } else {
        // Any other message for the sink is a refusal.
        m_refused = true;
    }
}

void CHomeLayout::Take(Question& question, const CZVMSG& answer) {
    question.answer = answer.Clone();
    if (!question.answer) {
        m_refused = true;  // kept as no answer: the page is built anew
        return;
    }
    question.answer->ResetPosition();
    // The cache gets a clone of the request because OnMessage and Unanswered still use the
    // original.
    if (CZVServer* server = GetServer()) QACacheInsert(*server, question.request->Clone(), answer.Clone());
}
