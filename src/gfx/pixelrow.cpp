#include "gfx/pixelrow.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gfx/brightenavx2.h"

// The lane helpers below are always inlined into the row loops, so their
// vector arguments never cross a call whatever the registers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pixelrow {
namespace {

// The vectors of kLanes pixels (also as their bytes), and the widening of bytes to 16-bit lanes in
// the form the compiler turns into the fewest instructions.
template <int kLanes>
struct Vectors;
template <>
struct Vectors<8> {
    using U16 = uint16_t __attribute__((vector_size(16)));
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using I16 = int16_t __attribute__((vector_size(16)));
    using U8 = uint8_t __attribute__((vector_size(8)));
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) { lanes = __builtin_convertvector(bytes, U16); }
};
template <>
struct Vectors<16> {
    using U16 = uint16_t __attribute__((vector_size(32)));
    using Bytes = uint8_t __attribute__((vector_size(32)));
    using I16 = int16_t __attribute__((vector_size(32)));
    using U8 = uint8_t __attribute__((vector_size(16)));
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) {
        lanes = (U16)__builtin_shufflevector(bytes, U8{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16, 8, 16,
                                             9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16);
    }
};
template <>
struct Vectors<32> {
    using U16 = uint16_t __attribute__((vector_size(64)));
    using Bytes = uint8_t __attribute__((vector_size(64)));
    using I16 = int16_t __attribute__((vector_size(64)));
    using U8 = uint8_t __attribute__((vector_size(32)));
    [[gnu::always_inline]] static void Widen(U8 bytes, U16& lanes) { lanes = __builtin_convertvector(bytes, U16); }
};

// How the dither treats one channel under one map value. A channel of field
// f (f << levelShift at the 8-bit scale, one level = 1 << levelShift) asks
// for the target clamp((f << levelShift) + value - 100, 8, 255), whose
// truncated field is t = f + move wherever it lies inside 8..255. The cycle
// of a target depends only on its remainder below the level, which is the
// same for every field, except at the two top fields and the limits:
// t below lowField is the target 8 (the field lowField, no cycle), t from
// topField on is topField with no cycle, t = topField - 1 has a cycle of its
// own, and every other t cycles by steps. Fields keyLow and below all give
// the target 8, and keyHigh and above 255, so two fields give one target
// exactly when they are equal after limiting to keyLow..keyHigh.
struct ChannelDither {
    int move = 0;
    int keyLow = 0, keyHigh = 0;
    int lowField = 0, topField = 0;
    std::array<int, 4> steps{}, nearTop{};

    ChannelDither() = default;
    ChannelDither(const speed_detail::DitherCycles& cycles, int fieldShift, int fieldMask, int levelShift, int value) {
        const int delta = value - 100, level = 1 << levelShift;
        move = delta >> levelShift;  // rounded down, as the truncation
        keyLow = std::clamp((8 - delta) >> levelShift, 0, fieldMask);
        keyHigh = std::clamp(-((delta - 255) >> levelShift), 0, fieldMask);
        lowField = 8 >> levelShift;
        topField = fieldMask;
        const int remainder = delta & (level - 1);
        auto cycle = [&](int truncated, std::array<int, 4>& out) {
            for (int k = 0; k < 4; ++k)
                out[k] = ((cycles[truncated + remainder][k] >> fieldShift) & fieldMask) - (truncated >> levelShift);
        };
        cycle(128, steps);
        cycle(256 - 2 * level, nearTop);
    }
    bool Cycles() const { return steps != std::array<int, 4>{}; }
    bool NearTopDiffers() const { return nearTop != steps; }
};

struct DitherChannels {
    ChannelDither red, green, blue;
    explicit DitherChannels(int value)
        : red(speed_detail::kRedDither, 11, 31, 3, value),
          green(speed_detail::kGreenDither, 5, 63, 2, value),
          blue(speed_detail::kBlueDither, 0, 31, 3, value) {}
};

// The fields of a cycle's entries, each the channel's field of bits in the
// pixel (fieldShift up).
constexpr std::array<int, 4> CycleFields(const speed_detail::DitherCycles& cycles, int target, int fieldShift) {
    std::array<int, 4> fields{};
    for (int position = 0; position < 4; ++position) fields[position] = cycles[target][position] >> fieldShift;
    return fields;
}

// Every cycle's fields lie within three levels above its lowest: the dither
// words below hold them as the lowest and two bits a position.
constexpr bool SpansFourLevels(const speed_detail::DitherCycles& cycles, int fieldShift) {
    for (int target = 0; target < 256; ++target) {
        const auto fields = CycleFields(cycles, target, fieldShift);
        if (std::ranges::max(fields) - std::ranges::min(fields) > 3) return false;
    }
    return true;
}
static_assert(SpansFourLevels(speed_detail::kRedDither, 11));
static_assert(SpansFourLevels(speed_detail::kGreenDither, 5));
static_assert(SpansFourLevels(speed_detail::kBlueDither, 0));

// A dither word holds the lowest field of a cycle in bits 0..5 and, from bit
// kLevelsShift, each position's field above it in two bits.
constexpr int kLevelsShift = 8;

// The dither word of a channel whose dither target is `target`.
constexpr uint16_t DitherWord(const speed_detail::DitherCycles& cycles, uint8_t target, int fieldShift) {
    const auto fields = CycleFields(cycles, target, fieldShift);
    const int lowest = std::ranges::min(fields);
    int word = lowest;
    for (int position = 0; position < 4; ++position)
        word |= (fields[position] - lowest) << (kLevelsShift + 2 * position);
    return static_cast<uint16_t>(word);
}

// What the dither makes of each field under one map value, for vector
// loops that pick 16-bit lanes by index: a dither word for each of the 32
// red fields, 64 green and 32 blue, and each field's key (its field limited
// to the channel's key limits, ChannelDither) in its place in the pixel.
struct DitherWords {
    std::array<uint16_t, 32> red{}, redKey{};
    std::array<uint16_t, 64> green{}, greenKey{};
    std::array<uint16_t, 32> blue{}, blueKey{};

    explicit DitherWords(int value) {
        const DitherChannels channels(value);
        Fill(speed_detail::kRedDither, &DitherTarget::red, channels.red, 11, value, red, redKey);
        Fill(speed_detail::kGreenDither, &DitherTarget::green, channels.green, 5, value, green, greenKey);
        Fill(speed_detail::kBlueDither, &DitherTarget::blue, channels.blue, 0, value, blue, blueKey);
    }

private:
    template <size_t kFields>
    static void Fill(const speed_detail::DitherCycles& cycles, uint8_t DitherTarget::*channelTarget,
                     const ChannelDither& channel, int fieldShift, int value, std::array<uint16_t, kFields>& words,
                     std::array<uint16_t, kFields>& keys) {
        for (int field = 0; field < static_cast<int>(kFields); ++field) {
            const DitherTarget target(static_cast<uint16_t>(field << fieldShift), value);
            words[field] = DitherWord(cycles, target.*channelTarget, fieldShift);
            keys[field] = static_cast<uint16_t>(std::clamp(field, channel.keyLow, channel.keyHigh) << fieldShift);
        }
    }
};

