// The picture control of gateway pages: what each kind asks for and at which
// size, the scale rule, answers that do not decode, "Image Not Available",
// the full-screen picture each control asks for itself and its hold, the
// tracker a dying control leaves alone, and the camera's live view in front until a touch.
#include "vistrel/media/pictures/picview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/wire.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/page_fixture.h"
#include "support/sample_installation.h"
#include "support/surface_image.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/pagecommands.h"

namespace {

class PicView : public vistreltest::PageTest {
protected:
    // The sample house answers the window's own questions; the pictures are the test's.
    PicView() {
        testsupport::ServeSampleInstallation(gateway);
        for (uint16_t id : {ZVM_PICTURES_GETPICTUREQ, ZVM_PICTURES_GETALBUMPICTUREQ, ZVM_PICTURES_GETFRAMEPICTUREQ,
                            ZVM_PICTURES_SUBSCRIBEFRAMEQ, ZVM_WEATHER_GETIMAGEQ, ZVM_VIDEO_GETSNAPSHOTQ})
            gateway.On(id, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    }
    void SetUp() override {
        Connect();
        ASSERT_TRUE(Settle());
        page = Place(new CZVWindow(window.get(), CZVRect(0, 0, 320, 240), 0));
    }

    // A control on the page, as gateway pages place them.
    CPicView* Make(int kind, CZVRect rect, int bevelType = 0, const char* name = "logo.jpg", int id = 2) {
        return Place(new CPicView(page, rect, server, name, kind, id, bevelType));
    }
    // The ints of the last request of that id the gateway received, once every request is in.
    std::vector<int32_t> LastRequest(uint16_t id) {
        EXPECT_TRUE(Settle());
        const std::vector<testsupport::Frame> frames = gateway.RequestsOf(id);
        return frames.empty() ? std::vector<int32_t>{} : testsupport::IntsOf(frames.back());
    }
    size_t RequestsOf(uint16_t id) {
        EXPECT_TRUE(Settle());
        return gateway.RequestsOf(id).size();
    }
    static void Give(CPicView* view, uint16_t id, const std::vector<uint8_t>& payload) {
        CZVMSG message(0, id);
        if (!payload.empty()) message.WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
        message.ResetPosition();
        view->OnMessage(&message);
    }
    // 0x2AF8 {w, h, JPEG} of a flat w x h picture.
    static void GivePicture(CPicView* view, int w, int h, uint8_t red = 200) {
        CZVMSG message(0, ZVM_PICTURES_PICTURE);
        message.WriteInt(w);
        message.WriteInt(h);
        const std::vector<uint8_t> jpeg = picturetest::FlatJpeg(w, h, red, 120, 60);
        message.WriteBytes(jpeg.data(), static_cast<int32_t>(jpeg.size()));
        message.ResetPosition();
        view->OnMessage(&message);
    }
    CZVWindow* page = nullptr;

    // A touch in the middle of the control, a second after the one before.
    void TapMiddle(CPicView* view) {
        clock.Advance(1000);
        const int x = view->ToRootX(view->GetWidth() / 2), y = view->ToRootY(view->GetHeight() / 2);
        view->OnLButtonDown(x, y, 0);
        view->OnLButtonUp(x, y, 0);
    }
};

TEST_F(PicView, EachKindAsksForItsPictureAtItsInnerSizeRoundedUpToEven) {
    struct Case {
        int kind;
        int bevelType;
        uint16_t request;
        std::vector<int32_t> (*expected)(int32_t sink);
    };
    // 201 x 120 with an inset of 2: 197 rounded up to 198, 116.
    const Case cases[] = {
        {CPicView::kNamedPicture, 1, ZVM_PICTURES_GETPICTUREQ,
         [](int32_t) {
             return std::vector<int32_t>{198, 116};
         }},
        {CPicView::kFirstAlbum, 1, ZVM_PICTURES_GETALBUMPICTUREQ,
         [](int32_t sink) {
             return std::vector<int32_t>{sink, 2, 198, 116};
         }},
        {CPicView::kWeather, 0, ZVM_WEATHER_GETIMAGEQ,
         [](int32_t) {
             return std::vector<int32_t>{202, 120};
         }},
        {CPicView::kPhotoFrame, 1, ZVM_PICTURES_GETFRAMEPICTUREQ,
         [](int32_t sink) {
             return std::vector<int32_t>{sink, 2, 198, 116};
         }},
        // The camera's snapshot is not rounded.
        {CPicView::kCamera, 1, ZVM_VIDEO_GETSNAPSHOTQ,
         [](int32_t) {
             return std::vector<int32_t>{2, 197, 116};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CPicView* view = Make(c.kind, CZVRect(10, 10, c.kind == CPicView::kWeather ? 202 : 201, 120), c.bevelType);
        std::vector<int32_t> asked = LastRequest(c.request);
        if (c.kind == CPicView::kNamedPicture) asked.resize(2);  // the name follows
        EXPECT_EQ(asked, c.expected(view->GetId()));
        Drop(view);
    }
    EXPECT_EQ(LastRequest(ZVM_PICTURES_SUBSCRIBEFRAMEQ), std::vector<int32_t>{2});
}

TEST_F(PicView, AnswersCloseToTheControlsSizeStayAndOthersAreScaledToIt) {
    CPicView* view = Make(CPicView::kNamedPicture, CZVRect(0, 0, 128, 100));
    GivePicture(view, 130, 100);
    ASSERT_NE(view->GetPicture(), nullptr);
    EXPECT_EQ(view->GetPicture()->GetRequestedWidth(), 130);
    GivePicture(view, 640, 480);
    EXPECT_EQ(view->GetPicture()->GetRequestedWidth(), 128);
    EXPECT_EQ(view->GetPicture()->GetHeight(), 100);
}

// An answer a little larger than the control's inside, as the even width it asks for or one within
// the slack, shows within the control: a full repaint leaves the screen around it as it was, and the
// control as its answer shows it is what that repaint draws.
TEST_F(PicView, AnAnswerLargerThanTheControlShowsWithinIt) {
    constexpr int kBevelTypes[] = {0, 3};  // none, and a sunken one with an inset of 2
    struct Answer {
        int width;
        int height;
    };
    // 201 x 120 with an inset of 2 asks for 198 x 116, a column more than fits.
    constexpr Answer kAnswers[] = {{198, 116}, {220, 138}};
    const CZVRect rect(10, 10, 201, 120);
    for (const int bevelType : kBevelTypes)
        for (const Answer& answer : kAnswers) {
            SCOPED_TRACE(::testing::Message()
                         << "bevel type " << bevelType << ", " << answer.width << " x " << answer.height);
            CPicView* view = Make(CPicView::kNamedPicture, rect, bevelType);
            window->PaintAll();
            const testsupport::Image565 before = testsupport::ImageOf(*window->GetScreen());
            GivePicture(view, answer.width, answer.height);
            window->PaintAndPresent();
            const testsupport::Image565 shown = testsupport::ImageOf(*window->GetScreen());
            const testsupport::Image565 repaint = vistreltest::RepaintedOffScreen(*window);
            int changedAround = 0;
            for (int y = 0; y < repaint.height; ++y)
                for (int x = 0; x < repaint.width; ++x)
                    changedAround += !rect.Contains(x, y) && repaint.At(x, y) != before.At(x, y);
            EXPECT_EQ(changedAround, 0);
            EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, repaint, "picview_larger_answer"));
            Drop(view);
        }
}

TEST_F(PicView, AnAnswerThatDoesNotDecodeKeepsThePictureShown) {
    CPicView* view = Make(CPicView::kFirstAlbum, CZVRect(0, 0, 128, 100));
    GivePicture(view, 128, 100);
    CDibDC* shown = view->GetPicture();
    std::vector<uint8_t> broken = picturetest::FlatJpeg(64, 48);
    broken.resize(broken.size() / 3);  // the header reads, the data ends early
    std::vector<uint8_t> payload = {64, 0, 0, 0, 48, 0, 0, 0};
    payload.insert(payload.end(), broken.begin(), broken.end());
    Give(view, ZVM_PICTURES_PICTURE, payload);
    EXPECT_EQ(view->GetPicture(), shown);
    // Sizes beyond the picture limits are refused before anything is made.
    Give(view, ZVM_PICTURES_PICTURE, {0, 0, 0, 0});
    EXPECT_EQ(view->GetPicture(), shown);
}

TEST_F(PicView, TheGatewaysPushesAskForTheNextPictureAndEndWithImageNotAvailable) {
    CPicView* view = Make(CPicView::kFirstAlbum, CZVRect(110, 80, 200, 150), 3);
    const size_t asked = RequestsOf(ZVM_PICTURES_GETALBUMPICTUREQ);
    Give(view, ZVM_PICTURES_NEXTPICTURE, {});
    EXPECT_EQ(LastRequest(ZVM_PICTURES_GETALBUMPICTUREQ).size(), 4u);
    EXPECT_EQ(RequestsOf(ZVM_PICTURES_GETALBUMPICTUREQ), asked + 1);
    Give(view, ZVM_PICTURES_PICTUREEND, {});
    ASSERT_NE(view->GetPicture(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(view), "vistrel_picview_not_available"));
    // A picture shown stays when the gateway ends without one.
    GivePicture(view, 196, 146);
    CDibDC* shown = view->GetPicture();
    Give(view, ZVM_PICTURES_PICTUREEND, {});
    EXPECT_EQ(view->GetPicture(), shown);
    // Five minutes after the last request the control asks again.
    clock.Advance(CPicView::kRefreshInterval + 1);
    window->OnIdle(false);
    EXPECT_EQ(RequestsOf(ZVM_PICTURES_GETALBUMPICTUREQ), asked + 2);
}

TEST_F(PicView, EachControlShowsOnlyItsOwnFullScreenPicture) {
    CPicView* first = Make(CPicView::kNamedPicture, CZVRect(10, 10, 100, 80));
    CPicView* second = Make(CPicView::kFirstAlbum, CZVRect(150, 10, 100, 80));
    GivePicture(first, 100, 80);
    GivePicture(second, 100, 80);
    TapMiddle(first);
    EXPECT_EQ(LastRequest(ZVM_PICTURES_GETPICTUREQ).front(), 320);
    // The other control's own touch asks for its own.
    TapMiddle(second);
    EXPECT_EQ(LastRequest(ZVM_PICTURES_GETALBUMPICTUREQ)[2], 320);
    // A release away from the control after a press on it asks for nothing.
    const size_t asked = RequestsOf(ZVM_PICTURES_GETPICTUREQ);
    first->OnLButtonDown(first->ToRootX(5), first->ToRootY(5), 0);
    first->OnLButtonUp(300, 200, 0);
    EXPECT_EQ(RequestsOf(ZVM_PICTURES_GETPICTUREQ), asked);
    // The second's answer shows full screen for it alone.
    GivePicture(second, 320, 240, 40);
    EXPECT_EQ(window->GetOverlayWindow(), second);
    // The first's own answer, still awaited, shows full screen for it.
    GivePicture(first, 320, 240, 90);
    EXPECT_EQ(window->GetOverlayWindow(), first);
}

TEST_F(PicView, TheHoldEndsAtAKeyATouchOrTenMinutesWhileTheGatewayKeepsTalking) {
    CPicView* view = Make(CPicView::kNamedPicture, CZVRect(10, 10, 100, 80));
    CPicView* other = Make(CPicView::kFirstAlbum, CZVRect(160, 100, 150, 130));
    GivePicture(view, 100, 80);
    auto hold = [&] {
        TapMiddle(view);
        GivePicture(view, 320, 240, 40);
        ASSERT_EQ(window->GetOverlayWindow(), view);
    };
    hold();
    // The held picture covers the whole screen, not only the control.
    window->PaintAll();
    const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
    EXPECT_EQ(screen.pixels[235 * 320 + 5], screen.pixels[50 * 320 + 60]);
    // Gateway messages are still taken in while the picture is held.
    ASSERT_TRUE(gateway.Push(ZVM_PICTURES_PICTUREEND, {}, other->GetId()));
    ASSERT_TRUE(PollUntil([&] { return other->GetPicture() != nullptr; }));
    EXPECT_EQ(window->GetOverlayWindow(), view);
    window->OnWindowEvent({platform::kWmKeyDown, 0, 0, 0, 'A', 0});
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_NE(window->GetFocusWindow(), view);

    hold();
    window->OnWindowEvent({platform::kWmLButtonDown, 300, 200, 0, 0, 0});
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);

