/*
 * Keeps one radio tuner for each tuner source in the house's zone list and serves requests to
 * read, tune and edit them. ZoneSources tells which source a zone plays and Tuners::OfZone turns
 * that into the tuner, so zones playing the same source share its station and favourites. A
 * handler that changes a tuner calls Changed, which addresses the new status to the listeners, and
 * WithAnswer puts the requester's answer in front where there is one. Handlers that touch a tuner
 * hold the mutex from the lookup until the frames are built; the genre table is constant and read
 * without it.
 */
#include "samplegateway/media/tuners.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/audiozones.h"

namespace samplegateway {
namespace {

constexpr int32_t kBandOff = 3101;
constexpr int32_t kBandAM = 3102;
constexpr int32_t kBandFM = 3103;
constexpr int32_t kSeekDown = 5005;
constexpr int32_t kSeekUp = 5009;
constexpr int32_t kTune = 5013;
constexpr int32_t kSetBand = 5014;
// This flag and the next sit above the 16 bits that TypeOf keeps. This one makes favourites go by
// their row instead of their id in the status and in tune requests.
constexpr int32_t kCompactFavorites = 0x10000;
// Sets the FM unit to kHz with the tens digit as the sub-channel; StationsOf and FrequencyName
// both test it.
constexpr int32_t kSubChannelBand = 0x20000;

// Drops the flags, so a kind word of 3100 | 0x10000 still compares equal to 3100.
int32_t TypeOf(int32_t kind) { return kind & 0xFFFF; }
bool IsChannelRadio(int32_t kind) { return TypeOf(kind) == 3101 || TypeOf(kind) == 3105; }
bool IsTuner(int32_t kind) {
    const int32_t type = TypeOf(kind);
    return type == 3100 || type == 3104 || type == 3106 || IsChannelRadio(kind);
}

// The stations a seek stops at, in the tuner's band units.
std::vector<int32_t> StationsOf(int32_t kind, int32_t band) {
    // The tests run in the same order as in FrequencyName, so a list is in the unit in which its
    // stations are shown. Every list has to be ascending and not empty: Seek searches it by
    // halves, and a band change takes its first entry.
    if (band == kBandAM) return {5400, 7100, 10300, 14500};
    if (TypeOf(kind) == 3104) return {8790, 9135, 9810, 10150, 10675};
    if (kind & kSubChannelBand) return {88100, 91500, 98100, 98120, 101500};
    return {881, 915, 981, 1015, 1067};
}

struct Genre {
    int32_t id;
    std::string name;
    std::vector<std::pair<int32_t, std::string>> stations;  // channel, name
};

const std::vector<Genre>& Genres() {
    // A local static is built once, on the first call, even if threads race for it. Being const
    // afterwards, it needs no lock.
    static const std::vector<Genre> genres{
        {1, "Rock", {{101, "Classic Rock"}, {102, "Alt Nation"}, {105, "Deep Tracks"}}},
        {2, "Jazz", {{201, "Real Jazz"}, {202, "Smooth Lounge"}}},
        {3, "News", {{7, "World News"}, {42, "Talk Radio"}, {300, "Weather Desk"}}},
        {4, "Classical", {{401, "Symphony Hall"}, {402, "Opera House"}}},
    };
    return genres;
}

std::string ChannelName(int32_t channel) {
    for (const Genre& genre : Genres())
        for (const auto& [number, name] : genre.stations)
            if (number == channel) return name;
    // A channel outside the table can still be tuned, and this gives it a name: 500 becomes
    // "Channel 500".
    return "Channel " + std::to_string(channel);
}

struct TunerFavorite {
    int32_t id;
    std::string name;
    int32_t band;
    int32_t value;  // frequency or channel
};

// The value means nothing by itself: kind and band fix its unit, so a change of band has to bring
// a new value with it.
struct Tuner {
    int32_t kind = 0;
    int32_t band = kBandFM;
    int32_t value = 0;
    std::vector<TunerFavorite> favorites;
};

// A tuner of its kind as the house starts it: its band, its station and its favourites.
Tuner StartingTuner(int32_t kind) {
    // Each starting value is in its type's unit: 98.1 MHz is 981 on the default tuner and 9810 on
    // a 3104, while 98120 on a 3106 adds sub-channel 2. The whole kind word is stored, since later
    // tests need its flags.
    switch (TypeOf(kind)) {
    case 3101: return {kind, kBandFM, 101, {{1, "Classic Rock", kBandFM, 101}}};
    case 3104: return {kind, kBandFM, 9810, {{1, "Radio Uno", kBandFM, 9810}}};
    case 3105: return {kind, kBandFM, 201, {{1, "Real Jazz", kBandFM, 201}, {2, "Talk Radio", kBandFM, 42}}};
    case 3106: return {kind, kBandFM, 98120, {{1, "Metro HD2", kBandFM, 98120}}};
    default: return {kind, kBandFM, 981, {{1, "Coast FM", kBandFM, 981}, {2, "News Talk", kBandAM, 7100}}};
    }
}

// The sources of every zone of the house's zone list (0x0FE6), by id: their kind words. A list
// that cannot be read whole gives the sources read before the fault.
std::map<int32_t, int32_t> HouseSources(const House& house) {
    std::map<int32_t, int32_t> sources;
    const Bytes payload = house.Payload(ZVM_AUDIO_GETSOURCESQ);
    PayloadReader in(payload);
    int32_t version = 0, zones = 0;
    if (!in.Int(&version) || !in.Int(&zones)) return sources;
    // The counts come from the payload. A negative one runs no rounds, and one larger than the
    // list ends at the first failed read.
    for (int32_t zone = 0; zone < zones; ++zone) {
        int32_t id = 0, kind = 0, layout = 0, extra = 0, groups = 0;
        std::string name;
        // The fields are read in their order even where they are not used, because the next record
        // starts only after them.
        if (!in.Int(&id) || !in.String(&name) || !in.Int(&kind) || !in.Int(&layout) || !in.Int(&extra) ||
            !in.Int(&groups))
            return sources;
        for (int32_t group = 0; group < groups; ++group) {
            int32_t count = 0;
            if (!in.String(&name) || !in.Int(&count)) return sources;
            for (int32_t source = 0; source < count; ++source) {
                int32_t sourceId = 0, sourceKind = 0;
                std::string icon;
                if (!in.Int(&sourceId) || !in.Int(&sourceKind) || !in.String(&name) || !in.String(&icon))
                    return sources;
                // A source listed in several zones or groups keeps a single entry with the last
                // kind read, which is why it gets a single tuner.
                sources[sourceId] = sourceKind;
            }
        }
    }
    return sources;
}

class Tuners {
public:
    // A tuner for every source of the house that is one.
    explicit Tuners(const House& house) {
        for (const auto& [source, kind] : HouseSources(house))
            if (IsTuner(kind)) m_tuners[source] = StartingTuner(kind);
    }

