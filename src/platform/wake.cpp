#include "platform/wake.h"

#include "platform/clock.h"

namespace platform {
namespace {

bool g_asked = false;
uint32_t g_earliest = 0;

// Whether tick a comes before tick b, across the counter's wrap.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

}  // namespace

void WakeAt(uint32_t tick) {
    if (!g_asked || Before(tick, g_earliest)) g_earliest = tick;
    g_asked = true;
}

void WakeWithin(uint32_t milliseconds) { WakeAt(GetTickCount() + milliseconds); }

uint32_t TakeWakeDelay(uint32_t longest) {
    const bool asked = g_asked;
    g_asked = false;
    if (!asked) return longest;
    const int32_t left = static_cast<int32_t>(g_earliest - GetTickCount());
    if (left <= 0) return 0;
    return static_cast<uint32_t>(left) < longest ? static_cast<uint32_t>(left) : longest;
}

}  // namespace platform
