#pragma once
// CGenreList: the radio genres, the favourite radio genres or the music genres.
#include "vistrel/media/musiclists/musicbrowselist.h"

class CGenreList : public CMusicBrowseList {
public:
    enum GenreSet { kRadioGenres = 0, kFavouriteRadioGenres = 1, kMusicGenres = 2 };
    CGenreList(CZVWindow* parent, const MusicListArgs& args, int genreSet, int playCommand);

    void BrowseGenres();
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

private:
    int m_genreSet;
};
