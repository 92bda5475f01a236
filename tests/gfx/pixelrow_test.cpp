#include "gfx/pixelrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "gfx/blender.h"
#include "gfx/ditherpixel.h"

namespace {

constexpr uint16_t kGuard = 0xA5A5;

// The pixels `start` pixels into a buffer, guards before them and one after.
std::vector<uint16_t> Guarded(const std::vector<uint16_t>& pixels, int start) {
    std::vector<uint16_t> buffer(static_cast<size_t>(start), kGuard);
    buffer.insert(buffer.end(), pixels.begin(), pixels.end());
    buffer.push_back(kGuard);
    return buffer;
}

// The guards around pixels placed by Guarded are all still there.
testing::AssertionResult GuardsKept(const std::vector<uint16_t>& buffer, int start) {
    if (std::count(buffer.begin(), buffer.begin() + start, kGuard) == start && buffer.back() == kGuard)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "a guard around the row changed";
}

// One row for every row loop the processor runs, checked pixel by pixel
// against BlendPixel; the pixel past the row must stay untouched.
void ExpectRowMatchesPixels(const std::vector<uint16_t>& under, const std::vector<uint16_t>& src,
                            const std::vector<uint8_t>& alpha, const char* what) {
    const int count = static_cast<int>(src.size());
    for (int lanes : {8, 16, 32}) {
        const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
        if (!loops) continue;
        std::vector<uint16_t> dst(under);
        dst.push_back(kGuard);
        loops->blend(dst.data(), src.data(), alpha.data(), count);
        int wrong = 0;
        for (int i = 0; i < count && wrong < 5; ++i) {
            uint16_t expected = pixelrow::BlendPixel(under[i], src[i], alpha[i]);
            if (dst[i] != expected) {
                ++wrong;
                ADD_FAILURE() << what << ", " << lanes << " lanes, pixel " << i << ": src " << src[i] << " over "
                              << under[i] << " by " << int(alpha[i]) << " gives " << dst[i] << ", not " << expected;
            }
        }
        EXPECT_EQ(dst[count], kGuard) << what << ", " << lanes << " lanes";
    }
}

TEST(PixelRow, FillsExactlyTheRowFromEveryStartAndLength) {
    // Short rows go a vector at a time and long ones through the library's
    // fill, which starts on a pixel pair: every length on either side of
    // those steps, from starts of each alignment.
    constexpr uint16_t kPixel = 0x1234;
    for (int start = 1; start <= 4; ++start)
        for (int count = 0; count <= 80; ++count) {
            std::vector<uint16_t> buffer = Guarded(std::vector<uint16_t>(static_cast<size_t>(count), 0), start);
            pixelrow::Fill(buffer.data() + start, count, kPixel);
            ASSERT_TRUE(GuardsKept(buffer, start)) << "start " << start << ", count " << count;
            ASSERT_EQ(std::count(buffer.begin() + start, buffer.end() - 1, kPixel), count)
                << "start " << start << ", count " << count;
        }
}

TEST(PixelRow, CopiesAShortRowExactlyFromEveryStartAndLength) {
    // Words of two, four and eight pixels from each end: every length they take, from starts of
    // each alignment in the source and in the destination.
    for (int start = 1; start <= 4; ++start)
        for (int count = 0; count <= pixelrow::kLongestShortCopy; ++count) {
            std::vector<uint16_t> source(static_cast<size_t>(4 + count));
            std::iota(source.begin(), source.end(), uint16_t{1});
            const int from = 5 - start;
            std::vector<uint16_t> buffer = Guarded(std::vector<uint16_t>(static_cast<size_t>(count), 0), start);
            pixelrow::CopyShort(buffer.data() + start, source.data() + from, count);
            ASSERT_TRUE(GuardsKept(buffer, start)) << "start " << start << ", count " << count;
            ASSERT_TRUE(std::equal(buffer.begin() + start, buffer.end() - 1, source.begin() + from))
                << "start " << start << ", count " << count;
        }
}

TEST(PixelRow, ReplacesExactlyTheMatchingPixelsFromEveryStartAndLength) {
    // Every length on either side of a vector step, from starts of each alignment, over pixels
    // that alternate between the one replaced and others.
    constexpr uint16_t kFrom = 0x0841, kTo = 0xF81F;
    for (int start = 1; start <= 4; ++start)
        for (int count = 0; count <= 40; ++count) {
            std::vector<uint16_t> pixels(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) pixels[i] = i % 3 == 1 ? static_cast<uint16_t>(i) : kFrom;
            std::vector<uint16_t> buffer = Guarded(pixels, start);
            pixelrow::Replace(buffer.data() + start, count, kFrom, kTo);
            ASSERT_TRUE(GuardsKept(buffer, start)) << "start " << start << ", count " << count;
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(buffer[start + i], pixels[i] == kFrom ? kTo : pixels[i])
                    << "start " << start << ", count " << count << ", pixel " << i;
        }
}

TEST(PixelRow, BlendsLikeThePixelFormulaForEveryAlphaAndChannelPair) {
    // 4096 pixels hold every pair of 6-bit green values and every pair of
    // 5-bit red and blue values; each row gives every pixel another alpha,
    // mixed within each step, and its odd length leaves a tail.
    constexpr int kPairs = 4096;
    constexpr int kCount = kPairs + 13;
    std::vector<uint16_t> src(kCount), under(kCount);
    for (int i = 0; i < kCount; ++i) {
        int k = i % kPairs, lo = k & 63, hi = k >> 6;
        src[i] = static_cast<uint16_t>((lo & 31) << 11 | lo << 5 | (hi & 31));
        under[i] = static_cast<uint16_t>((hi & 31) << 11 | hi << 5 | (lo & 31));
    }
    std::vector<uint8_t> alpha(kCount);
    for (int shift = 0; shift < 256; ++shift) {
        for (int i = 0; i < kCount; ++i) alpha[i] = static_cast<uint8_t>(i * 7 + shift);
        ExpectRowMatchesPixels(under, src, alpha, "mixed alpha");
        if (HasFailure()) return;
    }
}

TEST(PixelRow, BlendsEveryAlphaOverPixelsWhoseChannelsDifferApart) {
    // The rows above tie each channel's pair to the others'. Here every channel of both pixels is
    // drawn apart, so a move taken from the whole pixels' difference meets every other channel's
    // difference and borrow; each row gives every lane every alpha, and ends past a step.
    constexpr int kCount = 256 + 13;
    std::mt19937 random(17);
    std::vector<uint16_t> src(kCount), under(kCount);
    std::vector<uint8_t> alpha(kCount);
    for (int row = 0; row < 64; ++row) {
        for (int i = 0; i < kCount; ++i) {
            src[i] = static_cast<uint16_t>(random());
            under[i] = static_cast<uint16_t>(random());
            alpha[i] = static_cast<uint8_t>(i + row);
        }
        ExpectRowMatchesPixels(under, src, alpha, "pixels drawn apart");
        if (HasFailure()) return;
    }
}

TEST(PixelRow, RunsOfClearAndOpaquePixelsBlendLikeTheRest) {
    // Runs of one alpha across and within steps, and rows shorter than a step.
    struct Run {
        int alpha;  // -1: a different alpha for each pixel
        int length;
    };
    const struct {
        const char* what;
        std::vector<Run> runs;
    } rows[] = {
        {"clear", {{0, 67}}},
        {"opaque", {{255, 67}}},
        {"clear then opaque", {{0, 16}, {255, 16}, {0, 9}, {255, 23}, {0, 3}}},
        {"runs broken by one pixel", {{0, 15}, {1, 1}, {255, 15}, {254, 1}, {0, 16}, {-1, 5}}},
        {"clear and opaque in parts of steps", {{0, 8}, {255, 16}, {0, 24}, {255, 8}, {0, 8}, {255, 24}, {0, 8}}},
        {"mixed then runs", {{-1, 21}, {255, 40}, {-1, 2}, {0, 40}}},
        {"short", {{-1, 7}}},
        {"one", {{128, 1}}},
        {"empty", {}},
    };
    for (const auto& row : rows) {
        std::vector<uint8_t> alpha;
        for (const Run& run : row.runs)
            for (int i = 0; i < run.length; ++i)
                alpha.push_back(static_cast<uint8_t>(run.alpha >= 0 ? run.alpha : 37 * alpha.size() + 11));
        std::vector<uint16_t> src(alpha.size()), under(alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i) {
            src[i] = static_cast<uint16_t>(0xF81F ^ (i * 2654435761u >> 7));
            under[i] = static_cast<uint16_t>(0x07E0 ^ (i * 40503u));
        }
        ExpectRowMatchesPixels(under, src, alpha, row.what);
    }
}

// Every pair of 6-bit values in green and of 5-bit values in red and blue,
// and an odd length past the last step so the tail runs.
struct PairRows {
    static constexpr int kPairs = 4096;
    static constexpr int kCount = kPairs + 13;
    std::vector<uint16_t> src = std::vector<uint16_t>(kCount), under = std::vector<uint16_t>(kCount);
    PairRows() {
        for (int i = 0; i < kCount; ++i) {
            int k = i % kPairs, lo = k & 63, hi = k >> 6;
            src[i] = static_cast<uint16_t>((lo & 31) << 11 | lo << 5 | (hi & 31));
            under[i] = static_cast<uint16_t>((hi & 31) << 11 | hi << 5 | (lo & 31));
        }
    }
};

TEST(PixelRow, CopiesKeyedLikeThePixelRuleFromEveryStartAndLength) {
    // Rows starting at each pixel of a cache line, of lengths on both sides
    // of the steps, with the key alone, in runs, and filling whole steps.
    constexpr int kLengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 65, 100};
    std::mt19937 random(57);
    for (const uint16_t key : {uint16_t{0}, uint16_t{0x7BEF}, uint16_t{0xFFFF}})
        for (int start = 0; start < 32; ++start)
            for (int length : kLengths) {
                std::vector<uint16_t> src, under(static_cast<size_t>(length));
                while (static_cast<int>(src.size()) < length) {
                    const uint16_t colour = random() % 3 == 0 ? key : static_cast<uint16_t>(random());
                    src.insert(src.end(), 1 + random() % 40, colour);
                }
                src.resize(static_cast<size_t>(length));
                for (uint16_t& pixel : under) pixel = static_cast<uint16_t>(random());
                for (int lanes : {8, 16, 32}) {
                    const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
                    if (!loops) continue;
                    std::vector<uint16_t> buffer = Guarded(under, start);
                    loops->copyKeyed(buffer.data() + start, src.data(), length, key);
                    for (int i = 0; i < length; ++i)
                        ASSERT_EQ(buffer[static_cast<size_t>(start + i)], src[i] == key ? under[i] : src[i])
                            << lanes << " lanes, key " << key << ", start " << start << ", length " << length
                            << ", pixel " << i;
                    EXPECT_TRUE(GuardsKept(buffer, start));
                }
            }
}

