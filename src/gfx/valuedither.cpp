#include "gfx/valuedither.h"

#include <algorithm>
#include <vector>

#include "gfx/ditherpixel.h"
#include "gfx/speed.h"

namespace pixelrow {
namespace {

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

// The dither word of a channel whose dither target is `target`.
constexpr uint16_t DitherWord(const speed_detail::DitherCycles& cycles, uint8_t target, int fieldShift) {
    const auto fields = CycleFields(cycles, target, fieldShift);
    const int lowest = std::ranges::min(fields);
    int word = lowest;
    for (int position = 0; position < 4; ++position)
        word |= (fields[position] - lowest) << (kLevelsShift + 2 * position);
    return static_cast<uint16_t>(word);
}

// Gives each field of a channel its dither word and its key.
template <size_t kFields>
void FillWords(const speed_detail::DitherCycles& cycles, uint8_t DitherTarget::*channelTarget,
               const ChannelDither& channel, int fieldShift, int value, std::array<uint16_t, kFields>& words,
               std::array<uint16_t, kFields>& keys) {
    for (int field = 0; field < static_cast<int>(kFields); ++field) {
        const DitherTarget target(static_cast<uint16_t>(field << fieldShift), value);
        words[field] = DitherWord(cycles, target.*channelTarget, fieldShift);
        keys[field] = static_cast<uint16_t>(std::clamp(field, channel.keyLow, channel.keyHigh) << fieldShift);
    }
}

constexpr int kRedMax = 31, kGreenMax = 63;
// A field value that no field matches: bits beside each field within its byte or word.
constexpr int kNoField = -1;

// One channel's bounds as field values. A field f moved by `move` and limited to
// lowField..topField is f limited to lowField - move..topField - move, then moved: the two
// ranges meet 0..max for every map value, as a move is at most a third of a field's levels.
struct PlacedChannel {
    int keyLow, keyHigh, limitLow, limitHigh, cycleLow, cycleHigh, nearTop, rise;
    PlacedChannel(const ChannelDither& c, int max)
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

PlacedDither::Bound BoundInPlace(int red, int green, int blue) {
    const int redBits = red == kNoField ? 0x0700 : red << 11;
    const int blueBits = blue == kNoField ? 0x00E0 : blue;
    const int greenBits = green == kNoField ? 0x001F : green << 5;
    return {static_cast<uint16_t>(redBits | blueBits), static_cast<uint16_t>(greenBits)};
}

uint16_t FieldsInPlace(int red, int green, int blue) { return static_cast<uint16_t>(red << 11 | green << 5 | blue); }

// The tables of every map value, made at the first use.
template <class Table>
const std::vector<Table>& EveryValue() {
    static const std::vector<Table> all = [] {
        std::vector<Table> tables;
        tables.reserve(256);
        for (int value = 0; value < 256; ++value) tables.emplace_back(value);
        return tables;
    }();
    return all;
}

}  // namespace

DitherWords::DitherWords(int value) {
    const DitherChannels channels(value);
    FillWords(speed_detail::kRedDither, &DitherTarget::red, channels.red, 11, value, red, redKey);
    FillWords(speed_detail::kGreenDither, &DitherTarget::green, channels.green, 5, value, green, greenKey);
    FillWords(speed_detail::kBlueDither, &DitherTarget::blue, channels.blue, 0, value, blue, blueKey);
}

const DitherWords& DitherWordsOf(uint8_t value) { return EveryValue<DitherWords>()[value]; }

PlacedDither::PlacedDither(int value) {
    const DitherChannels c(value);
    const PlacedChannel red(c.red, kRedMax), green(c.green, kGreenMax), blue(c.blue, kRedMax);
    keyLow = BoundInPlace(red.keyLow, green.keyLow, blue.keyLow);
    keyHigh = BoundInPlace(red.keyHigh, green.keyHigh, blue.keyHigh);
    limitLow = BoundInPlace(red.limitLow, green.limitLow, blue.limitLow);
    limitHigh = BoundInPlace(red.limitHigh, green.limitHigh, blue.limitHigh);
    move = static_cast<uint16_t>(c.red.move * (1 << 11) + c.green.move * (1 << 5) + c.blue.move);
    cycleLow = BoundInPlace(red.cycleLow, green.cycleLow, blue.cycleLow);
    cycleHigh = BoundInPlace(red.cycleHigh, green.cycleHigh, blue.cycleHigh);
    nearTop = BoundInPlace(red.nearTop, green.nearTop, blue.nearTop);
    nearTopDiffers = red.nearTop != kNoField || green.nearTop != kNoField || blue.nearTop != kNoField;
    for (int k = 0; k < 4; ++k) {
        steps[k] = FieldsInPlace(red.rise + c.red.steps[k], green.rise + c.green.steps[k], blue.rise + c.blue.steps[k]);
        nearTopSteps[k] =
            FieldsInPlace(red.rise + c.red.nearTop[k], green.rise + c.green.nearTop[k], blue.rise + c.blue.nearTop[k]);
    }
    rise = FieldsInPlace(red.rise, green.rise, blue.rise);
}

const PlacedDither& PlacedDitherOf(uint8_t value) { return EveryValue<PlacedDither>()[value]; }

}  // namespace pixelrow
