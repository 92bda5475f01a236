// The dither's row loop of sixteen pixels a step, written for AVX2: the masks of the lanes are
// tested and counted as bits in scalar registers, each field is limited where it lies in the
// pixel by byte or word minimums and maximums, and the cycle's steps at each lane's position are
// picked by a byte shuffle.
#include "gfx/ditherrow.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "gfx/colour.h"
#include "gfx/ditherstate.h"
#include "gfx/valuedither.h"

namespace pixelrow {
namespace {
namespace avx2dither {

constexpr int kLanes = 16;
// A mask of the lanes as bits (_mm256_movemask_epi8) holds two bits a lane.
constexpr int kBitsPerLane = 2;
constexpr uint32_t kEveryLane = 0xFFFFFFFF;
constexpr int kLastLaneBit = kBitsPerLane * (kLanes - 1);
// The lanes after lane 0, and after lane 1, as bits.
constexpr uint32_t kAfterLane0 = kEveryLane << kBitsPerLane, kAfterLane1 = kEveryLane << 2 * kBitsPerLane;
constexpr uint16_t kRedBlueFields = kRedField | kBlueField;
// The places of a cycle (0..3) are its position's bits.
constexpr int kPlaces = 3;

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Words(int word) {
    return _mm256_set1_epi16(static_cast<int16_t>(word));
}
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Bits(__m256i mask) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(mask));
}
// Four words in every four lanes, the first lowest.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i FourWords(uint64_t words) {
    return _mm256_set1_epi64x(static_cast<long long>(words));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i FourWords(const std::array<uint16_t, 4>& words) {
    uint64_t word;
    std::memcpy(&word, words.data(), sizeof word);
    return FourWords(word);
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LoadStep(const uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreStep(uint16_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Each lane the lane before it, the first 0: the half below moved up, and two bytes of it
// aligned in below each half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Previous(__m256i v) {
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 14);
}

template <bool kMaximum>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Combine(__m256i a, __m256i b) {
    if constexpr (kMaximum) return _mm256_max_epi16(a, b);
    return _mm256_add_epi16(a, b);
}
// Each lane's sum (or maximum) over itself and the lanes below it, of lanes that are not below
// 0: within each half, then the low half's last lane into every lane of the high half.
template <bool kMaximum>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Prefix(__m256i v) {
    v = Combine<kMaximum>(v, _mm256_slli_si256(v, 2));
    v = Combine<kMaximum>(v, _mm256_slli_si256(v, 4));
    v = Combine<kMaximum>(v, _mm256_slli_si256(v, 8));
    const __m256i lastOfLow = Words(0x0F0E);  // the bytes of lane 7 in each word
    return Combine<kMaximum>(v, _mm256_shuffle_epi8(_mm256_permute2x128_si256(v, v, 0x08), lastOfLow));
}

// The byte indices of the word at each lane's position (0..3) in four words a shuffle picks from.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PositionBytes(__m256i position) {
    return _mm256_add_epi16(_mm256_mullo_epi16(position, Words(0x0202)), Words(0x0100));
}

// A pixel's red and blue fields and its green field apart, each in place: red and blue compare
// as bytes, green as a word. The green field is the bits beside the others, so that one mask
// serves both.
struct Fields {
    __m256i redBlue, green;
    [[gnu::target("avx2"), gnu::always_inline]] static Fields Of(__m256i p) {
        const __m256i redBlueFields = Words(kRedBlueFields);
        return {_mm256_and_si256(p, redBlueFields), _mm256_andnot_si256(redBlueFields, p)};
    }
};
static_assert((kRedBlueFields ^ 0xFFFF) == kGreenField);

// One bound of each field, in place.
struct Bound {
    __m256i redBlue, green;
    [[gnu::target("avx2"), gnu::always_inline]] static Bound Of(const PlacedDither::Bound& b) {
        return {Words(b.redBlue), Words(b.green)};
    }
};

// The fields limited to the bounds, each in its place.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Limited(const Fields& f, const Bound& low,
                                                                   const Bound& high) {
    return _mm256_or_si256(_mm256_min_epu8(_mm256_max_epu8(f.redBlue, low.redBlue), high.redBlue),
                           _mm256_min_epi16(_mm256_max_epi16(f.green, low.green), high.green));
}
// The bits of the fields whose red and blue bytes and green words are where `redBlue` and
// `green` mark them.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i FieldBits(__m256i redBlue, __m256i green) {
    const __m256i redBlueFields = Words(kRedBlueFields);
    return _mm256_or_si256(_mm256_and_si256(redBlue, redBlueFields), _mm256_andnot_si256(redBlueFields, green));
}
// The bits of the fields that lie within the bounds.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Within(const Fields& f, const Bound& low,
                                                                  const Bound& high) {
    return FieldBits(
        _mm256_cmpeq_epi8(_mm256_min_epu8(_mm256_max_epu8(f.redBlue, low.redBlue), high.redBlue), f.redBlue),
        _mm256_cmpeq_epi16(_mm256_min_epi16(_mm256_max_epi16(f.green, low.green), high.green), f.green));
}
// The bits of the fields that are the bound's.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i At(const Fields& f, const Bound& b) {
    return FieldBits(_mm256_cmpeq_epi8(f.redBlue, b.redBlue), _mm256_cmpeq_epi16(f.green, b.green));
}