// The dither words of every map value (128 kB), made at the first use.
const DitherWords& DitherWordsOf(uint8_t value) {
    static const std::vector<DitherWords> all = [] {
        std::vector<DitherWords> words;
        words.reserve(256);
        for (int value = 0; value < 256; ++value) words.emplace_back(value);
        return words;
    }();
    return all[value];
}

// What the dither does to a pixel's fields under one map value, each bound and step in its
// field's place in the pixel, so that vector loops work on the fields where they lie: red and
// blue each within a byte of one word (compared as bytes), green in a word of its own.
struct PlacedDither {
    // One bound for each channel, in place: red and blue in `redBlue`, green in `green`.
    struct Bound {
        uint16_t redBlue = 0, green = 0;
    };
    Bound keyLow, keyHigh;
    // The target's truncated fields are the fields limited to these, then moved by `move`.
    Bound limitLow, limitHigh;
    uint16_t move = 0;
    // The fields within these give targets that cycle (ChannelDither's lowField <= t < topField).
    Bound cycleLow, cycleHigh;
    // The fields whose target is one level below the top, in the channels where that target's
    // cycle is not the others'; bits beside a field where no field can match.
    Bound nearTop;
    bool nearTopDiffers = false;
    // The cycle's steps at each position, each raised by its channel's `rise` so that no field
    // of them is below 0; the cycle one level below the top likewise.
    std::array<uint16_t, 4> steps{}, nearTopSteps{};
    uint16_t rise = 0;

    explicit PlacedDither(int value) {
        const DitherChannels c(value);
        const Placed red(c.red, kRedMax), green(c.green, kGreenMax), blue(c.blue, kRedMax);
        keyLow = InPlace(red.keyLow, green.keyLow, blue.keyLow);
        keyHigh = InPlace(red.keyHigh, green.keyHigh, blue.keyHigh);
        limitLow = InPlace(red.limitLow, green.limitLow, blue.limitLow);
        limitHigh = InPlace(red.limitHigh, green.limitHigh, blue.limitHigh);
        move = static_cast<uint16_t>(c.red.move * (1 << 11) + c.green.move * (1 << 5) + c.blue.move);
        cycleLow = InPlace(red.cycleLow, green.cycleLow, blue.cycleLow);
        cycleHigh = InPlace(red.cycleHigh, green.cycleHigh, blue.cycleHigh);
        nearTop = InPlace(red.nearTop, green.nearTop, blue.nearTop);
        nearTopDiffers = red.nearTop != kNoField || green.nearTop != kNoField || blue.nearTop != kNoField;
        for (int k = 0; k < 4; ++k) {
            steps[k] = Pixel(red.rise + c.red.steps[k], green.rise + c.green.steps[k], blue.rise + c.blue.steps[k]);
            nearTopSteps[k] =
                Pixel(red.rise + c.red.nearTop[k], green.rise + c.green.nearTop[k], blue.rise + c.blue.nearTop[k]);
        }
        rise = Pixel(red.rise, green.rise, blue.rise);
    }

private:
    static constexpr int kRedMax = 31, kGreenMax = 63;
    // A field value that no field matches: bits beside each field within its byte or word.
    static constexpr int kNoField = -1;

    // One channel's bounds as field values. A field f moved by `move` and limited to
    // lowField..topField is f limited to lowField - move..topField - move, then moved: the two
    // ranges meet 0..max for every map value, as a move is at most a third of a field's levels.
    struct Placed {
        int keyLow, keyHigh, limitLow, limitHigh, cycleLow, cycleHigh, nearTop, rise;
        Placed(const ChannelDither& c, int max)
            : keyLow(c.keyLow),
              keyHigh(c.keyHigh),
              limitLow(std::clamp(c.lowField - c.move, 0, max)),
              limitHigh(std::clamp(c.topField - c.move, 0, max)),
              cycleLow(std::max(c.lowField - c.move, 0)),
              cycleHigh(std::min(c.topField - 1 - c.move, max)),
              nearTop(c.Cycles() && c.NearTopDiffers() && c.topField - 1 - c.move <= max ? c.topField - 1 - c.move
                                                                                         : kNoField),
              rise(-std::min({0, std::ranges::min(c.steps), std::ranges::min(c.nearTop)})) {}
    };
    static Bound InPlace(int red, int green, int blue) {
        const int redBits = red == kNoField ? 0x0700 : red << 11;
        const int blueBits = blue == kNoField ? 0x00E0 : blue;
        const int greenBits = green == kNoField ? 0x001F : green << 5;
        return {static_cast<uint16_t>(redBits | blueBits), static_cast<uint16_t>(greenBits)};
    }
    static uint16_t Pixel(int red, int green, int blue) { return static_cast<uint16_t>(red << 11 | green << 5 | blue); }
};

// The placed dither of every map value, made at the first use.
const PlacedDither& PlacedDitherOf(uint8_t value) {
    static const std::vector<PlacedDither> all = [] {
        std::vector<PlacedDither> placed;
        placed.reserve(256);
        for (int value = 0; value < 256; ++value) placed.emplace_back(value);
        return placed;
    }();
    return all[value];
}

// Every value of a 6-bit field in turn, for building tables of fields in lanes.
constexpr std::array<uint16_t, 64> kFieldValues = [] {
    std::array<uint16_t, 64> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(i);
    return values;
}();

#if defined(__x86_64__)
// Whether 32 alpha bytes are all 0 (none) or all 0xFF (full): two tests of one register. Not
// forced inline, as it needs more than the baseline processor; the row loop that uses it is
// flattened.
[[gnu::target("avx2")]] void SummariseAlpha32(const uint8_t* p, bool& none, bool& full) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    none = _mm256_testz_si256(bytes, bytes) != 0;
    full = _mm256_testc_si256(bytes, _mm256_set1_epi8(-1)) != 0;
}
// A keyed copy of fewer than 32 pixels in one masked step: the lanes past the row are neither
// read nor written. Short rows (the corners of shaded panels) are most of the keyed copies.
[[gnu::target("avx512bw")]] void CopyKeyedTail32(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    const __mmask32 row = (uint32_t{1} << count) - 1;
    const __m512i s = _mm512_maskz_loadu_epi16(row, src);
    const __mmask32 copied = _mm512_mask_cmpneq_epi16_mask(row, s, _mm512_set1_epi16(static_cast<int16_t>(key)));
    _mm512_mask_storeu_epi16(dst, copied, s);
}
#endif

template <int kLanes>
struct Lanes {
    using U16 = typename Vectors<kLanes>::U16;
    using I16 = typename Vectors<kLanes>::I16;
    using U8 = typename Vectors<kLanes>::U8;
    using Bytes = typename Vectors<kLanes>::Bytes;

