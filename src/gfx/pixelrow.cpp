#include "gfx/pixelrow.h"

#include <bit>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gfx/ditherrow.h"
#include "platform/cpufeatures.h"
#include "platform/rowlanes.h"

namespace pixelrow {
namespace {

#if defined(__x86_64__)
// A keyed copy of fewer than 32 pixels in one masked step: the lanes past the row are neither
// read nor written. Short rows (the corners of shaded panels) are most of the keyed copies.
[[gnu::target("avx512bw")]] void CopyKeyedTail32(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    const __mmask32 row = (uint32_t{1} << count) - 1;
    const __m512i s = _mm512_maskz_loadu_epi16(row, src);
    const __mmask32 copied = _mm512_mask_cmpneq_epi16_mask(row, s, _mm512_set1_epi16(static_cast<int16_t>(key)));
    _mm512_mask_storeu_epi16(dst, copied, s);
}
#endif

// The blends, keyed copies, mixes, brightening and levels of kLanes pixels a step.
template <int kLanes>
struct Lanes : RowLanes<kLanes> {
    using Row = RowLanes<kLanes>;
    using Row::AllBytesAre;
    using Row::AllTwoStepsBytesAre;
    using Row::Load;
    using Row::LoadBytes;
    using Row::MulHigh;
    using Row::Store;
    using typename Row::Bytes;
    using typename Row::I16;
    using typename Row::U16;

    // How a step's alpha bytes cover it: some of each, none (all 0) or full (all 0xFF).
    enum class Cover { kSome, kNone, kFull };
    // The step's cover, told by one test of its first eight bytes where they are neither all 0
    // nor all 0xFF, the mixed steps' common case: only those two words plus one are at most 1.
    [[gnu::always_inline]] static Cover StepCover(const uint8_t* p) {
        uint64_t first;
        std::memcpy(&first, p, sizeof first);
        if (first + 1 > 1) return Cover::kSome;
        for (int k = 8; k < kLanes; k += 8) {
            uint64_t eight;
            std::memcpy(&eight, p + k, sizeof eight);
            if (eight != first) return Cover::kSome;
        }
        return first ? Cover::kFull : Cover::kNone;
    }

    // SourceWeights' w5 << 6 and w6 << 5 for the alpha bytes: (alpha + 1) << 3 with the bits
    // below each place cleared. At those places the products in Mix leave each field's move where
    // it is taken.
    [[gnu::always_inline]] static void PlacedWeights(U16 alpha, U16& w5At6, U16& w6At5) {
        const U16 eighths = (alpha + 1) << 3;
        w5At6 = eighths & 0xFFC0;
        w6At5 = eighths & 0xFFE0;
    }

    // MixPixel for kLanes pixels. Each channel moves the destination by
    // floor((s - d) * weight / scale), which is the weighted mean minus d;
    // the moved channels stay inside their fields, so the three moves add
    // onto the destination without carries.
    [[gnu::always_inline]] static U16 Mix(U16 d, U16 s, U16 w5At6, U16 w6At5) {
        // Red: the product's bits below the field are the fraction, masked off, and the bits past
        // the top the sign, which the sum drops.
        const U16 red = ((s >> 11) - (d >> 11)) * w5At6 & kRedField;
        // Green: the difference in place (32 a unit of green) times w6 << 5 is the move times
        // 2^16, which the high half keeps.
        const I16 green = (I16)(s & kGreenField) - (I16)(d & kGreenField);
        const U16 greenMove = (U16)MulHigh(green, (I16)w6At5) << 5;
        // Blue: the pixels' difference less green's is red's difference at 2^11 plus blue's;
        // times 32 red's leaves the word and blue's stays whole, and that times w5 << 6 is the
        // move times 2^16.
        const I16 blue = (I16)((s - d - (U16)green) << 5);
        return d + red + greenMove + (U16)MulHigh(blue, (I16)w5At6);
    }