// What the dither does to the fields under one map value (PlacedDither), in registers.
struct Channels {
    int value = -1;
    Bound keyLow{}, keyHigh{}, limitLow{}, limitHigh{}, cycleLow{}, cycleHigh{}, nearTop{};
    __m256i move{}, rise{};
    // The cycle's steps at each position, and those one level below the top, as four words.
    __m256i steps{}, nearTopSteps{};
    bool nearTopDiffers = false;

    [[gnu::target("avx2"), gnu::always_inline]] void Take(int v) {
        const PlacedDither& d = PlacedDitherOf(static_cast<uint8_t>(v));
        value = v;
        keyLow = Bound::Of(d.keyLow), keyHigh = Bound::Of(d.keyHigh);
        limitLow = Bound::Of(d.limitLow), limitHigh = Bound::Of(d.limitHigh);
        cycleLow = Bound::Of(d.cycleLow), cycleHigh = Bound::Of(d.cycleHigh);
        nearTop = Bound::Of(d.nearTop);
        move = Words(d.move), rise = Words(d.rise);
        steps = FourWords(d.steps), nearTopSteps = FourWords(d.nearTopSteps);
        nearTopDiffers = d.nearTopDiffers;
    }
    // Two pixels' fields give one target exactly when their keys are equal.
    [[gnu::target("avx2"), gnu::always_inline]] __m256i Key(__m256i p) const {
        return Limited(Fields::Of(p), keyLow, keyHigh);
    }
    // The pixels dithered, each lane at the position whose step `positionBytes` picks.
    [[gnu::target("avx2"), gnu::always_inline]] __m256i Dithered(__m256i p, __m256i positionBytes) const {
        const Fields f = Fields::Of(p);
        const __m256i truncated = _mm256_add_epi16(Limited(f, limitLow, limitHigh), move);
        __m256i step = _mm256_shuffle_epi8(steps, positionBytes);
        if (nearTopDiffers) {
            const __m256i nearTopStep = _mm256_shuffle_epi8(nearTopSteps, positionBytes);
            step = _mm256_xor_si256(step, _mm256_and_si256(_mm256_xor_si256(step, nearTopStep), At(f, nearTop)));
        }
        // The fields stay inside their places, so the steps and rises of the fields that cycle
        // add and subtract across the whole pixel.
        const __m256i cycling = Within(f, cycleLow, cycleHigh);
        return _mm256_sub_epi16(_mm256_add_epi16(truncated, _mm256_and_si256(step, cycling)),
                                _mm256_and_si256(rise, cycling));
    }
};

// A colour's cycle with its four pixels in every four lanes, and the colour's key.
struct CycleLanes : ColourCycle {
    __m256i pixels{};
    uint16_t key = 0;
    // The channels are the map value's.
    [[gnu::target("avx2"), gnu::always_inline]] void Take(uint16_t c, const Channels& channels) {
        ColourCycle::Take(c, channels.value);
        pixels = FourWords(word);
        key = static_cast<uint16_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(channels.Key(Words(c)))));
    }
};

