#pragma once
// CGatewayAudioPlayerTestPeer: what the tests read of the audio player that the program never
// asks it.
#include "av/audioplayer.h"

struct CGatewayAudioPlayerTestPeer {
    // The zone whose stream plays, or kNoZone.
    static int Zone(const CGatewayAudioPlayer& player) { return player.m_zone; }
};
