#include "gfx/brightenavx2.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/colour.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace pixelrow {
namespace {

constexpr int kStepPixels = 16;
constexpr int kRedShift = 11;
constexpr int kGreenShift = 5;
// Red and blue each within a byte of the pixel: red at the top of the high byte, blue at the
// bottom of the low one.
constexpr uint16_t kRedBlueFields = kRedField | kBlueField;

// What a map value does to each field, where the field lies in the pixel: the move (by its
// size, up or down as the Direction below says), the floor and, for a move up, the top. Red and blue move by
// bytes, green by words.
struct FieldMoves {
    __m256i redBlueMove, redBlueFloor, redBlueTop, greenMove, greenFloor, greenTop;

    [[gnu::target("avx2")]] FieldMoves(int delta, int floor)
        : redBlueMove(RedBlue(std::abs(delta >> 3))),
          redBlueFloor(RedBlue(floor >> 3)),
          redBlueTop(_mm256_set1_epi16(static_cast<int16_t>(kRedBlueFields))),
          greenMove(Green(std::abs(delta >> 2))),
          greenFloor(Green(floor >> 2)),
          greenTop(_mm256_set1_epi16(static_cast<int16_t>(kGreenField))) {}

private:
    [[gnu::target("avx2")]] static __m256i RedBlue(int field) {
        return _mm256_set1_epi16(static_cast<int16_t>(field << kRedShift | field));
    }
    [[gnu::target("avx2")]] static __m256i Green(int field) {
        return _mm256_set1_epi16(static_cast<int16_t>(field << kGreenShift));
    }
};

// How a map value moves the fields: up or down, and whether a field can end below the floor
// (not when every field moves up by at least the floor).
struct Direction {
    bool up, floored;
};

// One register of pixels brightened, pixels of 0 kept. Each field moves where it lies: a move
// up saturates no byte or word (31 + 19 and 63 + 38 fit), so the top is a minimum, and a move
// down stops at 0 by saturating; then the floor is a maximum. The fields stay inside their
// bits, so no masks are needed after the moves.
template <Direction kMove>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Brighten(__m256i v, const FieldMoves& moves) {
    __m256i redBlue = _mm256_and_si256(v, moves.redBlueTop);
    __m256i green = _mm256_and_si256(v, moves.greenTop);
    if constexpr (kMove.up) {
        redBlue = _mm256_min_epu8(_mm256_adds_epu8(redBlue, moves.redBlueMove), moves.redBlueTop);
        green = _mm256_min_epu16(_mm256_add_epi16(green, moves.greenMove), moves.greenTop);
    } else {
        redBlue = _mm256_subs_epu8(redBlue, moves.redBlueMove);
        green = _mm256_subs_epu16(green, moves.greenMove);
    }
    if constexpr (kMove.floored) {
        redBlue = _mm256_max_epu8(redBlue, moves.redBlueFloor);
        green = _mm256_max_epu16(green, moves.greenFloor);
    }
    const __m256i brightened = _mm256_or_si256(redBlue, green);
    return _mm256_andnot_si256(_mm256_cmpeq_epi16(v, _mm256_setzero_si256()), brightened);
}

// The steps' map values, each step's told the one value or not: two steps' at a time, then one
// step's.
struct StepValues {
    const uint8_t* values;
    __m256i value;

    [[gnu::target("avx2"), gnu::always_inline]] bool TwoAre(int at) const {
        const __m256i stepValues = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + at));
        return _mm256_movemask_epi8(_mm256_cmpeq_epi8(stepValues, value)) == -1;
    }
    [[gnu::target("avx2"), gnu::always_inline]] bool OneIs(int at) const {
        const __m128i stepValues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + at));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(stepValues, _mm256_castsi256_si128(value))) == 0xFFFF;
    }
};
// Every step under the one value, which no step's values need tell.
struct OneValueRun {
    static bool TwoAre(int) { return true; }
    static bool OneIs(int) { return true; }
};

// Two steps at a time while the values say they are the value, then one while they do.
template <Direction kMove, class Values>
[[gnu::target("avx2")]] int BrightenSteps(uint16_t* pixels, int at, int count, const FieldMoves& moves,
                                          const Values& values) {
    auto pixelsAt = [pixels](int i) { return reinterpret_cast<__m256i*>(pixels + i); };
    for (; at + 2 * kStepPixels <= count; at += 2 * kStepPixels) {
        if (!values.TwoAre(at)) break;
        const __m256i first = _mm256_loadu_si256(pixelsAt(at));
        const __m256i second = _mm256_loadu_si256(pixelsAt(at + kStepPixels));
        _mm256_storeu_si256(pixelsAt(at), Brighten<kMove>(first, moves));
        _mm256_storeu_si256(pixelsAt(at + kStepPixels), Brighten<kMove>(second, moves));
    }
    if (at + kStepPixels <= count && values.OneIs(at)) {
        _mm256_storeu_si256(pixelsAt(at), Brighten<kMove>(_mm256_loadu_si256(pixelsAt(at)), moves));
        at += kStepPixels;
    }
    return at;
}

// The steps from `at` on under the map value `value`, as far as the values say they are under it.
template <class Values>
[[gnu::target("avx2")]] int BrightenByValue(uint16_t* pixels, int at, int count, int value, int floor,
                                            const Values& values) {
    // As BrightenPixel: each 8-bit channel moved by delta and limited to floor..255 is its field
    // moved by the delta's share (rounded down) and limited to the floor's share up to the top.
    const int delta = value - 100;
    const FieldMoves moves(delta, floor);
    if (delta < 0) return BrightenSteps<Direction{false, true}>(pixels, at, count, moves, values);
    // The floor's share of each field is at most the move's from this delta up.
    if ((delta >> 3) >= (floor >> 3) && (delta >> 2) >= (floor >> 2))
        return BrightenSteps<Direction{true, false}>(pixels, at, count, moves, values);
    return BrightenSteps<Direction{true, true}>(pixels, at, count, moves, values);
}

}  // namespace

[[gnu::target("avx2")]] int BrightenOneValueAvx2(uint16_t* pixels, const uint8_t* values, int at, int count,
                                                 int floor) {
    const StepValues stepValues{values, _mm256_set1_epi8(static_cast<char>(values[at]))};
    return BrightenByValue(pixels, at, count, values[at], floor, stepValues);
}

[[gnu::target("avx2")]] int BrightenRunAvx2(uint16_t* pixels, int count, uint8_t value, int floor) {
    return BrightenByValue(pixels, 0, count, value, floor, OneValueRun{});
}

}  // namespace pixelrow
#endif
