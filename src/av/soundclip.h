#pragma once
// A short sound that the gateway supplies by name as a RIFF WAV file. The
// clip asks for it once it is made (and on every connect until an answer
// came), keeps the samples and plays them on the clip device that start-up
// installs, at the click or the alert volume that the shell reports. It
// plays 8- and 16-bit PCM, and G.711 mu-law and A-law, which it decodes to
// 16-bit PCM as it takes the file; other formats stay unplayable.
#include <cstdint>
#include <memory>

#include "core/zvserver.h"
#include "gfx/zvstring.h"
#include "platform/wave.h"

class CWavDevice;

// The volume a clip plays at: the click of a key or the alert of a notice.
enum class ClipVolume { kClick, kAlert };

class CSoundClip : public CSocketSink {
public:
    // The smallest file that holds the canonical header.
    static constexpr int32_t kMinFileSize = 44;

    CSoundClip(CZVServer& server, const CZVString& name);
    ~CSoundClip() override;

    // The device every clip plays on; null (the default) plays nothing.
    static void SetDevice(CWavDevice* device);
    static CWavDevice* GetDevice();

    const CZVString& GetName() const { return m_name; }
    void OnConnect(bool connected) override;
    void OnMessage(CZVMSG* message) override;
    // Takes a whole WAV file: the format from its "fmt " chunk, the samples
    // from its "data" chunk, cut to the bytes present and to whole frames;
    // other chunks are skipped. The clip is playable when it holds samples
    // in a format it plays.
    void TakeFile(const uint8_t* file, int32_t length);

    // 1 when the clip started playing; 0 while it has nothing to play or the
    // device refused. Played at the shell's click or alert volume.
    virtual int Play(ClipVolume volume);
    bool IsPlayable() const { return m_answered && !m_unplayable; }

private:
    friend struct CSoundClipTestPeer;

    void TakePcm(const platform::WaveFormat& format, const uint8_t* data, uint32_t length);
    void TakeG711(const platform::WaveFormat& format, const uint8_t* codes, uint32_t length,
                  int16_t (*decode)(uint8_t));

    CZVString m_name;
    bool m_asked = false;
    bool m_answered = false;
    bool m_unplayable = false;
    platform::WaveFormat m_format;
    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_dataLength = 0;
    int m_requests = 0;
};
