/*
 * Reads and writes the monitor's configuration file and fits a stored window place to the screens.
 * LoadConfig reads through ReadConfig and ReadBody, and has a damaged file copied aside. The
 * outcome stays in the config's unreadable, damaged and damagedCopy members, from which
 * IsSaveRefused and the message texts work. SaveConfig does not look at them, so its caller has to
 * ask IsSaveRefused first. A change to the order of parts in SaveConfig needs the same change in
 * ReadBody.
 */
#include "sentinax/model/configfile.h"

#include <algorithm>

#include "platform/program.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/replacefile.h"
#include "sentinax/model/systemblocks.h"

namespace {

constexpr int32_t kPlacementVersion = 130;
constexpr int32_t kEmailVersion = 132;
constexpr int32_t kReminderVersion = 144;
// Placement no screen shows, such as the far-off place of a minimised window.
constexpr int32_t kLowestEdge = -50;

bool ReadPlacement(CZVFile& file, CMonitorConfig& config) {
    int32_t count = 0;
    if (!file.ReadInt(config.left) || !file.ReadInt(config.top) || !file.ReadInt(config.width) ||
        !file.ReadInt(config.height) || !file.ReadInt(count))
        return false;
    config.placementRead = true;
    // The count is bounded by the file: the first missing width ends it.
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        // A negative count turns into a huge unsigned one, so it runs into the end of the file and
        // fails instead of passing as no columns.
        int32_t width = 0;
        if (!file.ReadInt(width)) return false;
        config.columnWidths.push_back(width);
    }
    return true;
}

bool ReadBody(CZVFile& file, CMonitorConfig& config, CEmailServer& email) {
    int32_t version = 0;
    if (!file.ReadInt(version)) return false;
    // Older files lack the later parts: version 131 has a placement but no mail account, version
    // 143 has both but no reminder.
    if (version >= kPlacementVersion && !ReadPlacement(file, config)) return false;
    int32_t count = 0;
    if (!file.ReadInt(count)) return false;
    // A record takes bytes from the file, which bounds the count; a version whose records hold
    // no fields at all marks a damaged file.
    if (count != 0 && !SettingsRecordHoldsFields(version)) return false;
    CSystemBlocks blocks;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        SystemPtr system = blocks.Make();
        if (!system->LoadSettings(file, version)) return false;
        // Systems read before a failure stay in the list, so a damaged file still yields its first
        // customers.
        config.systems.push_back(std::move(system));
    }
    if (version >= kEmailVersion) email.LoadSettings(file, version);
    if (version >= kReminderVersion && !file.ReadInt(config.backupReminder)) return false;
    // Bytes beyond the end belong to records a wrong count left unread.
    return file.GetPosition() == file.GetLength();
}

// How much of `length` from `start` lies within [low, low + size).
int64_t Overlap(int64_t start, int64_t length, int64_t low, int64_t size) {
    // Worked out in 64 bits, so edges near the 32-bit limits cannot overflow. A start of 1800 and
    // length of 400 on a screen from 0 to 1920 overlap by 1920 - 1800 = 120.
    return std::max<int64_t>(0, std::min(start + length, low + size) - std::max(start, low));
}

// `start` moved so that `length` from it lies within [low, low + size),
// `length` not larger than `size`.
int32_t MoveInside(int32_t start, int32_t length, int32_t low, int32_t size) {
    // The last start that still fits: 0 + 1920 - 400 = 1520, so a window of width 400 at 1800
    // moves to 1520.
    const int64_t highest = int64_t{low} + size - length;
    // std::clamp needs a lower bound no higher than the upper one; the max ensures that if the
    // length should exceed the size.
    return static_cast<int32_t>(std::clamp<int64_t>(start, low, std::max<int64_t>(low, highest)));
}

}  // namespace

bool IsPlacementShown(int32_t left, int32_t top, int32_t width, int32_t height) {
    // A place slightly off the edge, such as -8, still counts as shown, while -51 does not. Places
    // too far right or down are not caught here; FitToScreens moves those.
    return width >= 1 && height >= 1 && left >= kLowestEdge && top >= kLowestEdge;
}

bool CMonitorConfig::UseDefaultColumnWidths() const {
    // With no placement read there is nothing to judge, and the answer is false.
    return placementRead && !IsPlacementShown(left, top, width, height);
}