// Whether a step of pixels is all the colour (in every lane) and transparent pixels, under values
// all the value (in every byte): where the dither leaves the colour as it is, such a step stays
// as it is, and moves the cycle's place on by its pixels not 0 (the place is taken modulo 4).
[[gnu::target("avx2,popcnt"), gnu::always_inline]] inline bool KeepsColour(const uint16_t* pixels,
                                                                           const uint8_t* values, __m256i colour,
                                                                           __m128i value, int& place) {
    const __m128i stepValues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(stepValues, value)) != 0xFFFF) return false;
    const __m256i p = LoadStep(pixels);
    const uint32_t zeroBits = Bits(_mm256_cmpeq_epi16(p, _mm256_setzero_si256()));
    if ((Bits(_mm256_cmpeq_epi16(p, colour)) | zeroBits) != kEveryLane) return false;
    // A whole step of pixels, a multiple of four, leaves the place.
    place -= __builtin_popcount(zeroBits) / kBitsPerLane;
    return true;
}

// KeepsColour for two steps at once, whose 32 values are told by one comparison (`values` in
// every byte) and whose transparent pixels are counted from one mask of a bit a lane.
[[gnu::target("avx2,popcnt"), gnu::always_inline]] inline bool KeepColour(const uint16_t* pixels, const uint8_t* values,
                                                                          __m256i colour, __m256i value, int& place) {
    const __m256i stepValues = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values));
    if (Bits(_mm256_cmpeq_epi8(stepValues, value)) != kEveryLane) return false;
    const __m256i first = LoadStep(pixels), second = LoadStep(pixels + kLanes);
    const __m256i firstZero = _mm256_cmpeq_epi16(first, _mm256_setzero_si256());
    const __m256i secondZero = _mm256_cmpeq_epi16(second, _mm256_setzero_si256());
    const __m256i kept = _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi16(first, colour), firstZero),
                                          _mm256_or_si256(_mm256_cmpeq_epi16(second, colour), secondZero));
    if (Bits(kept) != kEveryLane) return false;
    // Each lane's mask packed to a byte: one bit a lane of the two steps.
    place -= __builtin_popcount(Bits(_mm256_packs_epi16(firstZero, secondZero)));
    return true;
}

// The lanes of a row's steps: each lane's index, where it starts a new cycle by its column (every
// step starts even), and marks of the lanes above any position.
struct StepLanes {
    __m256i lane, one, places, starts, startBytes, startMarks;

    [[gnu::target("avx2"), gnu::always_inline]] StepLanes(int x, int y)
        : lane(_mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)),
          one(Words(1)),
          places(Words(kPlaces)),
          starts(_mm256_slli_epi16(_mm256_and_si256(_mm256_add_epi16(lane, Words((x + y) & 1)), one), 1)),
          startBytes(PositionBytes(starts)),
          startMarks(_mm256_slli_epi16(_mm256_add_epi16(lane, one), 2)) {}
    // Each lane's rank among the pixels not 0 (`counted` 1, the others 0), and the pixels not 0
    // up to and with it.
    [[gnu::target("avx2"), gnu::always_inline]] void Rank(__m256i counted, bool anyZero, __m256i& upTo,
                                                          __m256i& rank) const {
        upTo = anyZero ? Prefix<false>(counted) : _mm256_add_epi16(lane, one);
        rank = _mm256_sub_epi16(upTo, counted);
    }
};

// A step of pixels in the lanes, its transparent pixels standing alone: the pixels, the
// transparent ones as a mask and as bits, and the first pixel not 0.
struct Step {
    __m256i p, zero;
    uint32_t zeroBits;
    bool firstIsZero;
    uint16_t first;
    // The pixels not 0.
    [[gnu::target("avx2,popcnt"), gnu::always_inline]] int NonZero() const {
        return kLanes - __builtin_popcount(zeroBits) / kBitsPerLane;
    }
    // The last pixel not 0: the last lane, or the one before it where the last is transparent
    // (told without a branch, as that varies from step to step).
    int Last() const { return kLanes - 1 - static_cast<int>(zeroBits >> kLastLaneBit & 1); }
};

