/*
 * Carries one question from Ask to End, which OnMessage reaches with the answer and OnTimer
 * without one. End undoes what Ask started in the view.
 */
#include "basinsetup/model/dialogquestion.h"

#include <utility>

CDialogQuestion::CDialogQuestion(CZVServer& server, CDialogView& view)
    : m_server(server), m_view(view), m_sink(server, *this) {
    m_server.RegisterSink(&m_sink);
}

bool CDialogQuestion::Ask(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> values, Answered answered) {
    if (!m_question.Ask(variant, id, values)) return false;
    // Stored only once the question has gone out, so a failed Ask leaves the earlier handler
    // alone.
    m_answered = std::move(answered);
    m_view.ShowWaiting(true);
    m_view.StartTimer(kTimerInterval);
    return true;
}

void CDialogQuestion::OnTimer() {
    if (!m_question.IsWaiting()) return;
    if (!m_server.IsConnected()) {
        m_question.Forget();
        End(nullptr);
        return;
    }
    m_server.Poll(nullptr, CZVServer::kEverySink);  // an answer come meanwhile is taken first
    if (m_question.GivesUp()) End(nullptr);
}

void CDialogQuestion::OnMessage(CZVMSG& message) {
    if (!m_question.Takes(message)) return;
    message.ResetPosition();
    // A message that is taken but is no answer ends the question with null.
    End(m_question.IsAnswer(message) ? &message : nullptr);
}

void CDialogQuestion::End(CZVMSG* answer) {
    m_view.StopTimer();
    m_view.ShowWaiting(false);
    // m_answered is emptied before the call, so the handler can Ask again without its new handler
    // being lost.
    if (Answered answered = std::exchange(m_answered, {})) answered(answer);
}
