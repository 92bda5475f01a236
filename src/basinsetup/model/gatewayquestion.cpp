/*
 * Tracks a single outstanding request: Ask starts the wait, and Takes or GivesUp ends it.
 */
#include "basinsetup/model/gatewayquestion.h"

#include "core/gatewaylink.h"
#include "platform/clock.h"

bool CGatewayQuestion::Ask(ZVVariant variant, uint16_t id, std::initializer_list<int32_t> values) {
    // Cleared first, so a failed send leaves nothing waiting, not even an earlier question.
    m_waiting = false;
    CZVServer* server = m_sink.GetServer();
    if (!server) return false;
    CZVMSG request(m_sink.GetId(), id, 0, 1, variant);
    for (int32_t value : values) request.WriteInt(value);
    if (!server->Send(&request)) return false;
    m_waiting = true;
    m_asked = id;
    m_askedAt = platform::GetTickCount();
    return true;
}

bool CGatewayQuestion::Takes(const CZVMSG& message) {
    if (!m_waiting || message.GetSenderId() != m_sink.GetId()) return false;
    m_waiting = false;
    return true;
}

bool CGatewayQuestion::GivesUp() {
    // A wait of exactly kDefaultQueryTimeout still goes on; only a longer one ends.
    if (!m_waiting || platform::TicksSince(m_askedAt) <= kDefaultQueryTimeout) return false;
    m_waiting = false;
    return true;
}
