/*
 * Builds a made-up music library once, in the constructor, and answers browsing, queue and play
 * requests from it. Artists own albums and albums own tracks; browse lists go out as LibraryRow
 * values, whose ids tell later calls what a row stands for. Rows makes the list for a browse kind,
 * Expand turns one of its rows into tracks, and TracksFor joins the two for a position in a list.
 * Playlists and the genres' on/off state are read from m_edits at each use, and radio kinds are
 * handed to m_radio.
 */
#include "samplegateway/media/musiclibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <random>
#include <utility>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/media/libraryedits.h"
#include "samplegateway/media/radiodirectory.h"

namespace samplegateway {
namespace {

// Before sorting, artist numbers 0 to 23 pair these words with Harbour, 24 to 47 with Engines and
// 48 to 71 with Echoes. With the one name added by hand, kArtists can be at most 73.
constexpr std::array<const char*, 24> kFirstWords = {"Amber",    "Blue",     "Crimson", "Distant", "Electric", "Faded",
                                                     "Golden",   "Hollow",   "Iron",    "Jade",    "Kinetic",  "Lunar",
                                                     "Midnight", "Northern", "Open",    "Paper",   "Quiet",    "Rusty",
                                                     "Silver",   "Tidal",    "Velvet",  "Wild",    "Yellow",   "Zero"};
constexpr std::array<const char*, 3> kSecondWords = {"Harbour", "Engines", "Echoes"};
constexpr std::array<const char*, 12> kAlbumWords = {"Summer",      "Glass",      "Lanterns", "Rivers",
                                                     "Still Water", "Northbound", "Letters",  "Dunes",
                                                     "Satellite",   "Orchard",    "Tides",    "Embers"};
constexpr std::array<const char*, 20> kTrackWords = {
    "Morning", "Waves", "Signal", "Cedar",   "Shadows", "Drift", "Harvest", "Copper", "Falling",  "Open Road",
    "Canvas",  "Echo",  "Pulse",  "Lullaby", "Motion",  "Ember", "Voyage",  "Quartz", "Undertow", "Zephyr"};
constexpr std::array<const char*, 8> kGenres = {"Ambient", "Blues", "Classical", "Electronic",
                                                "Folk",    "Jazz",  "Pop",       "Rock"};
// The genres the library lists can be limited to: the library's and a few more.
constexpr std::array<const char*, 12> kSelectableGenres = {
    "Ambient", "Blues", "Classical", "Electronic", "Folk", "Jazz", "Pop", "Rock", "Country", "Latin", "Reggae", "Soul"};
constexpr std::array<const char*, 5> kPlaylists = {"Dinner Party", "Morning Swim", "Poolside", "Road Trip", "Workout"};
constexpr int kPlaylistTracks = 12;
constexpr int32_t kGenreIdBase = 500;
constexpr int32_t kPlaylistIdBase = 600;
// The random play's order is the same on every run.
constexpr unsigned kRandomSeed = 37;

// What the three ids hold depends on the list: track, album, artist for a track; artist, album, 0
// for an album; the entry's own id and two zeros for artists, playlists and genres. Expand and
// TracksFor rely on these places.
LibraryRow Row(int32_t id1, int32_t id2, int32_t id3, std::string text) {
    LibraryRow row;
    row.ids[0] = id1;
    row.ids[1] = id2;
    row.ids[2] = id3;
    row.text = std::move(text);
    return row;
}

// The sort key of a row: its first column, without case.
std::string SortKey(const LibraryRow& row) {
    std::string key = row.text.substr(0, row.text.find('\t'));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Stable, so albums with the same title stay in the artists' order. Titles can repeat: the word
// comes back every 12 albums and the year every 30, so two albums 60 apart are named alike.
void SortByFirstColumn(std::vector<LibraryRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LibraryRow& a, const LibraryRow& b) { return SortKey(a) < SortKey(b); });
}

}  // namespace

