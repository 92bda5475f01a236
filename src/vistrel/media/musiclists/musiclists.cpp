/*
 * Fills the album, artist, genre, playlist, station and track lists, each from one browse at a
 * time. A browse method gives Browse a mode, a kind and two values, which are stored and sent.
 * OnBrowseAnswer turns the reply into placeholder rows, from a single count or from counts per
 * letter. The stored mode tells the album and track lists which reply layout to read and which
 * scroll bar to make, so it must match the browse in flight. Reload repeats the stored browse,
 * except in two modes.
 */
#include "vistrel/media/musiclists/musiclists.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/msgreader.h"
#include "gfx/icon.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/alphascrollbar.h"

namespace {

constexpr char kAddIcon[] = "TRANSPORT\\ICON32_PLUS_GREEN";
constexpr char kDeleteIcon[] = "TRANSPORT\\ICON32DELETE";
constexpr char kPlayIcon[] = "TRANSPORT\\ICON32PLAY";
constexpr int kLetterAnswerBytes = 4 * (1 + CAudioLibListBase::kLetterBuckets);

// Every caption but Add and Delete gets the play icon, so Listen shows it as well as Play; the
// match is case-sensitive.
const char* IconOf(const char* caption) {
    if (std::strcmp(caption, "Add") == 0) return kAddIcon;
    return std::strcmp(caption, "Delete") == 0 ? kDeleteIcon : kPlayIcon;
}

}  // namespace

// ---- CMusicBrowseList

CMusicBrowseList::CMusicBrowseList(CZVWindow* parent, const MusicListArgs& args)
    : CAudioLibListBase(parent, args.rect, args.commandId, args.settledCommand, args.server, args.source) {}

std::unique_ptr<CZVWindow> CMusicBrowseList::CreateScrollBar(CZVWindow* parent, CZVRect rect) {
    if (IsAlphabetical()) return std::make_unique<CAlphaScrollBar>(parent, this, rect);
    return CAudioLibListBase::CreateScrollBar(parent, rect);
}

// Calls the base's Reload by its qualified name: the overrides also call BrowseAgain, which would
// send the previous browse before the new one.
void CMusicBrowseList::Browse(int mode, int kind, int valueA, int valueB, bool renew) {
    // The letter bar or the plain bar follows the mode: a new one is made for the new rows.
    if (renew)
        CAudioLibListBase::Reload();
    else
        RemoveAll(0);
    RemoveScrollBar();
    m_mode = mode;
    m_kind = kind;
    m_valueA = valueA;
    m_valueB = valueB;
    SendBrowse(kind, valueA, valueB);
}

void CMusicBrowseList::BrowseAgain() {
    if (m_kind >= 0) SendBrowse(m_kind, m_valueA, m_valueB);
}

bool CMusicBrowseList::TakeRowCount(CZVMSG* message) {
    int32_t count = 0;
    if (!CMsgReader(*message).Int(count)) return false;
    MakeRows(m_kind, m_valueA, m_valueB, count);
    return true;
}

bool CMusicBrowseList::TakeLetterCounts(CZVMSG* message) {
    if (message->GetRemaining() < kLetterAnswerBytes) return false;
    int32_t ignored = 0;
    std::array<int32_t, kLetterBuckets> counts{};
    CMsgReader reader(*message);
    reader.Int(ignored);
    for (int32_t& count : counts) reader.Int(count);
    if (!reader) return false;
    // No values are passed on, as the artists, all-albums and all-tracks browses that lead here
    // send 0 for both.
    MakeLetterRows(m_kind, counts);
    CZVDC dc(this);
    UpdateScrollBar(&dc, 0);
    // The rows in view ask at once, before the first paint.
    if (GetCount() > 0)
        for (int i = GetFirstVisibleItem(); i <= GetLastVisibleItem(); ++i)
            static_cast<CLBAudioItem*>(GetItemAt(i))->RequestText();
    SelectFirst();
    // Null when there is no letter bar. The loop needs kLetterBuckets to be at least kBuckets, or
    // it would read past counts.
    if (auto* bar = dynamic_cast<CAlphaScrollBar*>(GetScrollBar())) {
        int bars[CAlphaScrollBar::kBuckets];
        for (int i = 0; i < CAlphaScrollBar::kBuckets; ++i) bars[i] = counts[static_cast<size_t>(i)];
        bar->SetLetterCounts(bars);
    }
    MarkAnswered();
    return true;
}

