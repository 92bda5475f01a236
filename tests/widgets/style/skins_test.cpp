// The style object's pictures served by a fake gateway and laid over
// surfaces: skinned fills and their cached pieces, skin laying, themed
// fills, and one skinned panel with an icon against its reviewed picture.
#include "widgets/style/styleskins.h"
#include "widgets/style/styletextures.h"

#include <gtest/gtest.h>

#include "gfx/dibdc.h"
#include "gfx/icon.h"
#include "gfx/picture_files.h"
#include "gfx/pngdecode.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/gateway_session.h"
#include "support/golden.h"
#include "support/surface_image.h"
#include "support/texture_peer.h"
#include "support/widget_harness.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/shade/shadewnd.h"

namespace {

using pictures::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;

// In 565 form this is 5, 30, 25 (40 / 8, 120 / 4, 200 / 8), the numbers the half-way case below
// works with.
constexpr COLORREF kColour = MakeColor(40, 120, 200);

// Tests paint a surface with this first, so a pixel that keeps the fill colour shows that a draw
// did not reach it.
void Fill(CDibDC& surface, COLORREF colour) {
    surface.FillRect(colour, 0, 0, surface.GetRequestedWidth(), surface.GetHeight(), false);
}

// Draws the same 4 x 4 square at (2, 2) for each case on a new target. The square covers 2 to 5
// both ways, so (3, 3) lies inside and (1, 1) and (6, 6) just outside. Levels 0 to 8 run from the
// plain colour to the bare picture; the last part uses level 12, where the picture works as an
// overlay.
TEST(SkinPieceDirect, LevelsMixTheColourWithTheSkin) {
    CDibDC skin(8, 8, 0, 0, false);
    Fill(skin, MakeColor(200, 40, 16));
    const uint16_t colour = ToRgb565(kColour), picture = ToRgb565(MakeColor(200, 40, 16));
    struct Case {
        const char* what;
        CDibDC* skin;
        int level, mix;
        uint16_t expected;
    } cases[] = {
        {"level 0 is the colour", &skin, 0, 0, colour},
        {"level 8 is the picture", &skin, 8, 0, picture},
        {"mix 8 fills plainly", &skin, 8, 8, colour},
        {"no picture fills plainly", nullptr, 8, 0, colour},
        // Half way: (5 * 128 + 25 * 128) / 256 = 15 and so on per channel.
        {"level 4 is half", &skin, 4, 0,
         static_cast<uint16_t>(((5 + 25) / 2) << 11 | ((30 + 10) / 2) << 5 | (25 + 2) / 2)},
    };
    for (const Case& c : cases) {
        CDibDC target(8, 8, 0, 0, false);
        Fill(target, 0);
        DrawSkinPieceDirect(&target, c.skin, kColour, 2, 2, 4, 4, c.level, c.mix);
        EXPECT_EQ(*target.GetPixelAddress(3, 3), c.expected) << c.what;
        EXPECT_EQ(*target.GetPixelAddress(1, 1), 0) << c.what;
        EXPECT_EQ(*target.GetPixelAddress(6, 6), 0) << c.what;
    }
    // The overlay: a mid-grey picture leaves the colour.
    CDibDC grey(8, 8, 0, 0, false);
    // 15 of 31 and 31 of 63 are the middle of the channels. Just the top row is painted, which is
    // why the draw below is one row high.
    grey.FillSpan(15 << 11 | 31 << 5 | 15, 0, 7, 0);
    CDibDC target(8, 8, 0, 0, false);
    Fill(target, 0);
    DrawSkinPieceDirect(&target, &grey, kColour, 0, 0, 8, 1, 12, 0);
    EXPECT_EQ(*target.GetPixelAddress(4, 0), colour);
}

// The bands are six wide along x + y: (0, 0) lies in the first and (3, 3) in the second. Red and
// blue tell the bands apart, while green changes with y.
Bytes Stripes(int w, int h) {
    return pictures::OpaquePng(w, h, [](int x, int y) {
        const bool band = ((x + y) / 6) % 2;
        return pictures::Rgb{static_cast<uint8_t>(band ? 180 : 120), static_cast<uint8_t>(90 + 3 * y),
                             static_cast<uint8_t>(band ? 60 : 140)};
    });
}

// A style object with its pictures on a connection to a fake gateway that
// serves a striped skin, under a main window of 160 x 120.
class SkinnedStyle : public testsupport::GatewaySession {
protected:
    SkinnedStyle() {
        const Bytes file = Stripes(80, 60);
        // The handler keeps its own copy of the file, because the local one is gone once the
        // constructor returns. Each request gets the same PNG: type, width, height, byte count and
        // then the bytes, addressed to the sender of the request.
        gateway.On(ZVM_IMAGE_GETPLAINQ, [file](const Frame& request) {
            PayloadWriter p;
            p.Int(CZVImage::kTypePng).Int(80).Int(60).Int(static_cast<int>(file.size()));
            p.Raw(file.data(), file.size());
            return std::vector<Frame>{{request.sender, ZVM_IMAGE_GETPLAINA, p}};
        });
        style.SetFlags(0x81 | kStyleSkins);
    }
    // Settings that name the skin, at the skin level given.
    void Connect(int level = 1) {
        // The base class must be named here: a bare Connect() would find this method again and
        // call itself without end.
        GatewaySession::Connect();
        PayloadWriter p;
        // Zero rows leave the style tables as they are, but the counts per row must still be the
        // right ones, or the answer is refused.
        p.Int(1).Int(0).Int(CStyleTables::kValues).Int(CStyleTables::kColors);
        p.Int(0x81 | kStyleSkins).Int(32).String("").String("stripes.png").Int(level);
        const Bytes payload = p;
        // The payload is copied straight into the message's data, in the form the gateway would
        // send it, instead of being written field by field.
        CZVMSG answer(0, ZVM_UI_GETSETTINGSA, static_cast<int32_t>(payload.size()));
        std::copy(payload.begin(), payload.end(), answer.GetData());
        ASSERT_EQ(style.ParseSettings(&answer), 1);
    }