    [[gnu::always_inline]] static U16 Load(const uint16_t* p) {
        U16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(uint16_t* p, U16 v) { std::memcpy(p, &v, sizeof v); }
    [[gnu::always_inline]] static U16 LoadBytes(const uint8_t* p) {
        U8 bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        U16 lanes;
        Vectors<kLanes>::Widen(bytes, lanes);
        return lanes;
    }
    // Whether the step's alpha bytes are all 0 (none) or all 0xFF (full).
    [[gnu::always_inline]] static void ByteSummary(const uint8_t* p, bool& none, bool& full) {
#if defined(__x86_64__)
        if constexpr (kLanes == 32) {
            SummariseAlpha32(p, none, full);
            return;
        }
#endif
        uint64_t any = 0, all = ~uint64_t{0};
        for (int k = 0; k < kLanes; k += 8) {
            uint64_t eight;
            std::memcpy(&eight, p + k, sizeof eight);
            any |= eight;
            all &= eight;
        }
        none = any == 0;
        full = all == ~uint64_t{0};
    }

    // MixPixel for kLanes pixels. Each channel moves the destination by
    // floor((s - d) * weight / scale), which is the weighted mean minus d;
    // the moved channels stay inside their fields, so the three moves add
    // onto the destination without carries.
    [[gnu::always_inline]] static U16 Mix(U16 d, U16 s, U16 w5, U16 w6) {
        // Red: the product's bits below the field are the fraction, masked off.
        U16 red = ((s >> 11) - (d >> 11)) * (w5 << 6) & kRedField;
        // Green: the difference at a scale of 8 keeps the product in 16 bits
        // (63 * 8 * 64 < 2^15); the mask drops the fraction.
        I16 green = ((I16)(s & kGreenField) - (I16)(d & kGreenField)) >> 2;
        green = (green * (I16)w6) >> 4 & ~kBlueField;
        I16 blue = ((I16)(s & kBlueField) - (I16)(d & kBlueField)) * (I16)w5 >> 5;
        return d + red + (U16)green + (U16)blue;
    }

    // Runs of transparent pixels are skipped and opaque ones copied, as
    // icons and shadows are mostly one or the other.
    [[gnu::always_inline]] static void BlendRow(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) {
            bool none, full;
            ByteSummary(alpha + i, none, full);
            if (none) continue;
            if (full) {
                std::memcpy(dst + i, src + i, kLanes * sizeof *src);
                continue;
            }
            U16 w5, w6;
            SourceWeights(LoadBytes(alpha + i), w5, w6);
            Store(dst + i, Mix(Load(dst + i), Load(src + i), w5, w6));
        }
        for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], alpha[i]);
    }

    [[gnu::always_inline]] static void CopyKeyedRow(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
        const U16 keys = U16{} + key;
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) {
            const U16 s = Load(src + i);
            Store(dst + i, s == keys ? Load(dst + i) : s);
        }
#if defined(__x86_64__)
        if constexpr (kLanes == 32) {
            if (i < count) CopyKeyedTail32(dst + i, src + i, count - i, key);
            return;
        }