// DitherPixel over a row, as the row loops of the other widths: a step whose values are all one
// and whose transparent pixels stand alone goes through the lanes, others pixel by pixel. The
// row's dither state lives apart, as its steps pixel by pixel are calls that see its address:
// the lanes' constants here then stay where the compiler put them, rather than being read again
// after every store of pixels, which might otherwise reach them.
class RowSteps {
public:
    [[gnu::target("avx2"), gnu::always_inline]] RowSteps(uint16_t* pixels, const uint8_t* values, int count, int x,
                                                         int y, RowDither& row)
        : m_pixels(pixels), m_values(values), m_count(count), m_x(x), m_y(y), m_lanes(x, y), m_row(row) {}

    [[gnu::target("avx2,popcnt"), gnu::always_inline]] void Run() {
        int i = 0;
        for (; i + kLanes <= m_count; i += kLanes) {
            const uint8_t value = m_values[i];
            const __m128i stepValues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_values + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(stepValues, _mm_set1_epi8(static_cast<char>(value)))) != 0xFFFF) {
                m_row.PixelByPixel(i, i + kLanes);
                continue;
            }
            Step step;
            step.p = LoadStep(m_pixels + i);
            step.zero = _mm256_cmpeq_epi16(step.p, _mm256_setzero_si256());
            step.zeroBits = Bits(step.zero);
            // Also a step with no pixel to change.
            if (step.zeroBits & step.zeroBits << kBitsPerLane) {
                m_row.PixelByPixel(i, i + kLanes);
                continue;
            }
            step.firstIsZero = step.zeroBits & 1;
            step.first = m_pixels[i + step.firstIsZero];
            if ((Bits(_mm256_cmpeq_epi16(step.p, Words(step.first))) | step.zeroBits) == kEveryLane)
                i = OneColour(i, step, value);
            else
                Keyed(i, step, value);
        }
        m_row.Finish(i, m_count);
    }