void CMusicBrowseList::AddButton(const char* caption, int commandId) {
    AddRowButton(IconOf(caption), kIconCentred, caption, commandId, 0, 0, 1);
}

void CMusicBrowseList::AddArrowButton(int iconKind, int commandId) {
    const COLORREF tint = GetTint();
    AddRowButtonIcon(iconKind, kIconCentred, "", commandId, 0, &tint, 0, 1);
}

// ---- CAlbumList

CAlbumList::CAlbumList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    // Variant 1 offers Add whatever the source's features say; the other variants leave it out
    // when kSourceNoAdd is set.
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
    // Albums of a genre are not asked for again here; that takes a new call of
    // BrowseAlbumsInGenre.
    if (m_mode != kGenreAlbums) BrowseAgain();
}

void CAlbumList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    const bool read = m_mode == kAllAlbums ? TakeLetterCounts(message) : TakeRowCount(message);
    if (!read) return;
    // TakeLetterCounts has already selected the first row for all albums; TakeRowCount only makes
    // rows.
    if (m_mode != kAllAlbums) SelectFirst();
    MarkAnswered();
    // With no row to select, the settled command is sent from here.
    if (GetCount() == 0) SendSettledCommand();
    RepaintIfShown(false);
}

// ---- CArtistList

CArtistList::CArtistList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    if (variant == 1) {
        AddButton("Add", kArtistAddCommand);
        return;
    }
    if (!HasFeature(kSourceNoAdd)) AddButton("Add", kArtistAddCommand);
    if (!HasFeature(kSourceNoPlay)) AddButton("Play", kArtistPlayCommand);
}

void CArtistList::BrowseArtists() { Browse(0, kBrowseArtists, 0, 0, false); }

void CArtistList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CArtistList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    // Selecting the first row and marking the answer happen inside TakeLetterCounts, so only the
    // repaint is left.
    if (TakeLetterCounts(message)) RepaintIfShown(false);
}

// ---- CGenreList

CGenreList::CGenreList(CZVWindow* parent, const MusicListArgs& args, int genreSet, int playCommand)
    : CMusicBrowseList(parent, args), m_genreSet(genreSet) {
    // Only the music genres carry a button, with the command the caller chose; the radio sets keep
    // a selected row at the normal height.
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
    if (!TakeRowCount(message)) return;
    SelectFirst();
    MarkAnswered();
    RepaintIfShown(true);
}

// ---- CPlaylistNamesList

CPlaylistNamesList::CPlaylistNamesList(CZVWindow* parent, const MusicListArgs& args) : CMusicBrowseList(parent, args) {
    if (!HasFeature(kSourceNoAdd)) AddButton("Add", kPlaylistAddCommand);
    AddButton("Play", kPlaylistPlayCommand);
}

// Clears the wanted row, so SetSelectAfterLoad has to be called after this and before the answer
// arrives. Reload leaves the wanted row in place.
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
    // With 5 rows, a wanted row of 1 to 4 is selected and scrolled to; 0, -1 or 5 falls back to
    // SelectFirst.
    if (m_selectAfterLoad > 0 && m_selectAfterLoad < GetCount()) {
        CZVDC dc(this);
        UpdateScrollBar(&dc, 0);
        SelectIndex(m_selectAfterLoad, 0);
        ScrollToItem(m_selectAfterLoad, 0);
        RequestLayout();
    } else {
        SelectFirst();
    }
    m_selectAfterLoad = -1;
    MarkAnswered();
    if (GetCount() == 0) SendSettledCommand();
    RepaintIfShown(true);
}