#endif
        for (; i < count; ++i)
            if (src[i] != key) dst[i] = src[i];
    }

    [[gnu::always_inline]] static void MixRow(uint16_t* dst, const uint16_t* src, int count, int level) {
        const U16 w5 = U16{} + static_cast<uint16_t>(level * 4), w6 = U16{} + static_cast<uint16_t>(level * 8);
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) Store(dst + i, Mix(Load(dst + i), Load(src + i), w5, w6));
        for (; i < count; ++i) dst[i] = MixEighths(dst[i], src[i], level);
    }

    [[gnu::always_inline]] static U16 Limit(U16 field, I16 delta, I16 low, I16 high) {
        I16 c = (I16)field + delta;
        c = c < low ? low : c;
        return (U16)(c > high ? high : c);
    }

    // BrightenPixel for kLanes pixels. As the floor and the channels' low
    // bits are whole steps of their fields, each field moves by its share of
    // delta (delta / 8 for red and blue, delta / 4 for green, rounded down)
    // and is limited to floor / 8 (or / 4) up to the field's top.
    [[gnu::always_inline]] static void BrightenRow(uint16_t* p, const uint8_t* values, int count, int floor,
                                                   uint16_t key) {
        // The loop is made for each case, so that each tells the pixels it
        // changes by one comparison.
        const int done = key ? BrightenSteps<true>(p, values, count, floor, key)
                             : BrightenSteps<false>(p, values, count, floor, key);
        for (int i = done; i < count; ++i)
            if (key ? p[i] == key : p[i] != 0) p[i] = BrightenPixel(p[i], values[i] - 100, floor);
    }
    // The whole steps of BrightenRow, kKeyed when the pixels that change are
    // the key's, else those that are not 0 (key 0); returns the pixels done.
    template <bool kKeyed>
    [[gnu::always_inline]] static int BrightenSteps(uint16_t* p, const uint8_t* values, int count, int floor,
                                                    uint16_t key) {
        const BrightenLimits limits(floor);
        const U16 keys = U16{} + key;
        // With 32 lanes a step of one value looks its fields up (the keyed
        // gloss changes pixels of one colour, so it gains nothing from that).
        constexpr bool kLooksUp = kLanes == 32 && !kKeyed;
        // With 16 a step of one value takes fewer operations as whole fields saturate.
        constexpr bool kSaturates = kLanes == 16 && !kKeyed;
        BrightenedFields looked;
        bool oneValue = false;
        // The values mostly run along rows, so a step with the previous
        // step's values keeps its deltas.
        I16 delta5{}, delta6{};
        uint8_t previous[kLanes];
        int i = 0;
        while (i + kLanes <= count) {
            if (i == 0 || std::memcmp(previous, values + i, sizeof previous) != 0) {
                std::memcpy(previous, values + i, sizeof previous);
                const I16 delta = (I16)LoadBytes(values + i) - 100;
                delta5 = delta >> 3, delta6 = delta >> 2;
                if constexpr (kLooksUp || kSaturates) oneValue = AllBytesAre(values + i, values[i]);
                if constexpr (kLooksUp)
                    if (oneValue && looked.value != values[i]) looked.Take(values[i], limits);
            }
            // This step's values are all one, so it goes at least this far.
            if constexpr (kLooksUp)
                if (oneValue) {
                    i = looked.Steps(p, values, i, count);
                    continue;
                }
            if constexpr (kSaturates)
                if (oneValue) {
                    i = BrightenOneValueAvx2(p, values, i, count, floor);
                    continue;
                }
            const U16 v = Load(p + i);
            const U16 changes = kKeyed ? (U16)(v == keys) : (U16)(v != keys);
            Store(p + i, changes ? limits.Brighten(v, delta5, delta6) : v);
            i += kLanes;
        }
        return i;
    }
    // The limits of each field that a floor gives, and the brightening of
    // each lane by its deltas within them.
    struct BrightenLimits {
        I16 low5, low6;
        I16 high5 = I16{} + 31, high6 = I16{} + 63;
        explicit BrightenLimits(int floor)
            : low5(I16{} + static_cast<int16_t>(floor >> 3)), low6(I16{} + static_cast<int16_t>(floor >> 2)) {}
        [[gnu::always_inline]] U16 Brighten(U16 v, I16 delta5, I16 delta6) const {
            return Limit(v >> 11, delta5, low5, high5) << 11 | Limit((v >> 5) & 0x3F, delta6, low6, high6) << 5 |
                   Limit(v & kBlueField, delta5, low5, high5);
        }
    };
    // The brightened value of each field under one map value, for every
    // value of the field and in its place in the pixel: three word permutes
    // brighten a step (32 lanes only, as the red and blue tables fill one
    // register and the green table two).
    struct BrightenedFields {
        std::array<uint16_t, kLanes> red{}, blue{};
        std::array<uint16_t, 2 * kLanes> green{};
        int value = -1;  // the map value that the tables are for; -1 before the first

        [[gnu::always_inline]] void Take(uint8_t mapValue, const BrightenLimits& limits) {
            value = mapValue;
            const I16 delta = I16{} + static_cast<int16_t>(mapValue - 100);
            const U16 low = Load(kFieldValues.data()), high = Load(kFieldValues.data() + kLanes);
            Store(red.data(), Limit(low, delta >> 3, limits.low5, limits.high5) << 11);
            Store(blue.data(), Limit(low, delta >> 3, limits.low5, limits.high5));
            Store(green.data(), Limit(low, delta >> 2, limits.low6, limits.high6) << 5);
            Store(green.data() + kLanes, Limit(high, delta >> 2, limits.low6, limits.high6) << 5);
        }
        // The steps from `at` on whose values are all the tables' value, each
        // pixel but 0 brightened; returns where the next step starts. The
        // permutes read only the index bits of their table's size: the blue
        // field indexes as the whole pixel, the green one shifted down. Not
        // forced inline, as it needs more than the baseline processor; the
        // row loop that uses it is flattened.
        [[gnu::target("avx512bw,avx512vl")]] int Steps(uint16_t* p, const uint8_t* values, int at, int count) const {
            const __m512i redTable = _mm512_loadu_si512(red.data()), blueTable = _mm512_loadu_si512(blue.data());
            const __m512i greenLow = _mm512_loadu_si512(green.data());
            const __m512i greenHigh = _mm512_loadu_si512(green.data() + kLanes);
            const __m256i mapValue = _mm256_set1_epi8(static_cast<char>(value));
            for (; at + kLanes <= count; at += kLanes) {
                const __m256i stepValues = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + at));
                if (_mm256_cmpneq_epi8_mask(stepValues, mapValue)) break;
                const __m512i v = _mm512_loadu_si512(p + at);
                const __m512i r = _mm512_permutexvar_epi16(_mm512_srli_epi16(v, 11), redTable);
                const __m512i g = _mm512_permutex2var_epi16(greenLow, _mm512_srli_epi16(v, 5), greenHigh);
                const __m512i b = _mm512_permutexvar_epi16(v, blueTable);
                _mm512_mask_storeu_epi16(p + at, _mm512_test_epi16_mask(v, v),
                                         _mm512_ternarylogic_epi32(r, g, b, 0xFE));
            }
            return at;
        }
    };

    // Per field, with a = min(level + 1, 16 - level) and the lift toward
    // white t = max(level - 8, 0) x 255 at the 8-bit scale:
    // red and blue (field x a + t / 8) / 8, green (field x 4a + t) / 32.
    // Each stays inside its field (green: 252 (8 - t') + 255 t' < 2048).
    // Levels mostly come in areas, so a step with the previous step's levels
    // keeps its factors.
    [[gnu::always_inline]] static int LevelRow(uint16_t* pixels, const uint8_t* levels, int count) {
        uint64_t previous[kLanes / 8];
        std::memset(previous, 0xFF, sizeof previous);  // no step has these
        U16 a{}, a4{}, lift{}, lift8{};
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) {
            uint64_t words[kLanes / 8], any = 0;
            bool same = true;
            for (int k = 0; k < kLanes / 8; ++k) {
                std::memcpy(&words[k], levels + i + 8 * static_cast<size_t>(k), sizeof words[k]);
                any |= words[k];
                same = same && words[k] == previous[k];
            }
            if (any & 0x8080808080808080u) break;
            if (!same) {
                std::memcpy(previous, words, sizeof previous);
                const U16 level = LoadBytes(levels + i) & 0x0F;
                const I16 rising = (I16)(level + 1), falling = (I16)(16 - level), above = (I16)level - 8;
                a = (U16)(rising < falling ? rising : falling);
                a4 = a << 2;
                lift = (U16)(above < 0 ? I16{} : above) * 255;
                lift8 = lift >> 3;
            }
            const U16 p = Load(pixels + i);
            // Shifts rather than masks where they do: fewer constants to hold.
            const U16 red = ((p >> 11) * a + lift8) >> 3 << 11;
            const U16 green = (((p & kGreenField) >> 5) * a4 + lift) & kGreenField;
            const U16 blue = ((p & kBlueField) * a + lift8) >> 3;
            Store(pixels + i, red | green | blue);
        }
        return i;
    }

    // ---- the dither

    // The lanes moved up by `by`, the lanes opened at the bottom taken from fill.
    template <int by, class V, size_t... kIndex>
    [[gnu::always_inline]] static V ShiftUp(V v, V fill, std::index_sequence<kIndex...>) {
        return __builtin_shufflevector(fill, v, (kIndex < by ? kIndex : kLanes + kIndex - by)...);
    }
    template <int by, class V>
    [[gnu::always_inline]] static V ShiftUp(V v, V fill) {
        return ShiftUp<by>(v, fill, std::make_index_sequence<kLanes>{});
    }
    [[gnu::always_inline]] static I16 Max(I16 a, I16 b) { return a > b ? a : b; }
    // The lanes moved up by `by` within each group of eight (a 16-byte
    // register half, where the move is one instruction), zeros moved in.
    template <int by, size_t... kIndex>
    [[gnu::always_inline]] static I16 ShiftUpInEights(I16 v, std::index_sequence<kIndex...>) {
        return __builtin_shufflevector(I16{}, v, (kIndex % 8 < by ? kIndex : kLanes + kIndex - by)...);
    }
    // Every lane of group g of eight gets the last lane of group g - by;
    // the first `by` groups get 0.
    template <int by, size_t... kIndex>
    [[gnu::always_inline]] static I16 GroupsLast(I16 v, std::index_sequence<kIndex...>) {
        return __builtin_shufflevector(I16{}, v, (kIndex / 8 < by ? kIndex : kLanes + (kIndex / 8 - by) * 8 + 7)...);
    }
    // Each lane's sum (or maximum) over itself and the lanes below it: first
    // within each group of eight, then across the groups. The operation is a
    // flag rather than a function: a vector passed to a call the compiler
    // keeps (as unoptimised builds do) would cross between instruction sets.
    template <bool kMaximum>
    [[gnu::always_inline]] static I16 Prefix(I16 v) {
        constexpr auto lanes = std::make_index_sequence<kLanes>{};
        v = Combine<kMaximum>(v, ShiftUpInEights<1>(v, lanes));
        v = Combine<kMaximum>(v, ShiftUpInEights<2>(v, lanes));
        v = Combine<kMaximum>(v, ShiftUpInEights<4>(v, lanes));
        if constexpr (kLanes >= 16) v = Combine<kMaximum>(v, GroupsLast<1>(v, lanes));
        if constexpr (kLanes >= 32) v = Combine<kMaximum>(v, GroupsLast<2>(v, lanes));
        return v;
    }
    template <bool kMaximum>
    [[gnu::always_inline]] static I16 Combine(I16 a, I16 b) {
        if constexpr (kMaximum) return Max(a, b);
        return a + b;
    }
    // Every lane of group g of four (a 64-bit word) gets the last lane of
    // group g - by; the first `by` groups get 0.
    template <int by, size_t... kIndex>
    [[gnu::always_inline]] static I16 WordsLast(I16 v, std::index_sequence<kIndex...>) {
        return __builtin_shufflevector(I16{}, v, (kIndex / 4 < by ? kIndex : kLanes + (kIndex / 4 - by) * 4 + 3)...);
    }
    // The sum over 32 lanes takes fewer moves across lanes by words: within
    // each word a multiply by 0x0001000100010001 adds every lane into the
    // lanes above it (the sums here are counts of lanes, far from carrying
    // into the next lane), then the words add up as the groups above do.
    [[gnu::always_inline]] static I16 PrefixSum(I16 v) {
        if constexpr (kLanes == 32) {
            using U64 = uint64_t __attribute__((vector_size(64)));
            constexpr auto lanes = std::make_index_sequence<kLanes>{};
            v = (I16)((U64)v * 0x0001000100010001u);
            v += WordsLast<1>(v, lanes);
            v += WordsLast<2>(v, lanes);
            v += WordsLast<4>(v, lanes);
            return v;
        }
        return Prefix<false>(v);
    }
    [[gnu::always_inline]] static I16 PrefixMax(I16 v) { return Prefix<true>(v); }
    template <class V>
    [[gnu::always_inline]] static bool Any(V mask) {
        uint64_t words[sizeof mask / 8], any = 0;
        std::memcpy(words, &mask, sizeof mask);
        for (uint64_t word : words) any |= word;
        return any != 0;
    }
    // The lanes of a mask that are set: each set lane holds 16 set bits.
    [[gnu::always_inline]] static int Count(I16 mask) {
        uint64_t words[sizeof mask / 8];
        std::memcpy(words, &mask, sizeof mask);
        int bits = 0;
        for (uint64_t word : words) bits += std::popcount(word);
        return bits / 16;
    }
    // One comparison of the step's bytes in a vector register.
    [[gnu::always_inline]] static bool AllBytesAre(const uint8_t* p, uint8_t value) {
        U8 bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        return !Any(bytes != value);
    }

    // The cycle of one colour under one map value: its target, its four
    // pixels each in every lane, and the lanes of a run of the colour that
    // enters the step at each place of the cycle (runFrom[place]).
    struct CyclePixels {
        uint16_t colour = 0;
        int value = -1;
        DitherTarget target{0, 100};
        // Whether the four pixels are one, as where the target lies on the
        // pixels' levels (a value of 100, or channels at their limits).
        bool flat = false;
        I16 at[4]{};
        std::array<uint16_t, kLanes> runFrom[4]{};

        [[gnu::always_inline]] void Take(uint16_t c, int v) {
            colour = c, value = v;
            target = DitherTarget(c, v);
            // The four pixels in one word, the first lowest: the word in
            // every four lanes is the run from place 0, and the word turned
            // right by a pixel the run from the next place.
            uint64_t cycleWord = 0;
            for (int k = 0; k < 4; ++k) {
                const uint16_t pixel = CDither565::CyclePixel(target.red, target.green, target.blue, k);
                at[k] = I16{} + static_cast<int16_t>(pixel);
                cycleWord |= uint64_t{pixel} << (16 * k);
            }
            flat = std::rotr(cycleWord, 16) == cycleWord;
            for (int place = 0; place < 4; ++place) {
                const uint64_t run = std::rotr(cycleWord, 16 * place);
                for (int k = 0; k < kLanes; k += 4) std::memcpy(&runFrom[place][k], &run, sizeof run);
            }
        }
        [[gnu::always_inline]] U16 At(I16 position) const {
            const I16 odd = (position & 1) != 0, high = (position & 2) != 0;
            return (U16)(high ? (odd ? at[3] : at[2]) : (odd ? at[1] : at[0]));
        }
    };

    // The three channels under one map value where they lie in the pixels: red and blue as the
    // bytes of one word, green as a word, each limited by byte or word minimums and maximums
    // (PlacedDither), so that no field is shifted out of its place.
    struct PlacedChannels {
        struct Bound {
            Bytes redBlue;
            I16 green;
            [[gnu::always_inline]] static Bound Of(const PlacedDither::Bound& b) {
                return {(Bytes)(U16{} + b.redBlue), (I16)(U16{} + b.green)};
            }
        };
        Bound keyLow{}, keyHigh{}, limitLow{}, limitHigh{}, cycleLow{}, cycleHigh{}, nearTop{};
        U16 move{}, rise{};
        U16 steps[4]{}, nearTopSteps[4]{};
        bool nearTopDiffers = false;

        [[gnu::always_inline]] void Take(int value) {
            const PlacedDither& d = PlacedDitherOf(static_cast<uint8_t>(value));
            keyLow = Bound::Of(d.keyLow), keyHigh = Bound::Of(d.keyHigh);
            limitLow = Bound::Of(d.limitLow), limitHigh = Bound::Of(d.limitHigh);
            cycleLow = Bound::Of(d.cycleLow), cycleHigh = Bound::Of(d.cycleHigh);
            nearTop = Bound::Of(d.nearTop);
            move = U16{} + d.move, rise = U16{} + d.rise;
            for (int k = 0; k < 4; ++k) steps[k] = U16{} + d.steps[k], nearTopSteps[k] = U16{} + d.nearTopSteps[k];
            nearTopDiffers = d.nearTopDiffers;
        }
        [[gnu::always_inline]] U16 Key(U16 p) const { return Limited(p, keyLow, keyHigh); }
        // The steps of the cycles at each lane's position (0..3), raised as PlacedDither's.
        struct Positioned {
            U16 steps, nearTopSteps;
        };
        [[gnu::always_inline]] Positioned AtPositions(I16 position) const {
            // The position's bits as whole lanes, by shifts of the sign.
            const I16 odd = (position << 15) >> 15, high = (position << 14) >> 15;
            return {Pick(steps, odd, high), nearTopDiffers ? Pick(nearTopSteps, odd, high) : U16{}};
        }
        [[gnu::always_inline]] U16 Dithered(U16 p, const Positioned& at) const {
            const U16 truncated = Limited(p, limitLow, limitHigh) + move;
            U16 step = at.steps;
            if (nearTopDiffers) {
                const U16 atNearTop = Fields(RedBlue(p) == nearTop.redBlue, Green(p) == nearTop.green);
                step = (step & ~atNearTop) | (at.nearTopSteps & atNearTop);
            }
            // The fields stay inside their places, so the steps and rises add and subtract
            // across the whole pixel.
            const U16 cycling = Fields(Within(RedBlue(p), cycleLow.redBlue, cycleHigh.redBlue) == RedBlue(p),
                                       Within(Green(p), cycleLow.green, cycleHigh.green) == Green(p));
            return truncated + (step & cycling) - (rise & cycling);
        }
        [[gnu::always_inline]] static bool Any(I16 mask) {
#if defined(__x86_64__)
            if constexpr (kLanes == 16) return Avx2Any(mask);
#endif
            return Lanes::Any(mask);
        }
        [[gnu::always_inline]] static int Count(I16 mask) {
#if defined(__x86_64__)
            if constexpr (kLanes == 16) return Avx2Count(mask);
#endif
            return Lanes::Count(mask);
        }
        // Each lane of `previous` is the lane before it in `v`, the first 0.
        template <class V>
        [[gnu::always_inline]] static void Previous(const V& v, V& previous) {
#if defined(__x86_64__)
            if constexpr (kLanes == 16) {
                Avx2Previous(v, previous);
                return;
            }
#endif
            previous = ShiftUp<1>(v, V{});
        }
        // The cycle's pixels of a run entering at `entering`, `rank` pixels on.
        [[gnu::always_inline]] static U16 InCycle(const CyclePixels& cycle, int16_t entering, I16 rank) {
            return cycle.At(rank + entering);
        }

    private:
#if defined(__x86_64__)
        // With 16 lanes a mask is tested and counted, and lanes are moved, in AVX2 registers.
        // Not forced inline, as they need more than the baseline processor (the row loop of 16
        // is flattened), and their vectors go by reference, as a call between instruction sets
        // passes them in other registers.
        [[gnu::target("avx2")]] static bool Avx2Any(const I16& mask) {
            return !_mm256_testz_si256((__m256i)mask, (__m256i)mask);
        }
        [[gnu::target("avx2,popcnt")]] static int Avx2Count(const I16& mask) {
            return __builtin_popcount(_mm256_movemask_epi8((__m256i)mask)) / 2;
        }
        // The half below moved up, and two bytes of it aligned in below each half.
        template <class V>
        [[gnu::target("avx2")]] static void Avx2Previous(const V& v, V& previous) {
            previous = (V)_mm256_alignr_epi8((__m256i)v, _mm256_permute2x128_si256((__m256i)v, (__m256i)v, 0x08), 14);
        }
#endif
        [[gnu::always_inline]] static Bytes RedBlue(U16 p) { return (Bytes)(p & (kRedField | kBlueField)); }
        [[gnu::always_inline]] static I16 Green(U16 p) { return (I16)(p & kGreenField); }
        template <class V>
        [[gnu::always_inline]] static V Within(V v, V low, V high) {
            v = v < low ? low : v;
            return v > high ? high : v;
        }
        // The pixel's fields limited to the bounds, each in its place.
        [[gnu::always_inline]] static U16 Limited(U16 p, const Bound& low, const Bound& high) {
            return (U16)Within(RedBlue(p), low.redBlue, high.redBlue) | (U16)Within(Green(p), low.green, high.green);
        }
        // The bits of the fields whose byte (red, blue) or word (green) is set in the masks.
        template <class ByteMask, class WordMask>
        [[gnu::always_inline]] static U16 Fields(ByteMask redBlue, WordMask green) {
            return ((U16)redBlue & (kRedField | kBlueField)) | ((U16)green & kGreenField);
        }
        [[gnu::always_inline]] static U16 Pick(const U16 (&table)[4], I16 odd, I16 high) {
            return (U16)(high ? (odd ? (I16)table[3] : (I16)table[2]) : (odd ? (I16)table[1] : (I16)table[0]));
        }
    };

    // The three channels under one map value looked up in its dither words,
    // for registers of 32 lanes that pick 16-bit lanes by an index in each
    // lane: a table of 32 words is one pick, of 64 one pick from two
    // registers. The words stay in memory, where the picks read them.
    struct LookedUpChannels {
        static_assert(kLanes == 32);
        const DitherWords* words = nullptr;

        [[gnu::always_inline]] void Take(int value) { words = &DitherWordsOf(static_cast<uint8_t>(value)); }
        // The picks read only the index bits of their table's size: the blue field indexes as
        // the whole pixel, the green one shifted down.
        [[gnu::always_inline]] U16 Key(U16 p) const {
            U16 red, green, blue;
            Pick(words->redKey, p >> 11, red), Pick(words->greenKey, p >> 5, green), Pick(words->blueKey, p, blue);
            return red | green | blue;
        }
        // Where each lane's position's levels start in the dither words.
        using Positioned = U16;
        template <class V>
        [[gnu::always_inline]] static void Previous(const V& v, V& previous) {
            previous = ShiftUp<1>(v, V{});
        }
        [[gnu::always_inline]] static Positioned AtPositions(I16 position) {
            return (U16)(position * 2 + kLevelsShift);
        }
        [[gnu::always_inline]] U16 Dithered(U16 p, Positioned levelsAt) const {
            U16 red, green, blue;
            Pick(words->red, p >> 11, red), Pick(words->green, p >> 5, green), Pick(words->blue, p, blue);
            // Each field is one of its cycle's entries, which stay inside
            // the field, so the three add up without carries.
            return Field(red, levelsAt) << 11 | Field(green, levelsAt) << 5 | Field(blue, levelsAt);
        }
        // The field of a dither word at the position whose levels start at
        // bit levelsAt.
        [[gnu::always_inline]] static U16 Field(U16 word, U16 levelsAt) {
            return (word & 0x3F) + (word >> levelsAt & 3);
        }

        // The helpers below need processor features that the row loop
        // template does not have, so they are not forced inline (the row
        // loop that uses them is flattened), and take and give their
        // vectors by reference, as a call between instruction sets passes
        // vectors in other registers.

        // Whether any lane of a mask is set, tested into a mask register.
        [[gnu::target("avx512bw")]] static bool Any(const I16& mask) {
            return _mm512_test_epi16_mask((__m512i)mask, (__m512i)mask) != 0;
        }
        // The lanes of a mask that are set, counted in a mask register.
        [[gnu::target("avx512bw,popcnt")]] static int Count(const I16& mask) {
            return __builtin_popcount(_mm512_movepi16_mask((__m512i)mask));
        }
        // The cycle's pixels of a run entering at `entering`, `rank` pixels
        // on: the lanes of the run from there, picked by rank.
        [[gnu::always_inline]] static U16 InCycle(const CyclePixels& cycle, int16_t entering, const I16& rank) {
            U16 picked;
            Pick(cycle.runFrom[entering], (U16)rank, picked);
            return picked;
        }
        // The table's entry at each lane's index (below the table's size).
        [[gnu::target("avx512bw")]] static void Pick(const std::array<uint16_t, kLanes>& table, const U16& index,
                                                     U16& picked) {
            picked = (U16)_mm512_permutexvar_epi16((__m512i)index, _mm512_loadu_si512(table.data()));
        }
        [[gnu::target("avx512bw")]] static void Pick(const std::array<uint16_t, 2 * kLanes>& table, const U16& index,
                                                     U16& picked) {
            picked = (U16)_mm512_permutex2var_epi16(_mm512_loadu_si512(table.data()), (__m512i)index,
                                                    _mm512_loadu_si512(table.data() + kLanes));
        }
    };

    // DitherPixel over a row. A step whose values are all one and whose
    // transparent pixels stand alone goes through the lanes: each lane's
    // target is told from the one before it by a key of the limited
    // fields; a new target starts its cycle at 0 or 2 by its column, and a
    // lane with the same target continues the cycle of the last start below
    // it (or the carried one) by its count of pixels that are not 0. Other
    // steps go pixel by pixel.
    template <class Channels>
    [[gnu::always_inline]] static void DitherRow(uint16_t* pixels, const uint8_t* values, int count, int x, int y,
                                                 CDither565& dither) {
        I16 lane;
        for (int k = 0; k < kLanes; ++k) lane[k] = static_cast<int16_t>(k);
        const I16 starts = ((lane + static_cast<int16_t>((x + y) & 1)) & 1) << 1;  // every step starts even
        const I16 startMarks = (lane + 1) << 2;                                    // above any position
        const I16 afterLane0 = lane > 0, afterLane1 = lane > 1;
        // Held here rather than through the reference, which may alias the pixels.
        CDither565 state = dither;
        // The state's colour is asked of it only when needed: while steps
        // through the lanes follow each other under one value, the key of the
        // last pixel done tells whether the next continues its cycle.
        uint16_t lastPixel = 0, lastKey = 0;
        int lastValue = -1;
        auto settle = [&] {
            if (lastValue < 0) return;
            const DitherTarget target(lastPixel, lastValue);
            state.red = target.red, state.green = target.green, state.blue = target.blue;
            lastValue = -1;
        };
        auto pixelByPixel = [&](int from, int to) {
            settle();
            for (int k = from; k < to; ++k)
                if (pixels[k]) pixels[k] = DitherPixel(pixels[k], values[k], x + k, y, state);
        };
        Channels channels;
        int channelsValue = -1;
        // The channels at the positions where each lane starts a new cycle, by its column.
        typename Channels::Positioned atStarts{};
        CyclePixels cycle;
        int i = 0;
        // The place in the cycle where a step's first pixel enters: the carried one when it goes
        // on with its cycle, else the place its column starts a new cycle at.
        const auto enteringPlace = [&](bool carriesOn, bool firstIsZero) {
            return carriesOn ? static_cast<int16_t>(state.position)
                             : static_cast<int16_t>(((x + y + i + firstIsZero) & 1) << 1);
        };
        for (; i + kLanes <= count; i += kLanes) {
            const uint8_t value = values[i];
            if (!AllBytesAre(values + i, value)) {
                pixelByPixel(i, i + kLanes);
                continue;
            }
            const U16 p = Load(pixels + i);
            const I16 nonZero = (I16)(p != 0);
            const I16 zero = ~nonZero;
            // Also a step with no pixel to change.
            I16 zeroBefore;
            Channels::Previous(zero, zeroBefore);
            if (Channels::Any(zero & zeroBefore)) {
                pixelByPixel(i, i + kLanes);
                continue;
            }
            // Read from memory rather than from the lanes.
            const bool firstIsZero = pixels[i] == 0;
            const uint16_t first = pixels[i + firstIsZero];
            if (!Channels::Any(nonZero & (I16)(p ^ first))) {
                // One colour, as over most of a glossy face: no pixel after
                // the first starts a cycle, so each lane's pixel is its
                // colour's at the lane's place in the cycle, and no keys or
                // fields are needed.
                if (first != cycle.colour || value != cycle.value) cycle.Take(first, value);
                settle();
                const int16_t entering = enteringPlace(cycle.target.IsAskedOf(state), firstIsZero);
                const bool anyZero = Channels::Any(zero);
                if (cycle.flat) {
                    // Every pixel takes the one pixel, which most often is
                    // the colour itself: then the step stays as it is.
                    if (cycle.runFrom[0][0] != first) Store(pixels + i, nonZero ? Load(cycle.runFrom[0].data()) : p);
                } else if (!anyZero) {
                    Store(pixels + i, Load(cycle.runFrom[entering].data()));
                } else {
                    const I16 counted = nonZero & 1;
                    Store(pixels + i, nonZero ? Channels::InCycle(cycle, entering, PrefixSum(counted) - counted) : p);
                }
                // A whole step of pixels, a multiple of four, leaves the place.
                state.red = cycle.target.red, state.green = cycle.target.green, state.blue = cycle.target.blue;
                state.position = static_cast<uint8_t>((entering + (anyZero ? Channels::Count(nonZero) : 0)) & 3);
                continue;
            }
            if (value != channelsValue) {
                channelsValue = value;
                channels.Take(value);
                atStarts = channels.AtPositions(starts);
            }
            const U16 key = channels.Key(p);

            // The first pixel (the second after a transparent one) continues
            // the carried cycle only with its target; it is told apart in
            // scalars, so that the lanes do not wait for the step before.
            const uint16_t firstKey = firstIsZero ? key[1] : key[0];
            bool firstStarts = firstKey != lastKey;
            if (value != lastValue) {
                settle();
                firstStarts = !DitherTarget(first, value).IsAskedOf(state);
            }
            // The lanes after the first are told from the lane before them.
            // A transparent pixel stands alone: it takes the key before it,
            // which the pixel after it then meets, and starts nothing. (The
            // first lane's, and a transparent first's next, are never told.)
            U16 keyBefore, before;
            Channels::Previous(key, keyBefore);
            const U16 filled = nonZero ? key : keyBefore;
            Channels::Previous(filled, before);
            const I16 afterFirst = firstIsZero ? afterLane1 : afterLane0;
            const I16 starting = afterFirst & (I16)(filled != before);

            // The carried cycle, or the first pixel's new one, enters last,
            // so that steps overlap. A new cycle at the first pixel starts by
            // its column.
            const int16_t entering = enteringPlace(!firstStarts, firstIsZero);
            const int last = p[kLanes - 1] ? kLanes - 1 : kLanes - 2;
            typename Channels::Positioned at;
            if (!Channels::Any(starting ^ (nonZero & afterFirst))) {
                // Every pixel after the first starts a cycle, as where the
                // colour changes from pixel to pixel: each starts by its
                // column, so no ranks or marks are needed.
                // A new cycle at the first pixel starts by its column as well.
                at = firstStarts ? atStarts : channels.AtPositions(afterFirst ? starts : I16{} + entering);
                state.position = static_cast<uint8_t>(((x + y + last) & 1) << 1 | 1);
            } else {
                // Two fast paths rest on what glossy faces mostly are, whole
                // areas of one colour: a step without transparent pixels
                // ranks its lanes by their index, and a step where no lane
                // after the first starts a new target continues the first
                // lane's cycle in every lane, with no marks to spread.
                const I16 counted = nonZero & 1;
                const I16 upTo = Channels::Any(zero) ? PrefixSum(counted) : lane + 1, rank = upTo - counted;
                I16 origin = I16{} + entering;
                int16_t carriedOn = entering;
                if (Channels::Any(starting)) {
                    const I16 marks = PrefixMax(starting & (startMarks | ((starts - rank) & 3)));
                    origin = Max(marks, origin);
                    if (const int16_t lastMark = marks[kLanes - 1]) carriedOn = lastMark;
                }
                at = channels.AtPositions((origin + rank) & 3);
                state.position = static_cast<uint8_t>((carriedOn + upTo[kLanes - 1]) & 3);
            }
            const U16 dithered = channels.Dithered(p, at);
            Store(pixels + i, nonZero ? dithered : p);
            lastPixel = p[last], lastKey = key[last], lastValue = value;
        }
        pixelByPixel(i, count);
        dither = state;
    }
};

