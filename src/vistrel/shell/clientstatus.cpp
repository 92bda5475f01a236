/*
 * Reports memory and battery to the gateway at intervals from the idle pass.
 */
#include "vistrel/shell/clientstatus.h"

#include <algorithm>

#include "core/messages/shellmessages.h"
#include "platform/clock.h"
#include "platform/wake.h"
#include "widgets/style/setserver.h"

CClientStatus::CClientStatus(CShellServices& memory, CIdleScreen& power)
    : m_memory(memory), m_power(power), m_tick(platform::GetTickCount()) {}

bool CClientStatus::Sends(const CZVServer* server) {
    const CSetServer* style = CSetServer::Get();
    return server && server->IsConnected() && style && style->IsThemed();
}

void CClientStatus::Send(CZVServer* server) {
    if (!Sends(server)) return;
    constexpr uint64_t kIntMax = INT32_MAX;
    CZVMSG message(0, ZVM_SESSION_CLIENTSTATUS);
    // The message field is a signed 32-bit number, so 3 GiB goes out as 2147483647.
    message.WriteInt(static_cast<int32_t>(std::min(m_memory.GetAvailableMemory(), kIntMax)));
    message.WriteInt(m_power.GetBatteryPercent());
    message.WriteInt(-1);
    server->Send(&message);
}

void CClientStatus::Step(CZVServer* server) {
    if (platform::TicksSince(m_tick) <= kInterval) {
        if (Sends(server)) platform::WakeAt(m_tick + kInterval + 1, "client status sent");
        return;
    }
    // Restarted even when Send then sends nothing, so after a connection is made the report waits
    // for the running interval to end.
    m_tick = platform::GetTickCount();
    Send(server);
}
