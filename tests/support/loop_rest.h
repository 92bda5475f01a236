#pragma once
// The main loop's idle passes over a window tree while nothing comes from outside: each pass runs
// the tree's idle step, which ticks the timers that are due, and its paint step, which shows what
// the idle step marked for repaint; the loop then rests until the
// earliest wake a step asked for (platform/wake.h). A tree whose timers and animations have all
// ended asks for none, and the loop rests until input or data comes.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/wake.h"
#include "support/virtual_clock.h"
#include "widgets/window/mainwnd.h"

namespace testsupport {

// The longest a test lets its clock move between two passes of the main loop with nothing due:
// the loop itself rests until something arrives, which on a test's clock never ends a rest.
inline constexpr uint32_t kQuietStep = 1000;  // ms

// The rest TakeWakeDelay answers when no wake was asked for.
inline constexpr uint32_t kNoWakeAsked = std::numeric_limits<uint32_t>::max();

// Runs idle passes over the tree as the main loop does with nothing arriving, the clock moving on
// to each wake asked for (a millisecond after a pass that found work), until a pass finds nothing
// to do and asks for no wake, or `limit` ms have passed on the clock. True when the loop came to
// rest within the limit: nothing under the tree moves any more on its own.
inline bool RunUntilRest(VirtualClock& clock, CMainWndBase& root, uint32_t limit) {
    const uint32_t start = clock.TickCount();
    for (;;) {
        platform::TakeWakeDelay(0);  // what was asked before this pass is not this pass's
        const bool busy = root.OnIdle(false) != IdleResult::kNothing;
        root.PaintMarked();
        const uint32_t wake = platform::TakeWakeDelay(kNoWakeAsked);
        if (!busy && wake == kNoWakeAsked) return true;
        const uint32_t passed = clock.TickCount() - start;
        if (passed >= limit) return false;
        clock.Advance(std::clamp(busy ? 1u : wake, 1u, limit - passed));
    }
}

}  // namespace testsupport
