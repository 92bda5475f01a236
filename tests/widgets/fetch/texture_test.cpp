// Textures fetched from a fake gateway: the luminance map and its
// stretching, the modulation of colours and surfaces, the skinned pieces and
// what happens when the picture does not come.
#include "gfx/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "gfx/dibdc.h"
#include "gfx/picture_files.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/gateway_session.h"
#include "support/texture_peer.h"
#include "widgets/fetch/zvimage.h"

namespace {

using pictures::Bytes;
using pictures::OpaquePng;
using testsupport::Frame;
using testsupport::PayloadWriter;

Bytes PlainAnswer(int w, int h, const Bytes& file) {
    PayloadWriter payload;
    payload.Int(CZVImage::kTypePng).Int(w).Int(h).Int(static_cast<int>(file.size()));
    payload.Raw(file.data(), file.size());
    return payload;
}

// The size of a picture, or of the screen a texture is shown on (0 by 0: none given).
struct Size {
    int width;
    int height;
};

class Textures : public testsupport::GatewaySession {
protected:
    // Connects to a gateway that answers every plain picture request with a PNG of `picture`'s size
    // coloured by `colour`, names the picture `name` on `texture` shown on a screen of `screen`'s size
    // and prepares it: 1 once its map or skin is made.
    template <typename Colour>
    int Fetch(CTexture& texture, const char* name, Size picture, Colour colour, Size screen = {0, 0}) {
        const Bytes answer =
            PlainAnswer(picture.width, picture.height, OpaquePng(picture.width, picture.height, colour));
        gateway.On(ZVM_IMAGE_GETPLAINQ, [answer](const Frame& request) {
            return std::vector<Frame>{{request.sender, ZVM_IMAGE_GETPLAINA, answer}};
        });
        if (!server.IsConnected()) Connect();
        texture.SetScreenSize(screen.width, screen.height);
        texture.SetImage(name);
        return texture.Prepare();
    }
};

const auto kGrey = [](int, int) { return pictures::Rgb{120, 120, 120}; };

// A uniform picture gives a neutral map, stretched to a larger screen; a picture larger than the
// screen keeps its size.
TEST_F(Textures, AUniformPictureGivesANeutralMapOfTheScreensOrItsOwnLargerSize) {
    struct Case {
        const char* name;
        Size picture;
        Size screen;
        Size map;
    } cases[] = {
        {"stone.png", {40, 30}, {80, 60}, {80, 60}},
        {"big.png", {48, 40}, {40, 30}, {48, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTexture texture(PlainPictures(server), CTexture::kLuminance);
        ASSERT_EQ(Fetch(texture, c.name, c.picture, kGrey, c.screen), 1);
        const std::vector<Frame> requests = gateway.RequestsOf(ZVM_IMAGE_GETPLAINQ);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().payload, Bytes(PayloadWriter().String(c.name)));
        EXPECT_EQ(CTextureTestPeer::Image(texture), nullptr);  // the map replaces the picture
        ASSERT_EQ(CTextureTestPeer::MapWidth(texture), c.map.width);
        ASSERT_EQ(CTextureTestPeer::MapHeight(texture), c.map.height);
        const uint8_t* map = CTextureTestPeer::Map(texture);
        EXPECT_TRUE(
            std::all_of(map, map + c.map.width * c.map.height, [](uint8_t t) { return t == CTexture::kNeutral; }));
        EXPECT_EQ(texture.Prepare(), 1);
    }
}

// Black reads as 0x0080 (brightness 5), white as 249; the mean 127 moves to 175.
TEST_F(Textures, TheMapCentresTheBrightnessOnTheNeutralValue) {
    CTexture texture(PlainPictures(server), CTexture::kLuminance);
    ASSERT_EQ(Fetch(texture, "two.png", {4, 2},
                    [](int x, int) {
                        return x < 2 ? pictures::Rgb{0, 0, 0} : pictures::Rgb{255, 255, 255};
                    }),
              1);
    const uint8_t* map = CTextureTestPeer::Map(texture);
    EXPECT_EQ(map[0], 53);
    EXPECT_EQ(map[3], 255);
    EXPECT_EQ(map[4], 53);
}

TEST(TextureModulation, ChannelsMoveByTheMapAndStayWithinTenAndFull) {
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CTexture texture(PlainPictures(server), CTexture::kLuminance);
    struct Case {
        uint16_t pixel;
        uint8_t t;
        uint16_t expected;
    } cases[] = {
        {0x8410, 175, 0x8410},                                              // neutral
        {0x0000, 175, 0x0841},                                              // channels below 10 are raised to 10
        {0xFFFF, 255, 0xFFFF}, {0x0000, 0, 0x0841}, {0x8410, 207, 0xA514},  // +32 on each channel
    };
    for (const Case& c : cases) EXPECT_EQ(texture.Modulate(c.pixel, c.t), c.expected) << c.pixel << " " << int(c.t);
}

TEST_F(Textures, ApplyFillAndSpansReadTheMapAtScreenPositions) {
    // Left half dark, right half light.
    CTexture texture(PlainPictures(server), CTexture::kLuminance);
    ASSERT_EQ(Fetch(texture, "half.png", {8, 4},
                    [](int x, int) {
                        return x < 4 ? pictures::Rgb{0, 0, 0} : pictures::Rgb{255, 255, 255};
                    }),
              1);
    const uint16_t grey = ToRgb565(MakeColor(128, 128, 128));
    const uint16_t dark = texture.Modulate(grey, 53), light = texture.Modulate(grey, 255);
    ASSERT_NE(dark, light);

    CDibDC src(4, 2, 0, 0, false);
    src.FillRect(MakeColor(128, 128, 128), 0, 0, 4, 2, false);
    CDibDC dst(4, 2, 0, 0, false);
    dst.FillRect(0, 0, 0, 4, 2, false);
    texture.Apply(&src, &dst, 2, 0, nullptr);
    EXPECT_EQ(*dst.GetPixelAddress(0, 0), dark);
    EXPECT_EQ(*dst.GetPixelAddress(1, 1), dark);
    EXPECT_EQ(*dst.GetPixelAddress(2, 0), light);
    // A clip left of the surface keeps the map aligned with the clip's corner.
    dst.FillRect(0, 0, 0, 4, 2, false);
    CZVRect clip(-2, 0, 4, 2);
    texture.Apply(&src, &dst, 2, 0, &clip);
    EXPECT_EQ(*dst.GetPixelAddress(0, 0), light);
    EXPECT_EQ(*dst.GetPixelAddress(2, 0), 0);  // outside the clip

    CDibDC surface(8, 4, 0, 0, false);
    surface.FillRect(0, 0, 0, 8, 4, false);
    surface.SetOrigin(1, 1);
    texture.FillRect(&surface, 1, 0, 4, 2, MakeColor(128, 128, 128));
    EXPECT_EQ(*surface.GetPixelAddress(0, 1), 0);
    EXPECT_EQ(*surface.GetPixelAddress(2, 1), dark);
    EXPECT_EQ(*surface.GetPixelAddress(5, 2), light);
    EXPECT_EQ(*surface.GetPixelAddress(6, 2), 0);

    CDibDC spans(8, 4, 0, 0, false);
    spans.FillRect(MakeColor(128, 128, 128), 0, 0, 8, 4, false);
    CSpanList runs(true);
    runs.Add(1, 0, 100);  // down column 1, cut to the surface
    runs.Add(-1, 0, 2);   // outside: skipped
    texture.ApplySpans(&spans, 4, 0, &runs);
    EXPECT_EQ(*spans.GetPixelAddress(1, 3), light);
    EXPECT_EQ(*spans.GetPixelAddress(0, 0), grey);
    EXPECT_EQ(*spans.GetPixelAddress(2, 0), grey);
}

TEST_F(Textures, APictureThatDoesNotComeBlocksOnceAndArrivesLater) {
    gateway.On(ZVM_IMAGE_GETPLAINQ, [](const Frame&) { return std::vector<Frame>{}; });
    Connect();
    CTexture texture(PlainPictures(server), CTexture::kLuminance);
    texture.SetImage("slow.png");
    Frame request;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETPLAINQ, &request));
    const uint32_t start = clock.TickCount();
    EXPECT_EQ(texture.Prepare(), 0);
    EXPECT_GE(clock.TickCount() - start, 2 * CZVImage::kFetchTimeout);
    EXPECT_LT(clock.TickCount() - start, 2 * CZVImage::kFetchTimeout + 200);
    // Later paints do not wait again.
    const uint32_t later = clock.TickCount();
    EXPECT_EQ(texture.Prepare(), 0);
    EXPECT_EQ(clock.TickCount(), later);
    // The answer still reaches the picture through the main loop.
    ASSERT_TRUE(gateway.Push(ZVM_IMAGE_GETPLAINA, PlainAnswer(4, 4, OpaquePng(4, 4, kGrey)), request.sender));
    CFetchedPicture* image = CTextureTestPeer::Image(texture);
    ASSERT_TRUE(testsupport::PollAllUntil(server, [image] { return image->GetWidth() > 0; }));
    EXPECT_EQ(texture.Prepare(), 1);
}

