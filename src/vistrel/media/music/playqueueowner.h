#pragma once
// CPlayQueueOwner: the page that shows the track now playing, told by its
// play queue list which track is current.
#include <string>

class CPlayQueueOwner {
public:
    virtual ~CPlayQueueOwner() = default;
    virtual void OnPlayState(int state, bool redraw) = 0;
    // Asks the album art of the current track.
    virtual void RequestAlbumArt() = 0;
    virtual void SetNowPlaying(const std::string& text0, const std::string& text1, const std::string& text2,
                               bool redraw) = 0;
};
