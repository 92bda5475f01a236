#pragma once
// The dithered gloss over a row of pixels, several pixels a step in vector registers: the row
// loops behind RowLoops::dither, one for each width of steps.
#include <cstdint>

#include "gfx/speed.h"

namespace pixelrow {

// DitherPixel for the pixels of a row that are not 0, the row starting at column x of row y; the
// dither's state runs on from pixel to pixel. Eight pixels a step on every processor,
void DitherRow8(uint16_t* pixels, const uint8_t* values, int count, int x, int y, CDither565& dither);
#if defined(__x86_64__)
// sixteen with AVX2 (written by hand in ditherrowavx2.cpp),
[[gnu::target("avx2,popcnt")]] void DitherRow16(uint16_t* pixels, const uint8_t* values, int count, int x, int y,
                                                CDither565& dither);
// and thirty-two with AVX-512.
[[gnu::target("avx512bw,avx512vl")]] void DitherRow32(uint16_t* pixels, const uint8_t* values, int count, int x, int y,
                                                      CDither565& dither);
#endif

}  // namespace pixelrow
