/*
 * Keeps a single pending wake, the earliest asked for, until TakeWake hands it over and clears it.
 * Ticks are compared by signed difference, which holds only while they lie less than 2^31
 * milliseconds apart.
 */
#include "platform/wake.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace platform {
namespace {

bool g_asked = false;
uint32_t g_earliest = 0;
const char* g_reason = "";

// Whether tick a comes before tick b, across the counter's wrap.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

}  // namespace

void WakeAt(uint32_t tick, const char* reason) {
    // On equal ticks the first request stays, and its reason with it.
    if (g_asked && !Before(tick, g_earliest)) return;
    g_earliest = tick;
    g_reason = reason;
    g_asked = true;
}

void WakeWithin(uint32_t milliseconds, const char* reason) { WakeAt(GetTickCount() + milliseconds, reason); }

std::optional<DueWake> TakeWake() {
    if (!std::exchange(g_asked, false)) return std::nullopt;
    // A tick already past gives a negative difference, which must become 0 and not a huge unsigned
    // delay.
    const int32_t left = static_cast<int32_t>(g_earliest - GetTickCount());
    return DueWake{left <= 0 ? 0 : static_cast<uint32_t>(left), g_reason};
}

uint32_t TakeWakeDelay(uint32_t longest) {
    const std::optional<DueWake> wake = TakeWake();
    return wake ? std::min(wake->delay, longest) : longest;
}

}  // namespace platform