// The row loops of kLanes pixels a step, compiled for the given processor
// features. The dither is flattened, so that its mask tests built for AVX2
// join the loop.
// NOLINTBEGIN(bugprone-macro-parentheses): features is an attribute, which parentheses would break
#define ZV_ROW_LOOPS(kLanes, features)                                                                           \
    features void BlendRow##kLanes(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {        \
        Lanes<kLanes>::BlendRow(dst, src, alpha, count);                                                         \
    }                                                                                                            \
    features void CopyKeyedRow##kLanes(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {            \
        Lanes<kLanes>::CopyKeyedRow(dst, src, count, key);                                                       \
    }                                                                                                            \
    features void MixRow##kLanes(uint16_t* dst, const uint16_t* src, int count, int level) {                     \
        Lanes<kLanes>::MixRow(dst, src, count, level);                                                           \
    }                                                                                                            \
    features void BrightenRow##kLanes(uint16_t* p, const uint8_t* values, int count, int floor, uint16_t key) {  \
        Lanes<kLanes>::BrightenRow(p, values, count, floor, key);                                                \
    }                                                                                                            \
    features int LevelRow##kLanes(uint16_t* pixels, const uint8_t* levels, int count) {                          \
        return Lanes<kLanes>::LevelRow(pixels, levels, count);                                                   \
    }                                                                                                            \
    features __attribute__((flatten)) void DitherRow##kLanes(uint16_t* pixels, const uint8_t* values, int count, \
                                                             int x, int y, CDither565& dither) {                 \
        Lanes<kLanes>::DitherRow<Lanes<kLanes>::PlacedChannels>(pixels, values, count, x, y, dither);            \
    }                                                                                                            \
    const RowLoops kRowLoops##kLanes{BlendRow##kLanes,    CopyKeyedRow##kLanes, MixRow##kLanes,                  \
                                     BrightenRow##kLanes, LevelRow##kLanes,     DitherRow##kLanes};
