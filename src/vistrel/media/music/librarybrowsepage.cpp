#include "vistrel/media/music/librarybrowsepage.h"

#include <algorithm>
#include <span>

#include "vistrel/media/musiclists/albumlist.h"
#include "vistrel/media/musiclists/artistlist.h"
#include "vistrel/media/musiclists/genrelist.h"
#include "vistrel/media/musiclists/tracklist.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

// The words of the pages' tables.
namespace browsetable {

constexpr int kMaxLists = CLibraryBrowsePage::kMaxLists;
// No list, or no command.
constexpr int kNone = -1;

enum ListKind : int { kArtists, kAlbums, kTracks, kGenres };

// Where a list sits: the left column, the rest right of it (whole, or its upper
// or lower half), or the whole page.
enum Area : int { kLeft, kRight, kRightUpper, kRightLower, kWhole };

// The heading band over a list: as high as the page's headings, or the plain height.
enum Band : int { kPageBand, kPlainBand };

// A caption of a heading band, over a column of the band.
struct Caption {
    const char* text = nullptr;
    int column = 0;
    int columns = 1;
    // Left out in genre-select mode.
    bool hiddenInGenreMode = false;
};

// A heading of one caption over the whole band.
constexpr std::array<Caption, 3> Heading(const char* text) { return {{{text}}}; }

// After which of its loads a list selects its first row by itself.
enum FirstRow : int { kNever, kFirstLoad, kEveryLoad };

// What a row needs of a list: nothing, a selected row, or a selected row whose text has arrived.
enum Need : int { kAny, kCurrent, kLoaded };

// A value of a command: an id of a list's row, or a fixed value.
struct RowValue {
    int list;
    int id;
};
constexpr RowValue kZero{kNone, 0};
constexpr RowValue kNoValue{kNone, CAudioSourcePage::kNoValue};

// The list kind of a row command that sends the row's own three ids instead.
constexpr int kByRowIds = -1;

// What the "Add" and "Play" of a list send: the list kind with two values and
// the row's position, when every list has the row it needs.
struct ButtonEntry {
    int list;
    std::array<Need, kMaxLists> needs;
    int kind;
    RowValue a;
    RowValue b;
};

struct ListEntry {
    ListKind kind;
    Area area;
    Band band;
    std::array<Caption, 3> captions;
    // Where the second and third text columns start, in percent of the width; 0: none.
    std::array<int, 2> columns;
    FirstRow firstRow;
};

// When the row of list `on` is selected (and list `whenEmpty`, if any, has no
// rows), the row of list `from` loads list `to` by two of its ids, empties
// list `clear`, and names the heading of `to`. The first step that applies is taken.
struct ChainStep {
    int on;
    int whenEmpty;
    int from;
    Need need;
    int to;
    int browse;
    int idA;
    int idB;
    int clear;
    const char* title;
};

// The commands of a list kind, and the browse that fills it from the start.
struct KindRow {
    int selection;
    int loaded;
    int add;
    int play;
    int firstBrowse;
};
// In the order of ListKind.
constexpr KindRow kKinds[] = {
    {kArtistSelected, kArtistsLoaded, kArtistAddCommand, kArtistPlayCommand, kBrowseArtists},
    {kAlbumSelected, kAlbumsLoaded, kAlbumAddCommand, kAlbumPlayCommand, kBrowseAllAlbums},
    {kTrackSelected, kTracksLoaded, kTrackAddCommand, kTrackPlayCommand, kBrowseAllTracks},
    {kGenreSelected, kGenresLoaded, kNone, kGenrePlayCommand, kBrowseMusicGenres},
};

}  // namespace browsetable

struct BrowsePageTable {
    // The left column's share of the width, in percent.
    int leftPercent;
    std::span<const browsetable::ListEntry> lists;
    std::span<const browsetable::ButtonEntry> buttons;
    std::span<const browsetable::ChainStep> chain;
};

using namespace browsetable;

