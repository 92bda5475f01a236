/*
 * Keeps what each audio zone plays and tells the listening clients when it changes. ZonesService
 * decodes the requests, changes the shared ZoneSources and then builds the notice from the stored
 * state, so the change must come before the notice. Other holders of the same ZoneSources can ask
 * which zones pass a test on their source, and have frames addressed to just the sinks listening
 * there.
 */
#include "samplegateway/media/audiozones.h"

#include <memory>
#include <utility>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/sourcekinds.h"

namespace samplegateway {
namespace {

constexpr int32_t kZoneOff = 5051;
// Compared with the whole kind word, feature bits included, unlike the music kinds, which are
// matched on the low 16 bits.
constexpr int32_t kCustomLayoutKind = 3103;
constexpr int32_t kShowcasePageSet = 50;
constexpr int32_t kLibraryKind = 1;

// The layout is source, kind, page set, a zero, then the number of path entries, each an id, a
// name and a kind. A zone that is off sends -1 and four zeros, the last being an empty path list.
Bytes State(const ZoneSources& zones, int32_t zone) {
    const ZoneSources::Playing playing = zones.Of(zone);
    PayloadWriter out;
    if (playing.source == ZoneSources::kNoSource) return out.Int(ZoneSources::kNoSource).Int(0).Int(0).Int(0).Int(0);
    const int32_t subId = playing.kind == kCustomLayoutKind ? kShowcasePageSet : 0;
    out.Int(playing.source).Int(playing.kind).Int(subId).Int(0);
    if (PlaysType(kMusicServerKind)(playing) || PlaysType(kInternetRadioKind)(playing)) {
        // The music sources list their sub-sources: the radio directory and the media server.
        out.Int(static_cast<int32_t>(std::size(kMusicSubSources)));
        for (const SubSource& sub : kMusicSubSources) out.Int(sub.id).String(sub.name).Int(sub.kind);
        return out;
    }
    return out.Int(1).Int(playing.source).String("Library").Int(kLibraryKind);
}

}  // namespace

// What the zones play at start: the Living Room its music server (with the library's Genre tab),
// the Patio its internet radio (with a feature bit the radio pages do not use), the preview entry
// (zone 0) its music server; the Garage is off.
ZoneSources::ZoneSources()
    : m_playing{{0, {41, kMusicServerKind}}, {1, {11, kLivingMusicServerKind}}, {2, {22, kRadioKindWord}}} {}

// Returns a copy, so the caller works on it without the lock. A zone never set reads as off,
// because a default Playing has kNoSource.
ZoneSources::Playing ZoneSources::Of(int32_t zone) const {
    std::lock_guard lock(m_mutex);
    const auto playing = m_playing.find(zone);
    return playing == m_playing.end() ? Playing{} : playing->second;
}

// Adds the zone if it is new. Turning a zone off also comes through here and stores kNoSource, so
// the entry stays in the map.
void ZoneSources::Play(int32_t zone, int32_t source, int32_t kind) {
    std::lock_guard lock(m_mutex);
    m_playing[zone] = {source, kind};
}

// The check and the change happen under one lock, so no other command can switch the source in
// between.
bool ZoneSources::PlayType(int32_t zone, int32_t type) {
    std::lock_guard lock(m_mutex);
    const auto found = m_playing.find(zone);
    if (found == m_playing.end()) return false;
    Playing& playing = found->second;
    const int32_t now = playing.kind & 0xFFFF;
    if (playing.source == kNoSource || (now != kMusicServerKind && now != kInternetRadioKind) || now == type)
        return false;
    // The type must fit in 16 bits, or it would spill into the feature bits. For example, a kind
    // of 0x20007 given type 9 becomes 0x20009.
    playing.kind = (playing.kind & ~0xFFFF) | type;
    return true;
}

void ZoneSources::Subscribe(const ClientSink& sink, int32_t zone) { m_listeners.Subscribe(sink, zone); }

void ZoneSources::Unsubscribe(const ClientSink& sink, int32_t zone) { m_listeners.Unsubscribe(sink, zone); }

void ZoneSources::Closed(ConnectionId connection) { m_listeners.Closed(connection); }

std::vector<int32_t> ZoneSources::ZonesPlaying(const Plays& plays) const {
    // The test runs with the mutex held, so it must not call back into this object's locking
    // methods.
    std::lock_guard lock(m_mutex);
    std::vector<int32_t> zones;
    for (const auto& [zone, playing] : m_playing)
        if (plays(playing)) zones.push_back(zone);
    return zones;
}

bool ZoneSources::Heard(const Plays& plays) const {
    // ZonesPlaying has released the mutex by the time the listeners are looked up; the answer is a
    // snapshot that a later command may outdate.
    for (int32_t zone : ZonesPlaying(plays))
        if (!m_listeners.SinksOf(zone).empty()) return true;
    return false;
}

std::vector<Frame> ZoneSources::ToListeners(const Plays& plays, const std::vector<Frame>& frames) const {
    // A set, so that a sink listening to two matching zones gets each frame once.
    std::set<ClientSink> sinks;
    for (int32_t zone : ZonesPlaying(plays)) {
        const std::set<ClientSink> listening = m_listeners.SinksOf(zone);
        sinks.insert(listening.begin(), listening.end());
    }
    std::vector<Frame> addressed;
    for (const Frame& frame : frames) {
        // In an outgoing frame the sender field holds the addressee. Frames for one sink pass even
        // if nobody listens, while those for every sink vanish when the set is empty. The order of
        // the frames is kept.
        if (frame.sender != kEverySink) {
            addressed.push_back(frame);
            continue;
        }
        for (const ClientSink& sink : sinks) addressed.push_back(ToSink(sink, frame.id, frame.payload));
    }
    return addressed;
}

std::vector<Frame> ZoneSources::ToConnectionsListening(int32_t zone, uint16_t id, const Bytes& payload) const {
    std::vector<Frame> addressed;
    for (ConnectionId connection : m_listeners.ConnectionsOf(zone))
        addressed.push_back(ToSink({connection, kEverySink}, id, payload));
    return addressed;
}

ZoneSources::Plays PlaysType(int32_t type) {
    // The type is captured by value, so the test may outlive this call. Checking the source as
    // well keeps a zone that is off, whose kind is 0, from matching type 0.
    return [type](const ZoneSources::Playing& playing) {
        return playing.source != ZoneSources::kNoSource && (playing.kind & 0xFFFF) == type;
    };
}

namespace {

// The zones' requests: what each zone plays, and who hears of its changes.
class ZonesService {
public:
    explicit ZonesService(std::shared_ptr<ZoneSources> zones) : m_zones(std::move(zones)) {}

