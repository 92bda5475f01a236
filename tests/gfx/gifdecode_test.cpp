// The GIF decoder on files written by the tests: pixels, padding to the
// stride, transparency, interlacing, several images, the LZW table limits,
// and damaged or hostile files.
#include "gfx/gifdecode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>

#include "gfx/dibdc.h"
#include "gfx/picture_files.h"
#include "support/assert_counter.h"

namespace {

using pictures::Bytes;
using pictures::GifImage;
using pictures::MakeGif;
using pictures::Rgb;
using pictures::To565;

// Four entries, so indices run from 0 to 3 and fit the default minimum code size of 2.
const std::vector<Rgb> kFour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// The seed fixes the sequence, so a failing picture comes out the same on the next run.
Bytes Indices(int count, int colours, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(count);
    for (auto& index : out) index = static_cast<uint8_t>(random() % colours);
    return out;
}

// The indices are stored as given and not checked against width times height, which lets a test
// claim a size that its data does not fill.
GifImage Image(int width, int height, Bytes indices, int minCodeSize = 2) {
    GifImage image;
    image.width = width;
    image.height = height;
    image.indices = std::move(indices);
    image.minCodeSize = minCodeSize;
    return image;
}

// Takes ownership of the pointer that DecodeGif returns. A failed decode is null, which tests as
// false.
std::unique_ptr<CDibDC> Decode(const Bytes& file, bool transparency) {
    return std::unique_ptr<CDibDC>(DecodeGif(file.data(), file.size(), transparency));
}

uint16_t PixelOf(CDibDC& dib, int x, int y) { return *dib.GetPixelAddress(x, y); }
uint8_t AlphaOf(CDibDC& dib, int x, int y) { return *dib.GetAlphaAt(x, y); }

// A width of 13 is rounded up to the next multiple of four, 16. The three extra columns take
// palette entry 0 when transparency is off.
TEST(GifDecode, PixelsComeFromThePaletteAndRowsArePaddedToFourPixels) {
    GifImage image = Image(13, 3, Indices(13 * 3, 4, 1));
    auto dib = Decode(MakeGif(kFour, {image}), false);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetRequestedWidth(), 16);
    EXPECT_EQ(dib->GetHeight(), 3);
    // No alpha plane is made when the caller does not ask for transparency.
    EXPECT_EQ(dib->GetAlpha(), nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(PixelOf(*dib, x, y), To565(kFour[image.indices[y * 13 + x]])) << x << "," << y;
        for (int x = 13; x < 16; ++x) EXPECT_EQ(PixelOf(*dib, x, y), To565(kFour[0]));  // entry 0
    }
}

TEST(GifDecode, TransparentIndexCutsOutPixelsAndThePadding) {
    GifImage image = Image(13, 2, Indices(13 * 2, 4, 2));
    // Pixels of index 2 are to be cut out; the other three indices stay opaque.
    image.transparent = 2;
    auto dib = Decode(MakeGif(kFour, {image}), true);
    ASSERT_TRUE(dib);
    ASSERT_NE(dib->GetAlpha(), nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 13; ++x) {
            const bool cut = image.indices[y * 13 + x] == 2;
            EXPECT_EQ(AlphaOf(*dib, x, y), cut ? 0 : 255);
            // A cut pixel has its colour cleared to 0 as well as its alpha.
            EXPECT_EQ(PixelOf(*dib, x, y), cut ? 0 : To565(kFour[image.indices[y * 13 + x]]));
        }
        // The padding must be cut as well, or a strip of three opaque columns would show at the
        // right edge.
        for (int x = 13; x < 16; ++x) EXPECT_EQ(AlphaOf(*dib, x, y), 0);
    }
}

