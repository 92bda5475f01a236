#pragma once
// CAlbumList: the albums of an artist, of a genre, or all of them A-Z.
#include "vistrel/media/musiclists/musicbrowselist.h"

class CAlbumList : public CMusicBrowseList {
public:
    enum Mode { kArtistAlbums = 0, kAllAlbums = 1, kGenreAlbums = 2 };
    CAlbumList(CZVWindow* parent, const MusicListArgs& args, int variant);

    void BrowseAlbumsOf(int artist);
    void BrowseAlbumsInGenre(int genre);
    void BrowseAllAlbums();
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

protected:
    bool IsAlphabetical() const override { return m_mode == kAllAlbums; }
};
