#pragma once
// "CONFIG.DAT" in the program folder: the main window's place and column
// widths, the customer systems' settings records, the outgoing mail account
// and the backup reminder switch. Written whole under a temporary name and
// renamed into place, so that a failed save leaves the last good file.
#include <cstdint>
#include <string>
#include <vector>

#include "sentinax/model/systemroster.h"

class CEmailServer;

inline constexpr char kConfigFileName[] = "CONFIG.DAT";
// The version this program writes. A file that could not be read whole is
// kept (KeepDamagedCopy) before the program writes its configuration again.
inline constexpr int32_t kConfigVersion = 348;

// A window placement some screen shows: not the far-off place of a
// minimised window, nor an empty or damaged one.
bool IsPlacementShown(int32_t left, int32_t top, int32_t width, int32_t height);

// A rectangle on the desktop: a window's place or a screen's free area.
struct CScreenArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const CScreenArea&) const = default;
};
// The stored place made to fit the screens present: on the screen it
// overlaps most (the first screen when it overlaps none, as after a second
// screen was removed), no larger than that screen and moved inside it.
// Unchanged when no screen is known.
CScreenArea FitToScreens(const CScreenArea& place, const std::vector<CScreenArea>& screens);

struct CMonitorConfig {
    // Read from the file (version 130 on) or set by the dialog before saving.
    bool placementRead = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    // In the list's column order. The dialog applies them only when the list
    // has exactly as many columns and UseDefaultColumnWidths() is false.
    std::vector<int32_t> columnWidths;
    std::vector<SystemPtr> systems;
    // 1: remind the user before a backup.
    int32_t backupReminder = 1;
    // The file could not be read whole; where its bytes were kept, empty when
    // no copy could be made. A damaged file's placement and widths are not
    // taken.
    bool damaged = false;
    std::string damagedCopy;
    // Why the file could not be read at all (no permission, a folder in its
    // place); empty when it was read or is missing, as at a first start.
    std::string unreadable;

    // The window opens maximised: no placement in the file, or one no screen
    // shows (minimised when it was saved, or damaged).
    bool OpenMaximised() const { return !placementRead || UseDefaultColumnWidths(); }
    bool UseDefaultColumnWidths() const;
};

// The file in the program folder; empty when the folder cannot be made.
std::string GetConfigPath();

// Reads the file into `config` (its systems replaced; the systems read
// before a damaged record stay) and the mail account into `email`. False
// when the file is missing, cannot be read (`config.unreadable` says why) or
// could not be read whole (it broke off, or bytes follow its end:
// `config.damaged`). Keeps no copy: LoadConfig does that.
bool ReadConfig(const std::string& path, CMonitorConfig& config, CEmailServer& email);
// ReadConfig, and a damaged file is also copied aside under a name no
// earlier copy has (KeepDamagedCopy), which `config` names.
bool LoadConfig(const std::string& path, CMonitorConfig& config, CEmailServer& email);
// What the user is told of a damaged file: how many systems were read, where
// the damaged file was kept, and that only those systems will be saved (or,
// when it could not be kept, that nothing will be saved over it).
std::string DamagedConfigText(const CMonitorConfig& config);
// What the user is told of a file that could not be read: its path, the
// reason, and that nothing is saved over it while the program runs.
std::string UnreadableConfigText(const std::string& path, const CMonitorConfig& config);
// Whether the file must not be saved over in this run: it could not be read,
// or it is damaged and no copy of it could be kept.
bool IsSaveRefused(const CMonitorConfig& config);
// Writes version 348. False, with the old file untouched, on any failure.
bool SaveConfig(const std::string& path, const CMonitorConfig& config, const CEmailServer& email);
