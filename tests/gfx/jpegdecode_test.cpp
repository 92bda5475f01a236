// JPEG decoding into RGB565 buffers: colours within a tolerance, placement at
// an offset, enlargement, turning over, progress and cancelling, and files
// that are damaged or do not fit.
#include "gfx/jpegdecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <random>
#include <vector>

#include "gfx/picture_files.h"

namespace {

using pictures::Bytes;
using pictures::Near565;
using pictures::Rgb;

// Near565 drops the low bits a 565 pixel cannot hold, up to 7 for red and blue and 3 for green,
// before it compares. Red 30 comes back as 24, so 6 of the 12 is used before any JPEG loss counts.
constexpr int kTolerance = 12;
// The order is top-left, top-right, bottom-left, bottom-right, as QuadrantJpeg reads it.
// ExpectQuadrants relies on it too: index 3 - q is the quadrant diagonally opposite q.
constexpr Rgb kQuadrants[4] = {{220, 30, 30}, {30, 200, 40}, {40, 40, 210}, {240, 240, 60}};
// Unpacked this is about (184, 220, 120), farther than the tolerance from each quadrant colour, so
// a quadrant centre that was never written also fails the colour check.
constexpr uint16_t kUntouched = 0xBEEF;

// The factors apply to the first component only, so 2, 2 stores chroma at half size both ways
// while 1, 1 keeps it whole.
Bytes Quadrants(int w, int h, int hSample = 1, int vSample = 1) {
    pictures::JpegSpec spec = pictures::QuadrantJpeg(w, h, kQuadrants);
    spec.hSample = hSample;
    spec.vSample = vSample;
    return pictures::MakeJpeg(spec);
}

struct Buffer {
    // The cast comes before the multiplication so that the product is formed in size_t rather than
    // int. Every pixel starts as the marker value, which lets a test tell written pixels from
    // skipped ones.
    Buffer(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kUntouched) {}
    // Rows lie one after another with no padding, so the width is also the stride. Nothing checks
    // x and y; callers must stay inside the buffer.
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Untouched() const {
        return std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == kUntouched; });
    }
    int width, height;
    std::vector<uint16_t> pixels;
};

// Checks the centre of each quadrant of the w x h picture placed at (x, y).
void ExpectQuadrants(const Buffer& b, int x, int y, int w, int h, bool turned = false) {
    // The centres lie far from the quadrant borders, where JPEG blurs colours together. For a 32 x
    // 16 picture at (5, 9) they are columns 8 and 24 and rows 4 and 12, so the pixels read run
    // from (13, 13) to (29, 21).
    const int cx[2] = {w / 4, 3 * w / 4}, cy[2] = {h / 4, 3 * h / 4};
    for (int q = 0; q < 4; ++q) {
        // A half turn swaps both left with right and top with bottom, so position 0 shows colour 3
        // and position 1 shows colour 2. A plain vertical flip would put colour 2 at position 0
        // and fail.
        const int shown = turned ? 3 - q : q;
        EXPECT_TRUE(Near565(b.At(x + cx[q % 2], y + cy[q / 2]), kQuadrants[shown], kTolerance)) << "quadrant " << q;
    }
}

TEST(JpegHeader, GivesSizeAndComponents) {
    const Bytes colour = Quadrants(24, 16);
    int w = 0, h = 0, components = 0;
    ASSERT_EQ(ReadJpegHeader(colour.data(), colour.size(), &w, &h, &components), 1);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(components, 3);
    pictures::JpegSpec grey;
    grey.components = 1;
    grey.samples.assign(16 * 16, 128);
    const Bytes greyFile = pictures::MakeJpeg(grey);
    // Null width and height pointers are allowed: the call still succeeds and gives the component
    // count.
    ASSERT_EQ(ReadJpegHeader(greyFile.data(), greyFile.size(), nullptr, nullptr, &components), 1);
    EXPECT_EQ(components, 1);

    // The 7 is a marker: a failed read must leave the caller's width as it was. The first 20 bytes
    // hold just the start marker and the JFIF segment, so the frame header with the size is not
    // reached.
    w = 7;
    EXPECT_EQ(ReadJpegSize(colour.data(), 20, &w, &h), 0);
    EXPECT_EQ(w, 7);
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(ReadJpegSize(gif.data(), gif.size(), &w, &h), 0);
}