    // Runs of transparent pixels are skipped and opaque ones copied, as
    // icons and shadows are mostly one or the other.
    [[gnu::always_inline]] static void BlendRow(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) {
            const Cover cover = StepCover(alpha + i);
            if (cover == Cover::kNone) continue;
            if (cover == Cover::kFull) {
                std::memcpy(dst + i, src + i, kLanes * sizeof *src);
                continue;
            }
            U16 w5At6, w6At5;
            PlacedWeights(LoadBytes(alpha + i), w5At6, w6At5);
            Store(dst + i, Mix(Load(dst + i), Load(src + i), w5At6, w6At5));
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

    // The field-wise mean of two pixels, rounded down: the bits both have, and half of those
    // only one has, without the bits that halving moves into the field below.
    [[gnu::always_inline]] static U16 HalfSum(U16 x, U16 y) { return (x & y) + ((x ^ y) >> 1 & kHalvedFields); }

    // MixEighths(d, s, kLevel) for kLanes pixels, as means of two without a multiply: from the
    // level's lowest set bit up, each bit folds the source into the mean where it is set and the
    // destination where not. As floor((floor(n / 2^k) + c) / 2) = floor((n + c 2^k) / 2^(k+1)),
    // the last mean is the weighted mean rounded down, as MixPixel's.
    template <int kLevel>
    [[gnu::always_inline]] static U16 MixByEighths(U16 d, U16 s) {
        if constexpr (kLevel == 8)
            return s;
        else
            return FoldMeans<kLevel, std::countr_zero(unsigned{kLevel}) + 1>(HalfSum(d, s), d, s);
    }
    template <int kLevel, int kBit>
    [[gnu::always_inline]] static U16 FoldMeans(U16 mean, U16 d, U16 s) {
        if constexpr (kBit == 3)
            return mean;
        else
            return FoldMeans<kLevel, kBit + 1>(HalfSum(mean, (kLevel >> kBit & 1) ? s : d), d, s);
    }

    // The whole steps of a mix by kLevel eighths; returns the pixels done.
    template <int kLevel>
    [[gnu::always_inline]] static int MixSteps(uint16_t* dst, const uint16_t* src, int count) {
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) Store(dst + i, MixByEighths<kLevel>(Load(dst + i), Load(src + i)));
        return i;
    }
    // body(std::integral_constant<int, L>{}) for the L among kLevels that `level` is, so that each
    // level's loop is compiled with its own constant; `otherwise` for another level.
    template <int... kLevels, class Body>
    [[gnu::always_inline]] static int WithLevel(int level, int otherwise, std::integer_sequence<int, kLevels...>,
                                                Body body) {
        int result = otherwise;
        (void)((level == kLevels && (result = body(std::integral_constant<int, kLevels>{}), true)) || ...);
        return result;
    }

