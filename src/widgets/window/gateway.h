#pragma once
// CGatewayFace: the road of the tablet's windows to the gateway. The host of their tree keeps one
// (CWindowHost::GetGateway) and a window reaches it through its tree (GatewayOf): the connection,
// sends that do not wait, and the audio zone the tablet is bound to. A test builds a window under a
// host of its own with a face of its own; a window outside a host's tree reaches no gateway.
#include <cstdint>
#include <initializer_list>

class CZVServer;
class CZVWindow;

class CGatewayFace {
public:
    // The face over the connection manager (null: none).
    explicit CGatewayFace(CZVServer* server) : m_server(server) {}
    CGatewayFace(const CGatewayFace&) = delete;
    CGatewayFace& operator=(const CGatewayFace&) = delete;

    // The connection manager; null while there is none.
    CZVServer* GetServer() const { return m_server; }
    // The connection is up.
    bool IsConnected() const;
    // Sends a message with the sender id and the ints; 0 when it could not.
    int Send(uint16_t id, std::initializer_list<int32_t> values, uint16_t sender = 0) const;

    // The audio zone the tablet is bound to; -1 while none.
    int GetAudioZone() const { return m_audioZone; }
    // Binds the tablet to the zone (-1: none) that the window chose.
    void BindAudioZone(int zone, const CZVWindow& chooser);
    // Unbinds the zone only while the window is the one that bound it: a page made since may have
    // bound its own.
    void ReleaseAudioZone(const CZVWindow& chooser);

private:
    CZVServer* m_server;
    int m_audioZone = -1;
    const CZVWindow* m_zoneChooser = nullptr;
};

// The gateway of the host of the window's tree; for a window outside a host's tree (or null), a
// face with no connection and no zone, whose sends do nothing.
const CGatewayFace& GatewayOf(CZVWindow* window);
