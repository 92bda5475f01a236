#include "gfx/ditherrow.h"

#include <array>
#include <bit>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gfx/colour.h"
#include "gfx/ditherpixel.h"
#include "gfx/ditherstate.h"
#include "gfx/valuedither.h"
#include "platform/rowlanes.h"

namespace pixelrow {
namespace {

// The dither of kLanes pixels a step.
template <int kLanes>
struct DitherLanes : RowLanes<kLanes> {
    using Row = RowLanes<kLanes>;
    using Row::AllBytesAre;
    using Row::Load;
    using Row::Store;
    using typename Row::Bytes;
    using typename Row::I16;
    using typename Row::U16;
    using typename Row::U8;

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
    // The lanes of a mask that are set, without a count of bits (an instruction the baseline
    // processor lacks, for which the compiler calls a library function): the low bit of each
    // lane of a word, multiplied by a 1 in every lane, adds up in the word's top lane.
    [[gnu::always_inline]] static int Count(I16 mask) {
        constexpr uint64_t kLowBitOfEachLane = 0x0001000100010001u;
        uint64_t words[sizeof mask / 8];
        std::memcpy(words, &mask, sizeof mask);
        int lanes = 0;
        for (uint64_t word : words) lanes += static_cast<int>((word & kLowBitOfEachLane) * kLowBitOfEachLane >> 48);
        return lanes;
    }
    // The lanes' counts added up, modulo 4: within each word a multiply by 0x0001000100010001
    // adds every lane's low two bits into the word's top lane, far from carrying out of it.
    [[gnu::always_inline]] static int SumModulo4(I16 counts) {
        constexpr uint64_t kOneInEachLane = 0x0001000100010001u, kLowTwoBitsOfEachLane = 3 * kOneInEachLane;
        uint64_t words[sizeof counts / 8];
        std::memcpy(words, &counts, sizeof counts);
        uint64_t sum = 0;
        for (uint64_t word : words) sum += (word & kLowTwoBitsOfEachLane) * kOneInEachLane >> 48;
        return static_cast<int>(sum & 3);
    }
    // Whether the step at `at` is all the colour and transparent pixels; adds its transparent
    // pixels to `zeros`, lane by lane.
    template <class Channels>
    [[gnu::always_inline]] static bool KeepsColour(const uint16_t* pixels, int at, U16 colours, I16& zeros) {
        const U16 p = Load(pixels + at);
        const I16 zero = (I16)(p == 0);
        if (Channels::Any(~(zero | (I16)(p == colours)))) return false;
        zeros -= zero;
        return true;
    }
    // The steps after the one at `at` that are all the colour and transparent pixels under
    // values all the value, where the dither leaves the colour as it is: they stay as they are,
    // and move the cycle's place on by their pixels not 0, which (a whole step being a multiple
    // of four) is back by their transparent pixels. Two steps at a time, their values told by one
    // comparison, then one. Returns where the last step kept starts.
    template <class Channels>
    [[gnu::always_inline]] static int KeptSteps(const uint16_t* pixels, const uint8_t* values, int at, int count,
                                                uint16_t colour, uint8_t value, int& place) {
        const U16 colours = U16{} + colour;
        I16 zeros{};
        while (at + 3 * kLanes <= count && Row::AllTwoStepsBytesAre(values + at + kLanes, value)) {
            I16 twoStepsZeros = zeros;
            if (!KeepsColour<Channels>(pixels, at + kLanes, colours, twoStepsZeros) ||
                !KeepsColour<Channels>(pixels, at + 2 * kLanes, colours, twoStepsZeros))
                break;
            zeros = twoStepsZeros;
            at += 2 * kLanes;
        }
        while (at + 2 * kLanes <= count && AllBytesAre(values + at + kLanes, value) &&
               KeepsColour<Channels>(pixels, at + kLanes, colours, zeros))
            at += kLanes;
        place -= SumModulo4(zeros);
        return at;
    }
    // A colour's cycle with its pixels in lanes: each of the four in every lane, and the lanes of
    // a run of the colour that enters the step at each place of the cycle (runFrom[place]).
    struct CyclePixels : ColourCycle {
        I16 at[4]{};
        std::array<uint16_t, kLanes> runFrom[4]{};

