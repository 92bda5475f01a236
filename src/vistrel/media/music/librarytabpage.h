#pragma once
// CLibraryTabPage: the browse page of one of the music library's tabs, a
// type of its own for each table.
#include "vistrel/media/music/librarybrowsepage.h"

// A page of one table, a type of its own.
template <const BrowsePageTable& Table>
class CLibraryTabPage final : public CLibraryBrowsePage {
public:
    CLibraryTabPage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server,
                    Playlist* playlist = nullptr)
        : CLibraryBrowsePage(parent, owner, rect, server, Table, playlist) {}
};

// "Artist": artists, and the tracks of the selected artist.
using CTracksByArtistPage = CLibraryTabPage<kTracksByArtistTable>;
// "Album": all albums, and the tracks of the selected album.
using CAlbumTracksPage = CLibraryTabPage<kAlbumTracksTable>;
// "Artist / Album": artists; the selected artist's albums above the tracks of the selected album.
using CArtistAlbumPage = CLibraryTabPage<kArtistAlbumTable>;
// "Track": every track of the library, with its artist and album.
using CTrackListPage = CLibraryTabPage<kTrackListTable>;
// "Genre": the library's genres, and the albums of the selected genre.
using CGenreAlbumsPage = CLibraryTabPage<kGenreAlbumsTable>;
