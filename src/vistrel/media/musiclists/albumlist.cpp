/*
 * Serves three browse modes through one answer path: the A-Z mode reads rows per initial letter,
 * the other two a plain row count and then select the first row.
 */
#include "vistrel/media/musiclists/albumlist.h"

CAlbumList::CAlbumList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    if (variant == 1) {
        AddButton("Add", kAlbumAddCommand);
        return;
    }
    if (!HasFeature(kSourceNoAdd)) AddButton("Add", kAlbumAddCommand);
    AddButton("Play", kAlbumPlayCommand);
}

void CAlbumList::BrowseAlbumsOf(int artist) { Browse(kArtistAlbums, kBrowseArtistAlbums, artist, 0, true); }

void CAlbumList::BrowseAlbumsInGenre(int genre) { Browse(kGenreAlbums, kBrowseGenreAlbums, genre, 0, true); }

void CAlbumList::BrowseAllAlbums() { Browse(kAllAlbums, kBrowseAllAlbums, 0, 0, false); }

void CAlbumList::Reload() {
    CAudioLibListBase::Reload();
    if (m_mode != kGenreAlbums) BrowseAgain();
}

void CAlbumList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    const bool read = m_mode == kAllAlbums ? TakeLetterCounts(message) : TakeRowCount(message);
    if (!read) return;
    if (m_mode != kAllAlbums) SelectFirst();
    MarkAnswered();
    // An empty list has no row whose arriving text would lead to the settled command, so it is
    // sent here.
    if (GetCount() == 0) SendSettledCommand();
    RepaintIfShown();
}
