/*
 * Checks windows and buttons that show pictures fetched from a gateway, from plain surfaces and
 * the credits behind a long hold to a pager and tinted button faces. Most picture tests take one
 * path: a window names its picture, the request is awaited, the shared cache entry is looked up by
 * the same keys, and an answer with a small GIF built here is delivered to it. Screen pixels,
 * sizes or sent requests then show the result. The keys given to the lookup must match the
 * window's own, or it finds a different entry. Time comes from the harness clock, which the tests
 * move on.
 */
#include "widgets/pictures/dibwnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/dibdc.h"
#include "gfx/picture_files.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/gateway_tree.h"
#include "support/iconcache_peer.h"
#include "support/loop_rest.h"
#include "support/present_log.h"
#include "support/window_search.h"
#include "widgets/buttons/alogobutton.h"
#include "widgets/buttons/alogobutton_peer.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/pictures/imagepagerwnd.h"
#include "widgets/pictures/imagewnd.h"

namespace {

using testsupport::Bytes;
using testsupport::PayloadWriter;

// Pixels are 5-6-5: red has the top five bits set and the rest clear, white has all sixteen.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// A GIF of w x h whose left half is the first colour and right half the second.
Bytes TwoColourGif(int w, int h, pictures::Rgb left, pictures::Rgb right) {
    pictures::GifImage image;
    image.width = w;
    image.height = h;
    image.minCodeSize = 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.indices.push_back(x < w / 2 ? 0 : 1);
    // Two unused black entries fill the palette to four, the number that a code size of 2 bits can
    // address; the pixels use just 0 and 1.
    return pictures::MakeGif({left, right, {0, 0, 0}, {0, 0, 0}}, {image});
}

// An answer whose type the name tells, or a typed one.
Bytes PictureAnswer(int w, int h, const Bytes& gif, bool typed) {
    PayloadWriter p;
    // A typed answer starts with the picture type. The skin requests below are answered this way,
    // the tinted ones without it.
    if (typed) p.Int(CZVImage::kTypeGif);
    // The size in bytes precedes the data, so the reader knows where the GIF ends.
    p.Int(w).Int(h).Int(static_cast<int>(gif.size()));
    p.Raw(gif.data(), gif.size());
    return p;
}

// Both halves are red, so it does not matter which part of the picture a test samples.
const Bytes kRedGif = TwoColourGif(20, 10, {255, 0, 0}, {255, 0, 0});

class PictureWindows : public widgettest::GatewayTree {
protected:
    PictureWindows() {
        Connect();
        // Clears the animation bit and leaves the other style flags as they were.
        harness.Style().SetFlags(harness.Style().GetFlags() & ~kStyleAnimate);
    }
    // The cache's picture with these keys, once the gateway was asked for it.
    CZVImage* Awaited(const char* name, uint16_t request, COLORREF colour, int kind, int sent) {
        const testsupport::Frame frame = NextRequest(request);
        const Bytes named = PayloadWriter().String(name);
        // The length is tested first because std::equal would read past the end of a shorter
        // payload. The request need only begin with the name; what follows it is not compared.
        EXPECT_TRUE(frame.payload.size() >= named.size() &&
                    std::equal(named.begin(), named.end(), frame.payload.begin()));
        // The lookup takes a hold on the entry, which is given back at once so that the test does
        // not change who holds it. The pointer stays usable because the window still waits for the
        // picture. An entry no longer pending gives null, which the callers assert against.
        CZVImage* image = harness.Icons().GetImage(name, colour, 0, kind, 0, sent);
        harness.Icons().ReleaseImage(image);
        return image->IsPending() ? image : nullptr;
    }
    void Answer(CZVImage* image, uint16_t id, const Bytes& payload) {
        // Delivery has finished when the entry stops being pending, whether a picture or an error
        // arrived.
        Deliver(image->GetId(), id, payload, [image] { return !image->IsPending(); });
    }
    std::vector<testsupport::Frame> Sent(uint16_t id) { return gateway.RequestsOf(id); }
};

// ---- CDibWnd

TEST_F(PictureWindows, ADibWindowShowsItsSurfaceUntilThePictureArrivesThenThePicture) {
    auto* window = new CDibWnd(&root, CZVRect(10, 10, 40, 30), 0);
    root.AddChild(window);
    // Blue marks the window's own surface. The 20 x 10 picture will cover x 10 to 29 and y 20 to
    // 29, since (30 - 10) / 2 = 10 rows stay free above it; the samples at x 45 and y 12 must
    // therefore stay blue.
    window->FillSurface(MakeColor(0, 0, 255));
    window->SetImageName("photo");
    harness.PaintAll();
    CZVImage* image = Awaited("photo", ZVM_IMAGE_GETSKIN2Q, window->GetBackColor(), CZVImage::kSkin2, 8);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, kRedGif, true));
    // Copied in and drawn by the arrival, centred vertically at the left.
    EXPECT_EQ(harness.PixelAt(15, 25), kRed);
    EXPECT_EQ(harness.PixelAt(45, 25), 0x001F);
    EXPECT_EQ(harness.PixelAt(15, 12), 0x001F);
    // The window has its own copy by now and has let go of the cache's picture.
    EXPECT_TRUE(image->IsPurgeable());
}

