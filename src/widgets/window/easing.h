#pragma once
// The pace of the blocking transitions: a movement speeds up through its first half and slows
// down through its second.
#include <cstdint>

// How far along, in thousandths, a movement of `duration` ms is after t ms; 1000 from `duration` on.
int EasedProgress(int64_t duration, int64_t t);
