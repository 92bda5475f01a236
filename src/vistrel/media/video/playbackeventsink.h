#pragma once
#include "vistrel/media/video/playbackevent.h"

// Receives the playback events of a recorder's stream.
class CPlaybackEventSink {
public:
    virtual ~CPlaybackEventSink() = default;
    virtual void OnPlaybackEvent(const CPlaybackEvent& event) = 0;
};
