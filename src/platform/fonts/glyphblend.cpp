#include "platform/fonts/glyphblend.h"

#include <algorithm>
#include <cstddef>

#include "platform/cpufeatures.h"
#include "platform/fonts/glyphcache.h"
#include "platform/rowlanes.h"

namespace platform {

namespace {

inline uint16_t Blend565(uint16_t dst, uint16_t src, unsigned a) {
    unsigned na = 255 - a;
    unsigned r = (((src >> 11) & 0x1F) * a + ((dst >> 11) & 0x1F) * na + 127) / 255;
    unsigned g = (((src >> 5) & 0x3F) * a + ((dst >> 5) & 0x3F) * na + 127) / 255;
    unsigned b = ((src & 0x1F) * a + (dst & 0x1F) * na + 127) / 255;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

static_assert(Glyph::kSpareCoverage >= 8 - 1, "a step of eight from a glyph row's last pixel reads whole lanes");

// The loads, stores and blends of kLanes pixels a step (their coverage bytes one a lane), always
// inlined into the loop built for the lanes.
template <int kLanes>
struct GlyphLoop : pixelrow::RowLanes<kLanes> {
    using Row = pixelrow::RowLanes<kLanes>;
    using Pixels = typename Row::U16;
    using Coverage = typename Row::U8;

    // x / 255 in each lane, exact for x below 65,535: every sum Blend565 divides.
    [[gnu::always_inline]] static Pixels Div255(Pixels x) { return (x + 1 + (x >> 8)) >> 8; }
};

// The text colour, whole and by channel, in every lane.
template <int kLanes>
struct ColourLanes {
    using Loop = GlyphLoop<kLanes>;
    using Pixels = typename Loop::Pixels;
    using Coverage = typename Loop::Coverage;

    Pixels whole, red, green, blue;
    [[gnu::always_inline]] explicit ColourLanes(uint16_t colour565)
        : whole(Pixels{} + colour565),
          red(Pixels{} + static_cast<uint16_t>(colour565 >> 11)),
          green(Pixels{} + static_cast<uint16_t>((colour565 >> 5) & 0x3F)),
          blue(Pixels{} + static_cast<uint16_t>(colour565 & 0x1F)) {}

    // Blend565 of the colour over the pixels; each channel's weighted sum
    // (at most 63 x 255 + 127) stays within its 16-bit lane. Full coverage
    // gives the colour and none leaves the pixel, as one by one.
    [[gnu::always_inline]] Pixels Over(Pixels d, Coverage bytes) const {
        const Pixels a = Loop::Widen(bytes), na = 255 - a;
        const Pixels r = Loop::Div255(red * a + (d >> 11) * na + 127);
        const Pixels g = Loop::Div255(green * a + ((d >> 5) & 0x3F) * na + 127);
        const Pixels b = Loop::Div255(blue * a + (d & 0x1F) * na + 127);
        return r << 11 | g << 5 | b;
    }
    // Over for coverage of 0 or 255 only: the colour where it is full, the
    // pixel where it is none.
    [[gnu::always_inline]] Pixels Choose(Pixels d, Coverage bytes) const {
        const auto full = reinterpret_cast<Pixels>(Loop::Widen(bytes) == 255);
        return (whole & full) | (d & ~full);
    }
    // The colour over the pixels by their coverage: chosen for a solid glyph, else blended.
    template <bool kSolid>
    [[gnu::always_inline]] Pixels Put(Pixels d, Coverage bytes) const {
        if constexpr (kSolid)
            return Choose(d, bytes);
        else
            return Over(d, bytes);
    }
};

// Blend565 over each pixel of a run, one by one.
void BlendEach(uint16_t* pixels, const uint8_t* coverage, int count, uint16_t colour565) {
    for (int i = 0; i < count; ++i) {
        const unsigned a = coverage[i];
        if (a == 255)
            pixels[i] = colour565;
        else if (a)
            pixels[i] = Blend565(pixels[i], colour565, a);
    }
}

// The part of a glyph that a draw shows: `rows` rows of `count` pixels from
// `pixels` (rows `stride` apart) and their coverage from `coverage` (rows
// `width` apart), with `room` pixels of the clip from the first column on.
struct GlyphPart {
    uint16_t* pixels;
    ptrdiff_t stride;
    const uint8_t* coverage;
    int width;
    int rows;
    int count;
    int room;
};

// The colour over a run of kLanes or more pixels, kLanes at a time. The run
// ends with the kLanes pixels up to its end, put from the pixels as they were
// before the run: where they overlap the step before, they come out the same.
template <int kLanes, bool kSolid>
[[gnu::always_inline]] inline void PutRun(uint16_t* pixels, const uint8_t* coverage, int count,
                                          const ColourLanes<kLanes>& colour) {
    using Loop = GlyphLoop<kLanes>;
    const int last = count - kLanes;
    const auto lastPixels = Loop::Load(pixels + last);
    // A step without coverage is skipped: putting the colour over its pixels with none leaves them.
    for (int i = 0; i < last; i += kLanes) {
        if (Loop::AllBytesZero(coverage + i)) continue;
        Loop::Store(pixels + i, colour.template Put<kSolid>(Loop::Load(pixels + i), Loop::LoadNarrow(coverage + i)));
    }
    if (!Loop::AllBytesZero(coverage + last))
        Loop::Store(pixels + last, colour.template Put<kSolid>(lastPixels, Loop::LoadNarrow(coverage + last)));
}

// The colour over the rows of a part narrower than eight pixels. They take one
// step of eight each where the eight pixels from the first column lie inside
// the clip, as the rows of small glyphs mostly do: the coverage past the row
// counts as none, which leaves those pixels as they are. Else they go one by one.
template <bool kSolid>
[[gnu::always_inline]] inline void PutNarrowRows(const GlyphPart& part, uint16_t colour565) {
    using Loop = GlyphLoop<8>;
    uint16_t* row = part.pixels;
    const uint8_t* coverage = part.coverage;
    if (part.room >= 8) {
        const ColourLanes<8> colour(colour565);
        constexpr Loop::Coverage kLane = {0, 1, 2, 3, 4, 5, 6, 7};
        const auto inRun = reinterpret_cast<Loop::Coverage>(kLane < static_cast<uint8_t>(part.count));
        for (int r = 0; r < part.rows; ++r, row += part.stride, coverage += part.width)
            Loop::Store(row, colour.template Put<kSolid>(Loop::Load(row), Loop::LoadNarrow(coverage) & inRun));
    } else {
        for (int r = 0; r < part.rows; ++r, row += part.stride, coverage += part.width)
            BlendEach(row, coverage, part.count, colour565);
    }
}

// The colour over the part of a glyph, row by row, kLanes pixels a step; a
// part narrower than that takes the next narrower steps.
template <int kLanes, bool kSolid>
[[gnu::always_inline]] inline void PutRows(const GlyphPart& part, uint16_t colour565) {
    if (part.count < kLanes) {
        if constexpr (kLanes > 8)
            PutRows<kLanes / 2, kSolid>(part, colour565);
        else
            PutNarrowRows<kSolid>(part, colour565);
        return;
    }
    const ColourLanes<kLanes> colour(colour565);
    uint16_t* row = part.pixels;
    const uint8_t* coverage = part.coverage;
    for (int r = 0; r < part.rows; ++r, row += part.stride, coverage += part.width)
        PutRun<kLanes, kSolid>(row, coverage, part.count, colour);
}

template <bool kSolid>
void PutRows8(const GlyphPart& part, uint16_t colour565) {
    PutRows<8, kSolid>(part, colour565);
}

#if defined(__x86_64__)
template <bool kSolid>
[[gnu::target("avx2")]] void PutRows16(const GlyphPart& part, uint16_t colour565) {
    PutRows<16, kSolid>(part, colour565);
}
#endif

void PutGlyph(const GlyphPart& part, uint16_t colour565, bool solid, GlyphLanes lanes) {
#if defined(__x86_64__)
    if (lanes == GlyphLanes::kSixteen) {
        if (solid)
            PutRows16<true>(part, colour565);
        else
            PutRows16<false>(part, colour565);
        return;
    }
#endif
    if (solid)
        PutRows8<true>(part, colour565);
    else
        PutRows8<false>(part, colour565);
}

}  // namespace

GlyphLanes WidestGlyphLanes() {
    static const GlyphLanes widest = HasAvx2() ? GlyphLanes::kSixteen : GlyphLanes::kEight;
    return widest;
}

void PutGlyphClipped(const Glyph& g, int pen, int baseline, const Surface16& target, const ClipBox& box,
                     uint16_t colour565, GlyphLanes lanes) {
    const int gx = pen + g.left;
    const int gy = baseline - g.top;
    const int c0 = std::max(0, box.left - gx);
    const int c1 = std::min(g.width, box.right - gx);
    const int r0 = std::max(0, box.top - gy);
    const int r1 = std::min(g.rows, box.bottom - gy);
    if (c1 <= c0 || r1 <= r0) return;
    const GlyphPart part{target.pixels + static_cast<ptrdiff_t>(gy + r0) * target.stride + gx + c0,
                         target.stride,
                         g.coverage.data() + static_cast<size_t>(r0) * g.width + c0,
                         g.width,
                         r1 - r0,
                         c1 - c0,
                         box.right - gx - c0};
    PutGlyph(part, colour565, g.solid, lanes);
}

}  // namespace platform
