/*
 * Station names, ids and list rows are computed from two word tables, so the only stored state is
 * the set of favourites, kept as genre and station index pairs. Rows coming from a client are
 * turned into such a pair by Locate, and every lookup or change then works on the pair. The public
 * methods that read or change favourites take the mutex, while the private helpers expect it to be
 * held. The service at the end parses the favourites' requests and leaves the range checks to the
 * directory.
 */
#include "samplegateway/media/radiodirectory.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

constexpr std::array<const char*, RadioDirectory::kGenres> kGenreNames = {"Classic Rock", "Country", "Jazz",
                                                                          "News",         "Talk",    "Top 40"};
constexpr std::array<const char*, RadioDirectory::kStationsPerGenre> kStationWords = {
    "Harbour", "Sunset", "Lagoon", "Beacon", "Coastline", "Driftwood", "Riverside", "Skyline", "Summit", "Meadow"};
// Genre ids run from 700 to 705 and station ids from 800 to 859, so the two ranges stay apart;
// more than 100 genres would make them overlap.
constexpr int32_t kGenreIdBase = 700;
constexpr int32_t kStationIdBase = 800;

// The indexes are not checked here, so callers pass only ones that came from At, Count or the
// favourites. Genre 2 with station 0 gives "Harbour Jazz FM".
std::string NameOf(int genre, int station) {
    return std::string(kStationWords[static_cast<size_t>(station)]) + " " + kGenreNames[static_cast<size_t>(genre)] +
           " FM";
}

LibraryRow GenreRow(int genre) {
    LibraryRow row;
    row.ids[0] = kGenreIdBase + genre;
    row.text = kGenreNames[static_cast<size_t>(genre)];
    return row;
}

LibraryRow StationRow(int genre, int station) {
    LibraryRow row;
    // Genre 2, station 3 gets 800 + 2 * 10 + 3 = 823, and its second id 702 is that of its genre
    // row. The id comes from the place in the whole directory, so a station has the same id in the
    // favourites list.
    row.ids[0] = kStationIdBase + genre * RadioDirectory::kStationsPerGenre + station;
    row.ids[1] = kGenreIdBase + genre;
    row.text = NameOf(genre, station);
    return row;
}

// The entry at a row, or none past the ends.
std::optional<int> At(const std::vector<int>& entries, int row) {
    if (row < 0 || static_cast<size_t>(row) >= entries.size()) return std::nullopt;
    return entries[static_cast<size_t>(row)];
}

// The indexes 0 to n - 1, which lets a full list go through At and the loops just as a favourites
// list does.
std::vector<int> Count(int n) {
    std::vector<int> all;
    all.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) all.push_back(i);
    return all;
}

}  // namespace

// The Patio's station among them, and one or two of three other genres.
RadioDirectory::RadioDirectory() : m_favourites{{0, 5}, {2, 0}, {2, 3}, {3, 1}} {}

// The range test needs the four browse kinds to stay consecutive, with these two at the ends.
bool RadioDirectory::Serves(int kind) { return kind >= kBrowseRadioGenres && kind <= kBrowseFavouriteStations; }

// The set is sorted by genre first, so equal genres are neighbours and comparing with the last one
// added is enough. The starting favourites give 0, 2, 3.
std::vector<int> RadioDirectory::FavouriteGenres() const {
    std::vector<int> genres;
    for (const Station& favourite : m_favourites)
        if (genres.empty() || genres.back() != favourite.first) genres.push_back(favourite.first);
    return genres;
}

std::vector<int> RadioDirectory::FavouriteStations(int genre) const {
    std::vector<int> stations;
    for (const Station& favourite : m_favourites)
        if (favourite.first == genre) stations.push_back(favourite.second);
    return stations;
}

// The caller must hold m_mutex, which is not recursive, so locking here again would deadlock. Any
// kind but the favourite stations is read as the list of all stations. With the starting
// favourites, genre row 1 and station row 1 mean genre 2, station 3 in the favourites, but genre
// 1, station 1 in the full list.
std::optional<RadioDirectory::Station> RadioDirectory::Locate(int kind, int genreRow, int stationRow) const {
    const bool favourites = kind == kBrowseFavouriteStations;
    const std::optional<int> genre = At(favourites ? FavouriteGenres() : Count(kGenres), genreRow);
    if (!genre) return std::nullopt;
    const std::optional<int> station =
        At(favourites ? FavouriteStations(*genre) : Count(kStationsPerGenre), stationRow);
    if (!station) return std::nullopt;
    return Station{*genre, *station};
}