    hold();
    clock.Advance(CPicView::kHoldLimit - 1);
    view->OnIdle(false);
    EXPECT_EQ(window->GetOverlayWindow(), view);
    clock.Advance(1);
    view->OnIdle(false);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
}

TEST_F(PicView, TheCameraAsksForASnapshotEveryFiveSecondsUnlessItsLiveViewIsShown) {
    Make(CPicView::kCamera, CZVRect(10, 10, 100, 80));
    const size_t asked = RequestsOf(ZVM_VIDEO_GETSNAPSHOTQ);
    clock.Advance(CPicView::kSnapshotInterval + 1);
    window->OnIdle(false);
    EXPECT_EQ(RequestsOf(ZVM_VIDEO_GETSNAPSHOTQ), asked + 1);
    // The live view sets the main window's modal flag.
    window->SetModal(true);
    clock.Advance(CPicView::kSnapshotInterval + 1);
    window->OnIdle(false);
    EXPECT_EQ(RequestsOf(ZVM_VIDEO_GETSNAPSHOTQ), asked + 1);
    window->SetModal(false);
}

// A touch on a camera opens its live view in front of the tree, which turns modal, with the
// camera's stream started; the next touch anywhere closes it and gives the tree the screen back.
TEST_F(PicView, TheCameraLiveViewStaysInFrontUntilTheNextTouch) {
    CPicView* camera = Make(CPicView::kCamera, CZVRect(10, 10, 100, 80), 0, "", 5);
    window->PaintAndPresent();
    TapMiddle(camera);
    CVideoWnd* video = camera->GetVideoWindow();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(window->GetOverlayWindow(), nullptr);
    EXPECT_TRUE(window->GetOverlayWindow()->IsDescendant(video));
    EXPECT_TRUE(window->GetModal());
    EXPECT_EQ(LastRequest(ZVM_VIDEO_STARTSTREAMQ).at(0), 5);
    clock.Advance(1000);
    window->OnWindowEvent({platform::kWmLButtonDown, 300, 200, 0, 0, 0});
    window->OnWindowEvent({platform::kWmLButtonUp, 300, 200, 0, 0, 0});
    EXPECT_EQ(camera->GetVideoWindow(), nullptr);
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);
    EXPECT_FALSE(window->GetModal());
    EXPECT_EQ(LastRequest(ZVM_VIDEO_STOPSTREAMQ).at(0), 5);
    // The release that followed the closing touch opened nothing again.
    window->OnIdle(false);
    EXPECT_EQ(camera->GetVideoWindow(), nullptr);
}

