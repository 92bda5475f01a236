#pragma once
// CTrackList: the tracks of an album, an artist, a playlist or the whole
// library, and the play queue's tracks.
#include "vistrel/media/musiclists/musicbrowselist.h"

class CTrackList : public CMusicBrowseList {
public:
    enum Mode { kArtistAlbumTracks = 0, kArtistTracks = 1, kPlaylistTracks = 2, kAllTracks = 3, kAlbumTracks = 4 };
    // variant 1: Add only; 2: the play queue's Delete, Down and Up; 3: a
    // playlist's tracks, with Delete, Down and Up besides Add and Play.
    enum Variant { kPlainTracks = 0, kAddOnlyTracks = 1, kQueueTracks = 2, kPlaylistEditTracks = 3 };
    // Delete, Down and Up.
    static constexpr int kEditButtons = 3;
    CTrackList(CZVWindow* parent, const MusicListArgs& args, int variant);

    void BrowseAlbumTracks(int artist, int album);
    void BrowseArtistTracks(int artist);
    void BrowsePlaylist(int playlist);
    void BrowseAllTracks();
    void BrowseAlbum(int album);
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

protected:
    bool IsAlphabetical() const override { return m_mode == kAllTracks; }
};