TEST(PixelRow, MixesInEighthsLikeTheFieldFormula) {
    const PairRows rows;
    for (int level = 1; level <= 8; ++level) {
        for (int i = 0; i < PairRows::kPairs; ++i) {
            const uint16_t s = rows.src[i], d = rows.under[i];
            auto mix = [level](int sf, int df) { return (sf * level + df * (8 - level)) / 8; };
            const int expected =
                mix(s >> 11, d >> 11) << 11 | mix((s >> 5) & 63, (d >> 5) & 63) << 5 | mix(s & 31, d & 31);
            ASSERT_EQ(pixelrow::MixEighths(d, s, level), expected) << "level " << level << " src " << s << " dst " << d;
        }
        for (int lanes : {8, 16, 32}) {
            const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
            if (!loops) continue;
            std::vector<uint16_t> dst(rows.under);
            dst.push_back(kGuard);
            loops->mix(dst.data(), rows.src.data(), PairRows::kCount, level);
            for (int i = 0; i < PairRows::kCount; ++i)
                ASSERT_EQ(dst[i], pixelrow::MixEighths(rows.under[i], rows.src[i], level))
                    << lanes << " lanes, level " << level << ", pixel " << i;
            EXPECT_EQ(dst.back(), kGuard);
        }
    }
}

