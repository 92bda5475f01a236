/*
 * Keeps the editable part of the music library in memory: playlists with their tracks, and genres
 * with an on state. Each method here takes the one lock itself, so none may call another:
 * std::mutex is not recursive. The readers return copies, so a caller can walk a list while edits
 * go on. Creating or renaming sorts the playlists by name, which shifts rows but not ids, so edits
 * find their playlist by id.
 */
#include "samplegateway/media/libraryedits.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/messages/mediamessages.h"

namespace samplegateway {
namespace {

constexpr int32_t kFirstNewPlaylistId = 650;

bool ByName(const LibraryEdits::Playlist& a, const LibraryEdits::Playlist& b) { return a.name < b.name; }

}  // namespace

std::vector<LibraryEdits::Playlist> LibraryEdits::Playlists() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playlists;
}

std::vector<LibraryEdits::Genre> LibraryEdits::Genres() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_genres;
}

void LibraryEdits::SetPlaylists(std::vector<Playlist> playlists) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playlists = std::move(playlists);
    // New ids restart at 650, so the playlists passed in must keep their ids below that. The
    // counter behind the "New Playlist n" names runs on.
    m_nextId = kFirstNewPlaylistId;
}

void LibraryEdits::SetGenres(std::vector<Genre> genres) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_genres = std::move(genres);
}

LibraryEdits::Playlist LibraryEdits::Create(int32_t* row) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Playlist playlist{m_nextId++, "New Playlist " + std::to_string(++m_created), {}};
    m_playlists.push_back(playlist);
    std::stable_sort(m_playlists.begin(), m_playlists.end(), ByName);
    // The sort may have moved the new playlist, so its row is looked up by id; names can repeat.
    // The order is textual: "New Playlist 10" comes before "New Playlist 2".
    for (size_t i = 0; i < m_playlists.size(); ++i)
        if (m_playlists[i].id == playlist.id) *row = static_cast<int32_t>(i);
    return playlist;
}

bool LibraryEdits::Delete(int32_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t before = m_playlists.size();
    std::erase_if(m_playlists, [id](const Playlist& p) { return p.id == id; });
    return m_playlists.size() != before;
}

int32_t LibraryEdits::Rename(int32_t id, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    bool found = false;
    for (Playlist& playlist : m_playlists)
        if (playlist.id == id) {
            playlist.name = name;
            found = true;
        }
    if (!found) return -1;
    std::stable_sort(m_playlists.begin(), m_playlists.end(), ByName);
    for (size_t i = 0; i < m_playlists.size(); ++i)
        if (m_playlists[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

bool LibraryEdits::Edit(int32_t id, int32_t row, int32_t operation, int32_t* selectRow) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Playlist& playlist : m_playlists) {
        if (playlist.id != id) continue;
        const int32_t count = static_cast<int32_t>(playlist.tracks.size());
        if (row < 0 || row >= count) return false;
        const auto at = playlist.tracks.begin() + row;
        switch (operation) {
        case kPlaylistDeleteTrack:
            // count is still the size before the erase, so count - 2 is the last row left:
            // deleting row 2 of 3 selects row 1, and deleting the only track gives -1.
            playlist.tracks.erase(at);
            *selectRow = std::min(row, count - 2);
            return true;
        case kPlaylistMoveUp:
        case kPlaylistMoveDown: {
            const int32_t to = operation == kPlaylistMoveUp ? row - 1 : row + 1;
            // A move past either end changes nothing but still succeeds: row 0 moved up gives to =
            // -1, no swap, and row 0 stays selected.
            if (to >= 0 && to < count) std::iter_swap(at, playlist.tracks.begin() + to);
            *selectRow = std::clamp(to, 0, count - 1);
            return true;
        }
        default: return false;
        }
    }
    return false;
}

bool LibraryEdits::Add(int32_t id, const std::vector<LibraryRow>& tracks) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Playlist& playlist : m_playlists)
        if (playlist.id == id) {
            playlist.tracks.insert(playlist.tracks.end(), tracks.begin(), tracks.end());
            return true;
        }
    return false;
}

void LibraryEdits::SelectGenres(const std::vector<std::pair<uint16_t, uint16_t>>& states) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Genres missing from the states keep their setting, and unknown ids are ignored.
    for (const auto& [on, id] : states)
        for (Genre& genre : m_genres)
            if (genre.id == id) genre.on = on != 0;
}

}  // namespace samplegateway
