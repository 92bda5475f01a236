#pragma once
// The drawing engine's surfaces as pictures to compare with the reviewed ones
// (support/golden.h).
#include "gfx/dibdc.h"
#include "support/png_image.h"

namespace testsupport {

// The pixels of a surface, top row first.
inline Image565 ImageOf(CDibDC& surface) {
    Image565 image;
    image.width = surface.GetRequestedWidth();
    image.height = surface.GetHeight();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.pixels.push_back(*surface.GetPixelAddress(x, y));
    return image;
}

}  // namespace testsupport
