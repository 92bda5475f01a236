#pragma once
// What the dither does to each field under each map value, in the forms the dither's row loops
// take: dither words to pick by field, and bounds and steps in the fields' places in the pixel.
// Made once for all 256 map values, at the first use.
#include <array>
#include <cstdint>

namespace pixelrow {

// A dither word holds the lowest field of a cycle in bits 0..5 and, from bit
// kLevelsShift, each position's field above it in two bits.
constexpr int kLevelsShift = 8;

// What the dither makes of each field under one map value, for vector
// loops that pick 16-bit lanes by index: a dither word for each of the 32
// red fields, 64 green and 32 blue, and each field's key (its field limited
// to the limits beyond which every field gives one target) in its place in
// the pixel: two fields give one target exactly when their keys are equal.
struct DitherWords {
    std::array<uint16_t, 32> red{}, redKey{};
    std::array<uint16_t, 64> green{}, greenKey{};
    std::array<uint16_t, 32> blue{}, blueKey{};

    explicit DitherWords(int value);
};

// The dither words of a map value (all of them 128 kB).
const DitherWords& DitherWordsOf(uint8_t value);

// What the dither does to a pixel's fields under one map value, each bound and step in its
// field's place in the pixel, so that vector loops work on the fields where they lie: red and
// blue each within a byte of one word (compared as bytes), green in a word of its own.
struct PlacedDither {
    // One bound for each channel, in place: red and blue in `redBlue`, green in `green`.
    struct Bound {
        uint16_t redBlue = 0, green = 0;
    };
    // Two fields give one target exactly when they are equal limited to these.
    Bound keyLow, keyHigh;
    // The target's truncated fields are the fields limited to these, then moved by `move`.
    Bound limitLow, limitHigh;
    uint16_t move = 0;
    // The fields within these give targets that cycle.
    Bound cycleLow, cycleHigh;
    // The fields whose target is one level below the top, in the channels where that target's
    // cycle is not the others'; bits beside a field where no field can match.
    Bound nearTop;
    bool nearTopDiffers = false;
    // The cycle's steps at each position, each raised by its channel's `rise` so that no field
    // of them is below 0; the cycle one level below the top likewise.
    std::array<uint16_t, 4> steps{}, nearTopSteps{};
    uint16_t rise = 0;

    explicit PlacedDither(int value);
};

// The placed dither of a map value.
const PlacedDither& PlacedDitherOf(uint8_t value);

}  // namespace pixelrow
