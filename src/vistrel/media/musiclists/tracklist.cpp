/*
 * Lists tracks for several kinds of browse. The constructor picks the row buttons from the variant
 * and the source's feature bits; each browse method passes a mode, which later decides how the
 * answer is read and whether a reload asks again.
 */
#include "vistrel/media/musiclists/tracklist.h"

#include <algorithm>

#include "gfx/icon.h"

CTrackList::CTrackList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    if (variant == 1) {
        AddButton("Add", kTrackAddCommand);
        return;
    }
    // The feature bits only take buttons away: with kSourceNoQueueEdit the queue has none left,
    // while a playlist still has Play.
    const bool edits = (variant == kQueueTracks || variant == kPlaylistEditTracks) && !HasFeature(kSourceNoQueueEdit);
    const bool plays = variant != kQueueTracks;
    const bool adds = plays && !HasFeature(kSourceNoAdd);
    // A selected row's text is wrapped left of its buttons: a playlist's many buttons share at
    // most half of the row, so that the track's name keeps the other half.
    const int buttons = (edits ? kEditButtons : 0) + (adds ? 1 : 0) + (plays ? 1 : 0);
    // With a width of 410, a bevel of 5 and all five buttons, each gets at most (410 - 10) / 2 / 5
    // = 40; a narrower m_rowButtonWidth stays.
    if (variant == kPlaylistEditTracks && buttons > 0)
        m_rowButtonWidth = std::min(m_rowButtonWidth, (GetWidth() - 2 * GetBevel()) / 2 / buttons);
    if (edits) {
        AddButton("Delete", kTrackDeleteCommand);
        AddArrowButton(kStockDown, kTrackDownCommand);
        AddArrowButton(kStockUp, kTrackUpCommand);
    }
    if (adds) AddButton("Add", kTrackAddCommand);
    if (plays) AddButton("Play", kTrackPlayCommand);
}

void CTrackList::BrowseAlbumTracks(int artist, int album) {
    Browse(kArtistAlbumTracks, kBrowseArtistAlbumTracks, artist, album, true);
}

void CTrackList::BrowseArtistTracks(int artist) { Browse(kArtistTracks, kBrowseArtistTracks, artist, 0, true); }

void CTrackList::BrowsePlaylist(int playlist) { Browse(kPlaylistTracks, kBrowsePlaylistTracks, playlist, 0, true); }

void CTrackList::BrowseAllTracks() { Browse(kAllTracks, kBrowseAllTracks, 0, 0, true); }

void CTrackList::BrowseAlbum(int album) { Browse(kAlbumTracks, kBrowseAlbumTracks, album, 0, true); }

void CTrackList::Reload() {
    CAudioLibListBase::Reload();
    if (m_mode != kAlbumTracks) BrowseAgain();
}

void CTrackList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    // The answer for the whole library carries counts by letter, the others a plain row count, so
    // the mode has to match the request being answered.
    const bool read = m_mode == kAllTracks ? TakeLetterCounts(message) : TakeRowCount(message);
    if (!read) return;
    MarkAnswered();
    RepaintIfShown();
}
