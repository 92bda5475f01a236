/*
 * Asks the library for the saved playlists and, once the answer gives a row count, selects either
 * the row left in m_selectAfterLoad or the first one. That row serves a single answer: a new
 * browse and a counted answer both set it back to -1.
 */
#include "vistrel/media/musiclists/playlistnameslist.h"

CPlaylistNamesList::CPlaylistNamesList(CZVWindow* parent, const MusicListArgs& args) : CMusicBrowseList(parent, args) {
    if (!HasFeature(kSourceNoAdd)) AddButton("Add", kPlaylistAddCommand);
    AddButton("Play", kPlaylistPlayCommand);
}

void CPlaylistNamesList::BrowsePlaylists() {
    m_selectAfterLoad = -1;
    Browse(0, kBrowsePlaylists, 0, 0, false);
}

void CPlaylistNamesList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CPlaylistNamesList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    if (!TakeRowCount(message)) return;
    // Row 0 goes to SelectFirst too, as does a row past the end, such as 5 in a list of 5.
    if (m_selectAfterLoad > 0 && m_selectAfterLoad < GetCount()) {
        UpdateScrollBar(nullptr, false);
        SelectIndex(m_selectAfterLoad, false);
        ScrollToItem(m_selectAfterLoad, false);
        RequestLayout();
    } else {
        SelectFirst();
    }
    m_selectAfterLoad = -1;
    MarkAnswered();
    if (GetCount() == 0) SendSettledCommand();
    RepaintIfShown();
}
