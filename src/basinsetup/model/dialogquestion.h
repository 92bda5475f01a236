#pragma once
// A question a wizard dialog puts to the gateway without waiting for its answer: the dialog
// shows the busy arrow and goes on taking input while its timer brings the answer, or gives the
// question up once it has waited a query's time-out or the link has gone. The asking dialog
// hands its timer's ticks on (CDialogLogic::OnTimer). One question at a time.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "basinsetup/model/dialogview.h"
#include "basinsetup/model/gatewayquestion.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"

class CDialogQuestion {
public:
    // Gets the answer, read position at its start, or null when none came (a refusal, the
    // time-out or the lost link). It runs from the timer's poll: it opens no windows.
    using Answered = std::function<void(CZVMSG* answer)>;

    static constexpr uint32_t kTimerInterval = 100;

    CDialogQuestion(CZVServer& server, CDialogView& view);
    CDialogQuestion(const CDialogQuestion&) = delete;
    CDialogQuestion& operator=(const CDialogQuestion&) = delete;

    // Sends the question; false, with nothing waiting, when it could not go.
    bool Ask(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> values, Answered answered);
    void OnTimer();

private:
    class Sink : public CSocketSink {
    public:
        Sink(CZVServer& server, CDialogQuestion& question) : CSocketSink(server), m_question(question) {}
        void OnMessage(CZVMSG* message) override {
            if (message) m_question.OnMessage(*message);
        }

    private:
        CDialogQuestion& m_question;
    };

    void OnMessage(CZVMSG& message);
    void End(CZVMSG* answer);

    CZVServer& m_server;
    CDialogView& m_view;
    Sink m_sink;
    CGatewayQuestion m_question{m_sink};
    Answered m_answered;
};
