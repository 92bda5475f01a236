#pragma once
// The condition a fuzz target holds its input to.

namespace fuzzing {

// Stops the run with the input kept as a failure where a target's condition does not hold: what
// the input may never produce.
inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzzing
