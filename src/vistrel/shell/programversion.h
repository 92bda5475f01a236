#pragma once
// The tablet program's own version, and the check of it against the version the gateway offers.
#include <cstdint>
#include <string>

#include "core/zvserver.h"

// The program's own file version, and as the gateway's version check words it ("4.0.1499.0").
inline constexpr int kProgramVersion[4] = {4, 0, 1499, 0};
std::string ProgramVersionText();

// Whether the version is checked at all: not when the configuration or monitor program started
// the tablet, nor when the gateway's style is not themed.
bool IsVersionChecked();
// Asks the gateway, without waiting, which version it offers the tablet's layout; the answer
// comes to the asking sink. 1 when the question went out.
int AskOfferedVersion(CZVServer& server, uint16_t senderId, int layoutType);

// Whether this program is the one the gateway offers.
enum class VersionCheck : int { kCurrent = 1, kUpdate = 2, kUnknown = 3 };
// The gateway's answer read: kUnknown when it holds no version text.
VersionCheck ReadVersionAnswer(CZVMSG& answer);
