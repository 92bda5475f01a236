#include "vistrel/shell/clientstatus.h"

#include <algorithm>

#include "core/messages/shellmessages.h"
#include "platform/clock.h"
#include "widgets/style/setserver.h"

CClientStatus::CClientStatus(CShellServices& memory, CIdleScreen& power)
    : m_memory(memory), m_power(power), m_tick(platform::GetTickCount()) {}

void CClientStatus::Send(CZVServer* server) {
    CSetServer* style = CSetServer::Get();
    if (!server || !server->IsConnected() || !style || !style->IsThemed()) return;
    constexpr uint64_t kIntMax = INT32_MAX;
    CZVMSG message(0, ZVM_SESSION_CLIENTSTATUS);
    message.WriteInt(static_cast<int32_t>(std::min(m_memory.GetAvailableMemory(), kIntMax)));
    message.WriteInt(m_power.GetBatteryPercent());
    message.WriteInt(-1);
    server->Send(&message);
}

void CClientStatus::Step(CZVServer* server) {
    if (platform::TicksSince(m_tick) <= kInterval) return;
    m_tick = platform::GetTickCount();
    Send(server);
}