// Windows showing the same picture share it: each one that waits gets it,
// and a purge for memory never frees it while a window still holds it.
TEST_F(PictureWindows, WindowsSharingAPictureAllShowItAndAPurgeSparesTheHeldOne) {
    CDibWnd* windows[3];
    for (int i = 0; i < 3; ++i) {
        // The windows stand 45 apart, at x 10, 55 and 100, so 15 + 45 * i samples each one five
        // pixels in.
        windows[i] = new CDibWnd(&root, CZVRect(10 + 45 * i, 10, 40, 30), 0);
        root.AddChild(windows[i]);
    }
    windows[0]->SetImageName("shared");
    windows[1]->SetImageName("shared");
    harness.PaintAll();
    CZVImage* image = Awaited("shared", ZVM_IMAGE_GETSKIN2Q, windows[0]->GetBackColor(), CZVImage::kSkin2, 8);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, kRedGif, true));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(harness.PixelAt(15 + 45 * i, 25), kRed) << i;
    }
    ASSERT_TRUE(image->IsPurgeable());
    // The third window takes hold of a picture that had just become purgeable, and does so before
    // the purge. No second answer is delivered, so the red at x 105 must come from the entry that
    // was kept.
    windows[2]->SetImageName("shared");
    harness.Icons().PurgeImages();
    ASSERT_EQ(CIconCacheTestPeer::ImageCount(harness.Icons()), 1);
    harness.PaintAll();
    EXPECT_EQ(harness.PixelAt(105, 25), kRed);
}

TEST_F(PictureWindows, AFittingDibWindowTakesThePicturesSize) {
    auto* window = new CDibWnd(&root, CZVRect(10, 10, 40, 30), 0);
    root.AddChild(window);
    // Fitting is switched on before the name is set, so the arriving picture resizes the window
    // from 40 x 30 to 20 x 10.
    window->SetFitToPicture(1);
    window->SetImageName("fit");
    harness.PaintAll();
    CZVImage* image = Awaited("fit", ZVM_IMAGE_GETSKIN2Q, window->GetBackColor(), CZVImage::kSkin2, 8);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, kRedGif, true));
    EXPECT_EQ(CZVRect(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight()),
              CZVRect(10, 10, 20, 10));
    EXPECT_EQ(window->GetSurface()->GetRequestedWidth(), 20);
    // In the unfitted window this point would lie above the centred picture; here the picture
    // starts at the window's top edge.
    EXPECT_EQ(harness.PixelAt(12, 12), kRed);
}