private:
    // A step of one colour: each pixel is its colour's at its place in the cycle, the entering
    // place moved on by the pixels not 0 below it. Returns where the last step done starts.
    [[gnu::target("avx2,popcnt"), gnu::always_inline]] int OneColour(int i, const Step& step, uint8_t value) {
        if (step.first != m_cycle.colour || value != m_cycle.value) {
            if (value != m_channels.value) m_channels.Take(value);
            m_cycle.Take(step.first, m_channels);
        }
        const int16_t entering =
            m_row.EnteringPlace(i, !m_row.FirstStarts(step.first, m_cycle.key, value), step.firstIsZero);
        int place = entering + step.NonZero();
        if (m_cycle.flat && m_cycle.Pixel(0) == step.first) {
            // Most often the one pixel is the colour itself: then the step stays as it is, and so
            // do the steps of the colour after it.
            const __m256i colour = Words(step.first);
            const __m256i valueBytes = _mm256_set1_epi8(static_cast<char>(value));
            while (i + 3 * kLanes <= m_count &&
                   KeepColour(m_pixels + i + kLanes, m_values + i + kLanes, colour, valueBytes, place))
                i += 2 * kLanes;
            while (i + 2 * kLanes <= m_count && KeepsColour(m_pixels + i + kLanes, m_values + i + kLanes, colour,
                                                            _mm256_castsi256_si128(valueBytes), place))
                i += kLanes;
        } else if (m_cycle.flat) {
            StoreStep(m_pixels + i, _mm256_blendv_epi8(m_cycle.pixels, step.p, step.zero));
        } else {
            __m256i upTo, rank;
            m_lanes.Rank(_mm256_andnot_si256(step.zero, m_lanes.one), step.zeroBits != 0, upTo, rank);
            const __m256i places = _mm256_and_si256(_mm256_add_epi16(rank, Words(entering)), m_lanes.places);
            const __m256i run = _mm256_shuffle_epi8(m_cycle.pixels, PositionBytes(places));
            StoreStep(m_pixels + i, _mm256_blendv_epi8(run, step.p, step.zero));
        }
        m_row.Ran(step.first, m_cycle.key, value, place);
        return i;
    }

    // A step of several colours, each pixel's target told by its key.
    [[gnu::target("avx2,popcnt"), gnu::always_inline]] void Keyed(int i, const Step& step, uint8_t value) {
        if (value != m_channels.value) m_channels.Take(value);
        const __m256i key = m_channels.Key(step.p);
        // The first pixel (the second after a transparent one) continues the carried cycle only
        // with its target, told apart in scalars so that the lanes do not wait for the step before.
        const auto firstKeys = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(key)));
        const bool firstStarts =
            m_row.FirstStarts(step.first, static_cast<uint16_t>(firstKeys >> (step.firstIsZero ? 16 : 0)), value);
        // The lanes after the first are told from the lane before them. A transparent pixel
        // stands alone: it takes the key before it, which the pixel after it then meets, and
        // starts nothing.
        const __m256i filled = _mm256_blendv_epi8(key, Previous(key), step.zero);
        const __m256i sameKey = _mm256_cmpeq_epi16(filled, Previous(filled));
        const __m256i afterFirst = _mm256_cmpgt_epi16(m_lanes.lane, Words(step.firstIsZero));
        const uint32_t afterFirstBits = step.firstIsZero ? kAfterLane1 : kAfterLane0;
        const uint32_t startingBits = ~Bits(sameKey) & afterFirstBits;
        // The carried cycle, or the first pixel's new one, enters last, so that steps overlap.
        const int16_t entering = m_row.EnteringPlace(i, !firstStarts, step.firstIsZero);
        const int last = step.Last();
        __m256i positionBytes;
        int placeAfter;
        if (startingBits == (~step.zeroBits & afterFirstBits)) {
            // Every pixel after the first starts a cycle, by its column, as where the colour
            // changes from pixel to pixel.
            positionBytes = firstStarts
                                ? m_lanes.startBytes
                                : _mm256_blendv_epi8(PositionBytes(Words(entering)), m_lanes.startBytes, afterFirst);
            placeAfter = ((m_x + m_y + last) & 1) << 1 | 1;
        } else {
            // Each pixel continues the cycle of the last start below it, or the entering one, by
            // its rank among the pixels not 0.
            __m256i upTo, rank;
            m_lanes.Rank(_mm256_andnot_si256(step.zero, m_lanes.one), step.zeroBits != 0, upTo, rank);
            __m256i origin = Words(entering);
            int carriedOn = entering;
            if (startingBits) {
                const __m256i starting = _mm256_andnot_si256(sameKey, afterFirst);
                const __m256i startPlaces = _mm256_and_si256(_mm256_sub_epi16(m_lanes.starts, rank), m_lanes.places);
                const __m256i marks =
                    Prefix<true>(_mm256_and_si256(starting, _mm256_or_si256(m_lanes.startMarks, startPlaces)));
                origin = _mm256_max_epi16(marks, origin);
                if (const int lastMark = _mm256_extract_epi16(marks, kLanes - 1)) carriedOn = lastMark;
            }
            positionBytes = PositionBytes(_mm256_and_si256(_mm256_add_epi16(origin, rank), m_lanes.places));
            placeAfter = carriedOn + step.NonZero();
        }
        const uint16_t lastPixel = m_pixels[i + last];
        const auto lastKey = static_cast<uint16_t>(_mm256_extract_epi16(filled, kLanes - 1));
        StoreStep(m_pixels + i, _mm256_blendv_epi8(m_channels.Dithered(step.p, positionBytes), step.p, step.zero));
        m_row.Ran(lastPixel, lastKey, value, placeAfter);
    }

    uint16_t* m_pixels;
    const uint8_t* m_values;
    int m_count, m_x, m_y;
    StepLanes m_lanes;
    RowDither& m_row;
    Channels m_channels;
    CycleLanes m_cycle;
};

}  // namespace avx2dither
}  // namespace

[[gnu::target("avx2,popcnt")]] void DitherRow16(uint16_t* pixels, const uint8_t* values, int count, int x, int y,
                                                CDither565& dither) {
    RowDither row(pixels, values, x, y, dither);
    avx2dither::RowSteps(pixels, values, count, x, y, row).Run();
}

}  // namespace pixelrow
#endif
