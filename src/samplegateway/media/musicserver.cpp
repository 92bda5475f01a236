/*
 * Keeps one play queue with its position and play state, and turns requests from the tablet into
 * changes of it. MusicService decodes a request, lets the play clock catch up, and calls
 * MusicServer, which changes its state under one mutex and returns the frames to send. Changes are
 * then passed through the zone sources, so they go to sinks whose zone plays this source. The same
 * clock moves the playing track on by a second per tick. Cover draws the pictures for the album
 * art and the browse tree from a seed, with no stored images.
 */
#include "samplegateway/media/musicserver.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/common/text.h"
#include "samplegateway/common/watchedclock.h"
#include "samplegateway/media/audiozones.h"
#include "samplegateway/media/musiclibrary.h"

namespace samplegateway {
namespace {

constexpr int32_t kStopped = 4001;
constexpr int32_t kPaused = 4000;
constexpr int32_t kPlaying = 4004;
// The queue position counts from 0, so the server begins on the third of the library's 12 tracks,
// 60 seconds into it and playing.
constexpr int32_t kStartTrack = 2;
constexpr int32_t kStartPlayed = 60;
constexpr uint32_t kSecondMs = 1000;
// Bounds what a client can make the server draw: at 400 x 400 the raw picture takes 480,000 bytes
// before encoding.
constexpr int kMaxArtSide = 400;
constexpr size_t kRandomTracks = 12;
constexpr int32_t kReplaceAndPlay = 1;

// Browse tree: node ids and entry flags.
enum : int32_t { kRootNode = 0, kMusicNode = 1, kPodcastsNode = 2, kSearchNode = 3 };
// The flags are bits that one entry combines, and kIndent shares the same integer from bit 16 up,
// clear of these five.
enum : int32_t { kCanOpen = 0x01, kPlayable = 0x02, kCanAdd = 0x04, kSearchable = 0x08, kCoverRow = 0x10 };
enum : int32_t { kOpen = 0, kPlayEntry = 1, kAddEntry = 2, kCover = 3 };
// A track row's id is its album's id times this plus the track's index, so index 3 of an album
// with id 7 is 703. The split works while an album has fewer than 100 tracks; the library makes
// 10.
constexpr int32_t kTrackEntryFactor = 100;
constexpr int32_t kIndent = 1 << 16;

// The public methods take m_mutex and the private ones expect it to be held already. The mutex is
// not recursive, so a public method must not call another public one; that is why Status and Queue
// have Locked twins for use inside Changes.
class MusicServer {
public:
    // Members are built in the order they are declared, so m_library has taken the pointer before
    // m_queue and m_albums read through it. Moving its declaration below theirs would dereference
    // a null pointer here.
    explicit MusicServer(std::shared_ptr<const MusicLibrary> library)
        : m_library(std::move(library)),
          m_queue(m_library->QueueTracks()),
          m_albums(m_library->FirstAlbums(kMediaServerAlbums)) {}