namespace {

constexpr int kLeftColumnPercent = 40;
constexpr int kHalfPercent = 50;
constexpr int kColumnGap = 2;
// Between a heading and the "Select Genres..." button.
constexpr int kGenreButtonGap = 2;
// Where a track row's album and title start.
constexpr std::array<int, 2> kTrackColumns = {35, 66};
// The list variant whose rows carry only "Add".
constexpr int kAddOnly = 1;

// "Artist"
constexpr ListEntry kTracksByArtistLists[] = {
    {kArtists, kLeft, kPageBand, Heading("Artist"), {}, kFirstLoad},
    {kTracks, kRight, kPageBand, Heading("Tracks"), kTrackColumns, kFirstLoad},
};
constexpr ButtonEntry kTracksByArtistButtons[] = {
    {0, {kCurrent}, kBrowseArtists, {0, 0}, kZero},
    {1, {kLoaded, kCurrent}, kBrowseArtistTracks, {1, 0}, kZero},
};
constexpr ChainStep kTracksByArtistChain[] = {
    {0, kNone, 0, kLoaded, 1, kBrowseArtistTracks, 0, kNone, kNone, "Tracks by %s"},
};

// "Album": an album row names the album and its artist, each in its own column.
constexpr ListEntry kAlbumTracksLists[] = {
    {kAlbums, kLeft, kPageBand, Heading("Album"), {50}, kFirstLoad},
    {kTracks, kRight, kPageBand, Heading("Tracks"), kTrackColumns, kNever},
};
constexpr ButtonEntry kAlbumTracksButtons[] = {
    {0, {kLoaded}, kBrowseAllAlbums, kZero, kZero},
    {1, {kLoaded, kCurrent}, kBrowseAlbumTracks, {0, 1}, kNoValue},
};
constexpr ChainStep kAlbumTracksChain[] = {
    {0, kNone, 0, kLoaded, 1, kBrowseAlbumTracks, 1, kNone, kNone, "Tracks in %s"},
};

// "Artist / Album": the albums change with each artist, so they select their first row after
// every load. The tracks take half the width: the artist and album the lists above name take
// less room than the title.
constexpr ListEntry kArtistAlbumLists[] = {
    {kArtists, kLeft, kPageBand, Heading("Artist"), {}, kFirstLoad},
    {kAlbums, kRightUpper, kPageBand, Heading("Album"), {}, kEveryLoad},
    {kTracks, kRightLower, kPlainBand, Heading("Track"), {29, 57}, kFirstLoad},
};
constexpr ButtonEntry kArtistAlbumButtons[] = {
    {0, {kCurrent}, kBrowseArtists, kZero, kZero},
    {1, {kAny, kCurrent}, kBrowseArtistAlbums, {1, 0}, kZero},
    {2, {kCurrent, kCurrent, kCurrent}, kBrowseArtistAlbumTracks, {0, 0}, {1, 1}},
};
// An artist without albums shows all its tracks in their place.
constexpr ChainStep kArtistAlbumChain[] = {
    {0, kNone, 0, kLoaded, 1, kBrowseArtistAlbums, 0, kNone, 2, "Albums by %s"},
    {1, 1, 0, kCurrent, 2, kBrowseArtistTracks, 0, kNone, kNone, "All Tracks by %s"},
    {1, kNone, 1, kLoaded, 2, kBrowseArtistAlbumTracks, 0, 1, kNone, "Tracks in %s"},
};

// "Track": one heading band over the whole page.
constexpr ListEntry kTrackListLists[] = {
    {kTracks, kWhole, kPageBand, {{{"Track", 0, 2}, {"Artist", 2, 4, true}, {"Album", 3, 4, true}}}, {50, 75}, kNever},
};
constexpr ButtonEntry kTrackListButtons[] = {
    {0, {kCurrent}, kByRowIds, kZero, kZero},
};

// "Genre"
constexpr ListEntry kGenreAlbumsLists[] = {
    {kGenres, kLeft, kPageBand, Heading("Genre"), {}, kFirstLoad},
    {kAlbums, kRight, kPageBand, Heading("Albums"), {66}, kFirstLoad},
};
constexpr ButtonEntry kGenreAlbumsButtons[] = {
    {0, {kCurrent}, kBrowseMusicGenres, {0, 0}, kZero},
    {1, {kAny, kLoaded}, kBrowseGenreAlbums, {1, 0}, kZero},
};
constexpr ChainStep kGenreAlbumsChain[] = {
    {0, kNone, 0, kLoaded, 1, kBrowseGenreAlbums, 0, kNone, kNone, "Albums in %s"},
};

const KindRow& KindOf(const ListEntry& list) { return kKinds[list.kind]; }

CLBAudioItem* RowOf(CAudioLibListBase* list, Need need) { return need == kLoaded ? LoadedRow(list) : CurrentRow(list); }

CMusicBrowseList* AddList(CZVWindow& page, ListKind kind, const MusicListArgs& args, int variant) {
    switch (kind) {
    case kArtists: return &page.AddChild<CArtistList>(args, variant);
    case kAlbums: return &page.AddChild<CAlbumList>(args, variant);
    case kGenres: return &page.AddChild<CGenreList>(args, CGenreList::kMusicGenres, kGenrePlayCommand);
    case kTracks: break;
    }
    return &page.AddChild<CTrackList>(args, variant);
}

CMusicBrowseList* WithColumns(CMusicBrowseList* list, const std::array<int, 2>& starts) {
    int count = 1;
    for (int start : starts)
        if (start > 0) ++count;
    if (count == 1) return list;
    list->SetColumnCount(count);
    for (int column = 1; column < count; ++column)
        list->SetColumnStart(column, list->GetWidth() * starts[column - 1] / 100);
    return list;
}

CZVRect AreaOf(Area area, CZVRect client, int leftPercent) {
    if (area == kWhole) return client;
    const CZVRect left = client.CutLeft(client.w * leftPercent / 100, 0);
    if (area == kLeft) return left;
    CZVRect right = client;
    right.CutLeft(kColumnGap, 0);
    if (area == kRight) return right;
    const CZVRect upper = right.CutTop(right.h / 2, 0);
    return area == kRightUpper ? upper : right;
}

void BrowseAlbums(CAlbumList* albums, int kind, int a) {
    switch (kind) {
    case kBrowseAllAlbums: albums->BrowseAllAlbums(); return;
    case kBrowseArtistAlbums: albums->BrowseAlbumsOf(a); return;
    case kBrowseGenreAlbums: albums->BrowseAlbumsInGenre(a); return;
    default: return;
    }
}

void BrowseTracks(CTrackList* tracks, int kind, int a, int b) {
    switch (kind) {
    case kBrowseAllTracks: tracks->BrowseAllTracks(); return;
    case kBrowseArtistTracks: tracks->BrowseArtistTracks(a); return;
    case kBrowseAlbumTracks: tracks->BrowseAlbum(a); return;
    case kBrowseArtistAlbumTracks: tracks->BrowseAlbumTracks(a, b); return;
    default: return;
    }
}

// Fills the list with the browse of the kind.
void Browse(CMusicBrowseList* list, int kind, int a, int b) {
    if (auto* artists = dynamic_cast<CArtistList*>(list))
        artists->BrowseArtists();
    else if (auto* genres = dynamic_cast<CGenreList*>(list))
        genres->BrowseGenres();
    else if (auto* albums = dynamic_cast<CAlbumList*>(list))
        BrowseAlbums(albums, kind, a);
    else if (auto* tracks = dynamic_cast<CTrackList*>(list))
        BrowseTracks(tracks, kind, a, b);
}

}  // namespace

