#pragma once
// CLibraryBrowsePage: the browse page of the music library's tabs, one page
// kind made from a table per tab: the page's lists left to right, where each sits and under
// which heading, what its rows' "Add" and "Play" send, which list a chosen
// row loads next, and after which loads a list selects its first row. The
// five tabs: tracks by artist, tracks by album, artists with their albums
// and tracks (also the "Add Music" pop-up of a playlist, where every row
// button adds to the playlist), all tracks, and albums by genre.
#include <array>

#include "vistrel/media/music/musicbrowse.h"
#include "vistrel/media/musiclists/albumlist.h"
#include "vistrel/media/musiclists/artistlist.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/tracklist.h"

class CZVLabel;
// The table of a page (its rows are in the source file).
struct BrowsePageTable;

class CLibraryBrowsePage : public CMusicBrowsePage {
public:
    // The most lists a page shows.
    static constexpr int kMaxLists = 3;

    // Where a page in add mode adds what its rows name: the playlist page.
    class Playlist {
    public:
        virtual void AddToPlaylist(int kind, int a, int b, int position) = 0;

    protected:
        ~Playlist() = default;
    };

    // With a playlist the page is in add mode: its lists carry only "Add",
    // which adds to that playlist.
    CLibraryBrowsePage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server,
                       const BrowsePageTable& table, Playlist* playlist);

    int OnCommand(int id) override;
    void Refresh(bool redraw) override;

private:
    int ListCount() const;
    void AddHeadings(int list, CZVRect* area);
    bool BesideGenreButton(CZVRect band);
    void OnListSelected(int list);
    void OnRowButton(int list, int play);
    void OnListLoaded(int list);
    // Adds to the playlist in add mode, else plays or queues.
    void Send(int kind, int a, int b, int position, int play);
    void StartBrowse();

    const BrowsePageTable& m_table;
    Playlist* m_playlist;
    std::array<CMusicBrowseList*, kMaxLists> m_lists{};
    std::array<CZVLabel*, kMaxLists> m_headings{};
};

// The tables of the five tabs, pages of their own in CLibraryTabPage.
extern const BrowsePageTable kTracksByArtistTable;
extern const BrowsePageTable kAlbumTracksTable;
extern const BrowsePageTable kArtistAlbumTable;
extern const BrowsePageTable kTrackListTable;
extern const BrowsePageTable kGenreAlbumsTable;
