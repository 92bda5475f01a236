// The choice of the row loops the drawing uses: the widest the processor has, or narrower ones
// that tests and benchmarks choose to run each path on one machine.
#include <atomic>

#include "gfx/pixelrow.h"

namespace pixelrow {

namespace {

constexpr int kLaneChoices[] = {32, 16, 8};

// The widest lanes within `lanes` that the processor has; eight every processor has.
int WidestLanesWithin(int lanes) {
    for (int choice : kLaneChoices)
        if (choice <= lanes && RowLoopsFor(choice)) return choice;
    return 8;
}

// The row loops the drawing uses, and their lanes.
struct Choice {
    std::atomic<const RowLoops*> loops;
    std::atomic<int> lanes;
    explicit Choice(int chosen) : loops(RowLoopsFor(chosen)), lanes(chosen) {}
};

Choice& Chosen() {
    static Choice chosen(WidestLanesWithin(kLaneChoices[0]));
    return chosen;
}

}  // namespace

const RowLoops& Widest() { return *Chosen().loops.load(std::memory_order_relaxed); }

int ChooseLanes(int lanes) {
    const int chosen = WidestLanesWithin(lanes > 0 ? lanes : kLaneChoices[0]);
    Chosen().loops.store(RowLoopsFor(chosen), std::memory_order_relaxed);
    Chosen().lanes.store(chosen, std::memory_order_relaxed);
    return chosen;
}

int ChosenLanes() { return Chosen().lanes.load(std::memory_order_relaxed); }

}  // namespace pixelrow
