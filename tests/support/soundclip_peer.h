#pragma once
// CSoundClipTestPeer: what the tests read of a sound clip that the program never asks it.
#include <cstdint>

#include "av/soundclip.h"
#include "platform/wave.h"

struct CSoundClipTestPeer {
    // How often the clip was asked to play, whether or not it had anything to play.
    static int PlayRequests(const CSoundClip& clip) { return clip.m_requests; }
    // The format the clip plays its samples in.
    static const platform::WaveFormat& Format(const CSoundClip& clip) { return clip.m_format; }
    // The bytes of samples the clip keeps.
    static int32_t DataLength(const CSoundClip& clip) { return clip.m_dataLength; }
};
