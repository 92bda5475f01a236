#pragma once
// CDvrTimelineTestPeer: the clip map a recorder's timeline holds, which only its drawing reads.
#include "vistrel/media/dvr/dvrtimeline.h"

struct CDvrTimelineTestPeer {
    static const CClipMap& Clips(const CDvrTimeline& timeline) { return timeline.m_clips; }
};
