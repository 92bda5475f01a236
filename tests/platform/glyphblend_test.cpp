#include "platform/fonts/glyphblend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/cpufeatures.h"
#include "platform/fonts/glyphcache.h"

namespace {

using platform::ClipBox;
using platform::Glyph;
using platform::GlyphLanes;

constexpr int kRows = 3;
constexpr int kSurfaceWidth = 80, kSurfaceHeight = kRows + 4;
constexpr int kBaseline = 2;  // the glyph's top row, as its top is 0
// Colours that pull each channel up or down.
constexpr uint16_t kColours[] = {0xFFFF, 0xF81F, 0x07E0, 0x0000, 0x8410};

// A glyph of the width whose coverage mixes blank stretches (which a step skips), full and partial
// pixels; a solid glyph's coverage is 0 or 255 only.
Glyph MadeGlyph(int width, bool solid) {
    Glyph glyph;
    glyph.width = width;
    glyph.rows = kRows;
    glyph.solid = solid;
    glyph.coverage.assign(static_cast<size_t>(width) * kRows + Glyph::kSpareCoverage, 0);
    for (int i = 0; i < width * kRows; ++i) {
        const uint32_t hash = static_cast<uint32_t>(i + width) * 2654435761u >> 13;
        const bool blank = (i / 11) % 3 == 1;
        if (!blank) glyph.coverage[static_cast<size_t>(i)] = solid ? (hash & 1 ? 255 : 0) : static_cast<uint8_t>(hash);
    }
    return glyph;
}

struct SpeckledCanvas {
    std::vector<uint16_t> pixels;
    platform::Surface16 surface;
    SpeckledCanvas() : pixels(static_cast<size_t>(kSurfaceWidth) * kSurfaceHeight) {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
        surface = {pixels.data(), kSurfaceWidth, kSurfaceWidth, kSurfaceHeight};
    }
};

// The boxes a glyph at x is clipped to: none of it, its left or right columns, up to its last
// column (no room past it for a whole step), and its middle row.
std::vector<ClipBox> ClipsAround(int x, int width) {
    return {{0, 0, kSurfaceWidth, kSurfaceHeight},
            {x + 2, 0, kSurfaceWidth, kSurfaceHeight},
            {0, 0, x + width - 3, kSurfaceHeight},
            {0, 0, x + width, kSurfaceHeight},
            {x + 1, kBaseline + 1, x + width - 1, kBaseline + 2}};
}

// Over every glyph width from 1 to 40, start column, clip and colour, solid or blended, the
// glyph put in the lanes gives the same pixels as put one column at a time, which goes pixel by
// pixel; no pixel outside the clip changes.
void ExpectSameAsOneByOne(GlyphLanes lanes) {
    for (bool solid : {false, true}) {
        for (int width = 1; width <= 40; ++width) {
            const Glyph glyph = MadeGlyph(width, solid);
            for (int x = 1; x <= 16; ++x) {
                for (const ClipBox& clip : ClipsAround(x, width)) {
                    for (uint16_t colour : kColours) {
                        SpeckledCanvas put, oneByOne;
                        platform::PutGlyphClipped(glyph, x, kBaseline, put.surface, clip, colour, lanes);
                        for (int column = clip.left; column < clip.right; ++column)
                            platform::PutGlyphClipped(glyph, x, kBaseline, oneByOne.surface,
                                                      {column, clip.top, column + 1, clip.bottom}, colour,
                                                      GlyphLanes::kEight);
                        ASSERT_EQ(put.pixels, oneByOne.pixels)
                            << (solid ? "solid" : "blended") << " width " << width << " at " << x << ", clip "
                            << clip.left << ".." << clip.right << " x " << clip.top << ".." << clip.bottom
                            << ", colour " << colour;
                    }
                }
            }
        }
    }
}

TEST(GlyphBlend, EightLanesPutThePixelsOfOneByOne) { ExpectSameAsOneByOne(GlyphLanes::kEight); }

TEST(GlyphBlend, SixteenLanesPutThePixelsOfOneByOne) {
    if (!platform::HasAvx2()) GTEST_SKIP() << "the processor has no AVX2";
    ExpectSameAsOneByOne(GlyphLanes::kSixteen);
}

}  // namespace