TEST(PixelRow, BrightensLikeThePixelFormulaForEveryValueAndField) {
    // Two layouts, each with a few black pixels and a few of the key. In the
    // first each run of 256 pixels has every value over one set of field
    // values, and the runs go through every value of each field; in the
    // second every 64 pixels go through every value of each field under one
    // value (whole steps of one value, which the widest loop looks up).
    constexpr uint16_t kKey = 0x7BEF;
    constexpr int kCount = 64 * 256 + 11;
    struct Layout {
        const char* name;
        std::vector<uint16_t> pixels = std::vector<uint16_t>(kCount);
        std::vector<uint8_t> values = std::vector<uint8_t>(kCount);
    } layouts[] = {{"a value a pixel"}, {"a value a step"}};
    auto fields = [](int k) { return static_cast<uint16_t>((k & 31) << 11 | k << 5 | ((k * 7 + 3) & 31)); };
    for (int i = 0; i < kCount; ++i) {
        layouts[0].pixels[i] = fields((i / 256) & 63);
        layouts[0].values[i] = static_cast<uint8_t>(i % 256);
        layouts[1].pixels[i] = fields(i % 64);
        layouts[1].values[i] = static_cast<uint8_t>(i / 64);
        for (Layout& layout : layouts) {
            if (i % 37 == 5) layout.pixels[i] = 0;
            if (i % 29 == 3) layout.pixels[i] = kKey;
        }
    }
    // Runs of one value as well, as the loops keep a step's deltas.
    for (int i = 4096; i < 8192; ++i) layouts[0].values[i] = static_cast<uint8_t>(i / 100);
    const struct {
        int floor;
        uint16_t key;
    } cases[] = {{8, 0}, {0, 0}, {0, kKey}, {8, kKey}};
    for (const Layout& layout : layouts)
        for (const auto& c : cases) {
            for (int lanes : {8, 16, 32}) {
                const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
                if (!loops) continue;
                std::vector<uint16_t> out(layout.pixels);
                out.push_back(kGuard);
                loops->brighten(out.data(), layout.values.data(), kCount, c.floor, c.key);
                for (int i = 0; i < kCount; ++i) {
                    const uint16_t pixel = layout.pixels[i];
                    const bool changes = c.key ? pixel == c.key : pixel != 0;
                    const uint16_t expected =
                        changes ? pixelrow::BrightenPixel(pixel, layout.values[i] - 100, c.floor) : pixel;
                    ASSERT_EQ(out[i], expected)
                        << layout.name << ", " << lanes << " lanes, floor " << c.floor << ", key " << c.key
                        << ", pixel " << pixel << " by " << int(layout.values[i]);
                }
                EXPECT_EQ(out.back(), kGuard);
            }
        }
}