TEST_F(PictureWindows, ADibWindowCoversFourFifthsOfItselfWhenThatIsLarge) {
    const struct {
        int w, h;
        // Four fifths of 130 is 104, and one pixel less on each side leaves 102 starting at 1. For
        // 124 x 100 the result would be about 99 by 80, which is too small to be reported.
        std::optional<CZVRect> opaque;
    } cases[] = {{130, 130, CZVRect(1, 1, 102, 102)}, {124, 100, std::nullopt}, {0, 0, std::nullopt}};
    for (const auto& c : cases) {
        CDibWnd window(nullptr, CZVRect(0, 0, c.w, c.h), 0);
        EXPECT_EQ(window.GetOpaqueRect(), c.opaque) << c.w << " x " << c.h;
    }
    // A window without width has no surface at all, so GetSurface can return null.
    CDibWnd empty(nullptr, CZVRect(0, 0, 0, 20), 0);
    EXPECT_EQ(empty.GetSurface(), nullptr);
}

class Credits : public PictureWindows {
protected:
    Credits() {
        window = new CDibWnd(&root, CZVRect(10, 10, 60, 40), 0);
        root.AddChild(window);
        harness.PaintAll();
        // The answer is arranged beforehand, because the credits are fetched while the release is
        // being handled and the test cannot step in then.
        gateway.Answer(ZVM_IMAGE_GETTINTEDQ, PictureAnswer(20, 10, kRedGif, false));
    }
    void Unthemed() {
        CZVMSG plain(0, ZVM_UI_GETSETTINGSA);
        plain.WriteInt(2);
        // Writing leaves the position behind the number; it must go back to the start before the
        // settings are parsed.
        plain.ResetPosition();
        ASSERT_EQ(harness.Style().ParseSettings(&plain), 1);
        ASSERT_FALSE(harness.Style().IsThemed());
    }
    // Holds the window for ms and lets go, with a touch queued behind the
    // release when asked.
    void Hold(uint32_t ms, bool touchAfter) {
        harness.Press(30, 30);
        harness.Clock().Advance(ms);
        // The release is queued, not sent directly: the credits run inside its handling, so a
        // touch that is to end them must already wait behind it before the events are pumped. That
        // touch at (300, 200) lies outside the window.
        harness.Native().QueueMouse(platform::kWmLButtonUp, 30, 30, 0);
        if (touchAfter) harness.Native().QueueMouse(platform::kWmLButtonDown, 300, 200, platform::MK_LBUTTON);
        harness.PumpEvents();
    }
    int CreditRequests() { return static_cast<int>(Sent(ZVM_IMAGE_GETTINTEDQ).size()); }

    CDibWnd* window;
};

TEST_F(Credits, AShortHoldOrAThemedStyleShowsNothing) {
    // Long enough, but the style is still themed. The second hold has the plain style and falls
    // one millisecond short of the 2000 needed.
    Hold(2000, true);
    EXPECT_EQ(CreditRequests(), 0);
    Unthemed();
    Hold(1999, true);
    EXPECT_EQ(CreditRequests(), 0);
}

TEST_F(Credits, TwoSecondsShowTheCreditsUntilTheNextTouch) {
    Unthemed();
    // Taken before the hold, so the limit below is the 2000 of the hold plus one second. Had the
    // touch not ended the credits, far more time would have passed.
    const uint32_t before = harness.Clock().TickCount();
    Hold(2000, true);
    ASSERT_EQ(CreditRequests(), 1);
    const Bytes named = PayloadWriter().String("credits.gif");
    EXPECT_TRUE(std::equal(named.begin(), named.end(), Sent(ZVM_IMAGE_GETTINTEDQ)[0].payload.begin()));
    // The touch ended them at once; the tree is painted again.
    EXPECT_LT(harness.Clock().TickCount() - before, 2000u + 1000u);
    // This point lies outside the window, which starts at 10, so it is red just while the credits
    // cover the screen.
    EXPECT_NE(harness.PixelAt(5, 5), kRed);
}

