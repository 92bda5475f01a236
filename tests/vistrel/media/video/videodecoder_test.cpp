// A video window's decoder alone: the frames it hands out of a camera's MPEG-2 stream, turned or
// not, shown or not, and of whole JPEG pictures, sound or not.
#include "vistrel/media/video/videodecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "gfx/picture_files.h"
#include "samplegateway/media/cameravideo.h"

namespace {

// Feeds the stream in the gateway's 5000-byte chunks, the first restarting it, and decodes as far
// as each goes: the frames' sizes and first pixels.
struct Decoded {
    std::vector<std::pair<int, int>> sizes;
    std::vector<uint16_t> firstPixels;
    std::vector<uint16_t> lastPixels;
    int steps = 0;
};

Decoded DecodeAll(CVideoDecoder& decoder, std::span<const uint8_t> file, bool hidden) {
    constexpr size_t kChunk = 5000;
    Decoded decoded;
    decoder.StartMpeg();
    decoder.Restart();
    for (size_t at = 0; at < file.size(); at += kChunk) {
        const int size = static_cast<int>(std::min(kChunk, file.size() - at));
        EXPECT_TRUE(decoder.HasRoomFor(size));
        decoder.Append(file.data() + at, size);
        for (CVideoDecoder::Step step = decoder.Decode(hidden, false); step.progressed;
             step = decoder.Decode(hidden, false)) {
            ++decoded.steps;
            if (!step.frame) continue;
            const CVideoFrame& frame = *step.frame;
            decoded.sizes.emplace_back(frame.width, frame.height);
            decoded.firstPixels.push_back(frame.pixels[0]);
            decoded.lastPixels.push_back(frame.pixels[(frame.height - 1) * frame.stride + frame.width - 1]);
        }
    }
    return decoded;
}

TEST(VideoDecoder, HandsOutEachPictureOfTheStreamTurnedWhenAsked) {
    CVideoDecoder plain;
    const Decoded upright = DecodeAll(plain, samplegateway::CameraVideo352x240(), false);
    ASSERT_FALSE(upright.sizes.empty());
    for (const auto& size : upright.sizes) EXPECT_EQ(size, std::make_pair(352, 240));

    CVideoDecoder turning;
    turning.SetTurned(true);
    const Decoded turned = DecodeAll(turning, samplegateway::CameraVideo352x240(), false);
    ASSERT_EQ(turned.sizes, upright.sizes);
    // Half a turn: the first pixel is the upright picture's last.
    EXPECT_EQ(turned.firstPixels, upright.lastPixels);
    EXPECT_EQ(turned.lastPixels, upright.firstPixels);
}

TEST(VideoDecoder, AHiddenWindowGetsNoPicturesWhileTheStreamIsUsed) {
    CVideoDecoder decoder;
    const Decoded hidden = DecodeAll(decoder, samplegateway::CameraVideo352x240(), true);
    EXPECT_TRUE(hidden.sizes.empty());
    EXPECT_GT(hidden.steps, 0);
    EXPECT_LT(decoder.GetFill(), CMpegDecoder::kFeedSize);
}

TEST(VideoDecoder, BeforeTheStreamsFirstChunkNothingIsDecoded) {
    CVideoDecoder decoder;
    const std::span<const uint8_t> file = samplegateway::CameraVideo352x240();
    decoder.Append(file.data(), CMpegDecoder::kFeedSize);
    const CVideoDecoder::Step step = decoder.Decode(false, false);
    EXPECT_FALSE(step.progressed);
    EXPECT_FALSE(step.frame);
    // The buffer takes no more than it holds.
    EXPECT_FALSE(decoder.HasRoomFor(decoder.GetStreamBuffer().GetFree() + 1));
}

// The marker that starts a JPEG's scan data, after which a picture cut short has its whole header.
constexpr std::array<uint8_t, 2> kStartOfScan = {0xFF, 0xDA};

TEST(VideoDecoder, KeepsTheLastSoundJpegPicture) {
    const pictures::Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    const std::vector<uint8_t> quadrants = pictures::MakeJpeg(pictures::QuadrantJpeg(16, 8, {red, green, blue, white}));
    CVideoDecoder decoder;
    EXPECT_FALSE(decoder.GetLastPicture());
    const std::optional<CVideoFrame> upright = decoder.DecodeJpeg(quadrants.data(), quadrants.size(), false);
    ASSERT_TRUE(upright);
    EXPECT_EQ(std::make_pair(upright->width, upright->height), std::make_pair(16, 8));
    EXPECT_TRUE(pictures::Near565(upright->pixels[0], red, 16));
    const std::optional<CVideoFrame> turned = decoder.DecodeJpeg(quadrants.data(), quadrants.size(), true);
    ASSERT_TRUE(turned);
    EXPECT_TRUE(pictures::Near565(turned->pixels[0], white, 16));

    const std::vector<uint8_t> garbage = {0xFF, 0xD8, 0x00, 0x13, 0x37};
    // A picture of another size whose header arrived whole and whose data did not.
    const std::vector<uint8_t> larger = pictures::MakeJpeg(pictures::QuadrantJpeg(32, 16, {red, red, red, red}));
    const auto scan = std::search(larger.begin(), larger.end(), kStartOfScan.begin(), kStartOfScan.end());
    ASSERT_NE(scan, larger.end());
    const std::vector<uint8_t> largerCut(larger.begin(), scan + 2 + (scan[2] << 8 | scan[3]));
    struct Case {
        const char* what;
        const uint8_t* data;
        size_t size;
    } refused[] = {
        {"no bytes", nullptr, 0},
        {"not a picture", garbage.data(), garbage.size()},
        {"the first bytes of a picture", quadrants.data(), 4},
        {"a picture of another size cut short", largerCut.data(), largerCut.size()},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(decoder.DecodeJpeg(c.data, c.size, false)) << c.what;
        const std::optional<CVideoFrame> last = decoder.GetLastPicture();
        ASSERT_TRUE(last) << c.what;
        EXPECT_EQ(std::make_pair(last->width, last->height), std::make_pair(16, 8)) << c.what;
        EXPECT_TRUE(pictures::Near565(last->pixels[0], white, 16)) << c.what;
    }
}

}  // namespace
