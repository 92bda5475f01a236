#pragma once
// The tablet's one player of the audio that the gateway streams (sources,
// voice mail, camera audio, the intercom). It is the wave device every part
// of the program plays on, clips included: the main window owns it, and the
// pages reach it through their host. Sources asked for while another plays
// wait their turn.
#include <cstdint>
#include <deque>

#include "av/audioface.h"
#include "av/wavdevice.h"
#include "core/zvserver.h"

class CGatewayAudioPlayer : public CWavDevice, public CSocketSink, public IAudioPlayer {
public:
    static constexpr int kNoZone = 0x7FFF;
    static constexpr int kUnsetVolume = -1;

    // Registers with the manager; becomes the clips' device.
    explicit CGatewayAudioPlayer(CZVServer& server);
    ~CGatewayAudioPlayer() override;

    // Opens the zone's stream at once when none plays, else queues it.
    void RequestStream(int zone);
    // Asks the gateway for the zone's format and opens the output for it at
    // the alert volume; the zone becomes current only when that succeeded.
    void OpenStream(int zone);
    void Poll() override;
    // Stops the output and tells the gateway.
    void StopPlay() override;
    void StopOutput() override { CWavDevice::StopPlay(); }

    // The player's volume in percent: the click volume until one is set.
    int GetVolume() override;
    void SetVolume(int percent) override;

    uint16_t GetStreamId() const override { return CSocketSink::GetId(); }
    int Play(const platform::WaveFormat* format, int volume) override { return CWavDevice::Play(format, volume); }
    bool IsPlaying() const override { return CWavDevice::IsPlaying(); }
    uint32_t GetBytesPlayed() const override { return CWavDevice::GetBytesPlayed(); }
    double GetPendingPlaySeconds() const override { return CWavDevice::GetPendingPlaySeconds(); }
    bool IsInputOpen() const override { return CWavDevice::IsInputOpen(); }
    int StartRecord(CAStream* target) override { return CWavDevice::StartRecord(target); }
    void StopRecord() override { CWavDevice::StopRecord(); }
    int GetLevel() const override { return CWavDevice::GetLevel(); }

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

private:
    friend struct CGatewayAudioPlayerTestPeer;

    void WritePcm(CZVMSG* message);
    void WriteMuLaw(CZVMSG* message);

    int m_volume = kUnsetVolume;
    int m_zone = kNoZone;
    std::deque<int> m_waiting;
};