// NOLINTEND(bugprone-macro-parentheses)

// Eight lanes fill the vector registers every x86-64 processor has. The
// dither counts lanes with the bit count that every processor with AVX2 has.
ZV_ROW_LOOPS(8, )
#if defined(__x86_64__)
ZV_ROW_LOOPS(16, __attribute__((target("avx2,popcnt"))))
#endif
#undef ZV_ROW_LOOPS

#if defined(__x86_64__)
// Thirty-two lanes speed up the blends, keyed copies, mixes, brightening and
// the dither, which picks its fields from the map value's dither words with
// AVX-512's word permutes. The level loop keeps its AVX2 form.
#define ZV_AVX512 __attribute__((target("avx512bw,avx512vl")))
// Flattened, so that the alpha test built for AVX2 joins the loop.
ZV_AVX512 __attribute__((flatten)) void BlendRow32(uint16_t* dst, const uint16_t* src, const uint8_t* alpha,
                                                   int count) {
    Lanes<32>::BlendRow(dst, src, alpha, count);
}
// Flattened, so that the masked step for the row's end joins the loop.
ZV_AVX512 __attribute__((flatten)) void CopyKeyedRow32(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    Lanes<32>::CopyKeyedRow(dst, src, count, key);
}
ZV_AVX512 void MixRow32(uint16_t* dst, const uint16_t* src, int count, int level) {
    Lanes<32>::MixRow(dst, src, count, level);
}
// Flattened, so that the field lookups built for AVX-512 join the loop.
ZV_AVX512 __attribute__((flatten)) void BrightenRow32(uint16_t* p, const uint8_t* values, int count, int floor,
                                                      uint16_t key) {
    Lanes<32>::BrightenRow(p, values, count, floor, key);
}
// Flattened, so that the dither's helpers built for AVX-512 join the loop.
ZV_AVX512 __attribute__((flatten)) void DitherRow32(uint16_t* pixels, const uint8_t* values, int count, int x, int y,
                                                    CDither565& dither) {
    Lanes<32>::DitherRow<Lanes<32>::LookedUpChannels>(pixels, values, count, x, y, dither);
}
#undef ZV_AVX512
const RowLoops kRowLoops32{BlendRow32, CopyKeyedRow32, MixRow32, BrightenRow32, LevelRow16, DitherRow32};
#endif

}  // namespace

const RowLoops* RowLoopsFor(int lanes) {
    switch (lanes) {
    case 8: return &kRowLoops8;
#if defined(__x86_64__)
    case 16: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") ? &kRowLoops16 : nullptr;
    case 32:
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                       __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")
                   ? &kRowLoops32
                   : nullptr;
#endif
    }
    return nullptr;
}

}  // namespace pixelrow
