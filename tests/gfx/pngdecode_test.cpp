// PNG decoding from memory: every colour type and depth as 8-bit RGBA, the
// alpha plane, interlacing, and files that are cut short or too large.
#include "gfx/pngdecode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <memory>

#include "gfx/alphadibdc.h"
#include "gfx/picture_files.h"

namespace {

using pictures::Bytes;
using pictures::PngSpec;
using pictures::Rgb;

struct Rgba {
    uint8_t r, g, b, a;
};

// Takes ownership of the surface DecodePng returns, so a refused file arrives as an empty pointer
// that tests as false.
std::unique_ptr<CAlphaDibDC> Decode(const Bytes& file) {
    return std::unique_ptr<CAlphaDibDC>(DecodePng(file.data(), file.size()));
}

// A picture of w x h whose expected RGBA comes from `colour`; `row` writes the
// file's samples of one row.
struct Case {
    const char* name;
    PngSpec spec;
    // Gives the expected colour from the same x and y that wrote the samples, before any reduction
    // to 16 bits, so a case needs no stored picture.
    std::function<Rgba(int x, int y)> colour;
};

// Builds the rows top to bottom and calls put once per pixel from left to right; put must append
// exactly that pixel's samples. Palette and transparency stay unset for the caller to fill in.
PngSpec Spec(int w, int h, int type, int depth, bool interlaced,
             const std::function<void(Bytes& row, int x, int y)>& put) {
    PngSpec spec;
    spec.width = w;
    spec.height = h;
    spec.colourType = type;
    spec.bitDepth = depth;
    spec.interlaced = interlaced;
    for (int y = 0; y < h; ++y) {
        Bytes row;
        for (int x = 0; x < w; ++x) put(row, x, y);
        spec.rows.push_back(row);
    }
    return spec;
}

// Packs samples of fewer than 8 bits, leftmost in the high bits.
PngSpec PackedGrey(int w, int h, int depth, const std::function<int(int x, int y)>& level) {
    // The empty callback makes Spec add h empty rows, which the loop below replaces; without them
    // spec.rows[y] would be out of range.
    PngSpec spec = Spec(w, h, PNG_COLOR_TYPE_GRAY, depth, false, [](Bytes&, int, int) {});
    const int perByte = 8 / depth;
    for (int y = 0; y < h; ++y) {
        // Rounds up so that a partly filled last byte is kept: 13 pixels of 4 bits take (13 + 1) /
        // 2 = 7 bytes, and 13 of 1 bit take (13 + 7) / 8 = 2.
        Bytes row((w + perByte - 1) / perByte, 0);
        // At depth 4, x = 0 shifts by 8 - 4 = 4 and x = 1 by 8 - 8 = 0. A level must fit in depth
        // bits, or it would spill into its neighbour, so the callers mask theirs with 1 or 15.
        for (int x = 0; x < w; ++x)
            row[x / perByte] |= static_cast<uint8_t>(level(x, y) << (8 - depth * (x % perByte + 1)));
        spec.rows[y] = row;
    }
    return spec;
}

// Wraps at 256: Wave(12, 8) is 444 + 88 = 532, stored as 20. The unequal factors make Wave(y, x)
// another pattern, so swapped channels or axes show up.
uint8_t Wave(int x, int y) { return static_cast<uint8_t>(x * 37 + y * 11); }

// Whether the case's file decodes to its size, and to its colour and alpha at every pixel.
testing::AssertionResult DecodesAsDrawn(const Case& c) {
    auto dib = Decode(pictures::MakePng(c.spec));
    if (!dib) return testing::AssertionFailure() << c.name << " gives no surface";
    // The size is settled first because the loops below address pixels by the spec's bounds, not
    // the surface's.
    if (dib->GetRequestedWidth() != c.spec.width || dib->GetHeight() != c.spec.height)
        return testing::AssertionFailure()
               << c.name << " comes out " << dib->GetRequestedWidth() << " x " << dib->GetHeight();
    for (int y = 0; y < c.spec.height; ++y)
        for (int x = 0; x < c.spec.width; ++x) {
            const Rgba want = c.colour(x, y);
            // The surface holds 16-bit pixels, so the expected colour is reduced the same way and
            // differences in the dropped low bits pass. Alpha is compared at its full 8 bits.
            const uint16_t pixel = pictures::To565({want.r, want.g, want.b});
            if (*dib->GetPixelAddress(x, y) != pixel || *dib->GetAlphaAt(x, y) != want.a)
                return testing::AssertionFailure()
                       << c.name << " at " << x << "," << y << ": " << *dib->GetPixelAddress(x, y) << " alpha "
                       << int{*dib->GetAlphaAt(x, y)} << ", not " << pixel << " alpha " << int{want.a};
        }
    return testing::AssertionSuccess();
}

TEST(PngDecode, EveryColourTypeComesOutAsRgbaWithItsAlpha) {
    // 13 is no multiple of 8, so packed rows end in a partly used byte, and the picture is larger
    // than the 8 x 8 interlace block, so every interlace pass has pixels.
    const int w = 13, h = 9;
    std::vector<Case> cases = {
        {"rgba 8",
         Spec(w, h, PNG_COLOR_TYPE_RGBA, 8, false,
              [](Bytes& r, int x, int y) {
                  r.insert(r.end(), {Wave(x, y), 40, 200, Wave(y, x)});
              }),
         [](int x, int y) {
             return Rgba{Wave(x, y), 40, 200, Wave(y, x)};
         }},
        {"rgb 8",
         Spec(w, h, PNG_COLOR_TYPE_RGB, 8, false,
              [](Bytes& r, int x, int y) {
                  r.insert(r.end(), {10, Wave(x, y), 250});
              }),
         [](int x, int y) {
             return Rgba{10, Wave(x, y), 250, 255};
         }},
        {"rgb 16",
         Spec(w, h, PNG_COLOR_TYPE_RGB, 16, false,
              [](Bytes& r, int x, int y) {
                  // PNG stores 16-bit samples high byte first. The expected colour is the first
                  // byte of each pair: 200, 0xFF counts as 200.
                  r.insert(r.end(), {Wave(x, y), 0x80, 7, 0, 200, 0xFF});
              }),
         [](int x, int y) {
             return Rgba{Wave(x, y), 7, 200, 255};
         }},
        {"grey 8", Spec(w, h, PNG_COLOR_TYPE_GRAY, 8, false, [](Bytes& r, int x, int y) { r.push_back(Wave(x, y)); }),
         [](int x, int y) {
             return Rgba{Wave(x, y), Wave(x, y), Wave(x, y), 255};
         }},
        {"grey alpha 8",
         Spec(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false,
              [](Bytes& r, int x, int y) {
                  r.insert(r.end(), {Wave(x, y), static_cast<uint8_t>(x * 19)});
              }),
         [](int x, int y) {
             // Alpha runs from 0 in the first column to 12 * 19 = 228 in the last. The grey is
             // expected unscaled, even where alpha is 0.
             return Rgba{Wave(x, y), Wave(x, y), Wave(x, y), static_cast<uint8_t>(x * 19)};
         }},
        {"grey 1", PackedGrey(w, h, 1, [](int x, int y) { return (x + y) & 1; }),
         [](int x, int y) {
             uint8_t v = (x + y) & 1 ? 255 : 0;
             return Rgba{v, v, v, 255};
         }},
        {"grey 4", PackedGrey(w, h, 4, [](int x, int y) { return (x + y) & 15; }),
         [](int x, int y) {
             // 17 is 255 / 15, so 4-bit levels spread over the whole range: 0 stays 0 and 15
             // becomes 255.
             uint8_t v = static_cast<uint8_t>(((x + y) & 15) * 17);
             return Rgba{v, v, v, 255};
         }},
        {"rgb 8 interlaced",
         Spec(w, h, PNG_COLOR_TYPE_RGB, 8, true,
              [](Bytes& r, int x, int y) {
                  // The rows go into the spec in the same plain order as for the other cases; the
                  // flag alone asks for interlacing, and the expected picture does not depend on
                  // it.
                  r.insert(r.end(), {Wave(x, y), Wave(y, x), 99});
              }),
         [](int x, int y) {
             return Rgba{Wave(x, y), Wave(y, x), 99, 255};
         }},
    };
    PngSpec palette = Spec(w, h, PNG_COLOR_TYPE_PALETTE, 8, false,
                           [](Bytes& r, int x, int y) { r.push_back(static_cast<uint8_t>((x + 2 * y) % 3)); });
    palette.palette = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
    palette.transparency = {255, 0};  // entry 1 clear, entry 2 opaque by default
    cases.push_back({"palette with tRNS", palette, [](int x, int y) {
                         switch ((x + 2 * y) % 3) {
                         case 0: return Rgba{255, 0, 0, 255};
                         // A clear entry keeps its green in the colour plane; transparency appears
                         // in the alpha plane alone.
                         case 1: return Rgba{0, 128, 0, 0};
                         default: return Rgba{0, 0, 255, 255};
                         }
                     }});
    for (const Case& c : cases) EXPECT_TRUE(DecodesAsDrawn(c));
}

TEST(PngDecode, DamagedFilesGiveNoSurface) {
    const Bytes good = pictures::MakePng(Spec(20, 20, PNG_COLOR_TYPE_RGB, 8, false, [](Bytes& r, int x, int y) {
        r.insert(r.end(), {Wave(x, y), Wave(y, x), 1});
    }));
    // The whole file must decode first, otherwise the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(Decode(good));
    // Starts with the empty file and cuts at every third byte. The last 16 bytes are left out: 12
    // for the end chunk and 4 for the checksum before it.
    for (size_t cut = 0; cut < good.size(); cut += 3) {
        // The image end marker and the last chunk's checksum are not read.
        if (cut + 16 >= good.size()) break;
        EXPECT_FALSE(Decode(Bytes(good.begin(), good.begin() + cut))) << cut;
    }
    Bytes badSignature = good;
    // Byte 1 is the P of the PNG signature; everything after the signature stays intact.
    badSignature[1] = 'X';
    EXPECT_FALSE(Decode(badSignature));
    // A null pointer must be refused even when the length claims there is data.
    EXPECT_EQ(DecodePng(nullptr, 100), nullptr);
}

TEST(PngDecode, PicturesBeyondTheSizeLimitAreRefusedBeforeDecoding) {
    PngSpec small = Spec(1, 1, PNG_COLOR_TYPE_RGB, 8, false, [](Bytes& r, int, int) { r.insert(r.end(), {1, 2, 3}); });
    const Bytes file = pictures::MakePng(small);
    // The one-pixel file with the header's size changed and its checksum made valid again.
    auto withSize = [&file](uint32_t w, uint32_t h) {
        Bytes out = file;
        for (int i = 0; i < 4; ++i) {
            // Width and height follow the 8 signature bytes, the 4 length bytes and the 4 type
            // bytes, hence offsets 16 and 20, most significant byte first: 100000 is written as 00
            // 01 86 A0.
            out[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            out[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
        // offset 12, so it is stored at 12 + 17 = 29. A stale one could get the file refused for
        // the wrong reason.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, out.data() + 12, 17));
        for (int i = 0; i < 4; ++i) out[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        return out;
    };
    // Writing the true size back shows that the patching itself leaves a readable file.
    EXPECT_TRUE(Decode(withSize(1, 1)));
    EXPECT_FALSE(Decode(withSize(100000, 100000)));
    EXPECT_FALSE(Decode(withSize(5000, 5000)));
}

TEST(PngMemory, ReadsNoFurtherThanTheData) {
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    CPngMemorySource source{data, sizeof data, 0};
    uint8_t out[8] = {};
    EXPECT_EQ(ReadPngMemory(out, 3, &source), 3u);
    // The source keeps its place between calls: 3 of the 5 bytes are gone, so a request for 8
    // yields the remaining 2, and the next one 0.
    EXPECT_EQ(ReadPngMemory(out, 8, &source), 2u);
    // The second read starts at the front of out again, so 4 and 5 replace the 1 and 2 of the
    // first.
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(ReadPngMemory(out, 8, &source), 0u);
}

}  // namespace