// While the credits hold the main thread, what the user sees is the credits picture: it is
// presented as soon as it is drawn.
TEST_F(Credits, TheCreditsArePresentedWhileTheyHold) {
    Unthemed();
    // The log starts after the fixture's own paint and before the hold, so the single frame it
    // must contain is the credits picture.
    const testsupport::PresentLog log(harness.Native());
    Hold(2000, true);
    ASSERT_EQ(log.Frames().size(), 1u);
    EXPECT_EQ(log.Frames()[0].At(5, 5), kRed);
}

TEST_F(Credits, WithoutATouchTheyEndAfterTenMinutes) {
    Unthemed();
    const uint32_t before = harness.Clock().TickCount();
    Hold(2000, false);
    EXPECT_EQ(CreditRequests(), 1);
    // The 2000 of the hold are taken off, leaving the time the credits stood. It may pass the
    // limit by less than 100, which leaves room for the steps of the waiting loop.
    const uint32_t shown = harness.Clock().TickCount() - before - 2000;
    EXPECT_GE(shown, CDibWnd::kCreditsShown);
    EXPECT_LT(shown, CDibWnd::kCreditsShown + 100);
}

TEST_F(Credits, AMissingCreditsPictureDoesNothing) {
    Unthemed();
    // Refuses the picture with a session error sent back to whoever asked for it.
    gateway.On(ZVM_IMAGE_GETTINTEDQ, [](const testsupport::Frame& request) {
        return std::vector<testsupport::Frame>{{request.sender, ZVM_SESSION_ERROR, {}}};
    });
    const uint32_t before = harness.Clock().TickCount();
    Hold(2000, false);
    EXPECT_EQ(CreditRequests(), 1);
    // The request was made, but less than a second passes after the hold, so the ten minutes' wait
    // never began.
    EXPECT_LT(harness.Clock().TickCount() - before, 2000u + 1000u);
}

// ---- CImagePagerWnd

class Pager : public PictureWindows {
protected:
    CImagePagerWnd* Make(int height) {
        auto* pager = new CImagePagerWnd(&root, CZVRect(10, 10, 200, height), 0, 4, 77);
        root.AddChild(pager);
        harness.PaintAll();
        return pager;
    }
    // The bar's button that sends `id` (Prev, Del or Next), or null while the bar is away.
    static CZV3DButton* BarButton(CImagePagerWnd* pager, int id) {
        // The search goes by command id and not by position, so it also works for a pager whose
        // children come and go.
        return testsupport::ChildOf<CZV3DButton>(pager,
                                                 [id](CZV3DButton* button) { return button->GetCommandId() == id; });
    }
    static bool IsBarShown(CImagePagerWnd* pager) { return BarButton(pager, CImagePagerWnd::kPrevId) != nullptr; }
};

TEST_F(Pager, ATouchShowsTheBarSizedToTheWindow) {
    // The bar is ten less than the window's height but at most 30: 40 gives 30, 35 gives 25, and
    // 100 still gives 30. It stands 4 above the lower edge.
    const struct { int height, bar; } cases[] = {{40, 30}, {35, 25}, {100, 30}};
    for (const auto& c : cases) {
        CImagePagerWnd* pager = Make(c.height);
        harness.Tap(50, 10 + c.height / 2);
        ASSERT_TRUE(IsBarShown(pager)) << c.height;
        const char* captions[] = {"Prev", "Del", "Next"};
        for (int i = 0; i < 3; ++i) {
            CZV3DButton* button = BarButton(pager, CImagePagerWnd::kPrevId + i);
            EXPECT_EQ(button->GetHeight(), c.bar) << c.height;
            EXPECT_EQ(button->GetY(), c.height - 4 - c.bar);
            // The three ids follow one another from 1000, which lets the loop reach each button as
            // kPrevId + i.
            EXPECT_EQ(button->GetCommandId(), 1000 + i);
            EXPECT_STREQ(button->GetText().GetAnsi(), captions[i]);
            EXPECT_EQ(button->GetFaceColor(), MakeColor(0x32, 0x96, 0x32));
            EXPECT_TRUE(button->IsShown());
        }
        // The pager leaves the root before it is deleted, so the root keeps no pointer to it and
        // the next one can take its place.
        root.RemoveChild(pager);
        delete pager;
    }
}