CScreenArea FitToScreens(const CScreenArea& place, const std::vector<CScreenArea>& screens) {
    if (screens.empty()) return place;
    const auto shown = [&place](const CScreenArea& screen) {
        // The overlapping area in pixels; it is zero as soon as the two miss each other in one
        // direction.
        return Overlap(place.left, place.width, screen.left, screen.width) *
               Overlap(place.top, place.height, screen.top, screen.height);
    };
    const auto most = std::max_element(screens.begin(), screens.end(),
                                       [&](const CScreenArea& a, const CScreenArea& b) { return shown(a) < shown(b); });
    // When the place touches no screen, the largest overlap is zero and the first screen is taken.
    // Between equal overlaps the earlier screen wins.
    const CScreenArea& screen = shown(*most) > 0 ? *most : screens.front();
    CScreenArea fitted;
    // The size is fitted before the position, because MoveInside expects a length no larger than
    // the screen. The inner max keeps the clamp's range valid for a screen of width zero.
    fitted.width = std::clamp(place.width, 1, std::max(screen.width, 1));
    fitted.height = std::clamp(place.height, 1, std::max(screen.height, 1));
    fitted.left = MoveInside(place.left, fitted.width, screen.left, screen.width);
    fitted.top = MoveInside(place.top, fitted.height, screen.top, screen.height);
    return fitted;
}

std::string GetConfigPath() { return platform::GetProgramFilePath(kConfigFileName); }

bool ReadConfig(const std::string& path, CMonitorConfig& config, CEmailServer& email) {
    // Clears what an earlier read left, so the flags speak of this read alone. The window's edges
    // and the reminder are not reset: they keep their values when the file holds none.
    config.systems.clear();
    config.columnWidths.clear();
    config.placementRead = false;
    config.damaged = false;
    config.damagedCopy.clear();
    config.unreadable.clear();
    CZVFile file(path, ZVVariant::Monitor);
    // A missing file is a first start; any other failure is told.
    if (!OpenToRead(file, config.unreadable)) return false;
    if (ReadBody(file, config, email)) return true;
    config.damaged = true;
    // The placement of a damaged file is not used, but the systems stay, for DamagedConfigText to
    // count and a later save to keep.
    config.placementRead = false;
    config.columnWidths.clear();
    return false;
}

bool LoadConfig(const std::string& path, CMonitorConfig& config, CEmailServer& email) {
    if (ReadConfig(path, config, email)) return true;
    // The file holds passwords: its copy is private.
    if (config.damaged) config.damagedCopy = KeepDamagedCopy(path, true);
    return false;
}

bool IsSaveRefused(const CMonitorConfig& config) {
    // A missing file sets neither condition, so a first start may save. A damaged file blocks
    // saving just as long as no copy of it exists.
    return !config.unreadable.empty() || (config.damaged && config.damagedCopy.empty());
}

std::string UnreadableConfigText(const std::string& path, const CMonitorConfig& config) {
    return path + " could not be read: " + config.unreadable +
           ". No customer systems are shown, and nothing will be saved over the file while the program runs.";
}

std::string DamagedConfigText(const CMonitorConfig& config) {
    const std::string head = std::string(kConfigFileName) +
                             " is damaged. Customer systems read from it: " + std::to_string(config.systems.size()) +
                             ". ";
    if (config.damagedCopy.empty()) return head + "It could not be copied aside, so nothing will be saved over it.";
    return head + "The damaged file has been kept as " + config.damagedCopy + ". Only the systems read will be saved.";
}

bool SaveConfig(const std::string& path, const CMonitorConfig& config, const CEmailServer& email) {
    if (path.empty()) return false;
    return WriteFileReplacing(path, true, [&](CZVFile& file) {
        // The count of widths goes in front of them, as ReadPlacement expects. After the first
        // failed write, ok stays false and the remaining writes are skipped.
        bool ok = file.WriteInt(kConfigVersion) && file.WriteInt(config.left) && file.WriteInt(config.top) &&
                  file.WriteInt(config.width) && file.WriteInt(config.height) &&
                  file.WriteInt(static_cast<int32_t>(config.columnWidths.size()));
        for (int32_t width : config.columnWidths) ok = ok && file.WriteInt(width);
        ok = ok && file.WriteInt(static_cast<int32_t>(config.systems.size()));
        for (const SystemPtr& system : config.systems) ok = ok && system->SaveSettings(file);
        // The false result reaches WriteFileReplacing, which thereby learns that the new file is
        // incomplete.
        return ok && email.SaveSettings(file) && file.WriteInt(config.backupReminder);
    });
}
