/*
 * Builds one zoom frame by cropping both pictures about their centres, enlarging each crop back to
 * full size and blending the two pixel by pixel in RGB565.
 */
#include "gfx/zoomframes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Each channel is mixed on its own, so nothing carries into its neighbour; weight must stay within
// 0..256 or a field could leave its range.
uint16_t MixPixels(uint16_t oldPixel, uint16_t newPixel, int weight) {
    int keep = 256 - weight;
    int b = ((oldPixel & 0x1F) * keep + (newPixel & 0x1F) * weight) / 256;
    int g = (((oldPixel >> 5) & 0x3F) * keep + ((newPixel >> 5) & 0x3F) * weight) / 256;
    int r = ((oldPixel >> 11) * keep + (newPixel >> 11) * weight) / 256;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The centred crop of per cent of the picture, enlarged back to its size.
std::unique_ptr<CDibDC> ZoomedCrop(CDibDC* picture, int percent) {
    int w = picture->GetRequestedWidth();
    int h = picture->GetHeight();
    // At least one pixel: 93 per cent of a width of 1 truncates to 0.
    int cw = std::max(1, w * percent / 100);
    int ch = std::max(1, h * percent / 100);
    CDibDC crop(picture, CZVRect((w - cw) / 2, (h - ch) / 2, cw, ch), nullptr, nullptr);
    return std::unique_ptr<CDibDC>(crop.ScaleNearest(w, h));
}

}  // namespace

std::unique_ptr<CDibDC> DrawZoomFrame(CDibDC& old, CDibDC& fresh, int step) {
    const int w = fresh.GetRequestedWidth();
    const int h = fresh.GetHeight();
    std::unique_ptr<CDibDC> grown = ZoomedCrop(&fresh, 93 + step);
    std::unique_ptr<CDibDC> stale = ZoomedCrop(&old, 100 - step);
    auto frame = std::make_unique<CDibDC>(w, h, 0, 0, false);
    // From 32 at step 0 to 256 at step 7, where nothing of the old pixel is kept and the new
    // picture's crop is the whole of it.
    const int weight = 32 * (step + 1);
    for (int row = 0; row < h; ++row) {
        const uint16_t* a = stale->GetPixelAddress(0, row);
        const uint16_t* b = grown->GetPixelAddress(0, row);
        uint16_t* out = frame->GetPixelAddress(0, row);
        for (int col = 0; col < w; ++col) out[col] = MixPixels(a[col], b[col], weight);
    }
    return frame;
}