    [[gnu::always_inline]] static void MixRow(uint16_t* dst, const uint16_t* src, int count, int level) {
        const int done = WithLevel(
            level, 0,
            std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8>{}, [&](auto eighths) __attribute__((always_inline)) {
                return MixSteps<eighths>(dst, src, count);
            });
        for (int i = done; i < count; ++i) dst[i] = MixEighths(dst[i], src[i], level);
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
    // BrightenRow under values all one, which no step tells: by the fields moved where they lie.
    [[gnu::always_inline]] static void BrightenOneRow(uint16_t* p, int count, uint8_t value, int floor) {
        int i = BrightenByValue<false>(p, nullptr, 0, count, value, floor);
        for (; i < count; ++i)
            if (p[i]) p[i] = BrightenPixel(p[i], value - 100, floor);
    }
    // The whole steps of BrightenRow, kKeyed when the pixels that change are
    // the key's, else those that are not 0 (key 0); returns the pixels done.
    template <bool kKeyed>
    [[gnu::always_inline]] static int BrightenSteps(uint16_t* p, const uint8_t* values, int count, int floor,
                                                    uint16_t key) {
        const BrightenLimits limits(floor);
        const U16 keys = U16{} + key;
        // A step of one value takes fewer operations with its fields moved in place (the keyed
        // gloss changes pixels of one colour, so it gains nothing from that).
        constexpr bool kMovesInPlace = !kKeyed;
        // The values mostly run along rows, so a step with the previous
        // step's values keeps its deltas.
        I16 delta5{}, delta6{};
        uint8_t previous[kLanes];
        bool hasPrevious = false;
        int i = 0;
        while (i + kLanes <= count) {
            // A step of one value goes first, as a whole row of the gloss most often is one:
            // the steps of one value from it on take no deltas.
            if constexpr (kMovesInPlace)
                if (AllBytesAre(values + i, values[i])) {
                    i = BrightenByValue<true>(p, values, i, count, values[i], floor);
                    continue;
                }
            if (!hasPrevious || std::memcmp(previous, values + i, sizeof previous) != 0) {
                hasPrevious = true;
                std::memcpy(previous, values + i, sizeof previous);
                const I16 delta = (I16)LoadBytes(values + i) - 100;
                delta5 = delta >> 3, delta6 = delta >> 2;
            }
            const U16 v = Load(p + i);
            const U16 changes = kKeyed ? (U16)(v == keys) : (U16)(v != keys);
            Store(p + i, changes ? limits.Brighten(v, delta5, delta6) : v);
            i += kLanes;
        }
        return i;
    }
    template <class V>
    [[gnu::always_inline]] static V Min(V a, V b) {
        return a < b ? a : b;
    }
    template <class V>
    [[gnu::always_inline]] static V Max(V a, V b) {
        return a > b ? a : b;
    }
    // What a map value does to each field where the field lies in the pixel, red and blue as the
    // bytes of a word and green as a word, so that a step takes no shifts. Each field is limited
    // first, so that the move keeps it inside its field: a move up to at most the top less the
    // move (and, where kFloored, to at least the floor less the move), a move down to at least
    // the move and the floor. The moved fields then carry into none of the others, so one word's
    // add or subtract moves all three. Green stays below 0x07E0, inside a signed word.
    struct PlacedMoves {
        Bytes redBlueStop, redBlueFloorStop;
        I16 greenStop, greenFloorStop;
        U16 move;

        [[gnu::always_inline]] PlacedMoves(int delta, int floor) {
            const bool up = delta >= 0;
            const int redBlue = std::abs(delta >> 3), green = std::abs(delta >> 2);
            redBlueStop = RedBlue(up ? kTop5 - redBlue : redBlue + (floor >> 3));
            redBlueFloorStop = RedBlue(std::max((floor >> 3) - redBlue, 0));
            greenStop = Green(up ? kTop6 - green : green + (floor >> 2));
            greenFloorStop = Green(std::max((floor >> 2) - green, 0));
            move = (U16)RedBlue(redBlue) | (U16)Green(green);
        }
        // The step's pixels but 0 brightened, moved up or down, and a move up limited by the
        // floor where kFloored.
        template <bool kUp, bool kFloored>
        [[gnu::always_inline]] U16 Brighten(U16 v) const {
            Bytes redBlue = (Bytes)(v & (kRedField | kBlueField));
            I16 green = (I16)(v & kGreenField);
            if constexpr (kFloored) {
                redBlue = Max(redBlue, redBlueFloorStop);
                green = Max(green, greenFloorStop);
            }
            if constexpr (kUp) {
                redBlue = Min(redBlue, redBlueStop);
                green = Min(green, greenStop);
            } else {
                redBlue = Max(redBlue, redBlueStop);
                green = Max(green, greenStop);
            }
            const U16 limited = (U16)redBlue | (U16)green;
            return v == 0 ? U16{} : (kUp ? limited + move : limited - move);
        }

    private:
        static constexpr int kTop5 = 31, kTop6 = 63;
        [[gnu::always_inline]] static Bytes RedBlue(int field) {
            return (Bytes)(U16{} + static_cast<uint16_t>(field << 11 | field));
        }
        [[gnu::always_inline]] static I16 Green(int field) { return (I16)(U16{} + static_cast<uint16_t>(field << 5)); }
    };
    // BrightenPixel(pixel, value - 100, floor) for every pixel but 0 of the steps from `at` on,
    // as far as their values are all `value` where kTold (else through every whole step); returns
    // where the next step starts.
    template <bool kTold>
    [[gnu::always_inline]] static int BrightenByValue(uint16_t* p, const uint8_t* values, int at, int count,
                                                      uint8_t value, int floor) {
        const int delta = value - 100;
        const PlacedMoves moves(delta, floor);
        if (delta < 0) return MoveSteps<false, false, kTold>(p, values, at, count, value, moves);
        // The floor's share of each field is at most the move's from this delta up.
        if ((delta >> 3) >= (floor >> 3) && (delta >> 2) >= (floor >> 2))
            return MoveSteps<true, false, kTold>(p, values, at, count, value, moves);
        return MoveSteps<true, true, kTold>(p, values, at, count, value, moves);
    }
    // The steps of BrightenByValue: two at a time while their values are the value, then one.
    template <bool kUp, bool kFloored, bool kTold>
    [[gnu::always_inline]] static int MoveSteps(uint16_t* p, const uint8_t* values, int at, int count, uint8_t value,
                                                const PlacedMoves& moves) {
        for (; at + 2 * kLanes <= count; at += 2 * kLanes) {
            if (kTold && !AllTwoStepsBytesAre(values + at, value)) break;
            const U16 first = Load(p + at), second = Load(p + at + kLanes);
            Store(p + at, moves.template Brighten<kUp, kFloored>(first));
            Store(p + at + kLanes, moves.template Brighten<kUp, kFloored>(second));
        }
        if (at + kLanes <= count && (!kTold || AllBytesAre(values + at, value))) {
            Store(p + at, moves.template Brighten<kUp, kFloored>(Load(p + at)));
            at += kLanes;
        }
        return at;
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
    // Levels 0 to 8 only darken: (level + 1) eighths of each field, all of it from level 7 on,
    // which is a mix with black.
    static constexpr int kDarkeningLevels = 9;
    // The steps from `at` on whose levels are all kLevel, one of the darkening levels, at least
    // the first; returns where the next step starts.
    template <int kLevel>
    [[gnu::always_inline]] static int DarkenSteps(uint16_t* pixels, const uint8_t* levels, int at, int count) {
        do {
            Store(pixels + at, MixByEighths<std::min(kLevel + 1, 8)>(U16{}, Load(pixels + at)));
            at += kLanes;
        } while (at + kLanes <= count && AllBytesAre(levels + at, kLevel));
        return at;
    }

    // Per field, with a = min(level + 1, 16 - level) and the lift toward
    // white t = max(level - 8, 0) x 255 at the 8-bit scale:
    // red and blue (field x a + t / 8) / 8, green (field x 4a + t) / 32.
    // Each stays inside its field (green: 252 (8 - t') + 255 t' < 2048), and
    // red's and blue's sums stay below 256, so red's lands in its field
    // scaled by 256. Levels mostly come in areas: steps all of one darkening
    // level go by means of two, and a step with the previous other step's
    // levels keeps its factors.
    [[gnu::always_inline]] static int LevelRow(uint16_t* pixels, const uint8_t* levels, int count) {
        uint64_t previous[kLanes / 8];
        std::memset(previous, 0xFF, sizeof previous);  // no step has these
        U16 a{}, a4{}, red256{}, lift{}, lift8{}, lift8red{};
        int i = 0;
        while (i + kLanes <= count) {
            const uint8_t first = levels[i];
            if (first < kDarkeningLevels && AllBytesAre(levels + i, first)) {
                i = WithLevel(
                    first, i, std::make_integer_sequence<int, kDarkeningLevels>{},
                    [&](auto level)
                        __attribute__((always_inline)) { return DarkenSteps<level>(pixels, levels, i, count); });
                continue;
            }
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
                red256 = a << 8;
                lift = (U16)(above < 0 ? I16{} : above) * 255;
                lift8 = lift >> 3;
                lift8red = lift8 << 8;
            }
            const U16 p = Load(pixels + i);
            const U16 red = ((p >> 11) * red256 + lift8red) & kRedField;
            const U16 green = (((p & kGreenField) >> 5) * a4 + lift) & kGreenField;
            const U16 blue = ((p & kBlueField) * a + lift8) >> 3;
            Store(pixels + i, red | green | blue);
            i += kLanes;
        }
        return i;
    }
};

// The row loops of kLanes pixels a step, compiled for the given processor
// features, and the dither's loop of as many.
// NOLINTBEGIN(bugprone-macro-parentheses): features is an attribute, which parentheses would break
#define ZV_ROW_LOOPS(kLanes, features)                                                                          \
    features void BlendRow##kLanes(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {       \
        Lanes<kLanes>::BlendRow(dst, src, alpha, count);                                                        \
    }                                                                                                           \
    features void CopyKeyedRow##kLanes(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {           \
        Lanes<kLanes>::CopyKeyedRow(dst, src, count, key);                                                      \
    }                                                                                                           \
    features void MixRow##kLanes(uint16_t* dst, const uint16_t* src, int count, int level) {                    \
        Lanes<kLanes>::MixRow(dst, src, count, level);                                                          \
    }                                                                                                           \
    features void BrightenRow##kLanes(uint16_t* p, const uint8_t* values, int count, int floor, uint16_t key) { \
        Lanes<kLanes>::BrightenRow(p, values, count, floor, key);                                               \
    }                                                                                                           \
    features void BrightenOneRow##kLanes(uint16_t* p, int count, uint8_t value, int floor) {                    \
        Lanes<kLanes>::BrightenOneRow(p, count, value, floor);                                                  \
    }                                                                                                           \
    features int LevelRow##kLanes(uint16_t* pixels, const uint8_t* levels, int count) {                         \
        return Lanes<kLanes>::LevelRow(pixels, levels, count);                                                  \
    }                                                                                                           \
    const RowLoops kRowLoops##kLanes{BlendRow##kLanes,    CopyKeyedRow##kLanes,   MixRow##kLanes,               \
                                     BrightenRow##kLanes, BrightenOneRow##kLanes, LevelRow##kLanes,             \
                                     DitherRow##kLanes};