// The genre kinds ignore genreRow. An unknown kind or a genre row past the end gives an empty
// list.
std::vector<LibraryRow> RadioDirectory::Rows(int kind, int genreRow) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<LibraryRow> rows;
    switch (kind) {
    case kBrowseRadioGenres:
    case kBrowseFavouriteRadioGenres:
        for (int genre : kind == kBrowseRadioGenres ? Count(kGenres) : FavouriteGenres())
            rows.push_back(GenreRow(genre));
        break;
    case kBrowseStations:
    case kBrowseFavouriteStations: {
        const bool favourites = kind == kBrowseFavouriteStations;
        const std::optional<int> genre = At(favourites ? FavouriteGenres() : Count(kGenres), genreRow);
        if (!genre) break;
        for (int station : favourites ? FavouriteStations(*genre) : Count(kStationsPerGenre))
            rows.push_back(StationRow(*genre, station));
        break;
    }
    default: break;
    }
    return rows;
}

std::string RadioDirectory::StationName(int kind, int genreRow, int stationRow) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::optional<Station> station = Locate(kind, genreRow, stationRow);
    return station ? NameOf(station->first, station->second) : std::string();
}

std::optional<bool> RadioDirectory::IsFavourite(int genreRow, int stationRow) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::optional<Station> station = Locate(kBrowseStations, genreRow, stationRow);
    if (!station) return std::nullopt;
    return m_favourites.count(*station) > 0;
}

void RadioDirectory::AddFavourite(int genreRow, int stationRow) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a favourite again changes nothing, as the set keeps each pair once.
    if (const std::optional<Station> station = Locate(kBrowseStations, genreRow, stationRow))
        m_favourites.insert(*station);
}

// Rows move up after a removal: at the start, genre row 1 and station row 0 remove genre 2,
// station 0, and the same request again removes genre 2, station 3. Genre 2 then leaves the list
// and row 1 becomes genre 3.
void RadioDirectory::RemoveFavourite(int genreRow, int stationRow) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const std::optional<Station> station = Locate(kBrowseFavouriteStations, genreRow, stationRow))
        m_favourites.erase(*station);
}

namespace {

// The directory's favourite stations, asked for, added and removed.
class FavouritesService {
public:
    explicit FavouritesService(std::shared_ptr<RadioDirectory> directory) : m_directory(std::move(directory)) {}

    std::vector<Frame> IsFavourite(const Frame& request) {
        int32_t genre = 0, station = 0;
        if (!Rows(request, &genre, &station)) return {};
        const std::optional<bool> favourite = m_directory->IsFavourite(genre, station);
        // A station that does not exist gets no answer at all, rather than a 0.
        if (!favourite) return {};
        return {{request.sender, ZVM_RADIO_GETFAVORITEA, PayloadWriter().Int(*favourite ? 1 : 0)}};
    }
    std::vector<Frame> AddFavourite(const Frame& request) {
        int32_t genre = 0, station = 0;
        if (Rows(request, &genre, &station)) m_directory->AddFavourite(genre, station);
        return std::vector<Frame>{};
    }
    std::vector<Frame> RemoveFavourite(const Frame& request) {
        int32_t genre = 0, station = 0;
        if (Rows(request, &genre, &station)) m_directory->RemoveFavourite(genre, station);
        return std::vector<Frame>{};
    }

private:
    // Each request is {genre row, station row}; a cut one does nothing.
    static bool Rows(const Frame& request, int32_t* genre, int32_t* station) {
        PayloadReader in(request.payload);
        // A request cut after the genre has already written *genre, so callers use the values only
        // when this returns true.
        return in.Int(genre) && in.Int(station);
    }

    const std::shared_ptr<RadioDirectory> m_directory;
};

}  // namespace

void ServeRadioFavourites(Gateway& gateway, const std::shared_ptr<RadioDirectory>& directory) {
    const Served<FavouritesService> table[] = {
        {ZVM_RADIO_GETFAVORITEQ, &FavouritesService::IsFavourite},
        {ZVM_RADIO_ADDFAVORITE, &FavouritesService::AddFavourite},
        {ZVM_RADIO_REMOVEFAVORITE, &FavouritesService::RemoveFavourite},
    };
    ServeTable(gateway, std::make_shared<FavouritesService>(directory), table);
}

}  // namespace samplegateway