// The artists must be complete before the playlists, which pick their tracks from them with
// NthTrack. Nothing is drawn at random, so ids and titles are the same on each run. A null radio
// is replaced by a directory made here.
MusicLibrary::MusicLibrary(std::shared_ptr<const RadioDirectory> radio)
    : m_edits(std::make_shared<LibraryEdits>()),
      m_radio(radio ? std::move(radio) : std::make_shared<RadioDirectory>()) {
    std::vector<std::string> names;
    for (int i = 0; i + 1 < kArtists; ++i)
        names.push_back(std::string(kFirstWords[static_cast<size_t>(i) % kFirstWords.size()]) + " " +
                        kSecondWords[static_cast<size_t>(i) / kFirstWords.size()]);
    // Starts with a digit, so it sorts before the other names and becomes artist 1000.
    // LetterCounts puts it in the bucket for non-letters.
    names.push_back("7th Avenue");
    std::sort(names.begin(), names.end());
    for (int i = 0; i < kArtists; ++i) {
        Artist artist{1000 + i, names[static_cast<size_t>(i)], {}};
        for (int j = 0; j < kAlbumsPerArtist; ++j) {
            // The album's number across the whole library, which sets its id and title. Album 13
            // has id 10013 and the title Glass 2003.
            const int n = i * kAlbumsPerArtist + j;
            Album album{10000 + n,
                        std::string(kAlbumWords[static_cast<size_t>(n) % kAlbumWords.size()]) + " " +
                            std::to_string(1990 + n % 30),
                        (i + j) % static_cast<int>(kGenres.size()),
                        {}};
            for (int k = 0; k < kTracksPerAlbum; ++k) {
                // The track's number across the whole library. Lengths run from 120 to 359
                // seconds: track 10 gets 120 + 370 % 240, which is 250.
                const int t = n * kTracksPerAlbum + k;
                album.tracks.push_back({100000 + t,
                                        std::string(kTrackWords[static_cast<size_t>(t * 7 + i) % kTrackWords.size()]) +
                                            " " + kTrackWords[static_cast<size_t>(t + j) % kTrackWords.size()],
                                        120 + (t * 37) % 240});
            }
            artist.albums.push_back(std::move(album));
        }
        m_artists.push_back(std::move(artist));
    }
    std::vector<LibraryEdits::Playlist> playlists;
    for (size_t p = 0; p < kPlaylists.size(); ++p) {
        const int32_t id = kPlaylistIdBase + static_cast<int32_t>(p);
        LibraryEdits::Playlist playlist{id, kPlaylists[p], {}};
        // Steps of 97 between playlists and 131 between tracks spread the picks over the library:
        // playlist 601 starts with the numbers 97, 228 and 359.
        for (int k = 0; k < kPlaylistTracks; ++k)
            playlist.tracks.push_back(NthTrack((id - kPlaylistIdBase) * 97 + k * 131));
        playlists.push_back(std::move(playlist));
    }
    m_edits->SetPlaylists(std::move(playlists));
    std::vector<LibraryEdits::Genre> genres;
    // The first eight names stand in the order of kGenres, so ids 500 to 507 mean the same genre
    // in both tables. Every third one starts switched off: Classical, Jazz, Country and Soul.
    for (size_t g = 0; g < kSelectableGenres.size(); ++g)
        genres.push_back({static_cast<uint16_t>(kGenreIdBase + g), kSelectableGenres[g], g % 3 != 2});
    m_edits->SetGenres(std::move(genres));
}

bool MusicLibrary::IsAlphabetical(int kind) {
    return kind == kBrowseAllTracks || kind == kBrowseArtists || kind == kBrowseAllAlbums;
}

std::vector<int32_t> MusicLibrary::LetterCounts(const std::vector<LibraryRow>& rows) {
    // Index 0 stays zero, index 1 counts texts that are empty or do not start with A to Z, and the
    // letters follow from 2. Blue Engines is counted at index 3; Z needs index 27, so
    // kLetterBuckets must be at least 27.
    std::vector<int32_t> counts(kLetterBuckets + 1, 0);
    for (const LibraryRow& row : rows) {
        const int c = std::toupper(static_cast<unsigned char>(row.text.empty() ? ' ' : row.text[0]));
        ++counts[c >= 'A' && c <= 'Z' ? static_cast<size_t>(c - 'A' + 2) : 1];
    }
    return counts;
}

