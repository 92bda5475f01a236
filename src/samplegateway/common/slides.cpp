/*
 * Draws three slides in code and serves them as JPEG pictures. For a request, Slide moves a
 * counter to the next slide, SlidePicture paints it pixel by pixel through SlidePixel, and
 * EncodeJpeg compresses the rows. The counter is the only state that requests share, so the mutex
 * covers it alone and the drawing runs outside the lock.
 */
#include "samplegateway/common/slides.h"

// jpeglib.h names FILE without including its header.
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "core/messages/shellmessages.h"
#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

constexpr int kSlides = 3;
constexpr int kSlideWidth = 480;
constexpr int kSlideHeight = 320;

// Sky over water, sunset and night: a gradient sky, a sun or moon, the water below.
void SlidePixel(int number, int x, int y, int w, int h, uint8_t* out) {
    static constexpr uint8_t kTop[kSlides][3] = {{70, 140, 230}, {240, 120, 60}, {10, 20, 60}};
    static constexpr uint8_t kLow[kSlides][3] = {{190, 225, 250}, {250, 210, 120}, {40, 60, 120}};
    static constexpr uint8_t kSun[kSlides][3] = {{255, 240, 150}, {255, 250, 200}, {230, 230, 240}};
    const int horizon = h * 2 / 3;
    // The sun moves right with the slide number: at width 480 its centre is at x 144, 240 and 336.
    const double dx = x - w * (0.3 + 0.2 * number), dy = y - h * 0.35;
    const bool sun = std::sqrt(dx * dx + dy * dy) < h / 9.0;
    for (int c = 0; c < 3; ++c) {
        const int sky = kTop[number][c] + (kLow[number][c] - kTop[number][c]) * std::min(y, horizon) / horizon;
        // Cells 12 pixels wide and 5 high alternate in brightness by 12 to suggest waves; the
        // brightest value, 240 / 2 + 20 + 12 = 152, fits a byte.
        const int water = (kTop[number][c] / 2 + 20) + ((x / 12 + y / 5) % 2) * 12;
        out[c] = static_cast<uint8_t>(y >= horizon ? water : sun ? kSun[number][c] : sky);
    }
}

}  // namespace

Bytes EncodeJpeg(int width, int height, const Bytes& rgb) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // With the standard handler a fatal libjpeg error exits the process, so width and height must
    // be above 0 here; Slide checks this for requests.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows its own and leaves it to the caller to
    // free.
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 85, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // The cast is there because libjpeg takes rows as non-const; it only reads them. rgb must
        // hold width * height * 3 bytes.
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + static_cast<size_t>(compressor.next_scanline) * width * 3;
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    // The buffer pointer and size are final only after jpeg_finish_compress, so the copy is made
    // here.
    Bytes jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    return jpeg;
}

Bytes SlidePicture(int number, int width, int height) {
    Bytes rgb(static_cast<size_t>(width) * height * 3);
    // number must not be negative, since the remainder would then index before the colour tables;
    // from 3 up it wraps round.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SlidePixel(number % kSlides, x, y, width, height, &rgb[(static_cast<size_t>(y) * width + x) * 3]);
    return EncodeJpeg(width, height, rgb);
}

namespace {

// The slideshow's pictures in turn, forwards or back.
class SlidesService {
public:
    std::vector<Frame> Slide(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t sink = 0, width = 0, height = 0, direction = 0;
        // A short or non-positive request returns here, before the counter moves.
        if (!in.Int(&sink) || !in.Int(&width) || !in.Int(&height) || !in.Int(&direction) || width <= 0 || height <= 0)
            return {};
        int number;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            // Adding kSlides keeps a step back from going negative: from 0, -1 % 3 is -1, and -1 +
            // 3 gives 2. Direction 0 counts as forwards.
            m_next = ((m_next + (direction < 0 ? -1 : 1)) % kSlides + kSlides) % kSlides;
            number = m_next;
        }
        // Each side is limited on its own, so proportions may change: a window of 1024 x 240 gets
        // a picture of 480 x 200. A height of 40 or less gets none.
        const int w = std::min(width, kSlideWidth), h = std::min(height - 40, kSlideHeight);
        if (h <= 0) return {};
        const Bytes jpeg = SlidePicture(number, w, h);
        PayloadWriter picture;
        picture.Int(w).Int(h).Raw(jpeg.data(), jpeg.size());
        return {{request.sender, ZVM_PICTURES_PICTURE, picture}};
    }

private:
    std::mutex m_mutex;
    int m_next = 0;
};

}  // namespace

void ServeSlides(Gateway& gateway) {
    const Served<SlidesService> table[] = {
        {ZVM_PICTURES_GETSLIDEQ, &SlidesService::Slide},
    };
    // One service object handles the requests of all clients, so they share one place in the
    // slideshow.
    ServeTable(gateway, std::make_shared<SlidesService>(), table);
}

}  // namespace samplegateway
