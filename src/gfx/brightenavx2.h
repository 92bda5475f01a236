#pragma once
// The brightening of a run of pixels under one map value in AVX2 registers.
#include <cstdint>

namespace pixelrow {

// BrightenPixel(pixel, value - 100, floor) for every pixel but 0, 16 pixels a step, over the
// steps from `at` on whose values are all values[at] (floor 0 or 8); returns where the next
// step starts. Each field moves where it lies in the pixel, red and blue as bytes and green as
// words, by saturating adds and subtracts and the limits as minimums and maximums, so that a
// step takes no shifts. Needs AVX2.
int BrightenOneValueAvx2(uint16_t* pixels, const uint8_t* values, int at, int count, int floor);

// The same over the whole steps of a run of pixels all under one map value, from its start;
// returns the pixels done.
int BrightenRunAvx2(uint16_t* pixels, int count, uint8_t value, int floor);

}  // namespace pixelrow