// Both images name index 1 as transparent but are decoded with transparency off. With the global
// table the pixel keeps its palette colour; with a local table it becomes 0x07E0, pure green in
// RGB565.
TEST(GifDecode, WithoutTransparencyAGlobalEntryKeepsItsColourAndALocalOneTurnsGreen) {
    GifImage global = Image(4, 1, {0, 1, 2, 3});
    global.transparent = 1;
    auto fromGlobal = Decode(MakeGif(kFour, {global}), false);
    ASSERT_TRUE(fromGlobal);
    EXPECT_EQ(PixelOf(*fromGlobal, 1, 0), To565(kFour[1]));

    // The copy keeps transparent = 1, so the local table is the only difference between the two
    // files.
    GifImage local = global;
    local.localTable = {{10, 20, 30}, {200, 100, 50}, {1, 2, 3}, {4, 5, 6}};
    auto fromLocal = Decode(MakeGif(kFour, {local}), false);
    ASSERT_TRUE(fromLocal);
    EXPECT_EQ(PixelOf(*fromLocal, 0, 0), To565(local.localTable[0]));
    EXPECT_EQ(PixelOf(*fromLocal, 1, 0), 0x07E0);
}

// With no table at all, index i becomes the grey (i, i, i). The minimum code size is 8 here so
// that indices up to 255 can be written.
TEST(GifDecode, WithoutAGlobalTableIndicesAreGreys) {
    auto dib = Decode(MakeGif({}, {Image(4, 1, {0, 8, 100, 255}, 8)}), false);
    ASSERT_TRUE(dib);
    EXPECT_EQ(PixelOf(*dib, 1, 0), To565({8, 8, 8}));
    EXPECT_EQ(PixelOf(*dib, 3, 0), To565({255, 255, 255}));
}

TEST(GifDecode, InterlacedRowsLandWhereTheyBelong) {
    // Interlaced files store rows in four passes starting at rows 0, 4, 2 and 1, with steps of 8,
    // 8, 4 and 2. At height 1 only the first pass has a row; 2, 3 and 5 are the smallest heights
    // that give the fourth, third and second pass one, and 9 is the first where the opening pass
    // has two.
    for (int height : {1, 2, 3, 5, 8, 9, 17}) {
        GifImage plain = Image(5, height, Indices(5 * height, 4, height));
        GifImage interlaced = plain;
        interlaced.interlaced = true;
        auto expected = Decode(MakeGif(kFour, {plain}), false);
        auto actual = Decode(MakeGif(kFour, {interlaced}), false);
        ASSERT_TRUE(expected && actual) << height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(PixelOf(*actual, x, y), PixelOf(*expected, x, y)) << "height " << height << " row " << y;
    }
}

// The result has the second image's size, 8 x 2, and its pixels: index 15 is row 1, column 7. When
// the last image cannot be decoded, the sound first one is not returned in its place.
TEST(GifDecode, TheLastImageWinsAndAFailedLastImageGivesNone) {
    GifImage first = Image(4, 1, {0, 0, 0, 0});
    GifImage second = Image(8, 2, Indices(16, 4, 3));
    auto dib = Decode(MakeGif(kFour, {first, second}), false);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->GetRequestedWidth(), 8);
    EXPECT_EQ(PixelOf(*dib, 7, 1), To565(kFour[second.indices[15]]));

    const Bytes badCodes = {0xFF, 0xFF, 0xFF};  // 7 at three bits: beyond the table
    // Only the address is stored, so badCodes has to live until MakeGif has run.
    second.rawCodes = &badCodes;
    EXPECT_FALSE(Decode(MakeGif(kFour, {first, second}), false));
}

// The first image makes index 1 transparent and the second says nothing. If the setting carried
// over, pixel 1 of the second image would be cut out instead of opaque.
TEST(GifDecode, AControlExtensionCountsForTheNextImageOnly) {
    GifImage first = Image(4, 1, {1, 1, 1, 1});
    first.transparent = 1;
    GifImage second = Image(4, 1, {0, 1, 2, 3});
    second.localTable = kFour;
    auto dib = Decode(MakeGif(kFour, {first, second}), true);
    ASSERT_TRUE(dib);
    EXPECT_EQ(AlphaOf(*dib, 1, 0), 255);
    EXPECT_EQ(PixelOf(*dib, 1, 0), To565(kFour[1]));
}

TEST(GifDecode, OnlyTheFirstTwoSignatureBytesCount) {
    Bytes file = MakeGif(kFour, {Image(4, 1, {0, 1, 2, 3})});
    // Replaces the F of the signature, which leaves the first two bytes intact. The JPEG data
    // below differs in those two and is refused.
    file[2] = 'X';
    EXPECT_TRUE(Decode(file, false));
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1};
    EXPECT_FALSE(Decode(jpeg, false));
}