// ---- CStationList

CStationList::CStationList(CZVWindow* parent, const MusicListArgs& args, bool favourites)
    : CMusicBrowseList(parent, args), m_favourites(favourites) {
    AddButton("Listen", kStationListenCommand);
    SetFlashOnRowButtons(0);
}

void CStationList::BrowseStations(int genre) {
    // The index belonged to the rows being replaced, so no progress is drawn until SetListenRow
    // names a new one.
    m_listenRow = -1;
    Browse(0, m_favourites ? kBrowseFavouriteStations : kBrowseStations, genre, 0, false);
}

void CStationList::Reload() {
    CAudioLibListBase::Reload();
    BrowseAgain();
}

void CStationList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    if (!TakeRowCount(message)) return;
    MarkAnswered();
    RepaintIfShown(true);
}

// Paints the bar straight over the row and erases it by redrawing the list. A level of 0 or less
// removes the bar, but only while a listen row is set, so it must be sent before SetListenRow(-1).
void CStationList::ShowListenProgress(int level, const std::string& text, COLORREF fill) {
    if (m_listenRow < 0) return;
    if (level <= 0) {
        if (m_barShown) {
            Redraw(1);
            m_barShown = false;
        }
        return;
    }
    if (m_barShown && m_lastBarRow != m_listenRow) Redraw(1);
    if (m_listenRow >= GetCount() || !IsShown()) return;
    CZVRect row;
    GetItemRectAt(&row, m_listenRow);
    const int bevel = GetBevel();
    // Skips a row wholly outside the inner area: with a bevel of 2, a row 20 high at y -18 ends at
    // 2 and is skipped, while one at -17 still shows 1 pixel.
    if (row.y + row.h <= bevel || row.y >= m_height - bevel) return;
    // A bar of the row's size, drawn once over the row and let go.
    CZVLevelBar bar(this, row, 0, 0);
    bar.SetText(text.c_str(), nullptr, 0);
    bar.SetFillColor(fill);
    bar.SetLevel(level, 0);
    CZVDC dc(this);
    // The clip is set in list coordinates before the origin moves to the row, and it cuts a partly
    // visible row at the bevel.
    dc.PushClipBounds(bevel, bevel, m_width - bevel, m_height - bevel);
    dc.OffsetOrigin(row.x, row.y);
    bar.OnPaint(&dc);
    dc.PopClip();
    m_barShown = true;
    m_lastBarRow = m_listenRow;
}

// ---- CTrackList

CTrackList::CTrackList(CZVWindow* parent, const MusicListArgs& args, int variant) : CMusicBrowseList(parent, args) {
    if (variant == 1) {
        AddButton("Add", kTrackAddCommand);
        return;
    }
    const bool edits = (variant == kQueueTracks || variant == kPlaylistEditTracks) && !HasFeature(kSourceNoQueueEdit);
    const bool plays = variant != kQueueTracks;
    const bool adds = plays && !HasFeature(kSourceNoAdd);
    // A selected row's text is wrapped left of its buttons: a playlist's many buttons share at
    // most half of the row, so that the track's name keeps the other half.
    const int buttons = (edits ? kEditButtons : 0) + (adds ? 1 : 0) + (plays ? 1 : 0);
    // With all five buttons in a list 410 wide and a bevel of 5, the limit is 400 / 2 / 5 = 40; a
    // smaller width is kept. Play is always present in this variant, so the divisor is at least 1.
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
    // Tracks browsed by album id alone are not asked for again here; that takes a new call of
    // BrowseAlbum.
    if (m_mode != kAlbumTracks) BrowseAgain();
}

void CTrackList::OnBrowseAnswer(CZVMSG* message) {
    CAudioLibListBase::OnBrowseAnswer(message);
    // Only the letter counts path selects the first row; the modes read by row count get no
    // selection here.
    const bool read = m_mode == kAllTracks ? TakeLetterCounts(message) : TakeRowCount(message);
    if (!read) return;
    MarkAnswered();
    RepaintIfShown(false);
}
