// Arbitrary bytes through the GIF decoder, with and without transparency.
// A picture that comes out must be as large as the picture limits allow at
// most, with rows padded to four pixels, and its surface of that size.
// Every input is parsed; only pictures of at most kMaxConvertedPixels become
// surfaces. The conversion is one row loop whatever the size, while a few
// bytes can declare a picture at the size limit, whose 16 million pixels
// would cost the fuzzer seconds for every such input.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/gifdecode.h"
#include "gfx/picturelimits.h"

namespace {

constexpr int64_t kMaxConvertedPixels = int64_t{64} * 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool transparency : {false, true}) {
        const std::unique_ptr<CGifFrame> frame = ParseGif(data, size, transparency);
        if (!frame) continue;
        if (!WithinPictureLimits(frame->width, frame->height) || frame->width % 4 != 0 || frame->width != frame->stride)
            __builtin_trap();
        if (int64_t{frame->width} * frame->height > kMaxConvertedPixels) continue;
        const std::unique_ptr<CDibDC> dib = frame->ToDib(transparency);
        if (!dib || dib->GetRequestedWidth() != frame->width || dib->GetHeight() != frame->height ||
            (transparency && !dib->GetAlpha()))
            __builtin_trap();
    }
    return 0;
}