TEST_F(Textures, ARefusedOrUnnamedPictureLeavesTheTextureUnusable) {
    gateway.On(ZVM_IMAGE_GETPLAINQ, [](const Frame& request) {
        return std::vector<Frame>{{request.sender, ZVM_SESSION_ERROR, {}}};
    });
    Connect();
    CTexture texture(PlainPictures(server), CTexture::kSkin);
    texture.SetImage("missing.png");
    EXPECT_EQ(texture.Prepare(), 0);
    EXPECT_EQ(texture.GetScreenImage(), nullptr);

    const size_t asked = gateway.Requests().size();
    texture.SetImage("");
    EXPECT_EQ(CTextureTestPeer::Image(texture), nullptr);
    EXPECT_EQ(texture.Prepare(), 0);
    EXPECT_EQ(gateway.Requests().size(), asked);
}

TEST_F(Textures, TheSkinIsKeptAtScreenSizeWithItsPieces) {
    CTexture skin(PlainPictures(server), CTexture::kSkin);
    ASSERT_EQ(Fetch(skin, "wood.png", {20, 10}, kGrey, {40, 30}), 1);
    CDibDC* picture = skin.GetScreenImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetRequestedWidth(), 40);
    EXPECT_EQ(picture->GetHeight(), 30);
    EXPECT_EQ(CTextureTestPeer::Map(skin), nullptr);

    auto made = std::make_unique<CDibDC>(2, 2, 0, 0, false);
    CDibDC* first = made.get();
    EXPECT_EQ(skin.AddPiece(7, 3, std::move(made)), 1);
    testsupport::AssertCounter asserts;
    EXPECT_EQ(skin.AddPiece(7, 3, std::make_unique<CDibDC>(2, 2, 0, 0, false)), 0);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(skin.FindPiece(7, 3), first);
    EXPECT_EQ(skin.FindPiece(3, 7), nullptr);
    EXPECT_EQ(CTextureTestPeer::PieceCount(skin), 1);
    // A new name starts over.
    skin.SetImage("marble.png");
    EXPECT_EQ(CTextureTestPeer::PieceCount(skin), 0);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_IMAGE_GETPLAINQ));
}

}  // namespace