// Rows takes this column order, artist, album, title, apart at the tabs for all tracks and for
// playlists; change them together.
LibraryRow MusicLibrary::TrackRow(const Artist& artist, const Album& album, const Track& track) const {
    return Row(track.id, album.id, artist.id, artist.name + "\t" + album.title + "\t" + track.title);
}

// A null album means all of the artist's. The album is matched by address, so it must point into
// m_artists, as FindAlbum's result does.
std::vector<LibraryRow> MusicLibrary::TracksOf(const Artist& artist, const Album* only) const {
    std::vector<LibraryRow> rows;
    for (const Album& album : artist.albums)
        if (!only || only == &album)
            for (const Track& track : album.tracks) rows.push_back(TrackRow(artist, album, track));
    return rows;
}

const MusicLibrary::Artist* MusicLibrary::FindArtist(int32_t id) const {
    for (const Artist& artist : m_artists)
        if (artist.id == id) return &artist;
    return nullptr;
}

const MusicLibrary::Album* MusicLibrary::FindAlbum(int32_t id, const Artist** owner) const {
    for (const Artist& artist : m_artists)
        for (const Album& album : artist.albums)
            if (album.id == id) {
                *owner = &artist;
                return &album;
            }
    return nullptr;
}

// Counts tracks through the whole library, artist by artist and album by album. A number past the
// last artist starts again at the first; it must not be negative, as it is turned into indexes.
LibraryRow MusicLibrary::NthTrack(int n) const {
    const int perArtist = kAlbumsPerArtist * kTracksPerAlbum;
    const Artist& artist = m_artists[static_cast<size_t>(n / perArtist % kArtists)];
    const Album& album = artist.albums[static_cast<size_t>(n % perArtist / kTracksPerAlbum)];
    return TrackRow(artist, album, album.tracks[static_cast<size_t>(n % kTracksPerAlbum)]);
}

// The kind decides whether a and b are artist, album, genre or playlist ids, or are not used.
// Apart from the radio kinds, an id that is not found gives an empty list, as does a kind without
// a case.
std::vector<LibraryRow> MusicLibrary::Rows(int kind, int a, int b) const {
    if (RadioDirectory::Serves(kind)) return m_radio->Rows(kind, a);
    std::vector<LibraryRow> rows;
    const Artist* artist = FindArtist(a);
    const Artist* albumArtist = nullptr;
    switch (kind) {
    case kBrowseAllTracks:
        for (const Artist& each : m_artists) {
            std::vector<LibraryRow> tracks = TracksOf(each, nullptr);
            rows.insert(rows.end(), tracks.begin(), tracks.end());
        }
        // A-Z by the track's title, the last column.
        std::stable_sort(rows.begin(), rows.end(), [](const LibraryRow& x, const LibraryRow& y) {
            return x.text.substr(x.text.rfind('\t') + 1) < y.text.substr(y.text.rfind('\t') + 1);
        });
        for (LibraryRow& row : rows) {
            const size_t tab = row.text.rfind('\t');
            row.text = row.text.substr(tab + 1) + "\t" + row.text.substr(0, tab);
        }
        break;
    case kBrowseArtists:
        for (const Artist& each : m_artists) rows.push_back(Row(each.id, 0, 0, each.name));
        break;
    case kBrowseAllAlbums:
    case kBrowseGenreAlbums:
        for (const Artist& each : m_artists)
            for (const Album& album : each.albums)
                if (kind == kBrowseAllAlbums || kGenreIdBase + album.genre == a)
                    rows.push_back(Row(each.id, album.id, 0, album.title + "\t" + each.name));
        SortByFirstColumn(rows);
        break;
    case kBrowseArtistTracks:
        if (artist) rows = TracksOf(*artist, nullptr);
        break;
    case kBrowseArtistAlbums:
        if (artist)
            for (const Album& album : artist->albums) rows.push_back(Row(artist->id, album.id, 0, album.title));
        break;
    case kBrowseArtistAlbumTracks:
        // The album must belong to the artist asked for. A found album has an owner, so the
        // comparison also fails when the artist was not found and is null.
        if (const Album* album = FindAlbum(b, &albumArtist); album && albumArtist == artist)
            rows = TracksOf(*artist, album);
        break;
    case kBrowseAlbumTracks:
        if (const Album* album = FindAlbum(a, &albumArtist)) rows = TracksOf(*albumArtist, album);
        break;
    case kBrowsePlaylists:
        for (const LibraryEdits::Playlist& playlist : m_edits->Playlists())
            rows.push_back(Row(playlist.id, 0, 0, playlist.name));
        break;
    case kBrowsePlaylistTracks:
        // The rows are copied before their text is changed, so the stored playlist keeps all three
        // columns.
        for (const LibraryEdits::Playlist& playlist : m_edits->Playlists())
            if (playlist.id == a) rows = playlist.tracks;
        // A playlist's track reads its title, then its artist.
        for (LibraryRow& row : rows)
            row.text = row.text.substr(row.text.rfind('\t') + 1) + "\t" + row.text.substr(0, row.text.find('\t'));
        break;
    case kBrowseMusicGenres:
        for (size_t g = 0; g < kGenres.size(); ++g)
            rows.push_back(Row(kGenreIdBase + static_cast<int32_t>(g), 0, 0, kGenres[g]));
        break;
    default: break;
    }
    return rows;
}

