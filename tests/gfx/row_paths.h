#pragma once
// Runs a check on each path of row loops the processor has: the plain eight
// lanes, AVX2's sixteen and AVX-512's thirty-two, so that one machine tests
// the paths of narrower ones.
#include "gfx/pixelrow.h"

namespace fxtest {

// Calls check(lanes) with the drawing on each path in turn; the widest path again after.
template <class Check>
void OnEachPath(Check check) {
    for (int lanes : {8, 16, 32}) {
        if (!pixelrow::RowLoopsFor(lanes)) continue;
        pixelrow::ChooseLanes(lanes);
        check(lanes);
    }
    pixelrow::ChooseLanes(0);
}

}  // namespace fxtest