    Bytes Status() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return StatusLocked();
    }
    Bytes Queue() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return QueueLocked();
    }
    // Applies a transport command and returns the pushes for it. A known code pushes the status
    // even if nothing moved, such as a pause while stopped; an unknown one returns no frames.
    std::vector<Frame> Command(int32_t code, int32_t argument) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Changes compares this with the position afterwards to decide whether the album art
        // notice is due.
        const int32_t before = m_current;
        switch (code) {
        case kSourceRandom: m_random = argument != 0; break;
        case kSourceRepeat: m_repeat = argument != 0; break;
        // MoveTo clamps, so a skip back on the first track or forward on the last starts that same
        // track again from 0. Neither skip touches the play state: a paused server stays paused on
        // the new track.
        case kSourceSkipBack: MoveTo(m_current - 1); break;
        case kSourceSkipForward: MoveTo(m_current + 1); break;
        // A stop keeps the position in the queue but forgets the seconds played, while a pause
        // keeps both, so a later play resumes where it was.
        case kSourceStop:
            m_state = kStopped;
            m_played = 0;
            break;
        case kSourcePause:
            if (m_state == kPlaying) m_state = kPaused;
            break;
        case kSourcePlay:
            if (!m_queue.empty()) m_state = kPlaying;
            break;
        default: return {};
        }
        return Changes(false, before);
    }
    std::vector<Frame> Delete(int32_t index) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= static_cast<int32_t>(m_queue.size())) return {};
        const int32_t before = m_current;
        m_queue.erase(m_queue.begin() + index);
        // Removing a track ahead of the current one shifts the rest down by one, and the index
        // follows to stay on the same track: with track 2 current, deleting 0 makes it 1.
        if (index < m_current) --m_current;
        if (m_queue.empty()) Clear();
        // Deleting the last track while it is current leaves the index one too far: of three
        // tracks with 2 current, deleting 2 gives min(2, 1), the new last track.
        m_current = std::min(m_current, static_cast<int32_t>(m_queue.size()) - 1);
        return Changes(true, before);
    }
    std::vector<Frame> ClearQueue() {
        std::lock_guard<std::mutex> lock(m_mutex);
        Clear();
        // No position equals -1, so passing it as the old one forces the album art notice even if
        // track 0 was current already.
        return Changes(true, -1);
    }
    std::vector<Frame> PlayIndex(int32_t index) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An index outside the queue is dropped without any push; MoveTo would otherwise clamp it
        // and start a track nobody chose.
        if (index < 0 || index >= static_cast<int32_t>(m_queue.size())) return {};
        const int32_t before = m_current;
        MoveTo(index);
        m_state = kPlaying;
        return Changes(false, before);
    }
    // The play clock asks this to learn whether there is time to count.
    bool Playing() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_state == kPlaying && !m_queue.empty();
    }
    // One second on: the track playing advances, and the next one follows at its end.
    std::vector<Frame> Tick() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != kPlaying || m_queue.empty()) return {};
        const int32_t before = m_current;
        // The second is counted before the test, so a track of 180 seconds gives way on the tick
        // that brings m_played to 180. After the last track, repeat goes back to the first;
        // without repeat the server stops there.
        if (++m_played >= m_queue[static_cast<size_t>(m_current)].seconds) {
            if (m_current + 1 < static_cast<int32_t>(m_queue.size()))
                MoveTo(m_current + 1);
            else if (m_repeat)
                MoveTo(0);
            else
                m_state = kStopped;
        }
        // Each tick of a playing track pushes the status, as the progress is part of it; the art
        // notice joins in when the track changed.
        return Changes(false, before);
    }
    // With play the tracks replace the queue and the first starts; otherwise they are appended.
    std::vector<Frame> Enqueue(const std::vector<QueueTrack>& tracks, bool play) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return EnqueueLocked(tracks, play);
    }
    std::string ArtName() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return "cover-" + std::to_string(m_current);
    }
    int32_t CurrentSeed() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_current + 7;
    }

    // ---- the media server's browse tree
    std::vector<Frame> Browse(uint16_t sink, int32_t node, int32_t entry, int32_t action, const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        switch (action) {
        // A selected entry wins over the node it was shown in: node 1 with entry 0 lists the music
        // node, with another entry it opens that entry.
        case kOpen: return {{sink, ZVM_MESSAGES_GETNEWCOUNTA, Level(entry != 0 ? entry : node, text)}};
        case kPlayEntry:
        case kAddEntry: return Take(entry, action == kPlayEntry);
        case kCover: {
            // The entry id is the seed, so a row has the same cover each time it is asked for.
            const Bytes jpeg = Cover(entry, kCoverSide, kCoverSide);
            return {{sink, ZVM_MESSAGES_GETNEWCOUNTA,
                     PayloadWriter()
                         .Int(static_cast<int32_t>(jpeg.size()))
                         .Int(kCoverSide)
                         .Int(kCoverSide)
                         .Raw(jpeg.data(), jpeg.size())}};
        }
        default: return {};
        }
    }