TEST_F(PicView, ADyingControlLeavesAnotherControlsTrackingAlone) {
    CPicView* tracking = Make(CPicView::kNamedPicture, CZVRect(10, 10, 100, 80));
    CPicView* other = Make(CPicView::kNamedPicture, CZVRect(150, 10, 100, 80));
    GivePicture(tracking, 100, 80);
    ASSERT_TRUE(Settle());
    TapMiddle(tracking);
    Drop(other);
    ASSERT_TRUE(Settle());
    window->PaintAll();
    // The pieces of a picture on its way still show as progress on the tracking control.
    const CZVRect bar = tracking->GetProgressRect();
    const int x = tracking->ToRootX(bar.x + 2), y = tracking->ToRootY(bar.y + bar.h / 2);
    auto pixel = [&] { return testsupport::ImageOf(*window->GetScreen()).At(x, y); };
    const uint16_t before = pixel();
    const uint16_t nobody = 0x7000;
    ASSERT_TRUE(gateway.Push(ZVM_PICTURES_PICTURE, {0, 0, 0, 0, 0, 0, 0, 0}, nobody));
    // Each poll ends as a pass of the main loop does, with the paint step.
    EXPECT_TRUE(PollUntil([&] {
        window->PaintAndPresent();
        return pixel() != before;
    }));
}

