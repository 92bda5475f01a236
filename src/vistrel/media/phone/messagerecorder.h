#pragma once
// CMessageRecorder: records a message from the microphone through the audio player into a
// stream of its own, follows the input level for a level bar, and uploads the recording to a
// mailbox when it is long enough to be a message.
#include <cstdint>
#include <memory>

#include "av/astream.h"
#include "av/audioface.h"
#include "core/zvserver.h"
#include "vistrel/media/phone/phoneaudio.h"

class CMessageRecorder {
public:
    // Recordings of this length or shorter are not sent.
    static constexpr double kShortestMessage = 0.5;  // s

    // Records on the audio player (null: none, and nothing is recorded).
    explicit CMessageRecorder(IAudioPlayer* audio) : m_audio(audio) {}

    // Starts a recording afresh.
    void Start();
    // The input level to show: a rise at once, a fall one step a call.
    int StepInputLevel();
    // Uploads the recording to the mailbox when it is longer than kShortestMessage, then drops
    // it; false when the gateway did not take it whole.
    bool Save(CZVServer* server, int32_t mailbox, const UploadSteps& steps);
    // Drops what was recorded, unsent.
    void Drop();
    // The recording, or null before the first.
    CAStream* GetRecording() const { return m_recording.get(); }

private:
    IAudioPlayer* m_audio;
    std::unique_ptr<CAStream> m_recording;
    int m_inputLevel = 0;
};
