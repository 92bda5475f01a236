/*
 * Pins the pixel results of the surface effects: mixing, dimming, adding light, blurring, edge
 * smoothing, gloss and shaded lines. A test fills small surfaces with known 565 pixels, runs an
 * effect and compares the outcome with values worked out by hand, with a plain loop over the same
 * formula or, for the gloss, with stored hashes. The gloss takes its style from m_style.flags and
 * its dithering from m_shell.dither, so both have to be set before ApplyGloss runs. Odd widths
 * recur because they leave a spare column beside the picture that the effects must not count as
 * part of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "gfx/alphadibdc.h"
#include "gfx/dibdc.h"
#include "gfx/effects_fixture.h"
#include "gfx/row_paths.h"

namespace {

using fxtest::Fields;

constexpr uint16_t kWhite = 0xFFFF;
// Half of each field's maximum, rounded down (31 / 2 = 15, 63 / 2 = 31). That makes it the neutral
// source of the overlay, which adds the source and takes this half away again. Widened to eight
// bits it is 120, 124, 120, the base of the gloss sums below.
constexpr uint16_t kMidGrey = Fields(15, 31, 15);

class Effects : public fxtest::EffectsTest {};

// Levels up to 8 weigh source against destination in eighths, and a negative level acts like 0.
// Level 2 on green 0 over 63 gives (0 x 2 + 63 x 6) / 8 = 47. Levels above 8 select the overlay:
// white over red 10 gives 10 + 31 - 15 = 26, and sums outside the field are held at its ends, as
// with 10 + 0 - 15, which gives 0.
TEST_F(Effects, MixesInEighthsAndOverlaysAroundMidGrey) {
    const struct {
        uint16_t src, dst;
        int level;
        uint16_t expected;
    } cases[] = {
        {kWhite, 0, 4, Fields(15, 31, 15)},
        {kWhite, 0, 8, kWhite},
        {kWhite, 0, 0, 0},
        {kWhite, 0, -3, 0},
        {Fields(8, 0, 31), Fields(0, 63, 1), 2, Fields(2, 47, 8)},
        {kMidGrey, Fields(3, 40, 29), 9, Fields(3, 40, 29)},
        {kMidGrey, Fields(3, 40, 29), 12, Fields(3, 40, 29)},
        {kWhite, Fields(10, 20, 10), 9, Fields(26, 52, 26)},
        {0, Fields(10, 20, 10), 9, Fields(0, 0, 0)},
        {Fields(31, 0, 20), Fields(31, 63, 0), 9, Fields(31, 32, 5)},
    };
    for (const auto& c : cases) {
        // 19 columns: rows are mixed eight pixels a step, then one by one.
        CDibDC src(19, 2, 0, 0, false), dst(19, 2, 0, 0, false);
        Fill(src, c.src);
        Fill(dst, c.dst);
        dst.BlendRect(&src, 0, 0, 0, 0, 19, 2, c.level);
        // 38 is 19 x 2: the spare twentieth column is not counted, and a pixel missed by either
        // the eight-wide steps or the single ones lowers the count.
        EXPECT_EQ(Count(dst, c.expected), 38) << "level " << c.level << " src " << c.src << " dst " << c.dst;
    }
}

// Compares the blend with the field formulas written out plainly, over random pixels, so that a
// carry from one colour field into its neighbour shows up. The hand-picked cases above use a
// single colour per surface and could miss that.
TEST_F(Effects, EveryPixelOfAWideRowFollowsTheFieldFormulas) {
    CDibDC src(61, 1, 0, 0, false), dst(61, 1, 0, 0, false), before(61, 1, 0, 0, false);
    uint32_t seed = 12345;
    // The unsigned product wraps, and the upper 16 bits of the seed become the pixel. A fixed
    // starting seed gives the same row on each run, so a reported column can be looked at again.
    auto next = [&seed] { return static_cast<uint16_t>((seed = seed * 1103515245 + 12345) >> 16); };
    // Runs to 62, one past the requested width, so the spare column also holds random data. The
    // comparison further down stops at 61.
    for (int x = 0; x < 62; ++x) {
        *src.GetPixelAddress(x, 0) = next();
        *before.GetPixelAddress(x, 0) = next();
    }
    auto field = [](uint16_t p, int shift, int mask) { return (p >> shift) & mask; };
    for (int level : {1, 3, 7, 9}) {
        // BlendRect mixes into dst in place, so the untouched pixels are put back before each
        // level; otherwise level 3 would start from the result of level 1.
        dst.BitBlt(0, 0, &before, 0, 0, 61, 1);
        dst.BlendRect(&src, 0, 0, 0, 0, 61, 1, level);
        for (int x = 0; x < 61; ++x) {
            const uint16_t s = Px(src, x, 0), d = Px(before, x, 0);
            int out[3];
            const int shifts[3] = {11, 5, 0}, masks[3] = {31, 63, 31};
            for (int f = 0; f < 3; ++f) {
                const int sf = field(s, shifts[f], masks[f]), df = field(d, shifts[f], masks[f]);
                // Rounds down after the whole sum is formed: at level 3, source 31 over 0 gives 93
                // / 8 = 11. Of the levels tried only 9 takes the overlay branch, whose sum needs
                // the clamp because it can fall below 0 or pass the mask.
                out[f] =
                    level <= 8 ? (sf * level + df * (8 - level)) / 8 : std::clamp(df + sf - masks[f] / 2, 0, masks[f]);
            }
            ASSERT_EQ(Px(dst, x, 0), Fields(out[0], out[1], out[2])) << "level " << level << " column " << x;
        }
    }
}

// The two calls read their offset in opposite senses. For BlendAll, -2 is where the source is
// placed, so source column 2 lands on destination column 0. For BlendSpans it is added to a run's
// own position to find the source pixel, so destination column 2 reads source column 0.
TEST_F(Effects, RectanglesAndRunsStayInsideBothSurfaces) {
    CDibDC src(4, 4, 0, 0, false), dst(6, 6, 0, 0, false);
    Fill(src, kWhite);
    Fill(dst, 0);
    dst.BlendAll(&src, -2, 4, 8);  // only src columns 2..3, rows 0..1 land
    EXPECT_EQ(Count(dst, kWhite), 4);
    EXPECT_EQ(Px(dst, 1, 5), kWhite);
    EXPECT_EQ(Px(dst, 2, 5), 0);

    Fill(dst, 0);
    CSpanList rows;      // src is read two columns to the left
    rows.Add(3, 0, 10);  // cut at dst's right edge and src's: 3 pixels
    rows.Add(-1, 1, 3);  // starts outside dst: skipped
    rows.Add(0, 2, 10);  // starts outside src: skipped
    rows.Add(2, 5, 2);   // src row 5 does not exist: skipped
    rows.Add(2, 3, 10);  // cut at src's right edge: 4 pixels
    dst.BlendSpans(&src, -2, 0, &rows, 8);
    EXPECT_EQ(Count(dst, kWhite), 3 + 4);
    EXPECT_EQ(Px(dst, 5, 0), kWhite);
    EXPECT_EQ(Px(dst, 5, 3), kWhite);

    Fill(dst, 0);
    // With true the list holds runs that go down a column, so the third number of Add is a height.
    // The run at (5, 3) reads source (3, 3), the last row there is, and ends after one pixel.
    CSpanList columns(true);
    columns.Add(5, 3, 10);  // cut at src's bottom after one pixel
    columns.Add(2, 0, 10);  // cut at src's bottom after four
    dst.BlendSpans(&src, -2, 0, &columns, 8);
    EXPECT_EQ(Count(dst, kWhite), 1 + 4);
    EXPECT_EQ(Px(dst, 5, 3), kWhite);
    EXPECT_EQ(Px(dst, 5, 4), 0);
    EXPECT_EQ(Px(dst, 2, 3), kWhite);
    EXPECT_EQ(Px(dst, 2, 4), 0);
}

// The key belongs to the destination: a pixel takes the source only where it already holds 0. The
// source is placed at column 1 and covers columns 1 to 4, which leaves the key at column 5 alone.
// Of the 18 pixels 3 were keys, so 15 keep their first colour.
TEST_F(Effects, BlendExceptColorMixesOnlyIntoTheKey) {
    CDibDC src(4, 2, 0, 0, false), dst(6, 3, 0, 0, false);
    Fill(src, kWhite);
    Fill(dst, Fields(1, 1, 1));
    *dst.GetPixelAddress(2, 1) = 0;
    *dst.GetPixelAddress(3, 1) = 0;
    *dst.GetPixelAddress(5, 1) = 0;  // outside the placed source
    dst.BlendExceptColor(&src, 1, 0, 8, 0);
    EXPECT_EQ(Px(dst, 2, 1), kWhite);
    EXPECT_EQ(Px(dst, 3, 1), kWhite);
    EXPECT_EQ(Px(dst, 5, 1), 0);
    EXPECT_EQ(Count(dst, Fields(1, 1, 1)), 15);
}

// Halving rounds down per field, so white's 31 and 63 become 15 and 31. The second rectangle
// reaches past the surface and is cut to columns 10 to 12 and rows 3 to 4, six pixels.
TEST_F(Effects, DimHalvesEveryPixelUpToTheLastColumnAndRow) {
    CDibDC dc(13, 5, 0, 0, false);
    Fill(dc, kWhite);
    dc.Dim(CZVRect(0, 0, 13, 5));
    EXPECT_EQ(Count(dc, Fields(15, 31, 15)), 13 * 5);
    EXPECT_EQ(Px(dc, 13, 4), kWhite);  // the spare column is no picture pixel

    Fill(dc, kWhite);
    dc.Dim(CZVRect(10, 3, 20, 20));
    EXPECT_EQ(Count(dc, Fields(15, 31, 15)), 3 * 2);
}

// The amounts are eight-bit while the pixels hold five or six bits. Red 3 is 24, plus 16 makes 40,
// which is stored as 5; green 60 is 240, plus 16 makes 256, which is capped and stored as 63
// instead of wrapping to 0.
TEST_F(Effects, AddRgbCapsEachChannel) {
    CDibDC dc(4, 2, 0, 0, false);
    Fill(dc, Fields(3, 60, 0));
    dc.AddRgb(255, 255, 255);
    EXPECT_EQ(Count(dc, kWhite), 8);
    Fill(dc, Fields(3, 60, 0));
    dc.AddRgb(16, 16, 8);
    EXPECT_EQ(Px(dc, 3, 1), Fields(5, 63, 1));
}

// The strength is a percentage that climbs over the first 4 columns and falls over the last 2.
// Column 1 gets 50 x 1 / 4 = 12 percent of blue 200, which is 24. A light surface of another size
// changes nothing, which is checked first while the target is still black.
TEST_F(Effects, AddBlendRampsAtTheEndsAndNeedsEqualSizes) {
    CDibDC dc(10, 2, 0, 0, false), light(10, 2, 0, 0, false), small(8, 2, 0, 0, false);
    Fill(dc, 0);
    Fill(light, Fields(0, 0, 25));  // blue 200
    dc.AddBlend(&small, 100, 0, 0);
    EXPECT_EQ(Count(dc, 0), 20);
    dc.AddBlend(&light, 50, 4, 2);
    // t: 0, 12, 25, 37, then 50 ... and (10 - 9) x 50 / 2 = 25 at column 9.
    const int blue[10] = {0, 24, 50, 74, 100, 100, 100, 100, 100, 50};
    // The eight-bit blue loses its low three bits when stored, so 50 becomes 6. Row 1 is read
    // because the ramp depends on the column, not the row.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(Px(dc, x, 1), Fields(0, 0, blue[x] >> 3)) << x;
}

TEST_F(Effects, BlurAveragesInnerPixelsAndMapsTheKeyToTransparent) {
    CDibDC dc(5, 5, 0, 0, false);
    Fill(dc, 0);
    *dc.GetPixelAddress(2, 2) = Fields(0, 0, 31);  // blue 248 -> 27 per neighbour
    *dc.GetPixelAddress(0, 0) = kWhite;
    // Chosen to equal a mean the blur really produces, blue 27 stored as 3. The key is compared
    // with blurred pixels, not with the ones that went in, since no pixel holds this colour
    // beforehand.
    const uint16_t key = Fields(0, 0, 3);
    dc.Blur(&key);
    EXPECT_EQ(Px(dc, 0, 0), kWhite);           // the border keeps its pixels
    EXPECT_EQ(Px(dc, 2, 2), 0);                // 248 / 9 = 27: blue 3, the key
    EXPECT_EQ(Px(dc, 1, 1), Fields(3, 7, 6));  // (248, 252, 248 + 248) / 9
    EXPECT_EQ(Px(dc, 1, 2), 0);

    Fill(dc, Fields(0, 0, 31));
    // Without a key no pixel is turned transparent. A flat surface must come back unchanged,
    // because nine times 248 divided by 9 is 248 again.
    dc.Blur(nullptr);
    EXPECT_EQ(Count(dc, Fields(0, 0, 31)), 25);
}

TEST_F(Effects, BlurGivesEveryInnerPixelTheMeanOfItsNineNeighbours) {
    // Odd and small sizes, the narrowest that blur at all among them, over
    // random pixels, with the key one of the means or none.
    std::mt19937 random(9);
    const struct { int width, height; } sizes[] = {{3, 3}, {3, 8}, {17, 5}, {64, 3}, {101, 37}};
    for (const auto& size : sizes)
        for (const bool keyed : {false, true}) {
            CDibDC dc(size.width, size.height, 0, 0, false);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) *dc.GetPixelAddress(x, y) = static_cast<uint16_t>(random());
            // Reads the surface as it is at the time of the call: the source before Blur and the
            // result after it. For that reason the expected pixels have to be complete before Blur
            // runs.
            auto at = [&dc](int x, int y) { return Px(dc, x, y); };
            auto inner = [&size](int x, int y) { return x > 0 && y > 0 && x < size.width - 1 && y < size.height - 1; };
            std::vector<uint16_t> expected;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    int r = 0, g = 0, b = 0;
                    // The inner test sits in the loop condition so that a border pixel never asks
                    // for neighbours outside the surface; its sums stay 0 and are not used.
                    for (int dy = -1; inner(x, y) && dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            r += PixelRed(at(x + dx, y + dy));
                            g += PixelGreen(at(x + dx, y + dy));
                            b += PixelBlue(at(x + dx, y + dy));
                        }
                    // The sums are divided in eight-bit steps and cut to 565 only afterwards.
                    // Border pixels have fewer than nine neighbours and are expected to keep their
                    // value.
                    expected.push_back(inner(x, y) ? ToRgb565(MakeColor(r / 9, g / 9, b / 9)) : at(x, y));
                }
            // The expected pixel at (x, y).
            const auto cell = [&size](int x, int y) {
                return static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x);
            };
            // Taking the mean at (1, 1) as the key guarantees at least one match. That pixel is an
            // inner one in each listed size, as none is narrower or lower than 3.
            const uint16_t key = expected[cell(1, 1)];
            for (int y = 0; keyed && y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    uint16_t& pixel = expected[cell(x, y)];
                    if (inner(x, y) && pixel == key) pixel = kTransparent565;
                }
            dc.Blur(keyed ? &key : nullptr);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    ASSERT_EQ(at(x, y), expected[cell(x, y)])
                        << size.width << " x " << size.height << (keyed ? " keyed" : "") << " at " << x << ", " << y;
        }
}

// Pixel (1, 2) is softened with the help of (0, 1), the first pixel of its row. One step further
// left in memory lies the end of row 0, made white here. If that were taken instead, blue would be
// (1152 + 9 x 248) / 18 = 188, stored as 23 and not 16.
TEST_F(Effects, SmoothEdgesNeverReadsThePreviousRowsEnd) {
    CDibDC dc(6, 4, 0, 0, false), mask(6, 4, 0, 0, false);
    Fill(dc, Fields(0, 0, 16));
    Fill(mask, 0);
    *mask.GetPixelAddress(0, 2) = 1;     // left neighbour of (1, 2) is masked
    *dc.GetPixelAddress(5, 0) = kWhite;  // the end of the row before row 1
    dc.SmoothEdges(&mask);
    // (sum of nine blue 128 + 9 x blue 128 of (0, 1)) / 18 = 128.
    EXPECT_EQ(Px(dc, 1, 2), Fields(0, 0, 16));
}

// A masked pixel becomes the mean of its nine neighbours. An unmasked pixel next to a masked one
// takes the same sum plus nine times a single neighbour, divided by 18, so that neighbour weighs
// as much as the whole block.
TEST_F(Effects, SmoothEdgesBlursInsideTheMaskAndSoftensBesideIt) {
    CDibDC dc(5, 4, 0, 0, false), mask(5, 4, 0, 0, false);
    Fill(dc, Fields(0, 0, 16));
    *dc.GetPixelAddress(2, 0) = Fields(0, 0, 0);
    *dc.GetPixelAddress(2, 1) = Fields(0, 0, 31);
    Fill(mask, 0);
    *mask.GetPixelAddress(2, 1) = 1;
    *mask.GetPixelAddress(3, 2) = 1;
    dc.SmoothEdges(&mask);
    // Inside: (7 x 128 + 0 + 248) / 9 = 127 -> blue 15.
    EXPECT_EQ(Px(dc, 2, 1), Fields(0, 0, 15));
    // (1, 1): right neighbour masked, n = the pixel above (1, 0) = 128:
    // (8 x 128 + 248 - 128 ... ) -> sum 1016 + 1152 = 2168 / 18 = 120 -> 15.
    EXPECT_EQ(Px(dc, 1, 1), Fields(0, 0, 15));
    EXPECT_EQ(Px(dc, 4, 3), Fields(0, 0, 16));  // border pixel
}

TEST_F(Effects, SmoothEdgesFindsAMaskedPixelAnywhereInAWideRow) {
    // One masked pixel in the middle row, under a black top row: it and its two neighbours
    // change, and nothing else, wherever it stands after a long clear stretch.
    for (const int x : {2, 3, 9, 20, 36, 37}) {
        CDibDC dc(40, 3, 0, 0, false), mask(40, 3, 0, 0, false);
        Fill(dc, Fields(0, 0, 16));
        for (int col = 0; col < 40; ++col) *dc.GetPixelAddress(col, 0) = Fields(0, 0, 0);
        Fill(mask, 0);
        *mask.GetPixelAddress(x, 1) = 1;
        dc.SmoothEdges(&mask);
        for (int col = 1; col < 39; ++col) {
            // Inside: six blue 128 of nine, 768 / 9 = 85 -> 10. Beside: with the black pixel
            // above as the neighbour, 768 / 18 = 42 -> 5.
            const int blue = col == x ? 10 : (col == x - 1 || col == x + 1 ? 5 : 16);
            // Columns expected to keep 16 also have black pixels above them, so blurring them by
            // mistake would give 10 and fail here.
            EXPECT_EQ(Px(dc, col, 1), Fields(0, 0, blue)) << "masked at " << x << ", column " << col;
        }
    }
}

// The first two cases vary the flags at a size that could be glossed. The last two use flags 4,
// which does light larger surfaces, so there the side of 2 alone must stop the gloss.
TEST_F(Effects, GlossDoesNothingBelowLevelTwoOrOnTinySurfaces) {
    const struct {
        uint32_t flags;
        int w, h;
    } cases[] = {{0, 20, 20}, {1, 20, 20}, {4, 20, 2}, {4, 2, 20}};
    for (const auto& c : cases) {
        m_style.flags = c.flags;
        CDibDC dc(c.w, c.h, 0, 0, false);
        Fill(dc, kMidGrey);
        dc.ApplyGloss(4, 15, 0, 0, 0);
        EXPECT_EQ(Count(dc, kMidGrey), c.w * c.h) << c.flags << " " << c.w << "x" << c.h;
    }
}

// The worked levels are measured from 100, and the excess is added to each channel. Row 0 has 125,
// so 120 and 124 become 145 and 149. Row 30 has 105, which adds only 5. The surface is 40 high, so
// the upper ramp spans 20 rows. A pixel of 0 counts as transparent and stays 0.
TEST_F(Effects, GlossLightsTheTopDarkensTheBandAndSparesTransparentPixels) {
    m_style.flags = 4;
    CDibDC dc(40, 40, 0, 0, false);
    Fill(dc, kMidGrey);  // 120, 124, 120
    *dc.GetPixelAddress(20, 5) = 0;
    dc.ApplyGloss(0, 0, 0, 0, 0);
    // Row 0: 125 -> +25; row 10: 125 + 10 x 25 / 20 = 137 -> +37.
    EXPECT_EQ(Px(dc, 20, 0), ToRgb565(MakeColor(145, 149, 145)));
    EXPECT_EQ(Px(dc, 20, 10), ToRgb565(MakeColor(157, 161, 157)));
    // The band (n = 2 rows from 19): 150 + 90 - 150 ... = 130 and 110.
    EXPECT_EQ(Px(dc, 20, 20), ToRgb565(MakeColor(130, 134, 130)));
    // Lower half: 90 + 10 x 30 / 20 = 105 at row 30.
    EXPECT_EQ(Px(dc, 20, 30), ToRgb565(MakeColor(125, 129, 125)));
    EXPECT_EQ(Px(dc, 20, 5), 0);
}

// A fourth argument other than 0 reverses the choice: only pixels of that colour are lit and
// others keep theirs. Dithering is switched on, yet the expected pixel is the exact undithered
// sum.
TEST_F(Effects, GlossWithAKeyChangesOnlyTheKeyAndIgnoresDithering) {
    m_style.flags = 4;
    m_shell.dither = true;
    CDibDC dc(10, 10, 0, 0, false);
    Fill(dc, kMidGrey);
    *dc.GetPixelAddress(3, 0) = Fields(2, 2, 2);
    dc.ApplyGloss(0, 0, 0, kMidGrey, 0);
    EXPECT_EQ(Px(dc, 3, 0), Fields(2, 2, 2));
    EXPECT_EQ(Px(dc, 4, 0), ToRgb565(MakeColor(145, 149, 145)));
}

TEST_F(Effects, GlossDithersWhenAskedAndStaysWithinTheShape) {
    m_style.flags = 3;  // the wave
    CDibDC plain(30, 30, 0, 0, false), dithered(30, 30, 0, 0, false);
    Fill(plain, kMidGrey);
    Fill(dithered, kMidGrey);
    plain.ApplyGloss(8, 0, 2, 0, 0);
    // Switched on only after the plain surface is finished, because ApplyGloss looks at the
    // setting when it runs. Both surfaces start equal, so differences counted below come from
    // dithering alone.
    m_shell.dither = true;
    dithered.ApplyGloss(8, 0, 2, 0, 0);
    // Inset 2: the outer ring is untouched, and so are the rounded corners.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Px(plain, i, 0), kMidGrey);
        EXPECT_EQ(Px(plain, 1, i), kMidGrey);
    }
    EXPECT_EQ(Px(plain, 2, 2), kMidGrey);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) differing += Px(plain, x, y) != Px(dithered, x, y);
    EXPECT_GT(differing, 0);
    // The inset leaves 26 x 26 = 676 pixels before the corners are rounded. More than 300 must
    // have changed, which rules out a gloss that passes the checks above by doing nothing.
    EXPECT_LT(Count(plain, kMidGrey), 30 * 30 - 300);
}

// A new alpha picture is fully transparent, and the gloss goes by the plane instead of the colour
// 0. Only the one pixel given alpha 255 is lit; the other 99 keep their grey.
TEST_F(Effects, GlossOfAnAlphaPictureFollowsItsPlane) {
    m_style.flags = 4;
    CAlphaDibDC picture(10, 10, 0, 0);
    Fill(picture, kMidGrey);
    *picture.GetAlphaAt(4, 0) = 255;
    picture.ApplyGloss(0, 0, 0, 0, 0);
    EXPECT_EQ(Px(picture, 4, 0), ToRgb565(MakeColor(145, 149, 145)));
    EXPECT_EQ(Count(picture, kMidGrey), 99);
}

// Random pictures: runs of one colour (so the dither cycle continues), single
// pixels, and transparent pixels alone and in runs.
void FillRuns(CDibDC& dc, unsigned seed) {
    std::mt19937 random(seed);
    uint16_t colour = 0;
    int left = 0;
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x) {
            // A run is one pixel longer than the number drawn, from 1 to 13 pixels, and carries on
            // over the end of a row. The stored hashes depend on the order and number of draws
            // from the generator, so changing either invalidates them.
            if (left-- <= 0) {
                left = static_cast<int>(random() % 13);
                colour = random() % 7 == 0 ? 0 : static_cast<uint16_t>(random());
            }
            *dc.GetPixelAddress(x, y) = colour;
        }
}

uint64_t PixelHash(CDibDC& dc) {
    // Mixing a pixel in before each multiplication makes the result depend on the order of pixels
    // as well as their values; overflow simply wraps. GetWidth includes the spare column of an odd
    // width, so a stray write there alters the hash too.
    uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x) hash = (hash ^ *dc.GetPixelAddress(x, y)) * 1099511628211u;
    return hash;
}

// Every pixel of the gloss, dithered and not, over random pictures of odd and
// even widths, views onto a larger surface, keys and alpha planes, on every
// path of row loops the processor has. The hashes pin the pixels, so a faster
// loop that changes a single one fails here.
TEST_F(Effects, GlossKeepsEveryPixelOverRandomPictures) {
    enum Kind { kPlain, kView, kAlpha };
    const struct {
        uint32_t flags;
        bool dither;
        Kind kind;
        int w, h, radius, edges, inset, offset;
        bool keyed;
        uint64_t hash;
    } cases[] = {
        {4, true, kPlain, 37, 23, 10, 15, 0, 0, false, 6879294193679949541u},
        {4, true, kPlain, 64, 40, 6, 3, 2, 0, false, 2952438032343364800u},
        {5, true, kPlain, 801, 31, 10, 12, 0, 0, false, 15714859185089776734u},
        {4, true, kPlain, 19, 61, 4, 15, 1, 0, false, 5062301117419971790u},
        {4, true, kPlain, 3, 3, 0, 0, 0, 0, false, 7373867146356073339u},
        {3, true, kPlain, 45, 29, 8, 0, 2, 0, false, 7109823375393596637u},
        {3 | kStyleStrongWave, true, kPlain, 58, 33, 5, 0, 0, 12, false, 9852144168630553728u},
        {2, true, kPlain, 121, 17, 7, 0, 0, 30, false, 4321862851115865837u},
        {4, true, kView, 33, 21, 9, 15, 0, 0, false, 11593694323519642662u},
        {3, true, kView, 50, 18, 3, 0, 1, 5, false, 12284749309032118517u},
        {4, true, kAlpha, 41, 27, 10, 15, 0, 0, false, 12981851262590960107u},
        {4, true, kPlain, 47, 25, 10, 15, 0, 0, true, 4627567370230613848u},
        {4, false, kPlain, 37, 23, 10, 15, 0, 0, false, 4109036113783989894u},
        {3 | kStyleStrongWave, false, kPlain, 58, 33, 5, 0, 0, 12, false, 13808368557959510454u},
        {4, false, kAlpha, 41, 27, 10, 15, 0, 0, false, 4542237180940256851u},
        {4, false, kView, 33, 21, 9, 15, 0, 0, false, 9340514403986978925u},
        {5, false, kPlain, 801, 31, 10, 12, 0, 0, false, 10292042529267380200u},
        {2, false, kPlain, 121, 17, 7, 0, 0, 30, false, 2164891183301578384u},
        {4, false, kView, 64, 40, 6, 3, 2, 0, false, 13866413164372959054u},
    };
    fxtest::OnEachPath([&](int lanes) {
        // Starts again at 1 on each path, so the paths see identical pictures and can share one
        // table of hashes.
        unsigned seed = 1;
        for (const auto& c : cases) {
            m_style.flags = c.flags;
            m_shell.dither = c.dither;
            // Larger than the case by 9 columns and 5 rows. With the view placed at (5, 3) this
            // leaves a margin on all four sides in which a stray write can be seen.
            CAlphaDibDC whole(c.w + 9, c.h + 5, 0, 0);
            FillRuns(whole, seed++);
            std::mt19937 random(seed);
            for (int y = 0; y < whole.GetHeight(); ++y)
                for (int x = 0; x < whole.GetWidth(); ++x)
                    *whole.GetAlphaAt(x, y) = random() % 3 == 0 ? 0 : static_cast<uint8_t>(random());
            int dx = 0, dy = 0;
            CDibDC view(&whole, 5, 3, c.w, c.h, &dx, &dy);
            CDibDC plain(c.w, c.h, 0, 0, false);
            FillRuns(plain, seed);
            CDibDC& target = c.kind == kView ? view : (c.kind == kAlpha ? static_cast<CDibDC&>(whole) : plain);
            const uint16_t key = c.keyed ? *target.GetPixelAddress(c.w / 2, c.h / 2) : 0;
            target.ApplyGloss(c.radius, c.edges, c.inset, key, c.offset);
            // For a view the whole parent is hashed, margins included, so the gloss may not touch
            // a pixel outside the view. An alpha case glosses the enlarged surface itself.
            const uint64_t hash = PixelHash(c.kind == kView ? static_cast<CDibDC&>(whole) : target);
            EXPECT_EQ(hash, c.hash) << lanes << " lanes, flags " << c.flags << ", dither " << c.dither << ", kind "
                                    << c.kind << ", " << c.w << "x" << c.h;
        }
    });
}

// The expected weights fit l = (length + 1) x spread: a run of 3 with spread 1 gives 4, a run of 2
// with spread 2 gives 6. Pixel k keeps (k + 1) / l of its own colour, or the same weights in
// reverse order. Clipping must not shorten l, so the run of 4 cut to two pixels still counts in
// fifths: 204, 153.
TEST_F(Effects, ShadedLinesFadeTowardTheReference) {
    const COLORREF white = MakeColor(255, 255, 255);
    const struct {
        int x, y, dx, dy, reverse, spread;
        std::vector<std::pair<int, int>> pixels;  // touched pixels in run order
        std::vector<int> red;
    } cases[] = {
        // l = 4: (own x (k + 1) + 255 x (3 - k)) / 4 over black pixels.
        {1, 1, 3, 0, 0, 1, {{1, 1}, {2, 1}, {3, 1}}, {191, 127, 63}},
        {1, 1, 3, 0, 1, 1, {{1, 1}, {2, 1}, {3, 1}}, {63, 127, 191}},
        {3, 4, -3, 0, 0, 1, {{3, 4}, {2, 4}, {1, 4}}, {191, 127, 63}},
        {0, 2, 0, 3, 0, 0, {{0, 2}, {0, 3}, {0, 4}}, {191, 127, 63}},  // spread 0 counts as 1
        {4, 3, 0, -2, 0, 2, {{4, 3}, {4, 2}}, {212, 170}},             // l = 6
        // Runs leaving the surface are clipped on both axes, keeping their weights.
        {4, 0, 4, 0, 0, 1, {{4, 0}, {5, 0}}, {204, 153}},
        {2, 4, 0, 5, 0, 1, {{2, 4}, {2, 5}}, {212, 170}},
    };
    for (const auto& c : cases) {
        CDibDC dc(6, 6, 0, 0, false);
        Fill(dc, 0);
        dc.DrawShadedLine(c.x, c.y, c.dx, c.dy, c.reverse, &white, c.spread);
        int touched = 0;
        for (size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(Px(dc, c.pixels[i].first, c.pixels[i].second), ToRgb565(MakeColor(c.red[i], c.red[i], c.red[i])))
                << c.x << "," << c.y << " pixel " << i;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) touched += Px(dc, x, y) != 0;
        // The pixels listed are all brighter than 0, so an equal count proves that nothing beside
        // the run was drawn.
        EXPECT_EQ(touched, static_cast<int>(c.pixels.size()));
    }
}

// With no colour given, each pixel fades toward the one on the left of the direction of travel.
// Going right that is the row above: white reads as 248, 252, 248, and two thirds of it is 165,
// 168, 165. At the top row or the right-hand column that neighbour lies outside, and the run is
// not drawn.
TEST_F(Effects, ShadedLinesWithoutAColourReadTheirLeftHandNeighbour) {
    CDibDC dc(6, 6, 0, 0, false);
    Fill(dc, 0);
    for (int x = 0; x < 6; ++x) *dc.GetPixelAddress(x, 0) = kWhite;  // above a run going right
    dc.DrawShadedLine(0, 1, 2, 0, false, nullptr, 1);                // l = 3
    EXPECT_EQ(Px(dc, 0, 1), ToRgb565(MakeColor(165, 168, 165)));
    EXPECT_EQ(Px(dc, 1, 1), ToRgb565(MakeColor(82, 84, 82)));
    // Reading across the border is refused.
    dc.DrawShadedLine(0, 0, 3, 0, false, nullptr, 1);
    dc.DrawShadedLine(5, 2, 0, 2, false, nullptr, 1);
    EXPECT_EQ(Px(dc, 5, 2), 0);

    *dc.GetPixelAddress(2, 2) = kWhite;  // going down, the left-hand side is the right
    dc.DrawShadedLine(1, 2, 0, 1, false, nullptr, 1);
    EXPECT_EQ(Px(dc, 1, 2), ToRgb565(MakeColor(124, 126, 124)));
}

}  // namespace