// The sample house's panel of picture controls, built by the page control factory.
class PicViewPanel : public vistreltest::PageTest {
protected:
    static constexpr int kPanelId = 50;

    PicViewPanel() {
        RegisterMediaPages();
        testsupport::ServeSampleInstallation(gateway);
        ReplaceWithLargerWindow(800, 480);
    }
    void SetUp() override { Connect(); }

    std::vector<CPicView*> Views(CZVWindow* panel) {
        std::vector<CPicView*> views;
        for (ZVPOSITION pos = panel->GetChildren().GetHeadPosition(); pos;)
            if (auto* view = dynamic_cast<CPicView*>(static_cast<CZVWindow*>(panel->GetChildren().GetNext(pos))))
                views.push_back(view);
        return views;
    }
};

TEST_F(PicViewPanel, EveryKindShowsWhatTheSampleHouseServes) {
    // Right of the main menu.
    const CZVRect area = window->GetPageArea();
    auto* panel = Place(new CGatewayPanel(window.get(), CZVRect(area.x + 10, 0, area.w - 20, 400), 0, kPanelId, 0));
    const std::vector<CPicView*> views = Views(panel);
    ASSERT_EQ(views.size(), 6u);
    ASSERT_TRUE(SettleUntil([&] {
        for (CPicView* view : views)
            if (!view->GetPicture()) return false;
        return true;
    }));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(panel), "vistrel_picview_panel"));
    // A touch on the photo frame opens the link the gateway gave it in the web viewer.
    clock.Advance(1000);
    const int x = views[3]->ToRootX(views[3]->GetWidth() / 2), y = views[3]->ToRootY(views[3]->GetHeight() / 2);
    window->OnWindowEvent({platform::kWmLButtonDown, x, y, 0, 0, 0});
    window->OnWindowEvent({platform::kWmLButtonUp, x, y, 0, 0, 0});
    EXPECT_EQ(CMainWndTestPeer::PendingCommand(*window), kCommandWeb);
    EXPECT_EQ(CMainWndTestPeer::WebJumpUrl(*window), "about:blank");
}

}  // namespace