// A run of one value brightens every pixel but 0 as the pixel formula does, for every value and
// both floors, over pixels that go through every value of each field.
TEST(PixelRow, BrightensARunOfOneValueLikeThePixelFormulaForEveryValueAndField) {
    constexpr int kCount = 64 * 3 + 11;
    std::vector<uint16_t> pixels(kCount);
    for (int i = 0; i < kCount; ++i)
        pixels[i] = i % 13 == 6 ? 0 : static_cast<uint16_t>((i & 31) << 11 | (i % 64) << 5 | ((i * 7 + 3) & 31));
    for (int value = 0; value < 256; ++value)
        for (int floor : {8, 0})
            for (int lanes : {8, 16, 32}) {
                const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
                if (!loops) continue;
                std::vector<uint16_t> out(pixels);
                out.push_back(kGuard);
                loops->brightenOne(out.data(), kCount, static_cast<uint8_t>(value), floor);
                for (int i = 0; i < kCount; ++i) {
                    const uint16_t expected = pixels[i] ? pixelrow::BrightenPixel(pixels[i], value - 100, floor) : 0;
                    ASSERT_EQ(out[i], expected)
                        << lanes << " lanes, value " << value << ", floor " << floor << ", pixel " << pixels[i];
                }
                EXPECT_EQ(out.back(), kGuard);
            }
}