TEST_F(Pager, NextSendsTheItemAndHidesTheBar) {
    CImagePagerWnd* pager = Make(40);
    harness.Tap(50, 30);
    ASSERT_TRUE(IsBarShown(pager));
    CZV3DButton* next = BarButton(pager, CImagePagerWnd::kNextId);
    harness.Clock().Advance(200);
    harness.Tap(next->ToRootX(5), next->ToRootY(5));
    EXPECT_FALSE(IsBarShown(pager));
    // The bar check looks at Prev alone; an empty child list shows that the other two buttons have
    // gone as well.
    EXPECT_EQ(pager->GetChildren().GetCount(), 0);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_MEDIA_NEXTIMAGE));
    // The payload is nothing but the item number 77 given to the pager.
    EXPECT_EQ(Sent(ZVM_MEDIA_NEXTIMAGE)[0].payload, Bytes(PayloadWriter().Int(77)));
    EXPECT_TRUE(Sent(ZVM_MEDIA_PREVIMAGE).empty());
    // The pager handles its bar's commands itself and does not pass them to its parent. An id that
    // is not the bar's, such as 5, returns 0.
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(pager->OnCommand(5), 0);
}

TEST_F(Pager, TheBarGoesAfterFiveSeconds) {
    CImagePagerWnd* pager = Make(40);
    harness.Tap(50, 30);
    // Stops just short of the five seconds to show that the bar stays until then, and then runs
    // well past them.
    harness.RunFor(4990);
    EXPECT_TRUE(IsBarShown(pager));
    harness.RunFor(1000);
    EXPECT_FALSE(IsBarShown(pager));
    EXPECT_TRUE(testsupport::RunUntilRest(harness.Clock(), harness.Root(), 1000)) << "nothing is left to hide";
}

// ---- CImageWnd

TEST_F(PictureWindows, AnImageWindowShowsThePictureScaledToItsSize) {
    CControlFields fields;
    fields.rect = CZVRect(100, 100, 40, 20);
    auto* window = new CImageWnd(&root, fields, "pic");
    root.AddChild(window);
    harness.PaintAll();
    const uint16_t before = harness.PixelAt(130, 110);
    CZVImage* image = Awaited("pic", ZVM_IMAGE_GETSKIN2Q, 0, CZVImage::kSkin2, 0);
    ASSERT_NE(image, nullptr);
    // Two colours reveal the scaling. Doubled to 40 x 20, the picture is red from x 100 to 119 and
    // white from 120 to 139; at its own size it could not put both red at 102 and white at 137.
    const Bytes halves = TwoColourGif(20, 10, {255, 0, 0}, {255, 255, 255});
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, halves, true));
    EXPECT_NE(harness.PixelAt(130, 110), before);
    EXPECT_EQ(harness.PixelAt(102, 110), kRed);
    EXPECT_EQ(harness.PixelAt(137, 118), kWhite);
}

