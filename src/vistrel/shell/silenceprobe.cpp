/*
 * Each idle pass resets the probing, books a wake-up for the next question, or sends one.
 */
#include "vistrel/shell/silenceprobe.h"

#include "core/messages/shellmessages.h"
#include "platform/clock.h"
#include "platform/wake.h"

void CSilenceProbe::Step(CZVServer* server, uint16_t asker) {
    if (!server || !server->IsConnected() || !server->IsSilent()) {
        // Forgotten here, so that the next silence is asked about at once.
        m_probing = false;
        return;
    }
    if (m_probing && platform::TicksSince(m_tick) < kInterval) {
        platform::WakeAt(m_tick + kInterval, "silent gateway probed");
        return;
    }
    m_probing = true;
    m_tick = platform::GetTickCount();
    CZVMSG question(asker, ZVM_SYSCONFIG_GETCLOCKQ);
    server->Send(&question);
}