        [[gnu::always_inline]] void Take(uint16_t c, int v) {
            ColourCycle::Take(c, v);
            // The word in every four lanes is the run from place 0, and the word turned right by
            // a pixel the run from the next place.
            for (int k = 0; k < 4; ++k) at[k] = I16{} + static_cast<int16_t>(Pixel(k));
            for (int place = 0; place < 4; ++place) {
                const uint64_t run = std::rotr(word, 16 * place);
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
        // The cycle's steps at each position, and those one level below the top.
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
        // The steps of the cycles at each lane's position (0..3), raised as PlacedDither's: the
        // three fields of a step picked at once, as the lanes' selects take three instructions
        // where the processor has no blend.
        struct Positioned {
            U16 steps, nearTopSteps;
        };
        [[gnu::always_inline]] Positioned AtPositions(I16 position) const {
            // The position's bits as whole lanes, by shifts of the sign.
            const I16 odd = (position << 15) >> 15, high = (position << 14) >> 15;
            return {Pick(steps, odd, high), nearTopDiffers ? Pick(nearTopSteps, odd, high) : U16{}};
        }
        [[gnu::always_inline]] U16 Dithered(U16 p, const Positioned& at) const {
            const Bytes redBlue = RedBlue(p);
            const I16 green = Green(p);
            const U16 truncated = Limited(p, limitLow, limitHigh) + move;
            U16 step = at.steps;
            if (nearTopDiffers) {
                const U16 nearTopFields = FieldBits(redBlue == nearTop.redBlue, green == nearTop.green);
                step ^= (step ^ at.nearTopSteps) & nearTopFields;
            }
            const U16 cycling = FieldBits(Within(redBlue, cycleLow.redBlue, cycleHigh.redBlue) == redBlue,
                                          Within(green, cycleLow.green, cycleHigh.green) == green);
            // The fields stay inside their places, so the steps and rises of the fields that
            // cycle add and subtract across the whole pixel.
            return truncated + (step & cycling) - (rise & cycling);
        }
        // Whether any bit of the lanes is set; with eight lanes on x86-64 by a comparison of the
        // register's bytes with zeros, told from their mask.
        [[gnu::always_inline]] static bool Any(I16 bits) {
#if defined(__x86_64__)
            if constexpr (kLanes == 8)
                return _mm_movemask_epi8(_mm_cmpeq_epi8((__m128i)bits, _mm_setzero_si128())) != 0xFFFF;
#endif
            return Row::Any(bits);
        }
        // The lanes of a mask that are set; with eight lanes on x86-64 their low bits summed by
        // a sum of absolute differences from zeros, in each half of the register.
        [[gnu::always_inline]] static int Count(I16 mask) {
#if defined(__x86_64__)
            if constexpr (kLanes == 8) {
                const __m128i sums = _mm_sad_epu8((__m128i)(mask & 1), _mm_setzero_si128());
                return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
            }
#endif
            return DitherLanes::Count(mask);
        }
        // Each lane of `previous` is the lane before it in `v`, the first 0.
        template <class V>
        [[gnu::always_inline]] static void Previous(const V& v, V& previous) {
            previous = ShiftUp<1>(v, V{});
        }
        // The cycle's pixels of a run entering at `entering`, `rank` pixels on.
        [[gnu::always_inline]] static U16 InCycle(const CyclePixels& cycle, int16_t entering, I16 rank) {
            return cycle.At(rank + entering);
        }

    private:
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
        [[gnu::always_inline]] static U16 Pick(const U16 (&table)[4], I16 odd, I16 high) {
            return (U16)(high ? (odd ? (I16)table[3] : (I16)table[2]) : (odd ? (I16)table[1] : (I16)table[0]));
        }
        // The bits of the fields whose red and blue bytes and green words are set in the masks.
        [[gnu::always_inline]] static U16 FieldBits(Bytes redBlue, I16 green) {
            constexpr uint16_t kRedBlueFields = kRedField | kBlueField;
            return ((U16)redBlue & kRedBlueFields) | ((U16)green & static_cast<uint16_t>(~kRedBlueFields));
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
        RowDither row(pixels, values, x, y, dither);
        Channels channels;
        int channelsValue = -1;
        // The channels at the positions where each lane starts a new cycle, by its column.
        typename Channels::Positioned atStarts{};
        CyclePixels cycle;
        int i = 0;
        for (; i + kLanes <= count; i += kLanes) {
            const uint8_t value = values[i];
            if (!AllBytesAre(values + i, value)) {
                row.PixelByPixel(i, i + kLanes);
                continue;
            }
            const U16 p = Load(pixels + i);
            const I16 nonZero = (I16)(p != 0);
            const I16 zero = ~nonZero;
            // Also a step with no pixel to change.
            I16 zeroBefore;
            Channels::Previous(zero, zeroBefore);
            if (Channels::Any(zero & zeroBefore)) {
                row.PixelByPixel(i, i + kLanes);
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
                const int16_t entering = row.EnteringPlace(i, row.Asks(cycle.target), firstIsZero);
                const bool anyZero = Channels::Any(zero);
                // A whole step of pixels, a multiple of four, leaves the place.
                int place = entering + (anyZero ? Channels::Count(nonZero) : 0);
                if (cycle.flat) {
                    // Every pixel takes the one pixel, which most often is
                    // the colour itself: then the step stays as it is, and so
                    // do the steps of the colour after it.
                    if (cycle.Pixel(0) != first)
                        Store(pixels + i, nonZero ? Load(cycle.runFrom[0].data()) : p);
                    else
                        i = KeptSteps<Channels>(pixels, values, i, count, first, value, place);
                } else if (!anyZero) {
                    Store(pixels + i, Load(cycle.runFrom[entering].data()));
                } else {
                    const I16 counted = nonZero & 1;
                    Store(pixels + i, nonZero ? Channels::InCycle(cycle, entering, PrefixSum(counted) - counted) : p);
                }
                row.Continued(cycle.target, place);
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
            const bool firstStarts = row.FirstStarts(first, firstIsZero ? key[1] : key[0], value);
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
            const int16_t entering = row.EnteringPlace(i, !firstStarts, firstIsZero);
            const int last = p[kLanes - 1] ? kLanes - 1 : kLanes - 2;
            typename Channels::Positioned at;
            int placeAfter;
            if (!Channels::Any(starting ^ (nonZero & afterFirst))) {
                // Every pixel after the first starts a cycle, as where the
                // colour changes from pixel to pixel: each starts by its
                // column, so no ranks or marks are needed.
                // A new cycle at the first pixel starts by its column as well.
                at = firstStarts ? atStarts : channels.AtPositions(afterFirst ? starts : I16{} + entering);
                placeAfter = ((x + y + last) & 1) << 1 | 1;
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
                placeAfter = carriedOn + upTo[kLanes - 1];
            }
            const U16 dithered = channels.Dithered(p, at);
            Store(pixels + i, nonZero ? dithered : p);
            row.Ran(p[last], key[last], value, placeAfter);
        }
        row.Finish(i, count);
    }
};

}  // namespace

void DitherRow8(uint16_t* pixels, const uint8_t* values, int count, int x, int y, CDither565& dither) {
    DitherLanes<8>::DitherRow<DitherLanes<8>::PlacedChannels>(pixels, values, count, x, y, dither);
}

#if defined(__x86_64__)
// Thirty-two lanes pick their fields from the map value's dither words with AVX-512's word
// permutes. Flattened, so that the helpers built for AVX-512 join the loop.
[[gnu::target("avx512bw,avx512vl")]] __attribute__((flatten)) void DitherRow32(uint16_t* pixels, const uint8_t* values,
                                                                               int count, int x, int y,
                                                                               CDither565& dither) {
    DitherLanes<32>::DitherRow<DitherLanes<32>::LookedUpChannels>(pixels, values, count, x, y, dither);
}
#endif

}  // namespace pixelrow