// A picture that arrives while a pop-up lies over part of its window is shown by the paint step as
// a whole repaint draws it: beside the pop-up, and beneath it.
TEST_F(PictureWindows, APictureThatArrivesBeneathAPopUpShowsBeneathIt) {
    CControlFields fields;
    fields.rect = CZVRect(100, 100, 40, 20);
    root.AddChild(new CImageWnd(&root, fields, "pic"));
    // The pop-up spans x 120 to 149 and so covers the window's right half: the sample at 102 lies
    // beside it, the one at 130 beneath it.
    testsupport::OpenSolidPopUp(root, CZVRect(120, 95, 30, 30), 0x20C020);
    harness.PaintAll();
    CZVImage* image = Awaited("pic", ZVM_IMAGE_GETSKIN2Q, 0, CZVImage::kSkin2, 0);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, kRedGif, true));
    EXPECT_EQ(harness.PixelAt(102, 110), kRed);
    EXPECT_EQ(harness.PixelAt(130, 110), ToRgb565(0x20C020)) << "the pop-up is drawn over";
    // Captured before the full paint, so it holds what the arrival alone brought to the screen;
    // the whole repaint must then look the same.
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "image_window_beneath_pop_up"));
    root.CloseOverlay();
}

TEST_F(PictureWindows, AWindowGoneBeforeItsPictureIsNotCalled) {
    CControlFields fields;
    fields.rect = CZVRect(100, 100, 40, 20);
    auto* window = new CImageWnd(&root, fields, "late");
    root.AddChild(window);
    harness.PaintAll();
    CZVImage* image = Awaited("late", ZVM_IMAGE_GETSKIN2Q, 0, CZVImage::kSkin2, 0);
    ASSERT_NE(image, nullptr);
    // This second hold keeps the entry alive for the answer once the window's deletion has given
    // up its own. The release at the end of the test pays it back.
    harness.Icons().GetImage("late", 0, 0, CZVImage::kSkin2, 0, 0);  // keeps the picture after the window
    root.RemoveChild(window);
    delete window;
    Answer(image, ZVM_IMAGE_GETSKIN2A, PictureAnswer(20, 10, kRedGif, true));
    EXPECT_NE(harness.PixelAt(110, 110), kRed);
    harness.Icons().ReleaseImage(image);
}

// ---- CALogoButton and CIconButton

TEST(FaceLighting, AMiddleGreyFaceKeepsThePicturesColoursAndNeverTurnsTransparent) {
    CDibDC face(6, 1, 0, 0, false);
    face.FillRect(MakeColor(128, 128, 128), 0, 0, 6, 1, false);
    *face.GetPixelAddress(5, 0) = 0;
    CDibDC picture(6, 1, 0, 0, false);
    const uint16_t colours[6] = {0x1234, 0x0000, 0xFFFF, 0x07E0, 0x8410, 0xF800};
    for (int x = 0; x < 6; ++x) *picture.GetPixelAddress(x, 0) = colours[x];
    LightPictureOnFace(&face, &picture, 0, 0);
    // Middle grey leaves the colours unchanged. Pixel value 0 means transparent, so a black
    // picture pixel becomes 0x0001 to stay visible, while the last face pixel, already 0, stays 0
    // although the picture is red there.
    const uint16_t expected[6] = {0x1234, 0x0001, 0xFFFF, 0x07E0, 0x8410, 0x0000};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(*face.GetPixelAddress(x, 0), expected[x]) << x;
}

TEST_F(PictureWindows, ALogoOnWhiteTakesWhiteAsItsColour) {
    CControlFields fields;
    fields.rect = CZVRect(20, 20, 60, 40);
    fields.commandId = 5;
    // The style colour starts at black, so the white found later can only have come from the
    // picture.
    harness.Style().SetStyleColor(17, 0, 0);
    auto* button = new CALogoButton(&root, fields, "brand.gif");
    root.AddChild(button);
    ASSERT_EQ(CALogoButtonTestPeer::LogoColor(*button), 0u);
    harness.PaintAll();
    CZVImage* image = Awaited("brand.gif", ZVM_IMAGE_GETTINTEDQ, 0, CZVImage::kTinted, 40);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETTINTEDA, PictureAnswer(20, 10, TwoColourGif(20, 10, {255, 255, 255}, {0, 0, 0}), false));
    // The corner pixel lies in the white left half, and the button takes its logo colour from this
    // background.
    const uint16_t background = *image->GetDib(nullptr, -1, -1)->GetPixelAddress(0, 0);
    EXPECT_EQ(background, kWhite);
    EXPECT_EQ(ToRgb565(CALogoButtonTestPeer::LogoColor(*button)), background);
    CDibDC face(10, 10, 0, 0, false);
    // Middle grey again, because it lights the logo without shifting its colours, so the pixels
    // can be compared with the background exactly.
    face.FillRect(MakeColor(128, 128, 128), 0, 0, 10, 10, false);
    CALogoButtonTestPeer::ApplyGatewayLogo(*button, &face);
    // The light and the black parts alike took the background's colour
    // before the face lit them.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(*face.GetPixelAddress(x, y), background) << x << "," << y;
    EXPECT_TRUE(button->GetText().IsEmpty());
}

