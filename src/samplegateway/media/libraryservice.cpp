#include "samplegateway/media/libraryservice.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/media/libraryedits.h"
#include "samplegateway/media/musiclibrary.h"

namespace samplegateway {
namespace {

// The level of the gateway's progress report before a long browse answer.
constexpr int32_t kProgressLevel = 40;

Frame Broadcast(uint16_t id, Bytes payload = {}) { return {kEverySink, id, std::move(payload)}; }

// The library's browses: row counts and the rows' texts.
class LibraryBrowser {
public:
    explicit LibraryBrowser(std::shared_ptr<const MusicLibrary> library) : m_library(std::move(library)) {}

    // {kind, a, b, source} -> a row count, or the rows per letter; the gateway's progress first
    // when the answer is long.
    std::vector<Frame> Browse(const Frame& request) {
        PayloadReader in(request.payload);
        const int32_t kind = ReadInt(in), a = ReadInt(in), b = ReadInt(in);
        const std::vector<LibraryRow> rows = m_library->Rows(kind, a, b);
        std::vector<Frame> frames;
        if (rows.size() > MusicLibrary::kLongAnswer)
            frames.push_back(
                {request.sender, ZVM_AUDIO_STARTUPDATES,
                 PayloadWriter().Int(kProgressLevel).String("Sorting " + std::to_string(rows.size()) + " tracks")});
        PayloadWriter out;
        if (MusicLibrary::IsAlphabetical(kind))
            for (int32_t count : MusicLibrary::LetterCounts(rows)) out.Int(count);
        else
            out.Int(static_cast<int32_t>(rows.size()));
        frames.push_back({request.sender, ZVM_AUDIO_BROWSEA, out});
        return frames;
    }
    // {kind, a, b, row, source} -> the row's ids and text; a row past the end reads empty.
    std::vector<Frame> ItemText(const Frame& request) {
        PayloadReader in(request.payload);
        const int32_t kind = ReadInt(in), a = ReadInt(in), b = ReadInt(in), index = ReadInt(in);
        const std::vector<LibraryRow> rows = m_library->Rows(kind, a, b);
        const LibraryRow row =
            index >= 0 && static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)] : LibraryRow{};
        return std::vector<Frame>{{request.sender, ZVM_AUDIO_GETITEMTEXTA,
                                   PayloadWriter().Int(row.ids[0]).Int(row.ids[1]).Int(row.ids[2]).String(row.text)}};
    }

private:
    const std::shared_ptr<const MusicLibrary> m_library;
};

// The library's edits: playlists and their tracks, and the genres switched on.
class LibraryEditsService {
public:
    explicit LibraryEditsService(std::shared_ptr<const MusicLibrary> library)
        : m_library(std::move(library)), m_edits(m_library->Edits()) {}

