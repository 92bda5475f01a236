#pragma once
// CQuestionAskedAgain: a question that a page's build left unanswered, asked again without
// waiting for it: sent with a sink id of its own, answered once any message but a notice for every
// sink reaches that id (the answer, or a refusal that the page's next build meets at once).
#include <memory>

#include "core/zvserver.h"

class CQuestionAskedAgain : public CSocketSink {
public:
    CQuestionAskedAgain(CZVServer& server, std::unique_ptr<CZVMSG> question);
    ~CQuestionAskedAgain() override;
    CQuestionAskedAgain(const CQuestionAskedAgain&) = delete;
    CQuestionAskedAgain& operator=(const CQuestionAskedAgain&) = delete;

    // Sends the question again; what came before for it no longer counts.
    void Ask();
    bool IsAnswered() const { return m_answered; }
    void OnMessage(CZVMSG* message) override;

private:
    std::unique_ptr<CZVMSG> m_question;
    bool m_answered = false;
};
