#pragma once
// Small GIF files made in code, for the pictures the sample gateway serves under names without a
// file type, which the tablet reads as GIF: one frame of 8-bit palette indices, sent as plain
// codes with a clear code often enough that the code width never grows, which any GIF reader takes.
#include <cstdint>
#include <functional>
#include <vector>

#include "samplegateway/common/pngmaker.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {

// A width x height GIF file whose pixel at (x, y) has the palette colour of the index the function
// gives; the palette holds at most 256 colours (an index past its end is its first colour).
Bytes MakeGif(int width, int height, const std::vector<Rgb>& palette,
              const std::function<uint8_t(int x, int y)>& index);

}  // namespace samplegateway