// Round trips through the test's encoder at every code size, with the table
// filled and cleared many times over.
TEST(GifLzw, DecodesWhatTheEncoderWrote) {
    for (int bits = 1; bits <= 8; ++bits) {
        // Rows of 97 pixels sit in a stride of 100, so the comparison below goes row by row and
        // skips the three spare bytes. One-bit indices still use a minimum code size of 2, the
        // smallest that GIF allows.
        const int width = 97, height = 61;
        const Bytes indices = Indices(width * height, 1 << bits, 100 + bits);
        const Bytes codes = pictures::LzwEncode(indices, std::max(bits, 2));
        Bytes pixels(100 * height);
        ASSERT_TRUE(
            DecodeGifLzw(codes.data(), codes.size(), pixels.data(), std::max(bits, 2), 100, width, height, false))
            << bits;
        for (int y = 0; y < height; ++y)
            ASSERT_TRUE(
                std::equal(indices.begin() + y * width, indices.begin() + (y + 1) * width, pixels.begin() + y * 100))
                << "bits " << bits << " row " << y;
    }
}

TEST(GifLzw, AFullTableStaysInUseUntilTheEncoderClearsIt) {
    // An encoder may defer the clear code: once the table holds 4096 codes it
    // stays as it is and the codes go on at 12 bits. Such pictures are valid
    // and must decode whole however long the run without a clear lasts.
    int codes = 0;
    // Random bytes hardly compress, so 6000 of them need more than 4096 codes and fill the table.
    // The two assertions on the count make sure that the case really is reached.
    const Bytes some = Indices(6000, 256, 7);
    const Bytes medium = pictures::LzwEncode(some, 8, false, &codes);
    ASSERT_GT(codes, 4096);
    ASSERT_LT(codes, 8000);
    Bytes pixels(some.size());
    // Stride and width are both 100 and there are 60 rows, so the 6000 pixels have no gaps and the
    // buffers can be compared whole.
    ASSERT_TRUE(DecodeGifLzw(medium.data(), medium.size(), pixels.data(), 8, 100, 100, 60, false));
    EXPECT_EQ(pixels, some);

    // A longer run: over 8192 codes, twice the table's capacity, without a clear.
    const Bytes many = Indices(30000, 256, 8);
    const Bytes endless = pictures::LzwEncode(many, 8, false, &codes);
    ASSERT_GT(codes, 8192);
    pixels.assign(many.size(), 0);
    ASSERT_TRUE(DecodeGifLzw(endless.data(), endless.size(), pixels.data(), 8, 300, 300, 100, false));
    EXPECT_EQ(pixels, many);
    // Wiped so that pixels left by the previous decode cannot make this one pass.
    pixels.assign(many.size(), 0);
    const Bytes cleared = pictures::LzwEncode(many, 8, true);
    EXPECT_TRUE(DecodeGifLzw(cleared.data(), cleared.size(), pixels.data(), 8, 300, 300, 100, false));
    EXPECT_EQ(pixels, many);
}

TEST(GifLzw, CodeStreamsThatCannotBeDecodedFail) {
    // With a minimum code size of 2, codes 0 to 3 are pixels, 4 clears, 5 ends the data and 6 is
    // the first entry to be built. After 4 and 1 the decoder can accept 6 but not 7.
    pictures::BitWriter beyond;  // a code two past the next free one
    beyond.Put(4, 3);
    beyond.Put(1, 3);
    beyond.Put(7, 3);
    // Right after the clear no entry has been built, so 6 refers to nothing.
    pictures::BitWriter unknownFirst;  // a table code right after a clear
    unknownFirst.Put(4, 3);
    unknownFirst.Put(6, 3);
    pictures::BitWriter shortStream;  // ends before the pixels and the end code
    shortStream.Put(4, 3);
    shortStream.Put(1, 3);
    // The last three cases reuse a well-formed stream, so the minimum code size passed with it is
    // what makes them fail: 0, 9 and 200 lie outside the range of 2 to 8 used by the round trips.
    struct Case {
        const char* name;
        Bytes codes;
        int minCodeSize;
    } cases[] = {
        {"code beyond the table", beyond.Data(), 2},
        {"table code after clear", unknownFirst.Data(), 2},
        {"stream ends early", shortStream.Data(), 2},
        {"empty stream", {}, 2},
        {"code size 0", pictures::LzwEncode({0, 0, 0, 0}, 2), 0},
        {"code size 9", pictures::LzwEncode({0, 0, 0, 0}, 2), 9},
        {"code size 200", pictures::LzwEncode({0, 0, 0, 0}, 2), 200},
    };
    for (const Case& c : cases) {
        Bytes pixels(4 * 4, 0xEE);
        EXPECT_FALSE(DecodeGifLzw(c.codes.data(), c.codes.size(), pixels.data(), c.minCodeSize, 4, 4, 4, false))
            << c.name;
    }
    Bytes pixels(4);
    const Bytes codes = pictures::LzwEncode({0, 1, 2, 3}, 2);
    // The stream is valid and only the width of 0 is wrong.
    EXPECT_FALSE(DecodeGifLzw(codes.data(), codes.size(), pixels.data(), 2, 4, 0, 1, false));
}