TEST(JpegDecode, ColoursLandAtTheOffsetAndNothingElseIsWritten) {
    const Bytes file = Quadrants(32, 16);
    Buffer b(40, 30);
    ASSERT_EQ(
        DecodeJpegToRgb565(file.data(), file.size(), b.pixels.data(), 1, 5, 9, b.width, b.height, nullptr, nullptr), 1);
    ExpectQuadrants(b, 5, 9, 32, 16);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (x < 5 || x >= 37 || y < 9 || y >= 25) {
                // The picture covers columns 5 to 36 and rows 9 to 24, as 5 + 32 = 37 and 9 + 16 =
                // 25 are the first ones past it.
                ASSERT_EQ(b.At(x, y), kUntouched) << x << "," << y;
            }
}

TEST(JpegDecode, GreyPicturesShowGrey) {
    pictures::JpegSpec grey;
    grey.width = grey.height = 16;
    grey.components = 1;
    grey.samples.assign(16 * 16, 100);
    const Bytes file = pictures::MakeJpeg(grey);
    Buffer b(16, 16);
    ASSERT_EQ(DecodeJpeg(file.data(), file.size(), b.pixels.data(), 16, 16, 1), 1);
    // Grey 100 becomes 96 in the five-bit channels and stays 100 in green, so a tolerance of 8
    // leaves 4 for the coding loss.
    EXPECT_TRUE(Near565(b.At(8, 8), {100, 100, 100}, 8));
}

TEST(JpegDecode, ScaleTwoFillsAnExactBufferAndAOneNarrowerOneIsLeftAlone) {
    const Bytes file = Quadrants(32, 16);
    Buffer exact(64, 32);
    ASSERT_EQ(DecodeJpeg(file.data(), file.size(), exact.pixels.data(), 64, 32, 2), 1);
    ExpectQuadrants(exact, 0, 0, 64, 32);
    for (int y = 0; y < 32; y += 2)
        for (int x = 0; x < 64; x += 2) {
            // Enlargement repeats pixels without blending, so each 2 x 2 block must hold one value
            // exactly. The colour tolerance would not notice smoothing between neighbours.
            const uint16_t p = exact.At(x, y);
            ASSERT_TRUE(exact.At(x + 1, y) == p && exact.At(x, y + 1) == p && exact.At(x + 1, y + 1) == p)
                << x << "," << y;
        }

    // One column or one row too few refuses the whole picture instead of clipping it, and the
    // refusal must come before the first pixel is written.
    Buffer narrow(63, 32);
    EXPECT_EQ(DecodeJpeg(file.data(), file.size(), narrow.pixels.data(), 63, 32, 2), 0);
    EXPECT_TRUE(narrow.Untouched());
    Buffer low(64, 31);
    EXPECT_EQ(DecodeJpeg(file.data(), file.size(), low.pixels.data(), 64, 31, 2), 0);
    EXPECT_TRUE(low.Untouched());
}

TEST(JpegDecode, EnlargementAtAnOffsetKeepsToItsArea) {
    const Bytes file = Quadrants(16, 16);
    Buffer b(60, 60);
    ASSERT_EQ(DecodeJpegToRgb565(file.data(), file.size(), b.pixels.data(), 3, 4, 6, 60, 60, nullptr, nullptr), 1);
    // 16 pixels at scale 3 make 48, so the area ends before column 4 + 48 = 52 and row 6 + 48 =
    // 54.
    ExpectQuadrants(b, 4, 6, 48, 48);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 4 || x >= 52 || y < 6 || y >= 54) {
                ASSERT_EQ(b.At(x, y), kUntouched) << x << "," << y;
            }
}

