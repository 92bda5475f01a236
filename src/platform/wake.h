#pragma once
// When the main loop is next needed. An idle step that waits for a time to
// pass (a window's timer, the clock's next second, a retry) asks to be woken
// by then; the main loop rests until the earliest tick asked for during its
// pass, or until input or data arrives. Main thread only.
#include <cstdint>

namespace platform {

// Asks for a pass no later than the tick given (GetTickCount's scale).
void WakeAt(uint32_t tick);
// Asks for a pass within the milliseconds given.
void WakeWithin(uint32_t milliseconds);
// Milliseconds from now to the earliest tick asked for since the last call,
// at most longest (0 when one is already due); forgets the requests.
uint32_t TakeWakeDelay(uint32_t longest);

}  // namespace platform
