/*
 * Records into one stream that is reused from message to message: Start empties it, and Save or
 * Drop empties it again. Save needs an earlier Start, since it uses the stream unchecked, while
 * Drop may come first.
 */
#include "vistrel/media/phone/messagerecorder.h"

#include <algorithm>

#include "core/messages/mediamessages.h"

namespace {

constexpr UploadIds kMessageUpload = {ZVM_PHONE_RECORDBEGINQ, ZVM_PHONE_RECORDDATAQ, ZVM_PHONE_RECORDENDQ};

}  // namespace

void CMessageRecorder::Start() {
    if (!m_recording) m_recording = std::make_unique<CAStream>();
    m_inputLevel = 0;
    m_recording->GetFormat() = RecordingFormat();
    m_recording->DeleteAll();
    if (m_audio) m_audio->StartRecord(m_recording.get());
}

int CMessageRecorder::StepInputLevel() {
    const int level = m_audio ? m_audio->GetLevel() : 0;
    // A peak of 5 followed by silence shows 5, 4, 3, 2, 1, 0.
    m_inputLevel = level > m_inputLevel ? level : std::max(0, m_inputLevel - 1);
    return m_inputLevel;
}

bool CMessageRecorder::Save(CZVServer* server, int32_t mailbox, const UploadSteps& steps) {
    // Stays true when nothing is sent, for a null server or a recording too short.
    bool whole = true;
    // A cut upload is not ended, so the gateway drops it.
    if (server && m_recording->GetTotalSeconds() > kShortestMessage)
        whole = UploadRecording(*server, kMessageUpload, mailbox, *m_recording, steps) == UploadResult::kSaved;
    m_recording->DeleteAll();
    return whole;
}

void CMessageRecorder::Drop() {
    if (m_recording) m_recording->DeleteAll();
}
