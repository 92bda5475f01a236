#pragma once
// CVoiceMailPlayer: plays the gateway's voice mail through the audio player: a message from a
// position (in percent of the whole), or the short separator played between messages; it tells
// how far the message has played and whether the output has drained.
#include <cstdint>

#include "av/audioface.h"
#include "core/zvserver.h"

class CVoiceMailPlayer {
public:
    // Plays on the audio player (null: none, and nothing plays).
    explicit CVoiceMailPlayer(IAudioPlayer* audio) : m_audio(audio) {}

    // Plays the message from startPercent; false when there is no server or player, or the
    // gateway announced no PCM stream of some length (then nothing has played).
    bool PlayMessage(CZVServer* server, int32_t messageId, int startPercent);
    // Plays the separator; false when it did not start.
    bool PlaySeparator(CZVServer* server);
    // The message is gone: nothing has played of it.
    void Forget() { m_length = 0; }
    int GetStartPercent() const { return m_startPercent; }
    // How far the message has played, in percent of the whole.
    int PlayedPercent() const;
    // Nothing is playing on the player (null: none) and next to nothing is left to play.
    static bool Drained(const IAudioPlayer* audio);
    bool Drained() const { return Drained(m_audio); }

private:
    IAudioPlayer* m_audio;
    int m_startPercent = 0;
    int32_t m_length = 0;
};