// Turned over means turned by 180 degrees, whatever the chroma subsampling.
TEST(JpegDecode, NegativeScaleTurnsThePictureRound) {
    for (int sampling : {1, 2}) {
        const Bytes file = Quadrants(64, 32, sampling, sampling);
        Buffer b(64, 32);
        ASSERT_EQ(DecodeJpeg(file.data(), file.size(), b.pixels.data(), 64, 32, -1), 1) << sampling;
        ExpectQuadrants(b, 0, 0, 64, 32, true);
        Buffer big(128, 64);
        // The size of the scale enlarges and its sign turns, so -2 needs the same 128 x 64 buffer
        // as 2 would.
        ASSERT_EQ(DecodeJpeg(file.data(), file.size(), big.pixels.data(), 128, 64, -2), 1) << sampling;
        ExpectQuadrants(big, 0, 0, 128, 64, true);
    }
}

// The progress told, so that a loading bar moves with the rows.
class CountingSink : public CProgressSink {
public:
    // The answer goes back to the decoder after every step: 1 lets it go on, 0 cancels.
    explicit CountingSink(int answer) : m_answer(answer) {}
    int OnProgress(int done, int total) override {
        // The step is recorded before the answer is given, so the call that cancels is in the list
        // as well.
        steps.push_back({done, total});
        return m_answer;
    }
    std::vector<std::pair<int, int>> steps;

private:
    int m_answer;
};

// Gives {1, total} up to {rows, total}. A rows value below the total describes a decode that
// stopped early.
std::vector<std::pair<int, int>> RowSteps(int rows, int total) {
    std::vector<std::pair<int, int>> steps;
    for (int done = 1; done <= rows; ++done) steps.push_back({done, total});
    return steps;
}

TEST(JpegDecode, ProgressCountsTheRowsAndACancelKeepsTheRowsDone) {
    const Bytes file = Quadrants(16, 12);
    CountingSink patient(1);
    Buffer whole(16, 12);
    ASSERT_EQ(DecodeJpegWithProgress(file.data(), file.size(), whole.pixels.data(), 16, 12, 0, 0, 0, &patient), 1);
    EXPECT_EQ(patient.steps, RowSteps(12, 12));

    // Enlarged, the enlarging rows count too.
    CountingSink enlarged(1);
    Buffer big(32, 24);
    // Adapts the sink's method to the callback form that takes an untyped pointer, and hands its
    // answer back so that a cancel would still get through.
    auto tell = [](void* sink, int done, int total) {
        return static_cast<CProgressSink*>(sink)->OnProgress(done, total);
    };
    ASSERT_EQ(DecodeJpegToRgb565(file.data(), file.size(), big.pixels.data(), 2, 0, 0, 32, 24, tell, &enlarged), 1);
    // Twelve rows in the file at scale 2 are told as 24 steps out of 24: the count follows the
    // rows of the output, not those of the file.
    EXPECT_EQ(enlarged.steps, RowSteps(24, 24));

    CountingSink cancel(0);
    Buffer part(16, 12);
    EXPECT_EQ(DecodeJpegWithProgress(file.data(), file.size(), part.pixels.data(), 16, 12, 0, 0, 0, &cancel), 0);
    // The first answer is already 0, so exactly one step, {1, 12}, is told.
    EXPECT_EQ(cancel.steps, RowSteps(1, 12));
    for (int x = 0; x < 16; ++x) {
        // Row 0 is complete before its step is told, so it equals the uncancelled decode, and row
        // 1 must not have been started.
        EXPECT_EQ(part.At(x, 0), whole.At(x, 0)) << x;
        EXPECT_EQ(part.At(x, 1), kUntouched) << x;
    }

    Buffer noSink(16, 12);
    EXPECT_EQ(DecodeJpegWithProgress(file.data(), file.size(), noSink.pixels.data(), 16, 12, 0, 0, 0, nullptr), 1);
}