TEST_F(PictureWindows, TheLogoButtonUsesTheGivenColourOrTheStyles) {
    CControlFields fields;
    fields.rect = CZVRect(20, 20, 60, 40);
    CALogoButton fromStyle(&root, fields, "a.gif");
    EXPECT_EQ(CALogoButtonTestPeer::LogoColor(fromStyle), harness.Style().GetStyleColor(17, 0));
    // With a colour in the fields the style is no longer asked. The given colour becomes the
    // logo's and not the face's, which is middle grey.
    fields.colour = MakeColor(1, 2, 3);
    CALogoButton given(&root, fields, "a.gif");
    EXPECT_EQ(CALogoButtonTestPeer::LogoColor(given), MakeColor(1, 2, 3));
    EXPECT_EQ(given.GetFaceColor(), MakeColor(128, 128, 128));
}

class IconButtons : public PictureWindows {
protected:
    CIconButton* Make(int kind, int id) {
        CControlFields fields;
        fields.rect = CZVRect(20, 20, 80, 40);
        fields.kind = kind;
        fields.commandId = id;
        fields.bevel = 3;
        // A negative radius is passed on purpose; the button must treat it as 0.
        fields.radius = -2;
        auto* button = new CIconButton(&root, fields, "icon.png");
        root.AddChild(button);
        harness.Clock().Advance(200);
        return button;
    }
};

TEST_F(IconButtons, ACommandButtonTellsTheGatewayAndItsParent) {
    CIconButton* button = Make(171, 40);
    EXPECT_EQ(button->GetBevel(), 3);
    EXPECT_EQ(button->GetCornerRadius(), 0);
    harness.PaintAll();
    harness.Press(40, 40);
    harness.Release(40, 40);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_COMMANDBUTTON));
    // Kind 171 sends its id followed by -1 and also hands the command to its parent. Kind 172, in
    // the next test, sends 0 and its id in another message and leaves the parent out.
    EXPECT_EQ(Sent(ZVM_UI_COMMANDBUTTON)[0].payload, Bytes(PayloadWriter().Int(40).Int(-1)));
    EXPECT_EQ(root.commands, std::vector<int>{40});
    EXPECT_TRUE(Sent(ZVM_UI_BUTTONPRESS).empty());
}

TEST_F(IconButtons, AnyOtherKindOnlyTellsTheGateway) {
    CIconButton* button = Make(172, 41);
    harness.PaintAll();
    harness.Press(40, 40);
    harness.Release(40, 40);
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_UI_BUTTONPRESS));
    EXPECT_EQ(Sent(ZVM_UI_BUTTONPRESS)[0].payload, Bytes(PayloadWriter().Int(0).Int(41)));
    EXPECT_TRUE(root.commands.empty());
    EXPECT_EQ(button->GetCommandId(), 41);
}