private:
    // One row of a level: the id comes back in a later request as its entry, and the flags say
    // what the row offers.
    struct Entry {
        int32_t id;
        int32_t flags;
        std::string text;
    };
    // One step of the path from the root to the level shown, with the node to return to.
    struct Header {
        int32_t node;
        std::string caption;
    };

    // Writes the fields in the order the message has them. Progress is a whole percentage of the
    // track, rounded down: 60 of 240 seconds gives 25. It reads 0 unless the server is playing,
    // and a track of 0 seconds skips the division.
    Bytes StatusLocked() const {
        const int seconds = m_queue.empty() ? 0 : m_queue[static_cast<size_t>(m_current)].seconds;
        const int32_t progress = m_state == kPlaying && seconds > 0 ? m_played * 100 / seconds : 0;
        return PayloadWriter()
            .Int(kMusicServerKind)
            .Int(m_repeat)
            .Int(m_random)
            .Int(m_state)
            .Int(m_queue.empty() ? -1 : m_current)
            .Int(progress);
    }
    // Writes the count and then six fields per track, in the layout the library's queue answer
    // also has.
    Bytes QueueLocked() const {
        PayloadWriter out;
        out.Int(static_cast<int32_t>(m_queue.size()));
        for (const QueueTrack& track : m_queue)
            out.String(track.artist).String(track.album).Int(0).String(track.title).Int(track.seconds).Int(0);
        return out;
    }
    void MoveTo(int32_t index) {
        // With an empty queue the upper bound would be -1, below the lower one, which std::clamp
        // does not allow.
        if (m_queue.empty()) return;
        m_current = std::clamp(index, 0, static_cast<int32_t>(m_queue.size()) - 1);
        m_played = 0;
    }
    void Clear() {
        m_queue.clear();
        m_current = 0;
        m_played = 0;
        m_state = kStopped;
    }
    // The pushes after a change: the queue when it changed, the status, and the album art's
    // notice when another track became current.
    std::vector<Frame> Changes(bool queueChanged, int32_t before) const {
        std::vector<Frame> frames;
        // The queue goes ahead of the status, so the position in the status refers to a list that
        // was already sent.
        if (queueChanged) frames.push_back({kEverySink, ZVM_AUDIO_PLAYLISTCHANGED, QueueLocked()});
        frames.push_back({kEverySink, ZVM_AUDIO_SOURCESTATUSCHANGED, StatusLocked()});
        if (before != m_current) frames.push_back({kEverySink, ZVM_AUDIO_ALBUMARTCHANGED, {}});
        return frames;
    }

    // Searches the albums the media server lists, not the whole library. The pointer stays good
    // because m_albums is not changed after construction.
    const AlbumEntry* FindAlbum(int32_t id) const {
        for (const AlbumEntry& album : m_albums)
            if (album.id == id) return &album;
        return nullptr;
    }
    // An album, or a track row of one (album id x 100 + track).
    std::vector<Frame> Take(int32_t entry, bool play) {
        const AlbumEntry* album = FindAlbum(entry);
        int32_t first = 0;
        // An exact album id is tried first, and only then is the id split: 703 divides into album
        // 7 and index 3. An id that fits neither way changes nothing.
        if (!album && (album = FindAlbum(entry / kTrackEntryFactor))) first = entry % kTrackEntryFactor;
        if (!album) return {};
        std::vector<QueueTrack> tracks = m_library->AlbumTracks(album->id);
        // The braces copy the chosen track before the assignment replaces the vector it came from.
        if (first > 0 && first < static_cast<int32_t>(tracks.size())) tracks = {tracks[static_cast<size_t>(first)]};
        return EnqueueLocked(tracks, play);
    }
    std::vector<Frame> EnqueueLocked(const std::vector<QueueTrack>& tracks, bool play) {
        // An empty list is ignored even for a play, so a command that finds no tracks leaves the
        // current music running.
        if (tracks.empty()) return {};
        const int32_t before = m_current;
        if (play) {
            m_queue = tracks;
            m_current = 0;
            m_played = 0;
            m_state = kPlaying;
        } else {
            m_queue.insert(m_queue.end(), tracks.begin(), tracks.end());
        }
        // A play always lands on index 0, which may equal the old index although the track is
        // another; -1 makes the art notice go out regardless. An append leaves the position, so it
        // sends none.
        return Changes(true, play ? -1 : before);
    }
    // Builds the path and rows of one node, then writes them after a leading 0. An unknown node
    // gets the single integer 1 instead. The fixed nodes are tested before the album, so they win
    // should an album have one of their ids.
    Bytes Level(int32_t node, const std::string& text) const {
        std::vector<Header> header{{kRootNode, "Media Server"}};
        std::vector<Entry> entries;
        const AlbumEntry* album = FindAlbum(node);
        if (node == kRootNode) {
            entries = {{kMusicNode, kCanOpen, "Music"},
                       {kPodcastsNode, kCanOpen, "Podcasts"},
                       {kSearchNode, kSearchable, "Search Albums"}};
        } else if (node == kMusicNode) {
            header.push_back({kMusicNode, "Music"});
            for (const AlbumEntry& each : m_albums) {
                entries.push_back({each.id, kPlayable | kCoverRow, each.title + " - " + each.artist});
                const std::vector<QueueTrack> tracks = m_library->AlbumTracks(each.id);
                // Shows the tracks at index 1 and 2 under each album as indented rows. The
                // indexing is unchecked and relies on an album having at least three tracks.
                for (int32_t k = 1; k <= 2; ++k)
                    entries.push_back(
                        {each.id * kTrackEntryFactor + k, kPlayable | kIndent, tracks[static_cast<size_t>(k)].title});
            }
        } else if (node == kPodcastsNode) {
            header.push_back({kPodcastsNode, "Podcasts"});
            // Flags of 0 make this a plain text row that offers neither opening nor playing.
            entries = {{0, 0,
                        "No podcasts are subscribed yet. Subscribe to podcasts on the media server's own pages; "
                        "their episodes are listed here as soon as they have been downloaded."}};
        } else if (node == kSearchNode) {
            header.push_back({kSearchNode, "Search"});
            // Both sides pass through LowerCase, so the match ignores case, and it may lie
            // anywhere in the title. An empty search text is found in each title and lists all the
            // albums.
            for (const AlbumEntry& each : m_albums)
                if (LowerCase(each.title).find(LowerCase(text)) != std::string::npos)
                    entries.push_back({each.id, kCanOpen | kPlayable | kCoverRow, each.title + " - " + each.artist});
        } else if (album) {
            header.push_back({kMusicNode, "Music"});
            header.push_back({album->id, album->title});
            int32_t k = 0;
            // The ids count from 0 here, in step with the index that Take later uses to pick the
            // track.
            for (const QueueTrack& track : m_library->AlbumTracks(album->id))
                entries.push_back({album->id * kTrackEntryFactor + k++, kPlayable, track.title});
        } else {
            return PayloadWriter().Int(1);
        }
        PayloadWriter out;
        out.Int(0).Int(static_cast<int32_t>(header.size()));
        for (const Header& h : header) out.Int(h.node).String(h.caption);
        out.Int(static_cast<int32_t>(entries.size()));
        for (const Entry& e : entries) out.Int(e.id).Int(e.flags).String(e.text);
        return out;
    }

    // Mutable so that the const readers can lock it too; requests and the play clock both reach
    // this state.
    mutable std::mutex m_mutex;
    std::shared_ptr<const MusicLibrary> m_library;
    std::vector<QueueTrack> m_queue;
    std::vector<AlbumEntry> m_albums;
    // A valid start needs at least three tracks in the initial queue, since nothing clamps this
    // value before its first use.
    int32_t m_current = kStartTrack;
    int32_t m_played = kStartPlayed;
    int32_t m_state = kPlaying;
    int32_t m_repeat = 0;
    int32_t m_random = 0;
};

