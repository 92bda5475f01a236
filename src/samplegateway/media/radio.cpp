#include "samplegateway/media/radio.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/watchedclock.h"
#include "samplegateway/media/audiozones.h"
#include "samplegateway/media/radiodirectory.h"

namespace samplegateway {
namespace {

// Stream bit rates through the quality table, best first; the stream arrives at half its rate.
constexpr std::array<int32_t, 7> kStreamRates = {192000, 128000, 112000, 64000, 32000, 16000, 8000};
constexpr int32_t kFrequency = 44100;
constexpr int32_t kLevel = 60;
constexpr uint32_t kStatusIntervalMs = 2000;

// The one stream of the house's internet radio: the station it plays and the step of its bit
// rate.
class RadioStream {
public:
    Bytes Status() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int32_t rate = kStreamRates[static_cast<size_t>(m_step) % kStreamRates.size()];
        return PayloadWriter()
            .Int(kRadioKindWord)
            .String(m_station)
            .String("Blue in Green")
            .String("Bill Evans Trio")
            .String("Buffer")
            .Int(rate)
            .Int(rate / 2)
            .Int(kFrequency)
            .Int(kLevel)
            .Int(0x20)
            .Int(0xA0)
            .Int(0x40)
            .Int(0);
    }
    void Listen(std::string station) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_station = std::move(station);
    }
    void Step() {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_step;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_station = kRadioStation;
    int m_step = 0;
};

// The internet radio's requests: its status for the zones that play it, and "Listen".
class RadioService {
public:
    RadioService(Gateway& gateway, const Pacer& pacer, std::shared_ptr<const RadioDirectory> directory,
                 std::shared_ptr<const ZoneSources> zones)
        : m_directory(std::move(directory)),
          m_zones(std::move(zones)),
          m_clock(gateway, pacer, kStatusIntervalMs,
                  {.running = [] { return true; },
                   .seen = [this] { return m_zones->Heard(m_playsRadio); },
                   .tick =
                       [this] {
                           m_stream.Step();
                           return m_zones->ToListeners(
                               m_playsRadio, {{kEverySink, ZVM_AUDIO_SOURCESTATUSCHANGED, m_stream.Status()}});
                       }}) {}

    // The stream's step: every two seconds its rate moves a step, told to its listeners while they
    // hear it.
    Pacer::Due Step(uint32_t now_ms) { return m_clock.Step(now_ms); }

    std::vector<Frame> SourceStatus(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (!in.Int(&zone) || !m_playsRadio(m_zones->Of(zone))) return {};
        return {{request.sender, ZVM_AUDIO_GETSOURCESTATUSA, Stream().Status()}};
    }
    // "Listen" on a station of the directory, {zone, list kind, genre row, 0, station row, 0,
    // source}: the stream plays it; the zones' handling before this one made the zone play the radio.
    std::vector<Frame> Listen(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, kind = 0, genre = 0, unused = 0, station = 0;
        if (!in.Int(&zone) || !in.Int(&kind) || !in.Int(&genre) || !in.Int(&unused) || !in.Int(&station)) return {};
        if (kind != kBrowseStations && kind != kBrowseFavouriteStations) return {};
        std::string name = m_directory->StationName(kind, genre, station);
        if (name.empty()) return {};
        Stream().Listen(std::move(name));
        return m_zones->ToListeners(m_playsRadio, {{kEverySink, ZVM_AUDIO_SOURCESTATUSCHANGED, m_stream.Status()}});
    }

private:
    // The stream brought up to the clock's time, for a request to read or change.
    RadioStream& Stream() {
        m_clock.CatchUp();
        return m_stream;
    }

    RadioStream m_stream;
    const std::shared_ptr<const RadioDirectory> m_directory;
    const std::shared_ptr<const ZoneSources> m_zones;
    const ZoneSources::Plays m_playsRadio = PlaysType(kInternetRadioKind);
    WatchedClock m_clock;
};

}  // namespace

void ServeRadio(Gateway& gateway, Pacer& pacer, const std::shared_ptr<const RadioDirectory>& directory,
                const std::shared_ptr<const ZoneSources>& zones) {
    auto service = std::make_shared<RadioService>(gateway, pacer, directory, zones);
    const Served<RadioService> table[] = {
        {ZVM_AUDIO_GETSOURCESTATUSQ, &RadioService::SourceStatus, true},
        {ZVM_AUDIO_LIBRARYCOMMANDEX, &RadioService::Listen, true},
    };
    ServeTable(gateway, service, table);
    pacer.Add("the internet radio's stream steps", [service](uint32_t now_ms) { return service->Step(now_ms); });
}

}  // namespace samplegateway