TEST_F(IconButtons, TheGatewaysPictureTintsTheFaceWhenItArrives) {
    CIconButton* button = Make(172, 41);
    harness.PaintAll();
    const uint16_t grey = harness.PixelAt(60, 40);
    CZVImage* image = Awaited("icon.png", ZVM_IMAGE_GETSKINQ, 0, CZVImage::kSkin, 0);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKINA, PictureAnswer(20, 10, kRedGif, true));
    const uint16_t tinted = harness.PixelAt(60, 40);
    EXPECT_NE(tinted, grey);
    // The shift leaves the five red bits, 0 to 31, and the mask the six green ones, 0 to 63: above
    // 20 and below 20 mean clearly red, without fixing the exact shade.
    EXPECT_GT(tinted >> 11, 20);
    EXPECT_LT((tinted >> 5) & 63, 20);
    EXPECT_TRUE(button->GetText().IsEmpty());
}

// The picture that tints the face arrives while a pop-up lies over part of the button: the paint
// step shows the tinted face as a whole repaint draws it, beside the pop-up and beneath it.
TEST_F(IconButtons, ThePictureThatArrivesBeneathAPopUpTintsTheFaceBeneathIt) {
    Make(172, 41);
    // The pop-up covers x 70 to 109 of a button that spans 20 to 99, so x 50 samples the free face
    // and x 90 the covered part.
    testsupport::OpenSolidPopUp(root, CZVRect(70, 30, 40, 20), 0x20C020);
    harness.PaintAll();
    const uint16_t grey = harness.PixelAt(50, 40);
    CZVImage* image = Awaited("icon.png", ZVM_IMAGE_GETSKINQ, 0, CZVImage::kSkin, 0);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_IMAGE_GETSKINA, PictureAnswer(20, 10, kRedGif, true));
    EXPECT_NE(harness.PixelAt(50, 40), grey) << "the face is not tinted";
    EXPECT_EQ(harness.PixelAt(90, 40), ToRgb565(0x20C020)) << "the pop-up is drawn over";
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), "icon_button_beneath_pop_up"));
    root.CloseOverlay();
}

TEST_F(IconButtons, ARefusedPictureLeavesAPlainFaceWithoutItsName) {
    CIconButton* button = Make(171, 40);
    harness.PaintAll();
    // Sampled before the refusal and used as the measure afterwards: neither a tint nor a caption
    // may change the face.
    const uint16_t face = harness.PixelAt(60, 40);
    EXPECT_TRUE(button->GetText().IsEmpty());
    CZVImage* image = Awaited("icon.png", ZVM_IMAGE_GETSKINQ, 0, CZVImage::kSkin, 0);
    ASSERT_NE(image, nullptr);
    Answer(image, ZVM_SESSION_ERROR, {});
    harness.PaintAll();
    EXPECT_TRUE(button->GetText().IsEmpty());
    // No caption anywhere on the face: every pixel inside the bevel is the face's.
    for (int y = 28; y < 52; ++y)
        for (int x = 28; x < 92; ++x) ASSERT_EQ(harness.PixelAt(x, y), face) << x << "," << y;
}

TEST(ReadyMadeIcon, TintsBothFacesWhicheverComesFirst) {
    // Declared ahead of the harness, so the fonts are pinned before it is built and stay so until
    // it is gone.
    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness;
    CDibDC picture(4, 4, 0, 0, false);
    picture.FillRect(MakeColor(255, 0, 0), 0, 0, 4, 4, false);
    auto* button = new CIconButton(&harness.Root(), CZVRect(0, 0, 40, 20), 9, 16, &picture);
    harness.Root().AddChild(button);
    // The pressed face is asked for first, so the tint must not depend on the normal face having
    // been built before it.
    CDibDC* pressed = button->GetPressedImage();
    CDibDC* normal = button->GetNormalImage();
    ASSERT_TRUE(pressed && normal);
    for (CDibDC* face : {pressed, normal}) {
        // The middle of the 40 x 20 face, where the centred 4 x 4 picture would lie.
        const uint16_t p = *face->GetPixelAddress(20, 10);
        EXPECT_GT(p >> 11, 20);
        EXPECT_LT((p >> 5) & 63, 20);
    }
}

}  // namespace