TEST(PixelRow, LevelsGiveTheBlenderTableForEveryLevelAndPixel) {
    const CBlender table(0, 0);
    constexpr int kCount = 65536 + 9;
    std::vector<uint16_t> pixels(kCount);
    for (int i = 0; i < kCount; ++i) pixels[i] = static_cast<uint16_t>(i);
    std::vector<uint8_t> levels(kCount);
    for (int lanes : {8, 16, 32}) {
        const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
        if (!loops) continue;
        // One level a row, then every level in every step, then runs of two
        // steps of one level, each run followed by a step of its level with
        // a high bit in one byte and by a step of every level; the high bits
        // below the skip bit are ignored.
        auto levelAt = [lanes](int row, int i) {
            const int mixed = (i * 5 + i / 64) % 128;
            if (row <= CBlender::kLevels) return row < CBlender::kLevels ? row : mixed;
            const int step = i / lanes, runLevel = step / 4 % CBlender::kLevels;
            if (step % 4 == 3) return mixed;
            return step % 4 == 2 && i % lanes == lanes / 2 ? runLevel | 0x40 : runLevel;
        };
        for (int row = 0; row <= CBlender::kLevels + 1; ++row) {
            for (int i = 0; i < kCount; ++i) levels[i] = static_cast<uint8_t>(levelAt(row, i));
            std::vector<uint16_t> out(pixels);
            const int done = loops->level(out.data(), levels.data(), kCount);
            ASSERT_EQ(done, kCount / lanes * lanes);
            for (int i = 0; i < done; ++i)
                ASSERT_EQ(out[i], table.Lookup(levels[i], pixels[i]))
                    << lanes << " lanes, level " << int(levels[i]) << ", pixel " << pixels[i];
            for (int i = done; i < kCount; ++i) ASSERT_EQ(out[i], pixels[i]);
        }
        // A skip code stops the loop at the start of its step.
        std::fill(levels.begin(), levels.end(), 3);
        levels[3 * lanes + 2] = CBlender::kSkip | 4;
        std::vector<uint16_t> out(pixels);
        EXPECT_EQ(loops->level(out.data(), levels.data(), kCount), 3 * lanes);
        EXPECT_EQ(out[3 * lanes], pixels[3 * lanes]);
    }
}

// The dither's state, compared whole.
testing::AssertionResult SameState(const CDither565& a, const CDither565& b) {
    if (a.red == b.red && a.green == b.green && a.blue == b.blue && a.position == b.position)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "state (" << int(a.red) << ", " << int(a.green) << ", " << int(a.blue)
                                       << ") at " << int(a.position) << ", not (" << int(b.red) << ", " << int(b.green)
                                       << ", " << int(b.blue) << ") at " << int(b.position);
}

// A row of pixels and map values for the dither, with a column and row that
// set the cycles' starts.
struct DitherRowCase {
    const char* what;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> values;
    int x, y;
};

// Each row loop gives DitherPixel's pixels and leaves the dither in its state,
// the row done in one call and in two with the state carried between them;
// the row lies `start` pixels into its buffer, whose pixels around it stay.
void ExpectDitherMatchesPixels(const DitherRowCase& row, int start = 0) {
    const int count = static_cast<int>(row.pixels.size());
    std::vector<uint16_t> expected(row.pixels);
    CDither565 reference;
    reference.Reset();
    for (int i = 0; i < count; ++i)
        if (expected[i]) expected[i] = pixelrow::DitherPixel(expected[i], row.values[i], row.x + i, row.y, reference);
    for (int lanes : {8, 16, 32}) {
        const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
        if (!loops) continue;
        for (int split : {0, count / 3 + 1}) {
            split = std::min(split, count);
            std::vector<uint16_t> buffer = Guarded(row.pixels, start);
            uint16_t* out = buffer.data() + start;
            CDither565 dither;
            dither.Reset();
            loops->dither(out, row.values.data(), split, row.x, row.y, dither);
            loops->dither(out + split, row.values.data() + split, count - split, row.x + split, row.y, dither);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(out[i], expected[i])
                    << row.what << ", " << lanes << " lanes, split at " << split << ", start " << start << ", pixel "
                    << i << " (" << row.pixels[i] << " by " << int(row.values[i]) << ")";
            EXPECT_TRUE(GuardsKept(buffer, start)) << row.what;
            EXPECT_TRUE(SameState(dither, reference)) << row.what << ", " << lanes << " lanes, split at " << split;
        }
    }
}