// A picture of noise, so that every pixel differs from its neighbours.
pictures::JpegSpec NoiseJpeg(int components, int hSample, int vSample, int width = 21, int height = 19) {
    pictures::JpegSpec spec;
    spec.width = width;
    spec.height = height;
    spec.components = components;
    spec.hSample = hSample;
    spec.vSample = vSample;
    // The seed depends on the format alone, for example 322 for three components at 2 x 2, and
    // mt19937 gives the same sequence everywhere, so a failure can be repeated. The default 21 x
    // 19 size is no multiple of a block, so the last blocks in each direction are only partly
    // shown.
    std::mt19937 random(static_cast<unsigned>(components * 100 + hSample * 10 + vSample));
    spec.samples.resize(static_cast<size_t>(spec.width) * spec.height * components);
    for (auto& sample : spec.samples) sample = static_cast<uint8_t>(random());
    return spec;
}

// Pictures are centred, so they start on any pixel: whatever the sampling,
// every pixel of the picture's rectangle is written and equals the picture
// decoded at the buffer's left edge.
TEST(JpegDecode, EveryPixelIsWrittenAtAnyOffset) {
    struct Sampling {
        const char* name;
        int components, hSample, vSample;
        bool rgbCoded;
    } samplings[] = {
        {"4:4:4", 3, 1, 1, false},    {"4:2:2", 3, 2, 1, false},    {"4:2:0", 3, 2, 2, false},
        {"4:4:0", 3, 1, 2, false},    {"4:1:0", 3, 4, 2, false},    {"grey", 1, 1, 1, false},
        {"grey 2x2", 1, 2, 2, false}, {"RGB-coded", 3, 1, 1, true},
    };
    for (const Sampling& sampling : samplings) {
        pictures::JpegSpec spec = NoiseJpeg(sampling.components, sampling.hSample, sampling.vSample);
        spec.rgbCoded = sampling.rgbCoded;
        const Bytes file = pictures::MakeJpeg(spec);
        const int w = spec.width, h = spec.height;
        for (int scale : {1, -1}) {
            // Noise cannot be checked against known colours, so the decode at offset 0 is the
            // standard and the shifted decodes must match it bit for bit.
            Buffer reference(w, h);
            ASSERT_EQ(DecodeJpeg(file.data(), file.size(), reference.pixels.data(), w, h, scale), 1) << sampling.name;
            for (int dx : {0, 1}) {
                SCOPED_TRACE(testing::Message() << sampling.name << " scale " << scale << " x " << dx);
                // The spare columns and the spare top row show writes outside the rectangle. With
                // dx 1 one column stays free on each side; with dx 0 both are on the right.
                Buffer b(w + 2, h + 1);
                ASSERT_EQ(DecodeJpegToRgb565(file.data(), file.size(), b.pixels.data(), scale, dx, 1, b.width, b.height,
                                             nullptr, nullptr),
                          1);
                for (int y = 0; y < b.height; ++y)
                    for (int x = 0; x < b.width; ++x) {
                        // No lower bound is needed: the picture starts at row 1 and the buffer has
                        // h + 1 rows, so it ends on the last one.
                        const bool inside = x >= dx && x < dx + w && y >= 1;
                        ASSERT_EQ(b.At(x, y), inside ? reference.At(x - dx, y - 1) : kUntouched) << x << "," << y;
                    }
            }
        }
    }
}

// Some writers leave out the end-of-image marker; the picture is whole
// without it and must show as it would with it.
TEST(JpegDecode, APictureLackingOnlyItsEndMarkerDecodesWhole) {
    for (bool progressive : {false, true}) {
        pictures::JpegSpec spec = NoiseJpeg(3, 2, 2);
        spec.progressive = progressive;
        const Bytes file = pictures::MakeJpeg(spec);
        Buffer whole(spec.width, spec.height), cut(spec.width, spec.height);
        ASSERT_EQ(DecodeJpeg(file.data(), file.size(), whole.pixels.data(), whole.width, whole.height, 1), 1);
        // The end marker is the file's last two bytes, so this cut takes nothing from the scan
        // data.
        EXPECT_EQ(DecodeJpeg(file.data(), file.size() - 2, cut.pixels.data(), cut.width, cut.height, 1), 1)
            << progressive;
        EXPECT_EQ(cut.pixels, whole.pixels) << progressive;
    }
}