std::vector<QueueTrack> MusicLibrary::QueueTracks() const {
    std::vector<QueueTrack> tracks;
    for (int i = 0; i < kQueueTracks; ++i) {
        const Artist& artist = m_artists[static_cast<size_t>(i * 5 % kArtists)];
        const Album& album = artist.albums[static_cast<size_t>(i % kAlbumsPerArtist)];
        const Track& track = album.tracks[static_cast<size_t>(i % kTracksPerAlbum)];
        tracks.push_back({artist.name, album.title, track.title, track.seconds});
    }
    return tracks;
}

Bytes MusicLibrary::Queue() const {
    PayloadWriter out;
    out.Int(kQueueTracks);
    for (const QueueTrack& track : QueueTracks())
        out.String(track.artist).String(track.album).Int(0).String(track.title).Int(track.seconds).Int(0);
    return out;
}

std::vector<AlbumEntry> MusicLibrary::FirstAlbums(int count) const {
    std::vector<AlbumEntry> albums;
    // Takes albums in the artists' order, not by title; a count of zero or less gives none.
    for (const Artist& artist : m_artists)
        for (const Album& album : artist.albums)
            if (static_cast<int>(albums.size()) < count) albums.push_back({album.id, album.title, artist.name});
    return albums;
}

std::vector<QueueTrack> MusicLibrary::AlbumTracks(int32_t id) const {
    std::vector<QueueTrack> tracks;
    const Artist* artist = nullptr;
    if (const Album* album = FindAlbum(id, &artist))
        for (const Track& track : album->tracks)
            tracks.push_back({artist->name, album->title, track.title, track.seconds});
    return tracks;
}

const MusicLibrary::Track* MusicLibrary::FindTrack(int32_t id, const Album** owner, const Artist** artistOwner) const {
    for (const Artist& artist : m_artists)
        for (const Album& album : artist.albums)
            for (const Track& track : album.tracks)
                if (track.id == id) {
                    *owner = &album;
                    *artistOwner = &artist;
                    return &track;
                }
    return nullptr;
}

LibraryRow MusicLibrary::TrackById(int32_t id) const {
    const Album* album = nullptr;
    const Artist* artist = nullptr;
    const Track* track = FindTrack(id, &album, &artist);
    return track ? TrackRow(*artist, *album, *track) : LibraryRow{};
}

// Looks each track up again by id, since TrackRow puts no length in a row and the columns differ
// by list. Rows whose first id is no track are left out, so the queue can be shorter than the
// input.
std::vector<QueueTrack> MusicLibrary::AsQueue(const std::vector<LibraryRow>& tracks) const {
    std::vector<QueueTrack> queue;
    for (const LibraryRow& row : tracks) {
        const Album* album = nullptr;
        const Artist* artist = nullptr;
        if (const Track* track = FindTrack(row.ids[0], &album, &artist))
            queue.push_back({artist->name, album->title, track->title, track->seconds});
    }
    return queue;
}

