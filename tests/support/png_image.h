#pragma once
// RGB565 pictures to and from PNG files, for golden-image tests. Channels are
// widened by repeating their top bits, so a write and a read give back the
// same pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Image565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // width x height, top row first
    bool operator==(const Image565&) const = default;
    // The pixel in column x of row y, both inside the image.
    uint16_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The part of the image within the rectangle of w by h pixels at (x, y), which lies inside it.
inline Image565 Cropped(const Image565& image, int x, int y, int w, int h) {
    Image565 part{w, h, {}};
    part.pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) part.pixels.push_back(image.At(column, row));
    return part;
}

bool WritePng(const std::string& path, const Image565& image);
// False when the file is missing or not a PNG that libpng can read.
bool ReadPng(const std::string& path, Image565* image);

}  // namespace testsupport