    // Guards the tuners' fields. The pointers from OfZone lead into the map, so they are used only
    // while this is held. The map gains and loses no entries after the constructor.
    std::mutex mutex;

    // The tuner the zone plays, or null.
    Tuner* OfZone(const ZoneSources& zones, int32_t zone) {
        const ZoneSources::Playing playing = zones.Of(zone);
        if (!IsTuner(playing.kind)) return nullptr;
        // A find, not operator[], so that a source without a tuner gives null instead of adding an
        // empty one.
        const auto tuner = m_tuners.find(playing.source);
        return tuner == m_tuners.end() ? nullptr : &tuner->second;
    }
    // A test of the zones that play the tuner.
    ZoneSources::Plays Playing(const Tuner* tuner) {
        // The zone matches when its source leads to the same stored object, compared by address.
        // The test keeps a pointer to this object and must not outlive it.
        return [this, tuner](const ZoneSources::Playing& playing) {
            const auto found = m_tuners.find(playing.source);
            return IsTuner(playing.kind) && found != m_tuners.end() && &found->second == tuner;
        };
    }

private:
    std::map<int32_t, Tuner> m_tuners;
};

// The favourite value of the current station: its id (its row on compact lists), 0 for none.
int32_t FavoriteValue(const Tuner& tuner) {
    for (size_t i = 0; i < tuner.favorites.size(); ++i) {
        const TunerFavorite& favorite = tuner.favorites[i];
        // On channel radios the channel alone identifies a station. On the others the band has to
        // match as well, since AM and FM values are in different units. The first match wins.
        if (favorite.value != tuner.value || (!IsChannelRadio(tuner.kind) && favorite.band != tuner.band)) continue;
        return tuner.kind & kCompactFavorites ? static_cast<int32_t>(i) : favorite.id;
    }
    // Row 0 is a real favourite on a compact list, so "none" is -1 there. Ids start at 1, which
    // leaves 0 free on the other lists.
    return tuner.kind & kCompactFavorites ? -1 : 0;
}

Bytes Status(const Tuner& tuner) {
    PayloadWriter out;
    // Channel radios send 0 where the other tuners send their band, then the channel, the
    // favourite and three strings. Of the others, only type 3106 adds strings.
    if (IsChannelRadio(tuner.kind))
        return out.Int(0)
            .Int(tuner.value)
            .Int(FavoriteValue(tuner))
            .String("Sample Artist")
            .String("Sample Track")
            .String(ChannelName(tuner.value));
    out.Int(tuner.band).Int(tuner.value).Int(FavoriteValue(tuner));
    if (TypeOf(tuner.kind) == 3106) out.String("Sample Artist").String("Sample Track").String("Metro HD");
    return out;
}

Bytes FavoriteList(const Tuner& tuner) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(tuner.favorites.size()));
    // The value goes before the band here, the reverse of their order in Status.
    for (const TunerFavorite& favorite : tuner.favorites)
        out.Int(favorite.id).String(favorite.name).Int(favorite.value).Int(favorite.band);
    return out;
}

