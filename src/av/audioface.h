#pragma once
// IAudioPlayer: what the tablet's pages ask of the one player of the gateway's audio: its output
// (a stream in a format, at a volume), its input (a recording into a stream, its level) and the id
// the gateway streams to. The main window owns the player and its tree's windows reach it through
// their host (AudioOf): a page built under a window plays on that window's player, and one built
// outside a host's tree on none.
#include <cstdint>

#include "av/astream.h"
#include "platform/wave.h"

class IAudioPlayer {
public:
    // The sink id that a request names for the gateway's audio to be sent to this player.
    virtual uint16_t GetStreamId() const = 0;

    // The player's volume in percent.
    virtual int GetVolume() = 0;
    virtual void SetVolume(int percent) = 0;

    // Opens the output for the PCM format at the volume: 1, or 0 when it did not open.
    virtual int Play(const platform::WaveFormat* format, int volume) = 0;
    // Stops the output and tells the gateway to stop streaming.
    virtual void StopPlay() = 0;
    // Stops the output here alone, for a stream whose end its own request tells the gateway.
    virtual void StopOutput() = 0;
    // The output still takes what the gateway streams.
    virtual bool IsPlaying() const = 0;
    virtual uint32_t GetBytesPlayed() const = 0;
    virtual double GetPendingPlaySeconds() const = 0;

    virtual bool IsInputOpen() const = 0;
    // Records into the target in its format: 1, or 0 when the input did not open.
    virtual int StartRecord(CAStream* target) = 0;
    virtual void StopRecord() = 0;
    // The level of what was played or recorded last, 0..100.
    virtual int GetLevel() const = 0;

protected:
    ~IAudioPlayer() = default;
};