    std::vector<Frame> ZoneState(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (!in.Int(&zone)) return {};
        return {{request.sender, ZVM_AUDIO_GETZONEA, State(*m_zones, zone)}};
    }
    std::vector<Frame> ZoneCommand(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, source = 0, kind = 0;
        if (!in.Int(&zone) || !in.Int(&source) || !in.Int(&kind)) return {};
        m_zones->Play(zone, source, kind);
        // There is no direct reply: the asking client learns of the change only if its connection
        // listens to the zone.
        return ZoneChanged(zone);
    }
    std::vector<Frame> ZoneOff(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, command = 0;
        // The message carries a command number, and any other than 5051 is ignored here.
        if (!in.Int(&zone) || !in.Int(&command) || command != kZoneOff) return {};
        m_zones->Play(zone, ZoneSources::kNoSource, 0);
        return ZoneChanged(zone);
    }
    // {zone, sink}: the sink hears the changes of the zone's source until it leaves.
    std::vector<Frame> Subscribe(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (in.Int(&zone)) m_zones->Subscribe(SinkOf(request), zone);
        return {};
    }
    std::vector<Frame> Unsubscribe(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (in.Int(&zone)) m_zones->Unsubscribe(SinkOf(request), zone);
        return {};
    }
    // The other notices only note the tablet's interest.
    std::vector<Frame> NoteInterest(const Frame&) { return {}; }
    // {zone, list kind, a, b, row, play, source}: "Listen" on a station makes the zone's music
    // source play the internet radio; a play from the library makes it the music server again.
    std::vector<Frame> LibraryCommand(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, kind = 0, a = 0, b = 0, row = 0, play = 0;
        // The fields a, b and row are read only to reach play; the source after it is left unread.
        if (!in.Int(&zone) || !in.Int(&kind) || !in.Int(&a) || !in.Int(&b) || !in.Int(&row) || !in.Int(&play))
            return {};
        // A station list switches to the radio whatever play says; any other list counts only when
        // play is 1.
        const bool radio = kind == kBrowseStations || kind == kBrowseFavouriteStations;
        if (!radio && play != 1) return {};
        // PlayType refuses when the zone has no music source or already plays this type, so
        // playing a second library title sends no further notice.
        if (!m_zones->PlayType(zone, radio ? kInternetRadioKind : kMusicServerKind)) return {};
        return ZoneChanged(zone);
    }

private:
    // The zone's new state, told to the connections that listen to it.
    std::vector<Frame> ZoneChanged(int32_t zone) const {
        // State takes the lock itself and reads the zone anew, so the notice shows the latest
        // stored source, even if another command came in after the caller's change.
        return m_zones->ToConnectionsListening(zone, ZVM_AUDIO_ZONECHANGED, State(*m_zones, zone));
    }

    // Shared with the caller of ServeAudioZones, so changes made through either are seen by both.
    const std::shared_ptr<ZoneSources> m_zones;
};

}  // namespace

void ServeAudioZones(Gateway& gateway, const std::shared_ptr<ZoneSources>& zones) {
    const Served<ZonesService> table[] = {
        {ZVM_AUDIO_GETZONEQ, &ZonesService::ZoneState},
        {ZVM_AUDIO_ZONECOMMAND, &ZonesService::ZoneCommand},
        {ZVM_AUDIO_SOURCECOMMAND, &ZonesService::ZoneOff, true},
        {ZVM_AUDIO_SUBSCRIBEZONE, &ZonesService::Subscribe},
        {ZVM_AUDIO_UNSUBSCRIBEZONE, &ZonesService::Unsubscribe},
        {ZVM_AUDIO_STARTUPDATES, &ZonesService::NoteInterest},
        {ZVM_AUDIO_STOPUPDATES, &ZonesService::NoteInterest},
        {ZVM_AUDIO_LIBRARYCOMMANDEX, &ZonesService::LibraryCommand, true},
    };
    ServeTable(gateway, std::make_shared<ZonesService>(zones), table);
    // The subscriptions live in ZoneSources rather than in the service, so that is the object to
    // be told of closed connections.
    ForgetClosed(gateway, zones);
}

}  // namespace samplegateway
