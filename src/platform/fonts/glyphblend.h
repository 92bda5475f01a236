#pragma once
// The putting of a rendered glyph's coverage over 565 pixels in the text colour, several pixels a
// step: eight on every processor, sixteen where it has AVX2. Both give the same pixels.
#include <cstdint>

#include "platform/surface16.h"

namespace platform {

struct Glyph;

// The pixels a step of the glyph loops.
enum class GlyphLanes { kEight, kSixteen };

// The widest lanes the processor has.
GlyphLanes WidestGlyphLanes();

// The glyph with its pen at (pen, baseline), clipped to the box (within the target), in lanes the
// processor has: its solid pixels take the colour, the others blend it over the pixel by their
// coverage.
void PutGlyphClipped(const Glyph& g, int pen, int baseline, const Surface16& target, const ClipBox& box,
                     uint16_t colour565, GlyphLanes lanes);

}  // namespace platform