// The row must come from a list of the same kind, because the kind decides which id is read. A
// genre is expanded album by album, with one further call of Expand for each. In lists without a
// case the row counts as a single item and comes back unchanged.
std::vector<LibraryRow> MusicLibrary::Expand(int kind, const LibraryRow& row) const {
    const Artist* artist = nullptr;
    switch (kind) {
    case kBrowseArtists: return Rows(kBrowseArtistTracks, row.ids[0], 0);
    case kBrowseAllAlbums:
    case kBrowseArtistAlbums:
    case kBrowseGenreAlbums:
        if (const Album* album = FindAlbum(row.ids[1], &artist)) return TracksOf(*artist, album);
        return {};
    case kBrowsePlaylists: return Rows(kBrowsePlaylistTracks, row.ids[0], 0);
    case kBrowseMusicGenres: {
        std::vector<LibraryRow> tracks;
        for (const LibraryRow& album : Rows(kBrowseGenreAlbums, row.ids[0], 0)) {
            std::vector<LibraryRow> more = Expand(kBrowseGenreAlbums, album);
            tracks.insert(tracks.end(), more.begin(), more.end());
        }
        return tracks;
    }
    default: return {row};
    }
}

std::vector<LibraryRow> MusicLibrary::TracksInGenre(int32_t genre) const {
    // Only the row's first id is read, so it needs no text. Genres from 508 up have no albums in
    // this library and give no tracks.
    return Expand(kBrowseMusicGenres, Row(genre, 0, 0, {}));
}

std::vector<LibraryRow> MusicLibrary::RandomTracks(size_t count) const {
    std::vector<LibraryRow> tracks;
    for (const LibraryEdits::Genre& genre : m_edits->Genres()) {
        if (!genre.on) continue;
        const std::vector<LibraryRow> more = TracksInGenre(genre.id);
        tracks.insert(tracks.end(), more.begin(), more.end());
    }
    // Shuffled before the cut, so the tracks kept can come from all the genres that are on, not
    // just the first. The standard leaves the steps of std::shuffle open, so another standard
    // library may give another order for the same seed.
    std::shuffle(tracks.begin(), tracks.end(), std::mt19937(kRandomSeed));
    if (tracks.size() > count) tracks.resize(count);
    return tracks;
}

std::vector<LibraryRow> MusicLibrary::TracksFor(int kind, int a, int b, int position) const {
    // The artists and all albums are one list whatever the values; the tracks
    // by an artist name the track; the albums of a genre name the album's artist.
    std::vector<LibraryRow> rows;
    if (kind == kBrowseArtists || kind == kBrowseAllAlbums) {
        rows = Rows(kind, 0, 0);
    } else if (kind == kBrowseArtistTracks) {
        // The value is a track id here; the row's third id leads to the artist, whose tracks are
        // then the list. An artist id of 0 is taken as not found and leaves the list empty.
        const LibraryRow track = TrackById(a);
        if (track.ids[2] != 0) rows = Rows(kind, track.ids[2], 0);
    } else if (kind == kBrowseGenreAlbums) {
        // The genre is not among the values, so each is tried until one has, at this position, an
        // album by the artist in a. The first that fits is used, even if a later one would fit as
        // well.
        for (size_t g = 0; g < kGenres.size() && rows.empty(); ++g) {
            std::vector<LibraryRow> albums = Rows(kind, kGenreIdBase + static_cast<int32_t>(g), 0);
            if (position >= 0 && static_cast<size_t>(position) < albums.size() &&
                albums[static_cast<size_t>(position)].ids[0] == a)
                rows = std::move(albums);
        }
    } else {
        rows = Rows(kind, a, b);
    }
    // Also catches the empty list left when nothing was found above.
    if (position < 0 || static_cast<size_t>(position) >= rows.size()) return {};
    return Expand(kind, rows[static_cast<size_t>(position)]);
}

}  // namespace samplegateway