// The music server's requests: each reads its fields and hands the server's changes to the
// sinks that listen to a zone playing it.
class MusicService {
public:
    // The order of the members matters: m_music copies the pointer before m_library takes it over,
    // and m_clock comes last because its callbacks use m_music, m_zones and m_playsMusic. They
    // also capture this, so the object must stay at one address, which the shared pointer in
    // ServeMusicServer provides.
    MusicService(Gateway& gateway, const Pacer& pacer, std::shared_ptr<const MusicLibrary> library,
                 std::shared_ptr<const ZoneSources> zones)
        : m_music(library),
          m_library(std::move(library)),
          m_zones(std::move(zones)),
          m_clock(gateway, pacer, kSecondMs,
                  {.running = [this] { return m_music.Playing(); },
                   .seen = [this] { return m_zones->Heard(m_playsMusic); },
                   .tick = [this] { return ToListeners(m_music.Tick()); }}) {}

    // The play clock's step: a second on for the listeners while a track plays and they hear it.
    Pacer::Due Step(uint32_t now_ms) { return m_clock.Step(now_ms); }

    std::vector<Frame> Queue(const Frame& request) { return {{request.sender, ZVM_AUDIO_GETQUEUEA, Music().Queue()}}; }
    std::vector<Frame> SourceStatus(const Frame& request) {
        // A zone playing some other source gets no answer at all from here, rather than an error.
        if (!OwnsZone(request)) return {};
        return {{request.sender, ZVM_AUDIO_GETSOURCESTATUSA, Music().Status()}};
    }
    std::vector<Frame> SourceCommand(const Frame& request) {
        if (!OwnsZone(request)) return {};
        PayloadReader in(request.payload);
        ReadInt(in);
        // Declarators of one declaration are evaluated from left to right, so the reads follow the
        // wire order. As arguments of a single call their order would be unspecified.
        const int32_t code = ReadInt(in), argument = ReadInt(in);
        return ToListeners(Music().Command(code, argument));
    }
    std::vector<Frame> DeleteItem(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        return ToListeners(Music().Delete(ReadInt(in)));
    }
    std::vector<Frame> Clear(const Frame&) { return ToListeners(Music().ClearQueue()); }
    std::vector<Frame> PlayItem(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        return ToListeners(Music().PlayIndex(ReadInt(in)));
    }
    // {zone, width, height, name} -> the name of the picture, then the picture at that size.
    std::vector<Frame> AlbumArt(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        // Sizes of zero, below zero or too large are pulled into 1 to 400, and the picture message
        // carries the size really drawn.
        const int w = std::clamp(ReadInt(in), 1, kMaxArtSide), h = std::clamp(ReadInt(in), 1, kMaxArtSide);
        const Bytes jpeg = Cover(Music().CurrentSeed(), w, h);
        return {{request.sender, ZVM_AUDIO_GETALBUMARTA, PayloadWriter().String(Music().ArtName())},
                {request.sender, ZVM_PICTURES_PICTURE, PayloadWriter().Int(w).Int(h).Raw(jpeg.data(), jpeg.size())}};
    }
    // {source, node, entry, action[, text]}: a level of the tree, a play or add, or a cover.
    std::vector<Frame> Browse(const Frame& request) {
        PayloadReader in(request.payload);
        const int32_t source = ReadInt(in), node = ReadInt(in), entry = ReadInt(in), action = ReadInt(in);
        std::string text;
        in.String(&text);
        // The same single integer that Level returns for an unknown node, so the tablet sees one
        // form of refusal.
        if (source != kMediaServerId) return {{request.sender, ZVM_MESSAGES_GETNEWCOUNTA, PayloadWriter().Int(1)}};
        return ToListeners(Music().Browse(request.sender, node, entry, action, text));
    }
    // {zone, kind, a, b, position, play, source}: the tracks under the row of a library browse.
    std::vector<Frame> EnqueueRow(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        const int32_t kind = ReadInt(in), a = ReadInt(in), b = ReadInt(in), position = ReadInt(in);
        const int32_t play = ReadInt(in);
        // The library resolves the row to tracks before the server locks its queue. Any play value
        // other than 1 appends.
        return ToListeners(
            Music().Enqueue(m_library->AsQueue(m_library->TracksFor(kind, a, b, position)), play == kReplaceAndPlay));
    }
    // {zone, track, album, artist, play}: one track.
    std::vector<Frame> EnqueueTrack(const Frame& request) {
        PayloadReader in(request.payload);
        ReadInt(in);
        const LibraryRow track = m_library->TrackById(ReadInt(in));
        // The album and artist are read just to reach the play field behind them; the track id
        // alone picks the track. An unknown id gives a row that AsQueue leaves out, and the empty
        // list then changes nothing.
        ReadInt(in);
        ReadInt(in);
        const int32_t play = ReadInt(in);
        return ToListeners(Music().Enqueue(m_library->AsQueue({track}), play == kReplaceAndPlay));
    }
    // {zone}: tracks of the genres switched on, played at random.
    std::vector<Frame> PlayRandom(const Frame&) {
        return ToListeners(Music().Enqueue(m_library->AsQueue(m_library->RandomTracks(kRandomTracks)), true));
    }

private:
    // The server brought up to the play clock's time, for a request to read or change.
    MusicServer& Music() {
        // Handlers come through here instead of using m_music directly, so that seconds due on the
        // clock are counted before a request sees or changes the state. The clock's own callbacks
        // use m_music itself.
        m_clock.CatchUp();
        return m_music;
    }
    // Its changes reach the sinks that listen to a zone playing it.
    std::vector<Frame> ToListeners(const std::vector<Frame>& frames) const {
        return m_zones->ToListeners(m_playsMusic, frames);
    }
    bool OwnsZone(const Frame& request) const {
        // Reads with a reader of its own, so the handler's reader still starts at the zone. A
        // payload too short for a zone counts as not owned.
        PayloadReader in(request.payload);
        int32_t zone = 0;
        return in.Int(&zone) && m_playsMusic(m_zones->Of(zone));
    }

