#pragma once
// The pace of the blocking transitions: a movement speeds up through its first half and slows
// down through its second.
#include <cstdint>

// How a slide moves: speeding up through its first half and slowing down through its second,
// only speeding up, or only slowing down (the two halves of a motion made of two slides).
enum class Easing { kSpeedUpThenSlowDown, kSpeedUp, kSlowDown };

// How far along, in thousandths, a movement of `duration` ms is after t ms; 1000 from `duration` on.
int EasedProgress(int64_t duration, int64_t t);