TEST(PixelRow, DithersLikeThePixelFormulaForEveryValueAndField) {
    // One value a row, the fields running through all their values, in runs
    // of one colour and alone, with transparent pixels between them.
    constexpr int kCount = 64 * 33 + 5;
    for (int value = 0; value < 256; ++value) {
        DitherRowCase row{"one value", std::vector<uint16_t>(kCount), std::vector<uint8_t>(kCount, value), value & 3,
                          value >> 2};
        for (int i = 0; i < kCount; ++i) {
            const int k = i / (1 + i % 3);
            row.pixels[i] = static_cast<uint16_t>((k % 32) << 11 | (k / 2 % 64) << 5 | (k * 7 / 5 % 32));
            if (i % 11 == 4 || i % 97 == 50) row.pixels[i] = 0;
        }
        ExpectDitherMatchesPixels(row);
        if (testing::Test::HasFailure()) return;
    }
}

TEST(PixelRow, DithersLikeThePixelFormulaOverRandomRows) {
    // Runs of one colour carry the cycle across steps and calls; values
    // change within steps; transparent pixels come alone and in runs.
    std::mt19937 random(56);
    auto runs = [&random](int count, int longest, int zeroEvery) {
        std::vector<uint16_t> pixels;
        while (static_cast<int>(pixels.size()) < count) {
            const uint16_t colour = random() % zeroEvery == 0 ? 0 : static_cast<uint16_t>(random());
            pixels.insert(pixels.end(), 1 + random() % longest, colour);
        }
        pixels.resize(static_cast<size_t>(count));
        return pixels;
    };
    auto steps = [&random](int count, int longest) {
        std::vector<uint8_t> values;
        while (static_cast<int>(values.size()) < count) values.insert(values.end(), 1 + random() % longest, random());
        values.resize(static_cast<size_t>(count));
        return values;
    };
    const struct {
        const char* what;
        int count, longestRun, zeroEvery, longestValue;
    } cases[] = {
        {"long runs, one value", 801, 40, 9, 1000},
        {"single pixels, one value", 333, 1, 6, 1000},
        {"short runs", 127, 3, 4, 1000},
        {"values changing within steps", 255, 6, 5, 5},
        {"long transparent runs", 400, 30, 2, 300},
        {"no transparent pixels", 97, 5, 1 << 30, 60},
        {"shorter than a step", 7, 2, 3, 10},
        {"one step and one", 17, 4, 5, 100},
        {"empty", 0, 1, 2, 1},
    };
    for (const auto& c : cases)
        for (int xy = 0; xy < 4; ++xy) {
            ExpectDitherMatchesPixels(
                {c.what, runs(c.count, c.longestRun, c.zeroEvery), steps(c.count, c.longestValue), xy & 1, xy >> 1});
            if (testing::Test::HasFailure()) return;
        }
    // A transparent pixel at the start of every step, within one colour's
    // run: the next pixel continues the cycle from the step before.
    std::vector<uint16_t> pixels(101, 0x7BEF);
    for (size_t i = 0; i < pixels.size(); i += 8) pixels[i] = 0;
    ExpectDitherMatchesPixels({"transparent step starts", pixels, std::vector<uint8_t>(pixels.size(), 103), 0, 0});
    // One colour, whole and with a lone transparent pixel every fifth, so
    // that whole steps continue one cycle across transparent pixels, under
    // values that dither, that lift the colour to the top, that leave it,
    // and that move it by whole levels (a cycle of one pixel, not the
    // colour's).
    std::vector<uint16_t> whole(333, 0x8A52), fifths(whole);
    for (size_t i = 2; i < fifths.size(); i += 5) fifths[i] = 0;
    for (const auto& [what, pixels] : {std::pair{"one colour", whole}, {"one colour, every fifth transparent", fifths}})
        for (const uint8_t value : {uint8_t{92}, uint8_t{97}, uint8_t{100}, uint8_t{108}, uint8_t{131}, uint8_t{255}})
            for (int xy = 0; xy < 4; ++xy)
                ExpectDitherMatchesPixels({what, pixels, std::vector<uint8_t>(pixels.size(), value), xy & 1, xy >> 1});
    // A new colour at every pixel, as in pictures, but for the first pixel
    // of every eighth, which continues the colour before it across the
    // starts of steps of 8, 16 and 32 lanes, and a lone transparent pixel
    // every fifth; the colours reach the limits of the fields.
    std::vector<uint16_t> changing(333);
    for (size_t i = 0; i < changing.size(); ++i)
        changing[i] = i % 5 == 3 ? 0 : static_cast<uint16_t>((i - (i % 8 == 0)) * 2021 + 1);
    for (const uint8_t value : {uint8_t{90}, uint8_t{97}, uint8_t{100}, uint8_t{131}, uint8_t{150}, uint8_t{255}})
        for (int xy = 0; xy < 4; ++xy)
            ExpectDitherMatchesPixels(
                {"a new colour every pixel", changing, std::vector<uint8_t>(changing.size(), value), xy & 1, xy >> 1});
}

