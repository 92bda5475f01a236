#pragma once
// CPlaylistNamesList: the names of the saved playlists.
#include "vistrel/media/musiclists/musicbrowselist.h"

class CPlaylistNamesList : public CMusicBrowseList {
public:
    CPlaylistNamesList(CZVWindow* parent, const MusicListArgs& args);

    void BrowsePlaylists();
    // The next answer selects that row.
    void SetSelectAfterLoad(int index) { m_selectAfterLoad = index; }
    // The row the next answer selects; -1 none.
    int GetSelectAfterLoad() const { return m_selectAfterLoad; }
    void Reload() override;
    void OnBrowseAnswer(CZVMSG* message) override;

private:
    int m_selectAfterLoad = -1;
};