// Whole units, a point and the given number of decimal places.
std::string Decimal(int32_t value, int places) {
    int32_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    std::string fraction = std::to_string(value % scale);
    // Pads with leading zeros, or 8705 with two places would read 87.5 instead of 87.05. The min
    // keeps the unsigned subtraction from going below zero.
    fraction.insert(0, static_cast<size_t>(places) - std::min(fraction.size(), static_cast<size_t>(places)), '0');
    return std::to_string(value / scale) + "." + fraction;
}

// The frequency as the tuner page shows it: AM in kHz, FM in MHz by the tuner's band units
// (hundredths on fine-step tuners, kHz with a sub-channel digit on sub-channel tuners, else tenths).
std::string FrequencyName(int32_t kind, int32_t band, int32_t value) {
    // AM values are tenths of a kHz: 7100 reads "710 kHz AM".
    if (band == kBandAM) return std::to_string(value / 10) + " kHz AM";
    if (TypeOf(kind) == 3104) return Decimal(value, 2) + " MHz FM";
    if (!(kind & kSubChannelBand)) return Decimal(value, 1) + " MHz FM";
    // For 98120 the tens digit is 2, and 98120 / 100 = 981 reads 98.1, giving "98.1-2 MHz FM". A
    // digit of 0, as in 98100, leaves the suffix out.
    const int32_t subChannel = value / 10 % 10;
    return Decimal(value / 100, 1) + (subChannel ? "-" + std::to_string(subChannel) : "") + " MHz FM";
}

std::string StationName(const Tuner& tuner) {
    if (IsChannelRadio(tuner.kind)) return ChannelName(tuner.value);
    return FrequencyName(tuner.kind, tuner.band, tuner.value);
}