// A step's first pixel is told from the cycle carried into the step: from
// the step before's last pixel, or from the dither's colour where the map
// value changes between steps. Runs of one colour end just before, at and
// just after every step start (of 8, 16 and 32 lanes), steps begin with a
// transparent pixel or not, and the value stays or changes from step to
// step, among values that dither and one that leaves the colours.
TEST(PixelRow, DithersLikeThePixelFormulaAcrossStepStarts) {
    constexpr uint16_t kColours[] = {0x8A52, 0x8A53, 0xFFFF, 0x0841};
    constexpr uint8_t kValues[] = {97, 103, 100, 131};
    constexpr int kCount = 32 * 6 + 5;
    for (int runEnd : {-1, 0, 1})
        for (bool transparentFirst : {false, true})
            for (bool valuePerStep : {false, true}) {
                DitherRowCase row{"across step starts", std::vector<uint16_t>(kCount), std::vector<uint8_t>(kCount), 0,
                                  0};
                for (int i = 0; i < kCount; ++i) {
                    row.pixels[i] = kColours[(i + 16 - runEnd) / 16 % 4];
                    if (transparentFirst && i % 16 == 0) row.pixels[i] = 0;
                    row.values[i] = valuePerStep ? kValues[i / 32 % 4] : kValues[1];
                }
                for (int xy = 0; xy < 4; ++xy) {
                    row.x = xy & 1, row.y = xy >> 1;
                    ExpectDitherMatchesPixels(row);
                    if (testing::Test::HasFailure()) return;
                }
            }
}

// Runs of a colour that the dither leaves as it is (a value of 100 over
// colours on their levels, and white brightened) pass by whole steps at a
// time, the cycle's place carried over them: each run is broken at every
// pixel of two steps by another colour, by another value, or by two
// transparent pixels side by side, and the row goes on in the colour.
TEST(PixelRow, DithersLikeThePixelFormulaOverRunsItKeeps) {
    constexpr int kCount = 32 * 4 + 7;
    const struct {
        uint16_t colour;
        uint8_t value;
    } kept[] = {{0x8A52, 100}, {0xFFFF, 131}};
    for (const auto& [colour, value] : kept)
        for (int at = 16; at < 16 + 2 * 32; ++at)
            for (int breaker = 0; breaker < 3; ++breaker) {
                DitherRowCase row{"kept run", std::vector<uint16_t>(kCount, colour),
                                  std::vector<uint8_t>(kCount, value), at & 1, 0};
                for (size_t i = 3; i < row.pixels.size(); i += 7) row.pixels[i] = 0;
                if (breaker == 0) row.pixels[at] = 0x7BEF;
                if (breaker == 1) row.values[at] = 97;
                if (breaker == 2) row.pixels[at] = row.pixels[at + 1] = 0;
                ExpectDitherMatchesPixels(row);
                if (testing::Test::HasFailure()) return;
            }
}