// Where a file's scans lie: each scan's marker, and where its data starts
// and ends.
struct Scan {
    size_t marker, dataStart, dataEnd;
};

std::vector<Scan> ScansOf(const Bytes& file) {
    std::vector<Scan> scans;
    // The bound keeps the two length bytes after the marker readable.
    for (size_t i = 0; i + 3 < file.size(); ++i) {
        if (file[i] != 0xFF || file[i + 1] != 0xDA) continue;
        // The segment length counts its own two bytes but not the marker's. A three-component scan
        // header has length 12, so its data starts 14 bytes after the marker.
        const size_t start = i + 2 + (size_t{file[i + 2]} << 8 | file[i + 3]);
        size_t end = start;
        // Scan data holds 0xFF only before a stuffed 0 or a restart marker.
        while (end + 1 < file.size() && !(file[end] == 0xFF && file[end + 1] != 0 && (file[end + 1] & 0xF8) != 0xD0))
            ++end;
        scans.push_back({i, start, end});
        // The loop's own increment then lands on end, where the next marker begins, so a scan that
        // follows directly is not skipped.
        i = end - 1;
    }
    return scans;
}

// Decodes through the library's own memory source, which ends data cut
// short with an end marker of its own; empty when the library fails.
std::vector<uint16_t> LibraryDecode(const Bytes& file, size_t size, int width, int height) {
    struct Failure {
        // This must stay the first member: error_exit gets only a pointer to the manager and casts
        // it back to the whole Failure to reach the jump buffer.
        jpeg_error_mgr manager;
        jmp_buf jump;
    } failure;
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&failure.manager);
    // The library's standard handler ends the process, and an error handler must not return to the
    // library, so this one jumps out to the setjmp below.
    failure.manager.error_exit = [](j_common_ptr c) { longjmp(reinterpret_cast<Failure*>(c->err)->jump, 1); };
    failure.manager.emit_message = [](j_common_ptr, int) {};
    // Made before setjmp, so that a jump back does not pass over its construction and it is still
    // destroyed normally on return.
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    jpeg_create_decompress(&cinfo);
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(size));
    // A file that ends before its first scan fails here and comes back as an empty vector.
    jpeg_read_header(&cinfo, TRUE);
    // The caller compares pixels for equality, so colour format, dithering, DCT and upsampling
    // must match what the decoder under test uses. They are set after the header is read, which
    // fills in defaults, and before decompression starts, which fixes them.
    cinfo.out_color_space = JCS_RGB565;
    cinfo.dither_mode = JDITHER_NONE;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        // The library advances output_scanline with each row read, so the address is worked out
        // anew every time. A row is width 16-bit pixels, passed as bytes.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t{cinfo.output_scanline} * width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