    MusicServer m_music;
    std::shared_ptr<const MusicLibrary> m_library;
    std::shared_ptr<const ZoneSources> m_zones;
    const ZoneSources::Plays m_playsMusic = PlaysType(kMusicServerKind);
    WatchedClock m_clock;
};

}  // namespace

// Each colour is the seed times its own factor, cut to 0..159 and lifted by 60. Seed 9 gives 60 +
// 157 = 217 red, 60 + 73 = 133 green and 60 + 119 = 179 blue. Equal arguments give an equal
// picture.
Bytes Cover(int32_t seed, int w, int h) {
    Bytes rgb;
    rgb.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const int r = 60 + seed * 53 % 160, g = 60 + seed * 97 % 160, b = 60 + seed * 31 % 160;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The frame is two pixels wide on each side, so a picture of four pixels or fewer in
            // width or height is all frame.
            const bool frame = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            // Grows from 0 at the top left to just under 80 at the bottom right. A base colour can
            // reach 219, so the sum may pass 255 and is capped to keep the byte from wrapping
            // round.
            const int shade = (x + y) * 80 / std::max(1, w + h);
            rgb.push_back(static_cast<uint8_t>(frame ? 240 : std::min(255, r + shade)));
            rgb.push_back(static_cast<uint8_t>(frame ? 240 : std::min(255, g + shade)));
            rgb.push_back(static_cast<uint8_t>(frame ? 240 : std::min(255, b + shade)));
        }
    return EncodeJpeg(w, h, rgb);
}

