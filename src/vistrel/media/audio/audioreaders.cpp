/*
 * Decodes the gateway's audio answers into zones, icons, settings, control values and mode names.
 * Each public reader first resets the message position, so one message can be offered to several
 * readers in turn. Counts from the wire are checked against the smallest size of a record before
 * the records are read, so a false count cannot cause a huge loop.
 */
#include "vistrel/media/audio/audioreaders.h"

#include <algorithm>

#include "core/msgreader.h"

namespace {

constexpr int32_t kPairBytes = 8;
constexpr int32_t kMinNameBytes = 1;
// Wire sizes of the zone list's records with every string empty.
constexpr int32_t kMinZoneSize = 24;
constexpr int32_t kMinGroupSize = 8;
// Two integers and two empty strings of 4 bytes each.
constexpr int32_t kMinSourceSize = 16;
constexpr int32_t kMinIconSize = 8;

bool ReadZone(CZVMSG& message, std::unique_ptr<CAudioZone>* out) {
    int32_t id = 0, kind = 0, layout = 0, extra = 0, groups = 0;
    std::string name;
    if (!CMsgReader(message).Int(id).String(name).Int(kind).Int(layout).Int(extra).Int(groups)) return false;
    auto zone = std::make_unique<CAudioZone>(id, CZVString(name.c_str()), kind, layout, extra);
    const int ok = ReadRecords(message, groups, kMinGroupSize, [&](int) {
        std::string group;
        int32_t sources = 0;
        // The group's name is read to get past it and then dropped: the sources of all groups go
        // into one list of the zone, in the order sent.
        if (!CMsgReader(message).String(group).Int(sources)) return false;
        return ReadRecords(message, sources, kMinSourceSize, [&](int) {
                   int32_t sourceId = 0, sourceKind = 0;
                   std::string sourceName, icon;
                   if (!CMsgReader(message).Int(sourceId).Int(sourceKind).String(sourceName).String(icon)) return false;
                   zone->AddSource(sourceId, sourceKind, CZVString(sourceName.c_str()), CZVString(icon.c_str()));
                   return true;
               }) != 0;
    });
    // The zone is handed over only when whole; a cut one is freed here.
    if (!ok) return false;
    *out = std::move(zone);
    return true;
}

}  // namespace

bool ReadZoneList(CZVMSG& message, int32_t maxZones, int32_t* preview,
                  std::vector<std::unique_ptr<CAudioZone>>* zones) {
    message.ResetPosition();
    zones->clear();
    int32_t sent = 0;
    if (!CMsgReader(message).Int(*preview).Int(sent)) return false;
    const CBoundCount bound = BoundCount(sent, message, kMinZoneSize);
    // Zones beyond maxZones are left unread, and that alone is no failure: with a limit of 8, ten
    // zones sent give eight and true. After a false return, the zones read so far are still in the
    // list.
    const int32_t count = std::min(bound.count, maxZones);
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CAudioZone> zone;
        if (!ReadZone(message, &zone)) return false;
        zones->push_back(std::move(zone));
    }
    return !bound.cut;
}

int ReadZoneState(CZVMSG& message, CZoneState* state) {
    message.ResetPosition();
    if (!CMsgReader(message).Int(state->source).Int(state->kind).Int(state->subId).Int(state->detail)) return 0;
    // The path follows the four integers directly. A cut path still returns 1 here;
    // state->path.ok() tells of it.
    state->path = CAudDataList(&message);
    return 1;
}

std::vector<CZoneIcon> ReadZoneIcons(CZVMSG& message) {
    message.ResetPosition();
    std::vector<CZoneIcon> icons;
    int32_t count = 0;
    if (!message.ReadInt(count)) return icons;
    // A cut entry ends the reading, and the icons before it are still returned.
    ReadRecords(message, count, kMinIconSize, [&](int32_t) {
        CZoneIcon entry;
        if (!CMsgReader(message).Int(entry.zoneId).String(entry.icon)) return false;
        icons.push_back(std::move(entry));
        return true;
    });
    return icons;
}

int ReadZoneSettings(CZVMSG& message, int32_t* level, int32_t* muted) {
    message.ResetPosition();
    // Read into locals first, so a short message leaves the caller's values untouched.
    int32_t l = 0, m = 0;
    if (!CMsgReader(message).Int(l).Int(m)) return 0;
    *level = l;
    *muted = m;
    return 1;
}

// Looks through index and value pairs for the first with the wanted index: for index 3, the pairs
// (0, 50), (3, 2) give 2. Without a match, or for another object, it returns 0 and leaves *value
// alone.
int ReadControlValue(CZVMSG& message, int32_t objectId, int32_t levelIndex, int32_t* value) {
    message.ResetPosition();
    int32_t object = 0, count = 0;
    if (!CMsgReader(message).Int(object) || object != objectId || !CMsgReader(message).Int(count)) return 0;
    int found = 0;
    ReadRecords(message, count, kPairBytes, [&](int32_t) {
        int32_t index = 0, pairValue = 0;
        if (!CMsgReader(message).Int(index).Int(pairValue)) return false;
        if (index != levelIndex) return true;
        *value = pairValue;
        found = 1;
        // False stops the walk here because the value is found, so the result is carried in found
        // and not taken from ReadRecords.
        return false;
    });
    return found;
}

// Returns 1 once object and group match, even if the count or some names could not be read. The
// list may then be empty or short, so callers test it separately.
int ReadModeNames(CZVMSG& message, int32_t objectId, int32_t group, std::vector<std::string>* names) {
    message.ResetPosition();
    names->clear();
    int32_t object = 0, answerGroup = 0, count = 0;
    if (!CMsgReader(message).Int(object).Int(answerGroup) || object != objectId || answerGroup != group) return 0;
    if (!CMsgReader(message).Int(count)) return 1;
    ReadRecords(message, count, kMinNameBytes, [&](int32_t) {
        std::string name;
        if (!CMsgReader(message).String(name)) return false;
        names->push_back(name);
        return true;
    });
    return 1;
}
