/*
 * Sends messages through the connection manager and remembers which window bound the audio zone.
 */
#include "widgets/window/gateway.h"

#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "widgets/window/windowhost.h"
#include "widgets/window/zvwindow.h"

bool CGatewayFace::IsConnected() const { return m_server && m_server->IsConnected(); }

int CGatewayFace::Send(uint16_t id, std::initializer_list<int32_t> values, uint16_t sender) const {
    if (!m_server) return 0;
    CZVMSG message(sender, id);
    for (int32_t v : values) message.WriteInt(v);
    return m_server->Send(&message);
}

void CGatewayFace::BindAudioZone(int zone, const CZVWindow& chooser) {
    m_audioZone = zone;
    m_zoneChooser = &chooser;
}

void CGatewayFace::ReleaseAudioZone(const CZVWindow& chooser) {
    // If A binds zone 2 and B then binds 5, a later release by A leaves 5 bound.
    if (m_zoneChooser != &chooser) return;
    m_audioZone = -1;
    m_zoneChooser = nullptr;
}

const CGatewayFace& GatewayOf(CZVWindow* window) {
    // Shared by all windows without a host; its null server makes Send return 0.
    static const CGatewayFace none(nullptr);
    CWindowHost* host = window ? window->GetHost() : nullptr;
    return host ? host->GetGateway() : none;
}
