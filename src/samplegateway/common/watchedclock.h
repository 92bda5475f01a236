#pragma once
// A clock of the sample gateway that ticks once a period on a fixed grid of the pacer's time (the
// music server's play clock, the internet radio's stream steps), and that wakes the pacer only
// while a tick has a client to tell. Unseen, its ticks wait: the next step, or the service before
// it reads or changes what the ticks change (CatchUp), runs those that fell due, telling no one,
// as no one heard them. So at rest the clock costs nothing, and what a client asks or comes to see
// is as far on as if the clock had ticked all along.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "samplegateway/common/pacer.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;

class WatchedClock {
public:
    struct Hands {
        // Whether a tick would change anything now: false skips the ticks due.
        std::function<bool()> running;
        // Whether a client would hear of a tick now.
        std::function<bool()> seen;
        // One tick: its change, and the frames that tell of it, addressed to those who hear them.
        std::function<std::vector<Frame>()> tick;
    };

    // The pacer gives the time CatchUp brings the clock to (none when it is not held by a
    // shared pointer: CatchUp then leaves the ticks to the steps).
    WatchedClock(Gateway& gateway, const Pacer& pacer, uint32_t period_ms, Hands hands);

    // The pacer's step: runs the ticks due by now, sending what each one tells while the clock was
    // seen; the next tick's due time while the clock runs and is seen, else none. The grid starts a
    // period after the first step.
    Pacer::Due Step(uint32_t now_ms);
    // Runs the ticks that fell due, unseen, by the pacer's time now; nothing while the clock is
    // seen, as the pacer then steps it on time.
    void CatchUp();

private:
    // The ticks due by now, the frames of each one; the grid moved past them.
    std::vector<std::vector<Frame>> TicksLocked(uint32_t now_ms);

    Gateway& m_gateway;
    const std::weak_ptr<const Pacer> m_pacer;
    const uint32_t m_periodMs;
    const Hands m_hands;
    std::mutex m_mutex;
    std::optional<uint32_t> m_next;  // the next tick, from the first step on
    bool m_seen = false;             // at the last step
};

}  // namespace samplegateway
