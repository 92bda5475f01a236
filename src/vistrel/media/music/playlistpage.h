#pragma once
// CPlaylistPage: the music library's "Playlist" tab. The music server's
// playlists on the left, the tracks of the selected one on the right; the
// user plays or queues either, creates, renames and deletes playlists,
// deletes a track or moves it up or down, and adds music through a pop-up
// that holds an artist/album browser whose rows add to the playlist.
#include <memory>
#include <string>

#include "core/zvserver.h"
#include "vistrel/media/music/librarybrowsepage.h"
#include "vistrel/media/music/musicbrowse.h"
#include "vistrel/media/musiclists/playlistnameslist.h"
#include "vistrel/media/musiclists/tracklist.h"

class CZV3DButton;

class CPlaylistPage : public CMusicBrowsePage, public CSocketSink, public CLibraryBrowsePage::Playlist {
public:
    enum : int {
        kPlaylistSelected = 3000,
        kCreateCommand = 3002,
        kDeleteCommand = 3004,
        kRenameCommand = 3006,
        kRenameDoneCommand = 3007,
    };
    static constexpr int kButtonRowHeight = 40;

    CPlaylistPage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server);
    ~CPlaylistPage() override;

    int OnCommand(int id) override;
    void Refresh(bool redraw) override;
    CZVString GetTitle() override { return "Playlists"; }
    // The add-music pop-up takes three quarters of the width and the whole height.
    bool IsSmallScreen() override { return true; }
    std::unique_ptr<CZVWindow> CreateGenrePopup(CZVWindow* main, CZVRect rect) override;
    // The playlist chosen before, or the one a create or rename asked for, stays chosen.
    void KeepPlaceOf(CMusicBrowsePage& before) override;
    void OnMessage(CZVMSG* message) override;

    // Adds what the add-music browser's row names to the selected playlist.
    void AddToPlaylist(int kind, int a, int b, int position) override;
    void CreatePlaylist(int zone);
    void RenamePlaylist(int zone, CZVString name);

private:
    void AddButtons(CZVRect row);
    void OnPlaylistsLoaded();
    void OnPlaylistSelected();
    void DeletePlaylist();
    // Delete, Up or Down on the selected track of the selected playlist.
    void EditTrack(int command);
    void MoveTrack(int from, int to);
    void OnTracksLoaded();
    void OnItemsChanged(CZVMSG* message);
    void OnCreated(CZVMSG* message);
    void EnableEditButtons(bool enable);
    bool HasButtonRow();
    // The playlist row to choose after a reload: the one asked for, else the one chosen.
    int RowToKeep() const;

    CPlaylistNamesList* m_playlists;
    CTrackList* m_tracks;
    bool m_playlistsLoaded = false;
    // The track row the gateway asked to select once the tracks are loaded; -1 none.
    int m_trackAfterLoad = -1;
    // The name of the playlist the user chose, which the Add Music pop-up is titled with: kept
    // while the list loads again after a rename or a new playlist, when no row is chosen yet.
    std::string m_chosenName;
    CZV3DButton* m_renameButton = nullptr;
    CZV3DButton* m_deleteButton = nullptr;
    CZV3DButton* m_createButton = nullptr;
};