    // The order matters: skins refers to style, and style to the server of the base class. They
    // are destroyed in reverse, so nothing outlives what it refers to.
    CSetServer style{server};
    CStyleSkins skins{style};
    testsupport::TestMainWnd root{160, 120, nullptr};
};

TEST_F(SkinnedStyle, TheSkinComesAtScreenSizeAndReservedColoursAreCachedAsPieces) {
    Connect();
    CDibDC* picture = style.GetSkinImage();
    ASSERT_TRUE(picture);
    // The gateway serves 80 x 60, so these sizes are the main window's and not the file's.
    EXPECT_EQ(picture->GetRequestedWidth(), 160);
    EXPECT_EQ(picture->GetHeight(), 120);
    auto* textures = dynamic_cast<CStyleTextures*>(style.GetArt());
    ASSERT_TRUE(textures);

    // Fills in the colour of row 6 are kept as pieces; kColour is not such a colour, as the counts
    // below show.
    const COLORREF reserved = style.GetStyleColor(6, 0);
    CDibDC target(40, 30, 0, 0, false);
    Fill(target, 0);
    target.SetOrigin(100, 50);  // as if the surface stood at (100, 50)
    // The origin is added to the position: 100 - 100 and 50 - 50 put the fill at pixel (0, 0),
    // where the direct draw below puts its own for comparison.
    EXPECT_EQ(style.DrawSkinPiece(&target, reserved, -100, -50, 20, 10, 3, 0), 1);
    EXPECT_EQ(CTextureTestPeer::PieceCount(textures->GetSkin()), 1);
    CDibDC expected(40, 30, 0, 0, false);
    Fill(expected, 0);
    DrawSkinPieceDirect(&expected, picture, reserved, 0, 0, 20, 10, 3, 0);
    for (int x : {0, 7, 19}) EXPECT_EQ(*target.GetPixelAddress(x, 5), *expected.GetPixelAddress(x, 5)) << x;
    // The same fill again must find the kept piece, so the count stays at 1.
    style.DrawSkinPiece(&target, reserved, -100, -50, 20, 10, 3, 0);
    EXPECT_EQ(CTextureTestPeer::PieceCount(textures->GetSkin()), 1);
    // Other colours, and direct fills, are drawn without a piece.
    style.DrawSkinPiece(&target, kColour, -100, -50, 20, 10, 3, 0);
    style.DrawSkinPiece(&target, reserved, -100, -50, 20, 10, 3, 1);
    EXPECT_EQ(CTextureTestPeer::PieceCount(textures->GetSkin()), 1);
    // Releasing empties the list of pieces, but the textures object stays and can still be asked.
    style.ReleaseSkins();
    EXPECT_EQ(CTextureTestPeer::PieceCount(textures->GetSkin()), 0);
}

TEST_F(SkinnedStyle, LayingTheSkinMixesItUnderTheImageAtItsScreenPosition) {
    Connect();
    CDibDC* picture = style.GetSkinImage();
    ASSERT_TRUE(picture);
    CDibDC image(10, 10, 0, 0, false);
    Fill(image, kColour);
    CDibDC target(20, 20, 0, 0, false);
    Fill(target, 0);
    // Level 1: the image shows through at 1/8 over the skin (8 - 1 = 7 eighths of it).
    Skins().DrawWithSkin(&target, &image, 30, 40, 5, 5, 10, 10, 2);
    // Repeats the mix by hand: the part of the skin at (30, 40) goes down first, then the image is
    // blended over it.
    CDibDC expected(10, 10, 0, 0, false);
    Fill(expected, 0);
    expected.BitBlt(0, 0, picture, 30, 40, 10, 10);
    expected.BlendRect(&image, 0, 0, 0, 0, 10, 10, 7);
    // The image was laid at (5, 5), so its pixel (4, 4) lands on (9, 9), while (4, 4) of the
    // target is just outside it.
    EXPECT_EQ(*target.GetPixelAddress(9, 9), *expected.GetPixelAddress(4, 4));
    EXPECT_EQ(*target.GetPixelAddress(4, 4), 0);

    // In place along the image's region only.
    CDibDC shaped(10, 10, 0, 0, false);
    Fill(shaped, kColour);
    // The region is one run at the start of row 0: (2, 0) is in it, (7, 0) is past its end and (2,
    // 1) is a row below. The next call uses this surface as both image and target.
    shaped.NewRegion()->Add(0, 0, 5);
    Skins().DrawWithSkin(&shaped, &shaped, 0, 0, 0, 0, 10, 10, 1);
    EXPECT_NE(*shaped.GetPixelAddress(2, 0), ToRgb565(kColour));
    EXPECT_EQ(*shaped.GetPixelAddress(7, 0), ToRgb565(kColour));
    EXPECT_EQ(*shaped.GetPixelAddress(2, 1), ToRgb565(kColour));

    // Without skins the image is drawn as it is.
    style.SetFlags(0x81);
    CDibDC plain(20, 20, 0, 0, false);
    Fill(plain, 0);
    Skins().DrawWithSkin(&plain, &image, 30, 40, 0, 0, 10, 10, 0);
    EXPECT_EQ(*plain.GetPixelAddress(3, 3), ToRgb565(kColour));
}

TEST_F(SkinnedStyle, SpansAndThemedFillsNeedAPicture) {
    Connect();
    CDibDC surface(10, 4, 0, 0, false);
    Fill(surface, kColour);
    CSpanList runs;
    // One run on row 0, so the fill must change that row and leave row 1 in its old colour.
    runs.Add(0, 0, 10);
    EXPECT_EQ(Skins().DrawSkinRect(&surface, 0, 0, &runs, 0), 1);
    EXPECT_NE(*surface.GetPixelAddress(5, 0), ToRgb565(kColour));
    EXPECT_EQ(*surface.GetPixelAddress(5, 1), ToRgb565(kColour));
    // Counting starts here, so the single report belongs to the call without a span list, which
    // also returns 0.
    testsupport::AssertCounter asserts;
    EXPECT_EQ(Skins().DrawSkinRect(&surface, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(asserts.Count(), 1);
    // Themed fills take the skin only above level 8; no texture is set.
    EXPECT_FALSE(skins.FillSkinned(&surface, kColour, 0, 0, 4, 4));
}

TEST(SkinsWithoutAGateway, NothingIsLaidAndFillsArePlain) {
    // The clock and the server are made first and so outlive the style and the skins built on
    // them.
    testsupport::VirtualClock clock;
    CZVServer server(ZVVariant::Tablet);
    CSetServer style(server);
    CStyleSkins skins(style);
    style.SetFlags(0x81 | kStyleSkins);
    EXPECT_EQ(style.GetSkinImage(), nullptr);
    EXPECT_FALSE(style.IsTextureReady());
    CDibDC target(10, 10, 0, 0, false);
    Fill(target, 0);
    // Without a picture the style returns 0, and the call on Skins() gives the plain colour
    // instead. The 4 x 4 square ends before (5, 5).
    EXPECT_EQ(style.DrawSkinPiece(&target, kColour, 0, 0, 4, 4, -1, 0), 0);
    Skins().DrawSkinPiece(&target, kColour, 0, 0, 4, 4, -1, false);
    EXPECT_EQ(*target.GetPixelAddress(2, 2), ToRgb565(kColour));
    EXPECT_EQ(*target.GetPixelAddress(5, 5), 0);
}

// Builds the picture in layers, and their order counts: the window with its panel, then the face,
// then the icon, each drawn over what is already on the screen.
TEST_F(SkinnedStyle, ASkinnedPanelWithAnIcon) {
    Connect(5);
    // Stops at once when the skin did not arrive, since everything after it depends on the
    // picture.
    ASSERT_TRUE(style.GetSkinImage());
    root.SetBackColor(MakeColor(70, 120, 90));
    auto* panel = new CShadeWnd(&root, {12, 10, 136, 100}, 6);
    panel->SetColors(MakeColor(90, 110, 150), MakeColor(90, 110, 150));
    panel->SetBevel(5);
    panel->AddFrame(0, 0, 0, 0, 5, 12, false, true, 0, 0);
    root.AddChild(panel);
    CDibDC screen(160, 120, 0, 0, false);
    screen.FillRect(0, 0, 0, 160, 120, false);
    root.Paint(&screen, CZVWindow::Backdrop::kFill);

    // A bevelled, skinned face inside the panel, with a stock icon on it.
    CZVWindow button(panel, {28, 20, 80, 60}, 18);
    // The button is not added to the panel, so painting the root does not draw it; it serves
    // RenderShadedFrame with its class, size and colours.
    button.SetColors(MakeColor(230, 190, 80), MakeColor(90, 110, 150));
    CDibDC face(80, 60, 0, 0, false);
    // Cleared to 0, the colour the TransparentBlt below leaves out, so the panel shows wherever
    // the frame draws nothing.
    face.FillRect(0, 0, 0, 80, 60, false);
    RenderShadedFrame(&button, button.GetFaceColor(), &face, -1, true, false);
    // The panel stands at (12, 10) and the button at (28, 20) inside it, which makes (40, 30) on
    // the screen.
    screen.TransparentBlt(40, 30, &face, 0, 0, 80, 60, 0);
    CGatewayIcon icon(server);
    icon.MakeStock(13, MakeColor(40, 40, 120));
    // The icon's box shares its centre with the face: 55 + 50 / 2 and 40 + 80 / 2 are both 80, and
    // 40 + 40 / 2 and 30 + 60 / 2 are both 60.
    icon.Draw(nullptr, &screen, button.GetFaceColor(), {55, 40, 50, 40}, 0, nullptr);
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(screen), "skinned_panel_icon"));
}

}  // namespace