// A picture cut inside a scan, or between the scans of a progressive one,
// shows what its data holds, as the library's own memory source shows it;
// cut before its first scan, there is nothing to show.
TEST(JpegDecode, APictureCutShortShowsWhatItsDataHolds) {
    for (bool progressive : {false, true}) {
        // With 2 x 2 sampling the coded units are 16 x 16 pixels, so 40 x 48 makes three rows of
        // three units, enough for a cut halfway to leave the top row whole.
        pictures::JpegSpec spec = NoiseJpeg(3, 2, 2, 40, 48);
        spec.progressive = progressive;
        const Bytes file = pictures::MakeJpeg(spec);
        const std::vector<Scan> scans = ScansOf(file);
        // The library's simple progression writes ten scans for a three-component YCbCr picture.
        // The count also guards ScansOf, on which all the cuts below rest.
        ASSERT_EQ(scans.size(), progressive ? 10u : 1u);
        Buffer whole(spec.width, spec.height);
        ASSERT_EQ(DecodeJpeg(file.data(), file.size(), whole.pixels.data(), whole.width, whole.height, 1), 1);
        for (size_t i = 0; i < scans.size(); ++i) {
            // Cutting at the marker leaves the earlier scans whole; cutting in the middle of the
            // data breaks this scan off.
            for (size_t cut : {scans[i].marker, (scans[i].dataStart + scans[i].dataEnd) / 2}) {
                SCOPED_TRACE(testing::Message()
                             << (progressive ? "progressive" : "baseline") << " scan " << i << " cut at " << cut);
                Buffer b(spec.width, spec.height);
                const std::vector<uint16_t> library = LibraryDecode(file, cut, spec.width, spec.height);
                if (cut == scans[0].marker) {
                    EXPECT_TRUE(library.empty());
                    EXPECT_EQ(DecodeJpeg(file.data(), cut, b.pixels.data(), b.width, b.height, 1), 0);
                    continue;
                }
                ASSERT_EQ(DecodeJpeg(file.data(), cut, b.pixels.data(), b.width, b.height, 1), 1);
                EXPECT_EQ(b.pixels, library);
                // Shows that the cut really lost something; otherwise the match with the library
                // would prove little.
                EXPECT_NE(b.pixels, whole.pixels);
            }
        }
        // A baseline picture cut halfway shows its top rows as they are.
        if (!progressive) {
            const size_t half = (scans[0].dataStart + scans[0].dataEnd) / 2;
            Buffer b(spec.width, spec.height);
            ASSERT_EQ(DecodeJpeg(file.data(), half, b.pixels.data(), b.width, b.height, 1), 1);
            EXPECT_TRUE(std::equal(b.pixels.begin(), b.pixels.begin() + spec.width, whole.pixels.begin()));
        }
    }
}

TEST(JpegDecode, DamagedOrUnplaceableInputFails) {
    const Bytes file = Quadrants(16, 16);
    pictures::JpegSpec progressiveSpec = pictures::QuadrantJpeg(16, 16, kQuadrants);
    progressiveSpec.progressive = true;
    const Bytes progressive = pictures::MakeJpeg(progressiveSpec);
    Buffer b(16, 16);
    // The intact progressive file must decode first, so that the failures below come from the cuts
    // and not from the format.
    ASSERT_EQ(DecodeJpeg(progressive.data(), progressive.size(), b.pixels.data(), 16, 16, 1), 1);
    // A file cut anywhere up to its first scan's data holds nothing of the
    // picture.
    for (const Bytes* whole : {&file, &progressive}) {
        const size_t dataStart = ScansOf(*whole).front().dataStart;
        // The last cut, at dataStart itself, keeps every header but not one byte of scan data, and
        // still has to fail.
        for (size_t cut = 0; cut <= dataStart; ++cut)
            EXPECT_EQ(DecodeJpeg(whole->data(), cut, b.pixels.data(), 16, 16, 1), 0) << cut;
    }
    const Bytes noise(300, 0x5A);
    EXPECT_EQ(DecodeJpeg(noise.data(), noise.size(), b.pixels.data(), 16, 16, 1), 0);
    // A 16 x 16 picture fits a 16 x 16 buffer at (0, 0) only. The cases are a zero scale, a
    // negative offset each way, and one pixel too far right or, turned round, too far down.
    struct Placement {
        int scale, dx, dy;
    } refused[] = {{0, 0, 0}, {1, -1, 0}, {1, 0, -1}, {1, 1, 0}, {-1, 0, 1}};
    for (const Placement& p : refused) {
        Buffer untouched(16, 16);
        EXPECT_EQ(DecodeJpegToRgb565(file.data(), file.size(), untouched.pixels.data(), p.scale, p.dx, p.dy, 16, 16,
                                     nullptr, nullptr),
                  0);
        EXPECT_TRUE(untouched.Untouched());
    }
    EXPECT_EQ(DecodeJpeg(file.data(), file.size(), nullptr, 16, 16, 1), 0);
}

}  // namespace