    // {zone, playlist, kind, a, b, position} -> the playlist's tracks changed.
    std::vector<Frame> AddToPlaylist(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        const int32_t playlist = ReadInt(in), kind = ReadInt(in), a = ReadInt(in), b = ReadInt(in);
        const std::vector<LibraryRow> tracks = m_library->TracksFor(kind, a, b, ReadInt(in));
        if (tracks.empty() || !m_edits.Add(playlist, tracks)) return std::vector<Frame>{};
        return std::vector<Frame>{Broadcast(ZVM_AUDIO_PLAYLISTITEMSCHANGED, PayloadWriter().Int(playlist).Int(0))};
    }
    // {zone, playlist, row, operation}
    std::vector<Frame> EditPlaylistItem(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        const int32_t playlist = ReadInt(in), row = ReadInt(in), operation = ReadInt(in);
        int32_t select = 0;
        if (!m_edits.Edit(playlist, row, operation, &select)) return std::vector<Frame>{};
        return std::vector<Frame>{Broadcast(ZVM_AUDIO_PLAYLISTITEMSCHANGED, PayloadWriter().Int(playlist).Int(select))};
    }
    // {zone} -> {row, id, name}, then the library changed.
    std::vector<Frame> CreatePlaylist(const Frame& request) {
        int32_t row = 0;
        const LibraryEdits::Playlist playlist = m_edits.Create(&row);
        return std::vector<Frame>{{request.sender, ZVM_AUDIO_CREATEPLAYLISTA,
                                   PayloadWriter().Int(row).Int(playlist.id).String(playlist.name)},
                                  Broadcast(ZVM_AUDIO_LIBRARYCHANGED)};
    }
    // {playlist, zone}; an unknown playlist is not acknowledged.
    std::vector<Frame> DeletePlaylist(const Frame& request) {
        PayloadReader in(request.payload);
        if (!m_edits.Delete(ReadInt(in))) return std::vector<Frame>{};
        return std::vector<Frame>{{request.sender, ZVM_AUDIO_DELETEPLAYLISTA, {}}, Broadcast(ZVM_AUDIO_LIBRARYCHANGED)};
    }
    // {zone, playlist, name} -> the row to select.
    std::vector<Frame> RenamePlaylist(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        const int32_t playlist = ReadInt(in);
        std::string name;
        in.String(&name);
        const int32_t row = name.empty() ? -1 : m_edits.Rename(playlist, name);
        if (row < 0) return std::vector<Frame>{};
        return std::vector<Frame>{{request.sender, ZVM_AUDIO_RENAMEPLAYLISTA, PayloadWriter().Int(row)},
                                  Broadcast(ZVM_AUDIO_LIBRARYCHANGED)};
    }
    // -> {n, n x {u16 state, u16 id, name}}
    std::vector<Frame> Genres(const Frame& request) {
        const std::vector<LibraryEdits::Genre> genres = m_edits.Genres();
        PayloadWriter out;
        out.Int(static_cast<int32_t>(genres.size()));
        for (const LibraryEdits::Genre& genre : genres) out.Short(genre.on ? 1 : 0).Short(genre.id).String(genre.name);
        return std::vector<Frame>{{request.sender, ZVM_AUDIO_GETGENRESA, out}};
    }
    // {n, n x {u16 state, u16 id}}
    std::vector<Frame> SetGenres(const Frame& request) {
        PayloadReader in(request.payload);
        const int32_t n = ReadInt(in);
        std::vector<std::pair<uint16_t, uint16_t>> states;
        for (int32_t i = 0; i < n && in.Left() >= 4; ++i) {
            uint16_t pair[2] = {0, 0};
            in.Raw(pair, sizeof pair);
            states.emplace_back(pair[0], pair[1]);
        }
        m_edits.SelectGenres(states);
        return std::vector<Frame>{};
    }

private:
    const std::shared_ptr<const MusicLibrary> m_library;
    LibraryEdits& m_edits;
};

// The handlers of the playlist edits (0x10EE, 0x10F2, 0x10F4, 0x1104, 0x1106) and the genres
// (0x10FE, 0x1100).
void ServeLibraryEdits(Gateway& gateway, const std::shared_ptr<const MusicLibrary>& library) {
    const Served<LibraryEditsService> table[] = {
        {ZVM_AUDIO_ADDTOPLAYLIST, &LibraryEditsService::AddToPlaylist},
        {ZVM_AUDIO_EDITPLAYLISTITEM, &LibraryEditsService::EditPlaylistItem},
        {ZVM_AUDIO_CREATEPLAYLISTQ, &LibraryEditsService::CreatePlaylist},
        {ZVM_AUDIO_DELETEPLAYLISTQ, &LibraryEditsService::DeletePlaylist},
        {ZVM_AUDIO_RENAMEPLAYLISTQ, &LibraryEditsService::RenamePlaylist},
        {ZVM_AUDIO_GETGENRESQ, &LibraryEditsService::Genres},
        {ZVM_AUDIO_SETGENRE, &LibraryEditsService::SetGenres},
    };
    ServeTable(gateway, std::make_shared<LibraryEditsService>(library), table);
}

}  // namespace

std::shared_ptr<const MusicLibrary> ServeMusicLibrary(Gateway& gateway, std::shared_ptr<const RadioDirectory> radio) {
    auto library = std::make_shared<const MusicLibrary>(std::move(radio));
    const Served<LibraryBrowser> table[] = {
        {ZVM_AUDIO_BROWSEQ, &LibraryBrowser::Browse},
        {ZVM_AUDIO_GETITEMTEXTQ, &LibraryBrowser::ItemText},
    };
    ServeTable(gateway, std::make_shared<LibraryBrowser>(library), table);
    ServeLibraryEdits(gateway, library);
    return library;
}

}  // namespace samplegateway
