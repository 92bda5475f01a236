#pragma once
// The drawing engine's speed helpers: tables of square roots and sines and
// the RGB565 dither. Colours and pixels are in gfx/colour.h.
#include <array>
#include <cstdint>

namespace speed_detail {

template <typename Entry, int Size, typename Fill>
constexpr std::array<Entry, Size> MakeTable(Fill fill) {
    std::array<Entry, Size> table{};
    for (int i = 0; i < Size; ++i) table[i] = static_cast<Entry>(fill(i));
    return table;
}

// Sixteen steps of the bitwise method; comparisons are signed, so a
// negative n gives 0.
constexpr int BitwiseSqrt(int n) {
    int root = 0;
    int v = n;
    for (int bit = 1 << 30; bit != 0; bit >>= 2) {
        if (v >= root + bit) {
            v -= root + bit;
            root = root / 2 + bit;
        } else {
            root /= 2;
        }
    }
    return root;
}

}  // namespace speed_detail

// Integer square roots of 0..2,499: the squared radii of the corner and edge
// shading.
inline constexpr auto kSqrtTable =
    speed_detail::MakeTable<uint8_t, 2500>([](int i) { return speed_detail::BitwiseSqrt(i); });

// One period of a sine over 100 entries, valued 0..99 (entry 0 is 50).
const std::array<uint8_t, 100>& SineTable();

int ISqrt(int n);

namespace speed_detail {

// One channel's dither cycle for each of its 256 values: the channel's bits in
// each of the four pixels. The channel keeps keptMask's bits, steps levelSize
// at a time, and moves its kept bits by shift (right when negative) into the
// pixel. A cycle starts at the truncated level; each next entry moves one
// level against the error the entries so far have summed up.
using DitherCycles = std::array<std::array<uint16_t, 4>, 256>;
constexpr DitherCycles MakeDitherCycles(int keptMask, int levelSize, int shift) {
    auto bits = [=](int channel) {
        const int kept = channel & keptMask;
        return static_cast<uint16_t>(shift >= 0 ? kept << shift : kept >> -shift);
    };
    DitherCycles cycles{};
    for (int value = 0; value < 256; ++value) {
        int channel = value & keptMask;
        int error = channel - value;
        cycles[value][0] = bits(channel);
        for (int i = 1; i < 4; ++i) {
            if (error > 0 && channel > 0)
                channel -= levelSize;
            else if (error < 0 && channel < 255)
                channel += levelSize;
            channel = channel < 0 ? 0 : (channel > 255 ? 255 : channel);
            cycles[value][i] = bits(channel);
            error += (channel & keptMask) - value;
        }
    }
    return cycles;
}

inline constexpr DitherCycles kRedDither = MakeDitherCycles(0xF8, 8, 8);
inline constexpr DitherCycles kGreenDither = MakeDitherCycles(0xFC, 4, 3);
inline constexpr DitherCycles kBlueDither = MakeDitherCycles(0xF8, 8, -3);

}  // namespace speed_detail

// A four-step ordered dither: for a colour between two RGB565 levels it
// hands out a cycle of pixels whose average is the colour. Each channel
// cycles on its own, so the cycles come from one table a channel. Reset
// before use.
struct CDither565 {
    uint8_t position;
    uint8_t red;
    uint8_t green;
    uint8_t blue;

    void Reset();
    // The next pixel for the colour. A new colour starts a new cycle, which
    // starts half-way (entry 2) when oddStart is non-zero, so that alternate
    // rows can start apart; the same colour continues the cycle.
    uint16_t Next(uint8_t r, uint8_t g, uint8_t b, int oddStart) {
        if (r != red || g != green || b != blue) {
            red = r;
            green = g;
            blue = b;
            position = oddStart ? 2 : 0;
        }
        const uint16_t pixel = CyclePixel(red, green, blue, position);
        position = (position + 1) & 3;
        return pixel;
    }
    // The pixel at a position (0..3) of the colour's cycle.
    static uint16_t CyclePixel(uint8_t r, uint8_t g, uint8_t b, int position) {
        return speed_detail::kRedDither[r][position] | speed_detail::kGreenDither[g][position] |
               speed_detail::kBlueDither[b][position];
    }
};

// Made once at start-up, where it builds the sine table, and kept until
// shutdown; a second one alive at once is reported.
class CSpeed {
public:
    CSpeed();
    virtual ~CSpeed();
    CSpeed(const CSpeed&) = delete;
    CSpeed& operator=(const CSpeed&) = delete;
};
