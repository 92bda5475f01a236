// The main window's share of the gateway's audio: it hands sources and the
// intercom's audio to the one audio player.
#include "core/messages/mediamessages.h"
#include "gfx/shellservices.h"
#include "platform/clock.h"
#include "vistrel/shell/mainwnd.h"

void CMainWnd::OnAudioMessage(CZVMSG* message) {
    int32_t value = 0;
    switch (message->GetId()) {
    case ZVM_AUDIO_PLAYSOURCE:
        if (!message->ReadInt(value)) return;
        m_idle.NoteActivity();
        m_audio.RequestStream(value);
        return;
    case ZVM_INTERCOM_AUDIOSTART: {
        EndIdleScreen();
        uint8_t bytes[platform::WaveFormat::kWireSize];
        if (!message->ReadInt(value) || !message->ReadBytes(bytes, sizeof bytes)) return;
        const platform::WaveFormat format = platform::WaveFormat::FromBytes(bytes);
        m_audio.StopRecord();
        m_audio.Play(&format, Shell().GetAlertVolume());
        return;
    }
    case ZVM_INTERCOM_AUDIOSTOP: m_audio.StopPlay(); return;
    default: return;
    }
}