TEST(GifLzw, AnEarlyEndCodeSucceedsAndExtraPixelsAreDropped) {
    // Two pixels and then the end code, for an image of 4 x 2. Decoding succeeds, and the six
    // pixels that never came keep the zeros the buffer was filled with.
    const Bytes codes = pictures::LzwEncode({3, 2}, 2);
    Bytes pixels(8, 0);
    ASSERT_TRUE(DecodeGifLzw(codes.data(), codes.size(), pixels.data(), 2, 4, 4, 2, false));
    EXPECT_EQ(pixels, (Bytes{3, 2, 0, 0, 0, 0, 0, 0}));

    // Fifty pixels for an image of four: the first four land at offsets 0, 1, 4 and 5, and the
    // other 46 are consumed without being stored.
    const Bytes tooMany = pictures::LzwEncode(Bytes(50, 1), 2);
    Bytes four(4 + 4, 0xEE);  // the image is 2 x 2 in rows of 4; the rest must stay
    ASSERT_TRUE(DecodeGifLzw(tooMany.data(), tooMany.size(), four.data(), 2, 4, 2, 2, false));
    EXPECT_EQ(four, (Bytes{1, 1, 0xEE, 0xEE, 1, 1, 0xEE, 0xEE}));
}

TEST(GifDecode, EveryTruncationFailsCleanly) {
    GifImage image = Image(9, 7, Indices(63, 4, 9));
    image.transparent = 3;
    const Bytes file = MakeGif(kFour, {image});
    // Cutting off the trailer alone still leaves a whole image.
    for (size_t cut = 0; cut + 1 < file.size(); ++cut) {
        const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(Decode(part, true)) << cut;
    }
}

TEST(GifDecode, HostileSizesAndIndicesAreBounded) {
    testsupport::AssertCounter asserts;
    // A 65535 x 65535 image is refused before its buffer is allocated.
    GifImage huge = Image(65535, 65535, {0, 0, 0, 0});
    EXPECT_FALSE(Decode(MakeGif(kFour, {huge}), false));
    // A lower bound, so the test does not depend on exactly how many asserts the refusal raises.
    EXPECT_GE(asserts.Count(), 2);

    // Codes of eight bits into a two-entry palette read past no table.
    GifImage wide = Image(4, 1, {0, 1, 200, 255}, 8);
    wide.localTable = {{255, 0, 0}, {0, 0, 255}};
    // The transparent index is outside the palette too, and no pixel uses it. Index 200 must
    // therefore stay opaque; its colour is left unchecked.
    wide.transparent = 250;
    auto dib = Decode(MakeGif(kFour, {wide}), true);
    ASSERT_TRUE(dib);
    EXPECT_EQ(PixelOf(*dib, 1, 0), To565({0, 0, 255}));
    EXPECT_EQ(AlphaOf(*dib, 2, 0), 255);
}

// Exactly one assert is expected, so a zero width has to be reported once and not again further
// down.
TEST(GifDecode, ZeroWidthIsReportedAndGivesNoImage) {
    testsupport::AssertCounter asserts;
    EXPECT_FALSE(Decode(MakeGif(kFour, {Image(0, 1, {})}), false));
    EXPECT_EQ(asserts.Count(), 1);
}

}  // namespace
