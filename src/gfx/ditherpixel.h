#pragma once
// The dithered gloss of one pixel: the colour it asks of the dither and the pixel the dither
// gives, the reference of the dither's row loops.
#include <algorithm>
#include <cstdint>

#include "gfx/colour.h"
#include "gfx/speed.h"

namespace pixelrow {

// The colour the dithered gloss asks for: each 8-bit channel of the pixel
// moved by value - 100 and limited to 8..255.
struct DitherTarget {
    uint8_t red, green, blue;
    DitherTarget(uint16_t p, int value)
        : red(Limit(PixelRed(p), value)), green(Limit(PixelGreen(p), value)), blue(Limit(PixelBlue(p), value)) {}
    bool IsAskedOf(const CDither565& dither) const {
        return red == dither.red && green == dither.green && blue == dither.blue;
    }

private:
    static uint8_t Limit(int channel8, int value) {
        return static_cast<uint8_t>(std::clamp(channel8 + value - 100, 8, 255));
    }
};

// The dithered gloss of one pixel at column x of row y, which picks the
// start of a new cycle.
inline uint16_t DitherPixel(uint16_t p, int value, int x, int y, CDither565& dither) {
    const DitherTarget target(p, value);
    return dither.Next(target.red, target.green, target.blue, (x + y) & 1);
}

}  // namespace pixelrow
