#pragma once
// CPoolConfigLink: the road to the gateway for the model of a pool page or of a pool control on
// a gateway page. Every request goes through the server link but the configuration's, whose
// answer the gateway may take kConfigWait to gather: that one goes out with the page's (or
// control's) own sink id, and a load waits for it at most one query's time-out, so that the
// screen never freezes longer (and not at all once a question of the same action went
// unanswered). An answer that comes later, within kConfigWait, reaches the page, which hands it
// over (Take) and loads again; while an ask waits within kConfigWait it is not sent again.
//
// Every change the page's controls send goes through Send: the pool's next
// status confirms it (Confirm). When none comes within the confirmation's
// wait, TakeUnconfirmed tells the page once, which then shows the gateway's
// last status again.
#include <cstdint>
#include <memory>

#include "core/gatewaylink.h"
#include "core/serverlink.h"
#include "core/zvserver.h"
#include "widgets/window/unconfirmedchange.h"

class CPoolConfigLink : public CGatewayLink {
public:
    static constexpr uint32_t kConfigWait = 30000;  // ms

    // The page (or control) is the sink whose id the configuration's request carries.
    // The page asks for the pool's status again itself when the gateway speaks after a silence.
    CPoolConfigLink(CZVServer& server, CSocketSink& page)
        : m_server(server), m_link(server), m_page(page), m_change(server, {}) {}

    int Send(CZVMSG& message) override;
    std::unique_ptr<CZVMSG> Ask(CZVMSG& request, uint32_t timeoutMs) override;
    bool IsSilent() const override { return m_server.IsSilent(); }

    // The configuration's answer, come to the page: the next load reads it.
    void Take(const CZVMSG& answer);
    // An answer taken waits for the next load, which then asks nothing.
    bool HasAnswer() const { return m_answer != nullptr; }
    // The configuration was asked for and its wait has not passed.
    bool IsWaiting() const;
    // A status of the pool came: it confirms what was sent.
    void Confirm() { m_change.Confirm(); }
    // True once, when a change sent was not confirmed within CUnconfirmedChange::kConfirmWait.
    bool TakeUnconfirmed() { return m_change.TakeExpired(); }

private:
    CZVServer& m_server;
    CServerLink m_link;
    CSocketSink& m_page;
    std::unique_ptr<CZVMSG> m_answer;
    bool m_asked = false;
    uint32_t m_askTick = 0;
    CUnconfirmedChange m_change;
};