// NOLINTEND(bugprone-macro-parentheses)

// Eight lanes fill the vector registers every x86-64 processor has.
ZV_ROW_LOOPS(8, )
#if defined(__x86_64__)
ZV_ROW_LOOPS(16, __attribute__((target("avx2"))))
#endif
#undef ZV_ROW_LOOPS

#if defined(__x86_64__)
// Thirty-two lanes speed up the blends, keyed copies, mixes, brightening and
// the dither. The level loop keeps its AVX2 form.
#define ZV_AVX512 __attribute__((target("avx512bw,avx512vl")))
ZV_AVX512 void BlendRow32(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
    Lanes<32>::BlendRow(dst, src, alpha, count);
}
// Flattened, so that the masked step for the row's end joins the loop.
ZV_AVX512 __attribute__((flatten)) void CopyKeyedRow32(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    Lanes<32>::CopyKeyedRow(dst, src, count, key);
}
ZV_AVX512 void MixRow32(uint16_t* dst, const uint16_t* src, int count, int level) {
    Lanes<32>::MixRow(dst, src, count, level);
}
ZV_AVX512 void BrightenRow32(uint16_t* p, const uint8_t* values, int count, int floor, uint16_t key) {
    Lanes<32>::BrightenRow(p, values, count, floor, key);
}
ZV_AVX512 void BrightenOneRow32(uint16_t* p, int count, uint8_t value, int floor) {
    Lanes<32>::BrightenOneRow(p, count, value, floor);
}
#undef ZV_AVX512
const RowLoops kRowLoops32{BlendRow32,       CopyKeyedRow32, MixRow32,   BrightenRow32,
                           BrightenOneRow32, LevelRow16,     DitherRow32};
#endif

}  // namespace

const RowLoops* RowLoopsFor(int lanes) {
    switch (lanes) {
    case 8: return &kRowLoops8;
#if defined(__x86_64__)
    case 16: return platform::HasAvx2() ? &kRowLoops16 : nullptr;
    case 32: return platform::HasAvx512BwVl() ? &kRowLoops32 : nullptr;
#endif
    }
    return nullptr;
}

}  // namespace pixelrow
