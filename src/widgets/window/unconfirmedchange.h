#pragma once
// CUnconfirmedChange: a change that a control shows as soon as the user makes
// it, before the gateway confirms it by a notice or an answer. The control
// starts the wait when it sends the change and confirms it when the gateway's
// word comes; once kConfirmWait has passed without it, the control shows the
// gateway's last word again, so that nothing the gateway never took stays
// shown as done, and the gateway counts as silent until it speaks
// (CZVServer::NoteSilence).
//
// A gateway may take a change and lose only its word. So whenever the
// gateway is heard again after a silence, the control asks for its word
// again (`askAgain`), whether a change of its own went unconfirmed or
// another control's did. A control that a page asks for (the page asks again
// itself) gives no question.
//
//   CUnconfirmedChange m_change{server, [this] { AskState(); }};
//   m_change.Start();                      // the change is sent
//   m_change.Confirm();                    // the gateway's word came
//   if (m_change.TakeExpired()) ShowLastWord();
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/zvquery.h"
#include "core/zvserver.h"
#include "platform/clock.h"
#include "platform/wake.h"

class CUnconfirmedChange {
public:
    static constexpr uint32_t kConfirmWait = CZVQuery::kDefaultTimeout;

    // A control of no gateway (null) hears nothing and asks nothing again.
    CUnconfirmedChange(CZVServer* server, std::function<void()> askAgain)
        : m_hearing(server ? std::make_unique<CHearing>(*server, std::move(askAgain)) : nullptr) {}
    CUnconfirmedChange(CZVServer& server, std::function<void()> askAgain)
        : CUnconfirmedChange(&server, std::move(askAgain)) {}

    void Start() {
        m_waiting = true;
        m_tick = platform::GetTickCount();
    }
    void Confirm() { m_waiting = false; }
    // True once, when kConfirmWait passed since Start without Confirm (the gateway then counts as
    // silent); before that the main loop is asked to wake when it passes.
    bool TakeExpired() {
        if (!m_waiting) return false;
        if (platform::TicksSince(m_tick) < kConfirmWait) {
            platform::WakeAt(m_tick + kConfirmWait, "unconfirmed change expired");
            return false;
        }
        m_waiting = false;
        if (CZVServer* server = m_hearing ? m_hearing->GetServer() : nullptr) server->NoteSilence();
        return true;
    }

private:
    // Hears the gateway again after a silence, and asks.
    class CHearing : public CSocketSink {
    public:
        CHearing(CZVServer& server, std::function<void()> askAgain)
            : CSocketSink(server), m_askAgain(std::move(askAgain)) {
            server.RegisterSink(this);
        }
        ~CHearing() override {
            if (CZVServer* server = GetServer()) server->UnregisterSink(this);
        }
        CHearing(const CHearing&) = delete;
        CHearing& operator=(const CHearing&) = delete;
        void OnHeardAgain() override {
            if (m_askAgain) m_askAgain();
        }

    private:
        std::function<void()> m_askAgain;
    };

    std::unique_ptr<CHearing> m_hearing;
    bool m_waiting = false;
    uint32_t m_tick = 0;
};