void Seek(Tuner& tuner, int32_t code) {
    const std::vector<int32_t> stations = StationsOf(tuner.kind, tuner.band);
    if (code == kSeekUp) {
        // Finds the first station strictly above the value, so a seek always leaves the current
        // one: 981 goes to 1015, and 1067 wraps round to 881.
        const auto next = std::upper_bound(stations.begin(), stations.end(), tuner.value);
        tuner.value = next == stations.end() ? stations.front() : *next;
        return;
    }
    // Finds the first station not below the value and steps back one: 981 goes to 915, a value of
    // 950 between stations also goes to 915, and 881 wraps round to 1067.
    const auto next = std::lower_bound(stations.begin(), stations.end(), tuner.value);
    tuner.value = next == stations.begin() ? stations.back() : *(next - 1);
}

// The status and, when the favourites changed, their list, for the sinks that listen to a zone
// playing the tuner.
std::vector<Frame> Changed(Tuners& tuners, const ZoneSources& zones, const Tuner& tuner, bool favorites) {
    std::vector<Frame> frames;
    if (favorites) frames.push_back({kEverySink, ZVM_AUDIO_SOURCEINFOCHANGED, FavoriteList(tuner)});
    frames.push_back({kEverySink, ZVM_AUDIO_SOURCESTATUSCHANGED, Status(tuner)});
    // Playing compares addresses, so the reference passed in must be the stored tuner; a copy
    // would match no zone.
    return zones.ToListeners(tuners.Playing(&tuner), frames);
}

std::vector<Frame> WithAnswer(Frame answer, std::vector<Frame> pushed) {
    // The answer goes in front, so the requester's frame precedes the pushes in the returned list.
    pushed.insert(pushed.begin(), std::move(answer));
    return pushed;
}

// The tuner the favourite with the id belongs to, of the zones that play tuners.
TunerFavorite* FindFavorite(Tuners& tuners, const ZoneSources& zones, int32_t id, Tuner** owner) {
    const auto playsTuner = [](const ZoneSources::Playing& playing) { return IsTuner(playing.kind); };
    // The owner is written only when a favourite is found. The returned pointer leads into the
    // tuner's vector, so it must not be used after favourites are added or erased.
    for (int32_t zone : zones.ZonesPlaying(playsTuner))
        if (Tuner* tuner = tuners.OfZone(zones, zone))
            for (TunerFavorite& favorite : tuner->favorites)
                if (favorite.id == id) {
                    *owner = tuner;
                    return &favorite;
                }
    return nullptr;
}

// The tuner requests, each served under the tuners' lock for the zone it names.
class TunerService {
public:
    TunerService(const House& house, std::shared_ptr<const ZoneSources> zones)
        : m_tuners(house), m_zones(std::move(zones)) {}

