#pragma once
// The tablet program's own version, and the check of it against the version the gateway offers.
#include <string>

#include "core/zvserver.h"

// The program's own file version, and as the gateway's version check words it ("4.0.1499.0").
inline constexpr int kProgramVersion[4] = {4, 0, 1499, 0};
std::string ProgramVersionText();

// Whether this program is the one the gateway offers.
enum class VersionCheck : int { kCurrent = 1, kUpdate = 2, kUnknown = 3 };
// kCurrent when the configuration or monitor program started the tablet or the gateway's
// style is not themed; kUnknown when not connected or the gateway left the query unanswered.
VersionCheck CheckProgramVersion(CZVServer& server, int layoutType);