void ServeMusicServer(Gateway& gateway, Pacer& pacer, std::shared_ptr<const MusicLibrary> library,
                      std::shared_ptr<const ZoneSources> zones) {
    auto service = std::make_shared<MusicService>(gateway, pacer, std::move(library), std::move(zones));
    // The step holds a shared pointer to the service, so the service lives at least as long as the
    // pacer keeps the step.
    pacer.Add("the music server's play clock", [service](uint32_t now_ms) { return service->Step(now_ms); });
    const Served<MusicService> table[] = {
        {ZVM_AUDIO_GETQUEUEQ, &MusicService::Queue},
        {ZVM_AUDIO_GETSOURCESTATUSQ, &MusicService::SourceStatus, true},
        {ZVM_AUDIO_SOURCECOMMAND, &MusicService::SourceCommand, true},
        {ZVM_AUDIO_DELETEQUEUEITEM, &MusicService::DeleteItem},
        {ZVM_AUDIO_CLEARQUEUE, &MusicService::Clear},
        {ZVM_AUDIO_PLAYQUEUEITEM, &MusicService::PlayItem},
        {ZVM_AUDIO_GETALBUMARTQ, &MusicService::AlbumArt},
        {ZVM_AUDIO_GETCOVERARTQ, &MusicService::Browse},
        {ZVM_AUDIO_LIBRARYCOMMANDEX, &MusicService::EnqueueRow},
        {ZVM_AUDIO_LIBRARYCOMMAND, &MusicService::EnqueueTrack},
        {ZVM_AUDIO_PLAYRANDOM, &MusicService::PlayRandom},
    };
    ServeTable(gateway, service, table);
}

}  // namespace samplegateway