const BrowsePageTable kTracksByArtistTable{kLeftColumnPercent, kTracksByArtistLists, kTracksByArtistButtons,
                                           kTracksByArtistChain};
const BrowsePageTable kAlbumTracksTable{kLeftColumnPercent, kAlbumTracksLists, kAlbumTracksButtons, kAlbumTracksChain};
const BrowsePageTable kArtistAlbumTable{kHalfPercent, kArtistAlbumLists, kArtistAlbumButtons, kArtistAlbumChain};
const BrowsePageTable kTrackListTable{kLeftColumnPercent, kTrackListLists, kTrackListButtons, {}};
const BrowsePageTable kGenreAlbumsTable{kLeftColumnPercent, kGenreAlbumsLists, kGenreAlbumsButtons, kGenreAlbumsChain};

CLibraryBrowsePage::CLibraryBrowsePage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server,
                                       const BrowsePageTable& table, Playlist* playlist)
    : CMusicBrowsePage(parent, owner, rect, server), m_table(table), m_playlist(playlist) {
    CZVRect client;
    GetClientRect(&client);
    std::array<CZVRect, kMaxLists> areas;
    for (int i = 0; i < ListCount(); ++i) {
        areas[i] = AreaOf(m_table.lists[i].area, client, m_table.leftPercent);
        AddHeadings(i, &areas[i]);
    }
    const int variant = playlist ? kAddOnly : 0;
    for (int i = 0; i < ListCount(); ++i) {
        const ListEntry& list = m_table.lists[i];
        const KindRow& kind = KindOf(list);
        m_lists[i] = WithColumns(AddList(*this, list.kind, ListArgs(areas[i], kind.selection, kind.loaded), variant),
                                 list.columns);
    }
    if (!playlist) AddGenreButton();
    StartBrowse();
}

