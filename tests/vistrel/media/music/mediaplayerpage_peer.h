#pragma once
// What the tests read of the media player page that they cannot tell apart on screen by text
// alone: which labels hold the artist's, the album's and the track's values (beside their captions).
#include "vistrel/media/music/mediaplayerpage.h"

struct CMediaPlayerPageTestPeer {
    // 0 the artist, 1 the album, 2 the track.
    static CZVLabel* ValueLabel(const CMediaPlayerPage& page, int line) { return page.m_values[line]; }
};
