#pragma once
// CGatewayFace: the road of the tablet's windows to the gateway. The host of their tree keeps one
// (CWindowHost::GetGateway) and a window reaches it through its tree (GatewayOf): the connection,
// sends that do not wait, the audio zone the tablet is bound to and what is chosen in it,
// whether live video holds back for a held volume button, and the gateway's temperature unit. A test builds a window
// under a host of its own with a face of its own; a window outside a host's tree reaches no gateway.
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

    // The source chosen in the bound zone; -1 for none.
    int GetAudioSource() const { return m_audioSource; }
    void SetAudioSource(int sourceId) { m_audioSource = sourceId; }
    // The kind word of the source page shown: its low half the page type, its high half the
    // library's feature bits (SourceTypeOf, SourceFeaturesOf).
    int GetSourceKindWord() const { return m_sourceKindWord; }
    void SetSourceKindWord(int word) { m_sourceKindWord = word; }
    // The position of the zone tab to reopen, counted among the tabs.
    int GetAudioTab() const { return m_audioTab; }
    void SetAudioTab(int position) { m_audioTab = position; }

    // While a volume button is held, live video drops frames so that the button keeps up.
    bool IsVideoThrottled() const { return m_videoThrottled; }
    void SetVideoThrottled(bool on) { m_videoThrottled = on; }

    // The gateway's temperature unit once it has answered (1: Celsius); -1 while it has not
    // (IsCelsius asks).
    int GetTemperatureUnit() const { return m_temperatureUnit; }
    void SetTemperatureUnit(int unit) { m_temperatureUnit = unit; }

private:
    CZVServer* m_server;
    int m_audioZone = -1;
    const CZVWindow* m_zoneChooser = nullptr;
    int m_audioSource = -1;
    int m_sourceKindWord = 0;
    int m_audioTab = 0;
    bool m_videoThrottled = false;
    int m_temperatureUnit = -1;
};

// The gateway of the host of the window's tree; for a window outside a host's tree (or null), a
// face with no connection and no zone, whose sends do nothing.
const CGatewayFace& GatewayOf(CZVWindow* window);