int CLibraryBrowsePage::ListCount() const { return static_cast<int>(m_table.lists.size()); }

void CLibraryBrowsePage::AddHeadings(int list, CZVRect* area) {
    const ListEntry& entry = m_table.lists[list];
    const CZVRect band = area->CutTop(entry.band == kPageBand ? GetHeadingHeight() : kHeadingHeight, 0);
    for (const Caption& caption : entry.captions) {
        if (!caption.text || (caption.hiddenInGenreMode && IsGenreSelectMode())) continue;
        CZVRect at = band.Column(caption.column, caption.columns, 0);
        if (BesideGenreButton(at)) at.w -= kGenreButtonWidth + kGenreButtonGap;
        CZVLabel* heading = AddLabelClass(this, at, caption.text, kHeadingFontSize, GetStyleClass());
        heading->SetSmooth(1);
        if (!m_headings[list]) m_headings[list] = heading;
    }
}

// The heading at the page's top right leaves room for the "Select Genres..." button.
bool CLibraryBrowsePage::BesideGenreButton(CZVRect band) {
    if (m_playlist || !IsGenreSelectMode()) return false;
    CZVRect client;
    GetClientRect(&client);
    return band.y == client.y && band.x + band.w == client.x + client.w;
}

void CLibraryBrowsePage::StartBrowse() { Browse(m_lists[0], KindOf(m_table.lists[0]).firstBrowse, 0, 0); }

void CLibraryBrowsePage::Send(int kind, int a, int b, int position, int play) {
    if (m_playlist)
        m_playlist->AddToPlaylist(kind, a, b, position);
    else
        SendPlay(kind, a, b, position, play);
}

void CLibraryBrowsePage::OnListSelected(int list) {
    for (const ChainStep& step : m_table.chain) {
        if (step.on != list) continue;
        if (step.whenEmpty != kNone && m_lists[step.whenEmpty]->GetCount() > 0) continue;
        CLBAudioItem* row = RowOf(m_lists[step.from], step.need);
        if (!row) return;
        Browse(m_lists[step.to], step.browse, row->GetId(step.idA), step.idB == kNone ? 0 : row->GetId(step.idB));
        if (step.clear != kNone) m_lists[step.clear]->RemoveAll(IsShown());
        Retitle(m_headings[step.to], step.title, row);
        return;
    }
}

void CLibraryBrowsePage::OnRowButton(int list, int play) {
    const auto command = std::ranges::find(m_table.buttons, list, &ButtonEntry::list);
    if (command == m_table.buttons.end()) return;
    std::array<CLBAudioItem*, kMaxLists> rows{};
    for (int i = 0; i < ListCount(); ++i) {
        const Need need = command->needs[i];
        rows[i] = RowOf(m_lists[i], need);
        if (need != kAny && !rows[i]) return;
    }
    CLBAudioItem* row = rows[list];
    if (!row) return;
    for (RowValue v : {command->a, command->b})
        if (v.list != kNone && !rows[v.list]) return;
    if (command->kind == kByRowIds) {
        if (GetOwner()) GetOwner()->SendLibraryCommand(row->GetId(0), row->GetId(1), row->GetId(2), play);
        return;
    }
    const auto value = [&](RowValue v) { return v.list == kNone ? v.id : rows[v.list]->GetId(v.id); };
    Send(command->kind, value(command->a), value(command->b), row->m_index, play);
}

void CLibraryBrowsePage::OnListLoaded(int list) {
    switch (m_table.lists[list].firstRow) {
    case kNever: return;
    case kFirstLoad:
        if (!TakeFirstLoad(list)) return;
        break;
    case kEveryLoad: break;
    }
    SelectFirstRow(m_lists[list]);
    OnListSelected(list);
}

int CLibraryBrowsePage::OnCommand(int id) {
    for (int i = 0; i < ListCount(); ++i) {
        const KindRow& kind = KindOf(m_table.lists[i]);
        if (id == kind.selection) {
            OnListSelected(i);
            return 1;
        }
        if (id == kind.add || id == kind.play) {
            OnRowButton(i, id == kind.play);
            return 1;
        }
        if (id == kind.loaded) {
            OnListLoaded(i);
            return 1;
        }
    }
    return CMusicBrowsePage::OnCommand(id);
}

void CLibraryBrowsePage::Refresh(bool redraw) {
    for (int i = 0; i < ListCount(); ++i) m_lists[i]->RemoveAll(redraw);
    StartBrowse();
    ClearFirstLoads();
}
