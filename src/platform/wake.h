#pragma once
// When the main loop is next needed. An idle step that waits for a time to
// pass (a window's timer, the clock's next second, a retry) asks to be woken
// by then, naming what is then due; the main loop rests until the earliest
// tick asked for during its pass, or until input or data arrives, and with
// nothing asked for it rests until input or data arrives. Main thread only.
#include <cstdint>
#include <optional>

namespace platform {

// Asks for a pass no later than the tick given (GetTickCount's scale);
// reason, a text that lives as long as the program, names what is due.
void WakeAt(uint32_t tick, const char* reason);
// Asks for a pass within the milliseconds given.
void WakeWithin(uint32_t milliseconds, const char* reason);

// The earliest wake asked for: milliseconds from now (0 when it is already
// due) and what is then due.
struct DueWake {
    uint32_t delay = 0;
    const char* reason = "";
};

// The earliest wake asked for since the last call, nothing when none was;
// forgets the requests.
std::optional<DueWake> TakeWake();
// TakeWake's delay, at most longest (longest when no wake was asked for).
uint32_t TakeWakeDelay(uint32_t longest);

}  // namespace platform
