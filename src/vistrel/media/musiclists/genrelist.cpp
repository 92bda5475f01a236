/*
 * Lists the genres of the set chosen at construction, which decides both the browse kind and
 * whether rows get a Play button.
 */
#include "vistrel/media/musiclists/genrelist.h"

CGenreList::CGenreList(CZVWindow* parent, const MusicListArgs& args, int genreSet, int playCommand)
    : CMusicBrowseList(parent, args), m_genreSet(genreSet) {
    if (genreSet == kMusicGenres)
        AddButton("Play", playCommand);
    else
        SetSelectedRowHeight(GetRowHeight());
}

void CGenreList::BrowseGenres() {
    const int kind = m_genreSet == kRadioGenres            ? kBrowseRadioGenres
                     : m_genreSet == kFavouriteRadioGenres ? kBrowseFavouriteRadioGenres
                                                           : kBrowseMusicGenres;
    Browse(0, kind, 0, 0, false);
}

void CGenreList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CGenreList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    // An unreadable answer leaves the list empty and does not mark it as answered, so if none was
    // read before, the next connect reloads it.
    if (!TakeRowCount(message)) return;
    SelectFirst();
    MarkAnswered();
    RepaintIfShown();
}
