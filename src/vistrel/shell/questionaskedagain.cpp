/*
 * Stays registered as a sink from construction to destruction, so that a reply to the id Ask puts
 * into the question reaches OnMessage.
 */
#include "vistrel/shell/questionaskedagain.h"

#include <utility>

CQuestionAskedAgain::CQuestionAskedAgain(CZVServer& server, std::unique_ptr<CZVMSG> question)
    : CSocketSink(server), m_question(std::move(question)) {
    server.RegisterSink(this);
}

CQuestionAskedAgain::~CQuestionAskedAgain() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CQuestionAskedAgain::Ask() {
    CZVServer* server = GetServer();
    if (!server || !m_question || !m_question->SetSenderId(GetId())) return;
    // Cleared before the send, so that an answer arriving during Send still counts.
    m_answered = false;
    server->Send(m_question.get());
}

void CQuestionAskedAgain::OnMessage(CZVMSG* message) {
    if (message && message->GetSenderId() != CZVServer::kEverySink) m_answered = true;
}