// A row all of a colour the dither keeps, but for lone transparent pixels, passes whole steps
// at a time: rows of every length up to two steps of 32 and a tail, from every start within a
// step of 8, under both phases of the column and the row, end with the pixels and the cycle's
// place of the pixel formula.
TEST(PixelRow, DithersLikeThePixelFormulaOverKeptRowsOfEveryLength) {
    const struct {
        uint16_t colour;
        uint8_t value;
    } kept[] = {{0x8A52, 100}, {0xFFFF, 131}};
    for (const auto& [colour, value] : kept)
        for (int length = 1; length <= 2 * 32 + 9; ++length)
            for (int start = 0; start < 8; ++start) {
                DitherRowCase row{"kept row", std::vector<uint16_t>(static_cast<size_t>(length), colour),
                                  std::vector<uint8_t>(static_cast<size_t>(length), value), start, length & 1};
                for (int i = (length + start) % 5; i < length; i += 5 + i % 3) row.pixels[static_cast<size_t>(i)] = 0;
                ExpectDitherMatchesPixels(row, start);
                if (testing::Test::HasFailure()) return;
            }
}

// The loops start anywhere in a row and stop anywhere: rows starting at
// each pixel of a cache line (32 pixels), of every length up to two steps of
// 32 and a tail, and a longer one, with the dither's column and row phases,
// give the pixel formulas' pixels and leave the pixels around them; so does
// the brightening of a run of one value.
TEST(PixelRow, BrightensAndDithersLikeThePixelFormulasFromEveryStartAndLength) {
    std::vector<int> lengths(71);
    std::iota(lengths.begin(), lengths.end(), 0);
    lengths.push_back(97);
    constexpr uint16_t kKey = 0x7BEF;
    std::mt19937 random(64);
    for (int start = 0; start < 32; ++start)
        for (int length : lengths) {
            // Runs of up to three pixels of one colour (some the key), lone
            // transparent pixels, and one value but now and then another.
            std::vector<uint16_t> pixels;
            while (static_cast<int>(pixels.size()) < length) {
                const unsigned pick = random() % 8;
                const uint16_t colour = pick == 0 ? 0 : (pick == 1 ? kKey : static_cast<uint16_t>(random()));
                pixels.insert(pixels.end(), colour ? 1 + random() % 3 : 1, colour);
            }
            pixels.resize(static_cast<size_t>(length));
            std::vector<uint8_t> values(static_cast<size_t>(length), static_cast<uint8_t>(random()));
            if (length > 0 && random() % 4 == 0) values[random() % values.size()] = static_cast<uint8_t>(random());

            for (const auto& [floor, key] : {std::pair<int, uint16_t>{8, 0}, {0, kKey}})
                for (int lanes : {8, 16, 32}) {
                    const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
                    if (!loops) continue;
                    std::vector<uint16_t> buffer = Guarded(pixels, start);
                    loops->brighten(buffer.data() + start, values.data(), length, floor, key);
                    for (int i = 0; i < length; ++i) {
                        const bool changes = key ? pixels[i] == key : pixels[i] != 0;
                        const uint16_t expected =
                            changes ? pixelrow::BrightenPixel(pixels[i], values[i] - 100, floor) : pixels[i];
                        ASSERT_EQ(buffer[static_cast<size_t>(start + i)], expected)
                            << lanes << " lanes, start " << start << ", length " << length << ", key " << key
                            << ", pixel " << i;
                    }
                    EXPECT_TRUE(GuardsKept(buffer, start));
                }
            // The row under its first value throughout, brightened as a run of one value.
            for (int lanes : {8, 16, 32}) {
                const pixelrow::RowLoops* loops = pixelrow::RowLoopsFor(lanes);
                if (!loops || length == 0) continue;
                std::vector<uint16_t> buffer = Guarded(pixels, start);
                loops->brightenOne(buffer.data() + start, length, values[0], 8);
                for (int i = 0; i < length; ++i) {
                    const uint16_t expected = pixels[i] ? pixelrow::BrightenPixel(pixels[i], values[0] - 100, 8) : 0;
                    ASSERT_EQ(buffer[static_cast<size_t>(start + i)], expected)
                        << lanes << " lanes, one value, start " << start << ", length " << length << ", pixel " << i;
                }
                EXPECT_TRUE(GuardsKept(buffer, start));
            }
            ExpectDitherMatchesPixels({"from a start", pixels, values, start, length & 1}, start);
            if (testing::Test::HasFailure()) return;
        }
}

}  // namespace
