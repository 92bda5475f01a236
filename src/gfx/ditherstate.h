#pragma once
// The scalar side of the dither's row loops: the dither's state as it runs from step to step,
// the steps done pixel by pixel, and the cycle of one colour that steps of one colour take.
#include <bit>
#include <cstdint>

#include "gfx/ditherpixel.h"
#include "gfx/speed.h"

namespace pixelrow {

// The cycle of one colour under one map value: its target and its four pixels, the first lowest
// in one word, and whether they are one pixel (where the target lies on the pixels' levels: a
// value of 100, or channels at their limits).
struct ColourCycle {
    uint16_t colour = 0;
    int value = -1;
    DitherTarget target{0, 100};
    uint64_t word = 0;
    bool flat = false;

    void Take(uint16_t c, int v) {
        colour = c, value = v;
        target = DitherTarget(c, v);
        word = 0;
        for (int k = 0; k < 4; ++k)
            word |= uint64_t{CDither565::CyclePixel(target.red, target.green, target.blue, k)} << (16 * k);
        flat = std::rotr(word, 16) == word;
    }
    uint16_t Pixel(int place) const { return static_cast<uint16_t>(word >> (16 * place)); }
};

// The dither over one row, the row starting at column x of row y, as the row loops carry it from
// step to step. The state is held here rather than through the caller's reference, which may
// alias the pixels, and goes back to it at Finish. The state's colour is told only when needed:
// while steps through the lanes follow each other under one value, the key of the last pixel
// done tells whether the next continues its cycle. The place in the cycle is held apart from the
// colour, as the lanes move it on at every step.
class RowDither {
public:
    RowDither(uint16_t* pixels, const uint8_t* values, int x, int y, CDither565& dither)
        : m_pixels(pixels),
          m_values(values),
          m_x(x),
          m_y(y),
          m_dither(dither),
          m_state(dither),
          m_place(dither.position) {}

    // DitherPixel for the pixels from `from` up to `to` that are not 0.
    void PixelByPixel(int from, int to) {
        Settle();
        m_state.position = static_cast<uint8_t>(m_place);
        for (int k = from; k < to; ++k)
            if (m_pixels[k]) m_pixels[k] = DitherPixel(m_pixels[k], m_values[k], m_x + k, m_y, m_state);
        m_place = m_state.position;
    }
    // Whether the dither's colour is the one the target asks for, told from the last pixel done.
    bool Asks(const DitherTarget& target) {
        Settle();
        return target.IsAskedOf(m_state);
    }
    // The place in the cycle where the first pixel of the step at `at` enters: the carried one
    // when it goes on with its cycle, else the place its column starts a new cycle at.
    // Both are worked out, so that the choice, which varies from step to step, takes no branch.
    int16_t EnteringPlace(int at, bool carriesOn, bool firstIsZero) const {
        const int start = ((m_x + m_y + at + firstIsZero) & 1) << 1;
        return static_cast<int16_t>(carriesOn ? m_place : start);
    }
    // Whether the step's first pixel (not 0), of key firstKey under `value`, starts a new cycle:
    // told by its key while the value stays, else by its target.
    bool FirstStarts(uint16_t first, uint16_t firstKey, int value) {
        if (value != m_lastValue) return !Asks(DitherTarget(first, value));
        return firstKey != m_lastKey;
    }
    // A step of one colour's cycle done: the state is the cycle's target at `place` (taken
    // modulo 4). The state was settled before.
    void Continued(const DitherTarget& target, int place) {
        m_state.red = target.red, m_state.green = target.green, m_state.blue = target.blue;
        m_place = place & 3;
    }
    // A step through the lanes done, its last pixel not 0 `last` of key lastKey under `value`,
    // the cycle at `place` (modulo 4) after it.
    void Ran(uint16_t last, uint16_t lastKey, int value, int place) {
        m_lastPixel = last, m_lastKey = lastKey, m_lastValue = value;
        m_place = place & 3;
    }
    // The pixels from `from` up to `count` pixel by pixel, and the state back to the caller.
    void Finish(int from, int count) {
        PixelByPixel(from, count);
        m_dither = m_state;
    }

private:
    void Settle() {
        if (m_lastValue < 0) return;
        const DitherTarget target(m_lastPixel, m_lastValue);
        m_state.red = target.red, m_state.green = target.green, m_state.blue = target.blue;
        m_lastValue = -1;
    }

    uint16_t* m_pixels;
    const uint8_t* m_values;
    int m_x, m_y;
    CDither565& m_dither;
    CDither565 m_state;  // its position is m_place's while the lanes run
    int m_place;
    uint16_t m_lastPixel = 0, m_lastKey = 0;
    int m_lastValue = -1;
};

}  // namespace pixelrow