    std::vector<Frame> SourceStatus(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (!in.Int(&zone)) return {};
        std::lock_guard lock(m_tuners.mutex);
        const Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        // A zone that plays no tuner gets no frame from here, not an empty status.
        if (!tuner) return {};
        return {{request.sender, ZVM_AUDIO_GETSOURCESTATUSA, Status(*tuner)}};
    }
    std::vector<Frame> SourceCommand(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, code = 0, argument = 0;
        if (!in.Int(&zone) || !in.Int(&code) || !in.Int(&argument)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        if (!tuner) return {};
        switch (code) {
        case kSetBand:
            // Refused before anything is changed, so a bad band leaves the tuner as it was and
            // pushes nothing.
            if (argument != kBandOff && argument != kBandAM && argument != kBandFM) return {};
            tuner->band = argument;
            // The old value would be in the wrong unit, so the tuner goes to the new band's first
            // station: from FM 981 to AM 5400. Any band but AM takes an FM list, kBandOff
            // included.
            tuner->value = StationsOf(tuner->kind, tuner->band).front();
            break;
        case kTune: tuner->value = argument; break;
        case kSeekUp:
        case kSeekDown: Seek(*tuner, code); break;
        default: return {};
        }
        return Changed(m_tuners, *m_zones, *tuner, false);
    }
    std::vector<Frame> Favorites(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t list = 0, kind = 0, zone = 0;
        if (!in.Int(&list) || !in.Int(&kind) || !in.Int(&zone)) return {};
        std::lock_guard lock(m_tuners.mutex);
        const Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        // Unlike the status, this is answered even when the zone plays no tuner, with a count of
        // 0.
        return {
            {request.sender, ZVM_TUNER_GETFAVORITESA, tuner ? FavoriteList(*tuner) : Bytes(PayloadWriter().Int(0))}};
    }
    std::vector<Frame> AddFavorite(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (!in.Int(&zone)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        if (!tuner) return {};
        // The second half is for compact lists, where row 0 is a favourite but not greater than 0.
        // A station already in the list is not added twice, though the answer and the pushes still
        // go out.
        const bool known = FavoriteValue(*tuner) > 0 || (tuner->kind & kCompactFavorites && FavoriteValue(*tuner) >= 0);
        if (!known) {
            int32_t id = 1;
            // One above the highest id in use: ids 1 and 2 give 3, and an empty list gives 1.
            for (const TunerFavorite& favorite : tuner->favorites) id = std::max(id, favorite.id + 1);
            tuner->favorites.push_back({id, StationName(*tuner), tuner->band, tuner->value});
        }
        return WithAnswer({request.sender, ZVM_TUNER_ADDFAVORITEA, {}}, Changed(m_tuners, *m_zones, *tuner, true));
    }
    std::vector<Frame> RenameFavorite(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t id = 0, list = 0, kind = 0;
        std::string name;
        if (!in.Int(&id) || !in.Int(&list) || !in.Int(&kind) || !in.String(&name)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = nullptr;
        TunerFavorite* favorite = FindFavorite(m_tuners, *m_zones, id, &tuner);
        if (!favorite) return {};
        favorite->name = name;
        return WithAnswer({request.sender, ZVM_TUNER_RENAMEFAVORITEA, {}}, Changed(m_tuners, *m_zones, *tuner, true));
    }
    std::vector<Frame> DeleteFavorite(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t id = 0;
        if (!in.Int(&id)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = nullptr;
        // Only the owner is wanted here; the favourite's own pointer would be stale after the
        // erase below.
        if (!FindFavorite(m_tuners, *m_zones, id, &tuner)) return {};
        std::erase_if(tuner->favorites, [id](const TunerFavorite& favorite) { return favorite.id == id; });
        return WithAnswer({request.sender, ZVM_TUNER_DELETEFAVORITEA, {}}, Changed(m_tuners, *m_zones, *tuner, true));
    }
    std::vector<Frame> TuneFavorite(const Frame& request) {
        return TuneFavoriteAnswered(request, ZVM_TUNER_TUNEFAVORITEA);
    }
    std::vector<Frame> TuneFavoriteEx(const Frame& request) {
        return TuneFavoriteAnswered(request, ZVM_TUNER_TUNEFAVORITEEXA);
    }
    std::vector<Frame> GenreList(const Frame& request) {
        PayloadWriter out;
        out.Int(static_cast<int32_t>(Genres().size()));
        for (const Genre& genre : Genres()) out.Int(genre.id).String(genre.name);
        return {{request.sender, ZVM_TUNER_GETGENRESA, out}};
    }
    std::vector<Frame> Stations(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t id = 0;
        // The result is not tested: the lookup follows either way, and an id that no genre has is
        // answered with a count of 0.
        in.Int(&id);
        PayloadWriter out;
        const auto genre = std::find_if(Genres().begin(), Genres().end(), [id](const Genre& g) { return g.id == id; });
        if (genre == Genres().end()) return {{request.sender, ZVM_TUNER_GETSTATIONSA, out.Int(0)}};
        out.Int(static_cast<int32_t>(genre->stations.size()));
        for (const auto& [channel, name] : genre->stations) out.Int(channel).String(name);
        return {{request.sender, ZVM_TUNER_GETSTATIONSA, out}};
    }
    std::vector<Frame> TuneStation(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, channel = 0;
        if (!in.Int(&zone) || !in.Int(&channel)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        // The requester gets its answer even when there is nothing to tune; only the pushes are
        // left out.
        if (!tuner) return {{request.sender, ZVM_TUNER_TUNESTATIONA, {}}};
        tuner->value = channel;
        return WithAnswer({request.sender, ZVM_TUNER_TUNESTATIONA, {}}, Changed(m_tuners, *m_zones, *tuner, false));
    }

private:
    // {zone, favourite id} (a row index on compact lists) tunes to the favourite.
    std::vector<Frame> TuneFavoriteAnswered(const Frame& request, uint16_t answer) {
        PayloadReader in(request.payload);
        int32_t zone = 0, which = 0;
        if (!in.Int(&zone) || !in.Int(&which)) return {};
        std::lock_guard lock(m_tuners.mutex);
        Tuner* tuner = m_tuners.OfZone(*m_zones, zone);
        if (!tuner) return {};
        for (size_t i = 0; i < tuner->favorites.size(); ++i) {
            const TunerFavorite& favorite = tuner->favorites[i];
            // With the favourites "Real Jazz" (id 1) and "Talk Radio" (id 2), channel 42 is
            // reached by 2 on a plain list and by 1, its row, on a compact one.
            const int32_t key = tuner->kind & kCompactFavorites ? static_cast<int32_t>(i) : favorite.id;
            if (key != which) continue;
            // The band is set along with the value, since a favourite may be on the other band:
            // "News Talk" takes an FM tuner to AM 7100.
            tuner->band = favorite.band;
            tuner->value = favorite.value;
            return WithAnswer({request.sender, answer, {}}, Changed(m_tuners, *m_zones, *tuner, false));
        }
        // No favourite matched: the station stays and nothing is pushed, but the requester is
        // still answered.
        return {{request.sender, answer, {}}};
    }

    Tuners m_tuners;
    std::shared_ptr<const ZoneSources> m_zones;
};

}  // namespace

void ServeTuners(Gateway& gateway, const House& house, std::shared_ptr<const ZoneSources> zones) {
    const Served<TunerService> table[] = {
        {ZVM_AUDIO_GETSOURCESTATUSQ, &TunerService::SourceStatus, true},
        {ZVM_AUDIO_SOURCECOMMAND, &TunerService::SourceCommand, true},
        {ZVM_TUNER_GETFAVORITESQ, &TunerService::Favorites},
        {ZVM_TUNER_ADDFAVORITEQ, &TunerService::AddFavorite},
        {ZVM_TUNER_RENAMEFAVORITEQ, &TunerService::RenameFavorite},
        {ZVM_TUNER_DELETEFAVORITEQ, &TunerService::DeleteFavorite},
        {ZVM_TUNER_TUNEFAVORITEQ, &TunerService::TuneFavorite},
        {ZVM_TUNER_TUNEFAVORITEEXQ, &TunerService::TuneFavoriteEx},
        {ZVM_TUNER_GETGENRESQ, &TunerService::GenreList},
        {ZVM_TUNER_GETSTATIONSQ, &TunerService::Stations},
        {ZVM_TUNER_TUNESTATIONQ, &TunerService::TuneStation},
    };
    // The house is read only while the service is being built. The zones are shared and const
    // here: the service looks up what they play and never sets it.
    ServeTable(gateway, std::make_shared<TunerService>(house, std::move(zones)), table);
}

}  // namespace samplegateway
