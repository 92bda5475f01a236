/*
 * Answers requests about zone volumes and audio object levels from one in-memory service shared by
 * the handlers that ServeVolumes registers. Each handler first reads its integers and returns no
 * frames when the payload is short, then takes the mutex and works on a map. Zone answers go back
 * to the sender alone, while a changed object level goes to every sink.
 */
#include "samplegateway/media/volumes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {

namespace {

// The rocker's codes: up and down pressed, then up and down released.
constexpr int32_t kUpPressed = 5015;
constexpr int32_t kDownPressed = 5016;
constexpr int32_t kDownReleased = 5018;

struct ZoneVolume {
    int32_t level = kStartZoneLevel;
    int32_t muted = 0;
};

Frame Settings(uint16_t to, uint16_t id, const ZoneVolume& volume) {
    return {to, id, PayloadWriter().Int(volume.level).Int(volume.muted)};
}

// The zones' volumes and mutes, and the audio objects' levels.
class VolumesService {
public:
    std::vector<Frame> ZoneSettings(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0;
        if (!in.Int(&zone)) return {};
        std::lock_guard lock(m_mutex);
        // Indexing creates the entry on a zone's first use, so a number not seen before is
        // answered with level 30 and mute 0.
        return {Settings(request.sender, ZVM_AUDIO_GETSETTINGSA, m_zones[zone])};
    }
    std::vector<Frame> SetSetting(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, level = 0, muted = 0;
        if (!in.Int(&zone) || !in.Int(&level) || !in.Int(&muted)) return {};
        std::lock_guard lock(m_mutex);
        ZoneVolume& volume = m_zones[zone];
        // Values are limited before they are stored: level 130 with mute 7 becomes level 100 with
        // mute 1, and the reply shows that.
        volume = {std::clamp(level, 0, 100), muted ? 1 : 0};
        return {Settings(request.sender, ZVM_AUDIO_SETTINGSCHANGED, volume)};
    }
    std::vector<Frame> Rocker(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t zone = 0, code = 0;
        // Codes 5015 to 5018 pass, so a release is accepted too: it leaves the level alone but is
        // still answered.
        if (!in.Int(&zone) || !in.Int(&code) || code < kUpPressed || code > kDownReleased) return {};
        std::lock_guard lock(m_mutex);
        ZoneVolume& volume = m_zones[zone];
        // An up press at level 98 gives 103, which the clamp holds at 100.
        if (code == kUpPressed || code == kDownPressed)
            volume.level = std::clamp(volume.level + (code == kUpPressed ? kRockerStep : -kRockerStep), 0, 100);
        return {Settings(request.sender, ZVM_AUDIO_SETTINGSCHANGED, volume)};
    }
    std::vector<Frame> Control(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t object = 0;
        if (!in.Int(&object)) return {};
        std::lock_guard lock(m_mutex);
        // The reference points into the map, so the lock must be held until the loop below is
        // done. An unknown object gets an empty entry and the answer {object, 0}.
        const std::map<int32_t, int32_t>& levels = m_objects[object];
        PayloadWriter out;
        // Object 77 at the start gives 77, 2, then the pairs 0, 40 and 2, 0.
        out.Int(object).Int(static_cast<int32_t>(levels.size()));
        for (const auto& [index, value] : levels) out.Int(index).Int(value);
        return {{request.sender, ZVM_AUDIO_GETCONTROLA, out}};
    }
    std::vector<Frame> SetControl(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t object = 0, index = 0, value = 0;
        if (!in.Int(&object) || !in.Int(&index) || !in.Int(&value)) return {};
        std::lock_guard lock(m_mutex);
        m_objects[object][index] = value;
        // Same layout as Control's answer, with a count of 1 and just the changed pair.
        return {{kEverySink, ZVM_AUDIO_CONTROLCHANGED, PayloadWriter().Int(object).Int(1).Int(index).Int(value)}};
    }

private:
    std::mutex m_mutex;
    std::map<int32_t, ZoneVolume> m_zones;
    // object id -> level index -> value
    std::map<int32_t, std::map<int32_t, int32_t>> m_objects{{77, {{0, 40}, {2, 0}}}};
};

}  // namespace

void ServeVolumes(Gateway& gateway) {
    const Served<VolumesService> table[] = {
        {ZVM_AUDIO_GETSETTINGSQ, &VolumesService::ZoneSettings},  {ZVM_AUDIO_SETSETTING, &VolumesService::SetSetting},
        {ZVM_AUDIO_SOURCECOMMAND, &VolumesService::Rocker, true}, {ZVM_AUDIO_GETCONTROLQ, &VolumesService::Control},
        {ZVM_AUDIO_SETCONTROL, &VolumesService::SetControl},
    };
    ServeTable(gateway, std::make_shared<VolumesService>(), table);
}

}  // namespace samplegateway
