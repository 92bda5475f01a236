// The video window against a fake gateway: what it asks for, how it takes
// tiles and pictures, what a tap sends, and the registries that find it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "gfx/picture_files.h"
#include "gfx/zvdc.h"
#include "platform/tablet/keys.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/cameravideo.h"
#include "support/gateway_tree.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/surface_image.h"
#include "vistrel/media/video/fullscreenview.h"
#include "vistrel/media/video/playbackevent.h"
#include "vistrel/media/video/playbackeventsink.h"
#include "vistrel/media/video/videownd.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "widgets/buttons/zvbutton.h"

namespace {

std::vector<uint8_t> SolidJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    pictures::JpegSpec spec;
    spec.width = w;
    spec.height = h;
    for (int i = 0; i < w * h; ++i) spec.samples.insert(spec.samples.end(), {r, g, b});
    return pictures::MakeJpeg(spec);
}

struct EventSink : CPlaybackEventSink {
    void OnPlaybackEvent(const CPlaybackEvent& event) override { events.push_back(event); }
    std::vector<CPlaybackEvent> events;
};

CZVTime QuarterPastTwo() {
    CZVTime time;
    time.Set(2011, 6, 3, 15, 14, 15, 0, 0);
    return time;
}

// A playback event of kind 2 cut after the given fields: 0 none, 1 the kind, 2 half the time, 3 the
// time, 4 the text as well.
void WritePlaybackEvent(CZVMSG& message, int fields) {
    if (fields >= 1) message.WriteInt(2);
    if (fields == 2) message.WriteInt(2011);
    if (fields >= 3) message.WriteTime(QuarterPastTwo());
    if (fields >= 4) message.WriteString("Driveway camera");
    message.ResetPosition();
}

TEST(PlaybackEvent, IsReadWholeOrNotAtAll) {
    for (int fields = 0; fields < 4; ++fields) {
        CZVMSG message(0, ZVM_VIDEO_EVENT);
        WritePlaybackEvent(message, fields);
        CPlaybackEvent event{.kind = 7, .time = CZVTime(), .text = "kept"};
        EXPECT_FALSE(ReadPlaybackEvent(message, &event)) << fields;
        EXPECT_EQ(event.kind, 7) << fields;
        EXPECT_EQ(event.text, "kept") << fields;
    }
    CZVMSG message(0, ZVM_VIDEO_EVENT);
    WritePlaybackEvent(message, 4);
    CPlaybackEvent event;
    ASSERT_TRUE(ReadPlaybackEvent(message, &event));
    EXPECT_EQ(event.kind, 2);
    EXPECT_TRUE(event.time == QuarterPastTwo());
    EXPECT_EQ(event.text, "Driveway camera");
}

struct VideoListener : CVideoListener {
    void OnQualityLevel(int level) override { levels.push_back(level); }
    void OnSourceInfo(int a, int b) override { info = {a, b}; }
    void OnCameraMoves(bool left, bool right, bool up, bool down) override { moves = {left, right, up, down}; }
    std::vector<int> levels;
    std::vector<int> info;
    std::vector<int> moves;
};

class VideoWindow : public widgettest::GatewayTree {
protected:
    VideoWindow() { CreateVideoRegistries(); }
    ~VideoWindow() override { DestroyVideoRegistries(); }
    void SetUp() override {
        Connect();
        harness.Clock().Advance(1000);
    }
    CVideoWnd* Make(CZVRect rect, int pictureWidth, int pictureHeight, int source, int margin = 0) {
        auto* window = new CVideoWnd(&root, rect, pictureWidth, pictureHeight, &listener, margin, source, -1, true);
        root.AddChild(window);
        return window;
    }
    // Returns the message's whole size, as a frame acknowledgement counts it.
    static int32_t Deliver(CVideoWnd* window, uint16_t id, std::initializer_list<int32_t> ints,
                           const std::vector<uint8_t>& bytes = {}) {
        CZVMSG message(0, id);
        for (int32_t v : ints) message.WriteInt(v);
        if (!bytes.empty()) message.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        message.ResetPosition();
        window->OnMessage(&message);
        return message.GetTotalSize();
    }
    // A camera's MPEG file in the gateway's chunks at the quality level, the first chunk
    // resetting the stream; each chunk is decoded as far as it goes.
    static void FeedMpeg(CVideoWnd* window, std::span<const uint8_t> file, int quality) {
        constexpr size_t kChunk = 5000;
        for (size_t at = 0; at < file.size(); at += kChunk) {
            const size_t size = std::min(kChunk, file.size() - at);
            Deliver(window, ZVM_VIDEO_MPEGDATA, {at == 0, static_cast<int32_t>(size), quality << 8},
                    std::vector<uint8_t>(file.begin() + static_cast<ptrdiff_t>(at),
                                         file.begin() + static_cast<ptrdiff_t>(at + size)));
            CVideoScreen screen(*window);
            while (window->GetStreamBuffer().GetFill() >= CMpegDecoder::kFeedSize &&
                   window->DecodeStep(screen, false)) {
            }
        }
    }
    std::vector<int32_t> Next(uint16_t id) { return IntsOf(NextRequest(id)); }
    // The end of a pass of the main loop: the paint step, then the present of what was drawn;
    // the frame the user sees after it.
    testsupport::Image565 EndPass() {
        harness.PaintMarked();
        harness.PresentDrawn();
        return testsupport::PresentedFrame(harness.Native());
    }
    // The screen as a whole repaint of the tree draws it, the window in front over it (none: the
    // tree alone).
    testsupport::Image565 WholeRepaint(CZVWindow* front = nullptr) {
        CDibDC repaint(root.GetWidth(), root.GetHeight(), 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        if (front) front->Paint(&repaint, CZVWindow::Backdrop::kFill);
        return testsupport::ImageOf(repaint);
    }

    VideoListener listener;
};

TEST_F(VideoWindow, StartAsksForTheSourceItsStreamAndCapabilities) {
    CVideoWnd* window = Make(CZVRect(0, 0, 160, 120), 160, 120, 3);
    ASSERT_EQ(window->Start(3, 2), 1);
    EXPECT_EQ(Next(ZVM_VIDEO_SETQUALITY), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(Next(ZVM_VIDEO_SELECTSOURCEQ), (std::vector<int32_t>{3}));
    EXPECT_EQ(Next(ZVM_VIDEO_STARTSTREAMQ), (std::vector<int32_t>{3, window->GetId(), 160, 120, 7}));
    EXPECT_EQ(Next(ZVM_VIDEO_GETCAPSQ), (std::vector<int32_t>{3}));
    Deliver(window, ZVM_VIDEO_STARTSTREAMA, {0x400});
    Deliver(window, ZVM_VIDEO_SELECTSOURCEA, {4});
    EXPECT_EQ(window->GetCapabilities(), 0x400);
    EXPECT_EQ(listener.info, (std::vector<int>{4, 0}));
}

TEST_F(VideoWindow, ANoSourceWindowStillStartsButNeverStopsOrAsksForQuality) {
    CVideoWnd* window = Make(CZVRect(0, 0, 160, 120), 160, 120, -1);
    window->Start(-1, 1);
    window->Stop();
    EXPECT_EQ(Next(ZVM_VIDEO_STARTSTREAMQ)[0], -1);
    EXPECT_EQ(window->SetQuality(1), 0);
    EXPECT_FALSE(window->IsStopPending());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_VIDEO_SETQUALITY).empty());
    EXPECT_TRUE(gateway.RequestsOf(ZVM_VIDEO_STOPSTREAMQ).empty());
}

TEST_F(VideoWindow, TilesAreAcknowledgedAndDrawnExceptWhileAStopIsPending) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 1);
    harness.PaintAll();
    const std::vector<uint8_t> red = SolidJpeg(16, 16, 255, 0, 0);
    const int32_t redSize = Deliver(window, ZVM_VIDEO_TILE, {1, 1, 0, 0, 0, 16, 16, 0}, red);
    EXPECT_GE(redSize, static_cast<int32_t>(32 + red.size() + 8));
    EXPECT_EQ(Next(ZVM_VIDEO_FRAMEACK), (std::vector<int32_t>{redSize}));
    EXPECT_EQ(harness.PixelAt(8, 8) & 0xF800, 0xF800);
    EXPECT_EQ(listener.levels, (std::vector<int>{1}));

    window->Stop();
    EXPECT_EQ(Next(ZVM_VIDEO_STOPSTREAMQ), (std::vector<int32_t>{1, window->GetId()}));
    const std::vector<uint8_t> green = SolidJpeg(16, 16, 0, 255, 0);
    Deliver(window, ZVM_VIDEO_TILE, {1, 1, 0, 20, 0, 16, 16, 0}, green);  // dropped, not acknowledged
    Deliver(window, ZVM_VIDEO_STOPSTREAMA, {});
    // Past the buffer: acknowledged but not drawn.
    const int32_t pastSize = Deliver(window, ZVM_VIDEO_TILE, {1, 1, 0, 310, 0, 16, 16, 0}, green);
    const std::vector<uint8_t> blue = SolidJpeg(8, 8, 0, 0, 255);
    const int32_t blueSize = Deliver(window, ZVM_VIDEO_TILE, {2, 1, 0, 100, 100, 8, 8, 0}, blue);
    EXPECT_EQ(Next(ZVM_VIDEO_FRAMEACK), (std::vector<int32_t>{pastSize}));
    EXPECT_EQ(Next(ZVM_VIDEO_FRAMEACK), (std::vector<int32_t>{blueSize}));
    EXPECT_NE(harness.PixelAt(25, 8) & 0x07E0, 0x07E0);  // the dropped tile was not drawn
    EXPECT_NE(harness.PixelAt(315, 8) & 0x07E0, 0x07E0);
    EXPECT_EQ(harness.PixelAt(104, 104) & 0x001F, 0x001F);
    EXPECT_EQ(listener.levels, (std::vector<int>{1, 2}));
}

TEST_F(VideoWindow, WholePicturesAreScaledAndSetTheQualityByWidth) {
    CVideoWnd* window = Make(CZVRect(0, 0, 160, 120), 160, 120, 1);
    harness.PaintAll();
    const int widths[] = {160, 320, 639, 640};
    const int levels[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Deliver(window, ZVM_VIDEO_FRAME, {}, SolidJpeg(widths[i], 48, 0, 0, 255));
        ASSERT_FALSE(listener.levels.empty());
        EXPECT_EQ(listener.levels.back(), levels[i]) << widths[i];
    }
    EXPECT_EQ(harness.PixelAt(159, 119) & 0x001F, 0x001F);
    // A picture beyond what any gateway sends is refused before it is allocated.
    std::vector<uint8_t> huge = SolidJpeg(16, 16, 255, 0, 0);
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // the frame header's height and width
            huge[i + 5] = huge[i + 7] = 0x7F;
            break;
        }
    Deliver(window, ZVM_VIDEO_FRAME, {}, huge);
    EXPECT_EQ(harness.PixelAt(80, 60) & 0x001F, 0x001F);
}

TEST_F(VideoWindow, ATapAsksTheCameraToCentreOnThePointAfterTheLocalPan) {
    // A 400-pixel picture in a 320-pixel window: 80 pixels of pan.
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 400, 240, 5);
    harness.PaintAll();
    harness.Tap(160, 120);  // the centre asks for no move at all
    EXPECT_EQ(Next(ZVM_VIDEO_ZOOM), (std::vector<int32_t>{5, 0, 0, 0, 0}));
    harness.Tap(319, 120);  // 159 right: 79 panned here (the last position), 80 for the camera
    EXPECT_EQ(Next(ZVM_VIDEO_ZOOM), (std::vector<int32_t>{5, 80 * 100 / 320, 0, 0, 0}));
    const testsupport::Image565 panned = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == panned) << "the pan shows otherwise than a whole repaint draws it";
    window->ScrollBy(-500);  // back at the first position: a tap at the left edge pans nothing here
    harness.Tap(0, 120);
    EXPECT_EQ(Next(ZVM_VIDEO_ZOOM), (std::vector<int32_t>{5, -160 * 100 / 320, 0, 0, 0}));
}

// The rectangle is centred on the press and reaches to the finger, whatever margin lies around the
// picture; the centre is asked for from the middle of the picture area.
TEST_F(VideoWindow, ADragWithZoomAllowedAsksForTheRectangle) {
    for (const int margin : {0, 10}) {
        SCOPED_TRACE(margin);
        const int areaWidth = 320 - 2 * margin, areaHeight = 240 - 2 * margin;
        CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), areaWidth, areaHeight, 5, margin);
        Deliver(window, ZVM_VIDEO_STARTSTREAMA, {CVideoWnd::kCapZoomRect});
        harness.PaintAll();
        harness.Press(100, 100);
        window->OnMouseMove(140, 130, 0);  // 40 across, 30 down: the 4:3 rectangle
        harness.Release(140, 130);
        EXPECT_EQ(Next(ZVM_VIDEO_ZOOM),
                  (std::vector<int32_t>{5, (100 - 160) * 100 / areaWidth, (100 - 120) * 100 / areaHeight,
                                        40 * 200 / 320, 30 * 200 / 240}));
        root.DestroyChild(window);
    }
}

// The rectangle a finger drags to zoom into is lit by the window's paint over the picture: each
// step is shown by the paint step as a whole repaint draws it, beneath a pop-up that lies over the
// picture, and the picture shows unlit again once the rectangle shrinks or the finger lifts.
TEST_F(VideoWindow, TheDraggedZoomRectangleShowsBeneathAPopUpAndGoesWithTheFinger) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 5);
    Deliver(window, ZVM_VIDEO_STARTSTREAMA, {CVideoWnd::kCapZoomRect});
    Deliver(window, ZVM_VIDEO_FRAME, {}, SolidJpeg(320, 240, 100, 100, 100));
    testsupport::OpenSolidPopUp(root, CZVRect(150, 90, 60, 50), 0x20C020);
    harness.PaintAll();
    const uint16_t picture = harness.PixelAt(110, 110), face = ToRgb565(0x20C020);
    const struct {
        const char* step;
        std::function<void()> act;
        bool lit;  // the point 110, 110 lies in the rectangle
    } steps[] = {
        {"pressed", [&] { harness.Press(100, 100); }, false},
        {"dragged past the pop-up", [&] { harness.Move(170, 150); }, true},
        {"dragged back to a rectangle too small", [&] { harness.Move(105, 103); }, false},
        {"dragged out again", [&] { harness.Move(170, 150); }, true},
        {"lifted", [&] { harness.Release(170, 150); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(harness.PixelAt(110, 110) != picture, s.lit);
        EXPECT_EQ(harness.PixelAt(180, 115), face) << "the pop-up is drawn over";
        const testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, harness.Capture(), s.step));
    }
    root.CloseOverlay();
}

TEST_F(VideoWindow, CameraMovesAreCountedUntilAnsweredEvenWhileInputIsBlocked) {
    CVideoWnd* window = Make(CZVRect(0, 0, 160, 120), 160, 120, 2);
    ASSERT_EQ(window->CameraLeft(), 1);
    EXPECT_EQ(listener.moves, (std::vector<int>{1, 0, 0, 0}));
    CZVWindow other(&root, CZVRect(200, 0, 50, 50), 0);
    root.overlay = &other;
    Deliver(window, ZVM_VIDEO_CAMERALEFTA, {});
    Deliver(window, ZVM_VIDEO_STARTSTREAMA, {7});
    root.overlay = nullptr;
    root.RemoveChild(&other);
    EXPECT_EQ(listener.moves, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(window->GetCapabilities(), 7);
    window->OnKeyDown(platform::VK_DOWN, 0);
    EXPECT_EQ(Next(ZVM_VIDEO_CAMERADOWNQ), (std::vector<int32_t>{2}));
    EXPECT_EQ(Next(ZVM_VIDEO_CAMERAARROWDONE), (std::vector<int32_t>{2}));
}

TEST_F(VideoWindow, TheCameraAudioGoesToTheLastWindowOfTheSourceAndStopsForAll) {
    CVideoWnd* first = Make(CZVRect(0, 0, 80, 60), 80, 60, 4);
    CVideoWnd* second = Make(CZVRect(80, 0, 80, 60), 80, 60, 4);
    CVideoWnd* other = Make(CZVRect(160, 0, 80, 60), 80, 60, 6);
    other->StartAudio();
    EXPECT_EQ(NextRequest(ZVM_VIDEO_STARTAUDIOQ).sender, other->GetId());
    EXPECT_EQ(SelectVideoAudio(4), 1);
    EXPECT_EQ(NextRequest(ZVM_VIDEO_STOPAUDIO).sender, other->GetId());
    EXPECT_EQ(NextRequest(ZVM_VIDEO_STARTAUDIOQ).sender, second->GetId());
    EXPECT_EQ(StopAllVideoAudio(nullptr), 1);
    EXPECT_EQ(NextRequest(ZVM_VIDEO_STOPAUDIO).sender, second->GetId());
    EXPECT_EQ(GetVideoWindowCount(), 3);
    EXPECT_EQ(SelectVideoAudio(9), 0);
    EXPECT_EQ(StopAllVideoAudio(nullptr), 1);
    // With every audio off, stopping again asks for nothing: the next request is a new start.
    first->StartAudio();
    EXPECT_EQ(NextRequest(ZVM_VIDEO_STARTAUDIOQ).sender, first->GetId());
    EXPECT_EQ(gateway.RequestsOf(ZVM_VIDEO_STOPAUDIO).size(), 2u);
    EXPECT_EQ(gateway.RequestsOf(ZVM_VIDEO_STARTAUDIOQ).size(), 3u);
}

TEST(AlignVideoSize, SnapsToTheLargestFourByThreeWithin) {
    struct Case {
        int w, h, flags, ew, eh;
    };
    const Case cases[] = {
        {320, 240, 0x20, 320, 240}, {330, 250, 0x20, 320, 240}, {640, 120, 0x20, 160, 120},
        {160, 480, 0x20, 160, 120}, {5, 5, 0x20, 16, 12},       {330, 250, 0, 330, 250},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        AlignVideoSize(&w, &h, c.flags);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST_F(VideoWindow, ConnectingTextAndStatusTextLook) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 1);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "video_connecting"));
    CZVMSG message(0, ZVM_VIDEO_STATUSTEXT);
    message.WriteString("Camera offline");
    message.ResetPosition();
    window->OnMessage(&message);
    harness.PaintMarked();
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "video_status_text"));
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == shown) << "the screen differs from a whole repaint";
}

// A picture that arrives before the window was ever shown replaces the "Connecting" text: the first
// frame the user sees is the picture alone, whether it came whole or as one tile over the window.
TEST_F(VideoWindow, APictureArrivingBeforeTheFirstPaintLeavesNoConnectingText) {
    struct Delivery {
        const char* name;
        int top;  // each window has its own rows of the screen
        bool asTile;
    };
    const Delivery deliveries[] = {{"whole picture", 0, false}, {"one tile", 120, true}};
    const std::vector<uint8_t> blue = SolidJpeg(320, 120, 0, 0, 255);
    for (const Delivery& delivery : deliveries) {
        CVideoWnd* window = Make(CZVRect(0, delivery.top, 320, 120), 320, 120, 1);
        if (delivery.asTile)
            Deliver(window, ZVM_VIDEO_TILE, {1, 1, 0, 0, 0, 320, 120, 0}, blue);
        else
            Deliver(window, ZVM_VIDEO_FRAME, {}, blue);
        const testsupport::Image565 shown = EndPass();
        int notBlue = 0;
        for (int y = delivery.top; y < delivery.top + 120; ++y)
            for (int x = 0; x < 320; ++x) notBlue += (shown.At(x, y) & 0xFFE0) != 0 ? 1 : 0;
        EXPECT_EQ(notBlue, 0) << delivery.name;
    }
}

// The button is a brightness mask over the picture: its face leaves the picture as it is, its bevel
// lightens the top and left and darkens the bottom and right, inside the window's margin.
TEST_F(VideoWindow, AnMpegPictureShowsUnderAChildButton) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 308, 228, 3, 6);
    auto* button = new CZVButton(window, CZVRect(200, 180, 100, 40), 7, 16);
    button->SetText("Live", false);
    window->AddChild(button);
    harness.PaintAll();
    FeedMpeg(window, samplegateway::CameraVideo352x240(), 2);
    ASSERT_FALSE(listener.levels.empty());
    EXPECT_EQ(listener.levels.back(), 2);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "video_mpeg_under_button"));
}

// Pictures decoded one after another, paced on the clock, are each presented as they are drawn:
// the pictures move on from frame to frame, and the last frame shows the last picture.
TEST_F(VideoWindow, EachPictureIsPresentedAsItIsDrawn) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 3);
    harness.PaintAll();
    const testsupport::PresentLog log(harness.Native());
    FeedMpeg(window, samplegateway::CameraVideo352x240(), 2);
    const std::vector<testsupport::Image565>& frames = log.Frames();
    ASSERT_GE(frames.size(), 2u);
    int changes = 0;
    for (size_t i = 1; i < frames.size(); ++i) changes += frames[i] == frames[i - 1] ? 0 : 1;
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(frames.back() == harness.Capture());
}

// A recorder's stream passes its page only the events it could read whole.
TEST_F(VideoWindow, APlaybackEventReachesTheRecorderPageOnlyWhole) {
    gateway.Answer(ZVM_DVR_OPENSTREAMQ, testsupport::PayloadWriter().Int(300));
    CVideoWnd* window = Make(CZVRect(0, 0, 160, 120), 160, 120, 0);
    EventSink page;
    ASSERT_EQ(window->OpenDvrStream(&page, 20), 300);
    for (int fields = 0; fields <= 4; ++fields) {
        CZVMSG message(0, ZVM_VIDEO_EVENT);
        WritePlaybackEvent(message, fields);
        window->OnMessage(&message);
    }
    ASSERT_EQ(page.events.size(), 1u);
    EXPECT_EQ(page.events[0].kind, 2);
    EXPECT_TRUE(page.events[0].time == QuarterPastTwo());
    EXPECT_EQ(page.events[0].text, "Driveway camera");
}

// The decoder is fed whole pieces: the idle pass decodes once 5000 bytes wait, not before, and
// then tells the gateway how much is left.
TEST_F(VideoWindow, TheIdlePassDecodesOnceAWholePieceWaits) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 3);
    harness.PaintAll();
    const std::span<const uint8_t> file = samplegateway::CameraVideo352x240();
    auto chunk = [&](size_t at, size_t size) {
        return std::vector<uint8_t>(file.begin() + static_cast<ptrdiff_t>(at),
                                    file.begin() + static_cast<ptrdiff_t>(at + size));
    };
    Deliver(window, ZVM_VIDEO_MPEGDATA, {1, CMpegDecoder::kFeedSize - 1, 0}, chunk(0, CMpegDecoder::kFeedSize - 1));
    harness.Clock().Advance(100);
    window->OnIdle(false);
    EXPECT_EQ(window->GetStreamBuffer().GetFill(), CMpegDecoder::kFeedSize - 1);
    EXPECT_FALSE(gateway.WaitForRequest(ZVM_VIDEO_BUFFERLEVEL, nullptr, 0));

    Deliver(window, ZVM_VIDEO_MPEGDATA, {0, 1, 0}, chunk(CMpegDecoder::kFeedSize - 1, 1));
    harness.Clock().Advance(100);
    window->OnIdle(false);
    EXPECT_LT(window->GetStreamBuffer().GetFill(), CMpegDecoder::kFeedSize);
    EXPECT_EQ(Next(ZVM_VIDEO_BUFFERLEVEL), (std::vector<int32_t>{window->GetStreamBuffer().GetFill()}));
}

// The gateway switches a camera between its small and its large file as the quality changes: a
// window 320 wide shows each file's own last picture, whatever came before, and follows the
// level both ways.
TEST_F(VideoWindow, SwitchingQualityAcross320ShowsEachFilesOwnPictures) {
    CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 3);
    harness.PaintAll();
    FeedMpeg(window, samplegateway::CameraVideo176x144(), 0);
    const testsupport::Image565 small = harness.Capture();
    FeedMpeg(window, samplegateway::CameraVideo352x240(), 2);
    const testsupport::Image565 large = harness.Capture();
    EXPECT_NE(small, large);
    FeedMpeg(window, samplegateway::CameraVideo176x144(), 0);
    EXPECT_EQ(harness.Capture(), small);
    FeedMpeg(window, samplegateway::CameraVideo352x240(), 2);
    EXPECT_EQ(harness.Capture(), large);
    EXPECT_EQ(listener.levels, (std::vector<int>{0, 2, 0, 2}));
}

// What covers a playing video while pictures arrive: a pop-up over a part of it, or a modal view
// over the whole screen; and how the pictures arrive: a tile, a whole picture, or the MPEG-2
// stream buffered before the cover came and decoded by the idle passes under it.
TEST_F(VideoWindow, PicturesUnderACoverLeaveItWholeAndTheNewestShowsOnceItGoes) {
    const struct {
        const char* name;
        CZVRect rect;
        bool modal;
    } covers[] = {{"popup", CZVRect(150, 90, 60, 50), false}, {"modal", CZVRect(0, 0, 320, 240), true}};
    const struct {
        const char* name;
        std::function<void(CVideoWnd*)> beforeCover;
        std::function<void(CVideoWnd*)> underCover;
    } arrivals[] = {
        {"tile", [](CVideoWnd*) {},
         [](CVideoWnd* w) {
             Deliver(w, ZVM_VIDEO_TILE, {1, 1, 0, 0, 0, 16, 16, 0}, SolidJpeg(16, 16, 0, 0, 255));
         }},
        {"picture", [](CVideoWnd*) {},
         [](CVideoWnd* w) { Deliver(w, ZVM_VIDEO_FRAME, {}, SolidJpeg(320, 240, 0, 0, 255)); }},
        {"mpeg",
         [](CVideoWnd* w) {
             const std::span<const uint8_t> file = samplegateway::CameraVideo352x240();
             Deliver(w, ZVM_VIDEO_MPEGDATA, {1, static_cast<int32_t>(file.size()), 2 << 8},
                     std::vector<uint8_t>(file.begin(), file.end()));
         },
         [this](CVideoWnd*) { harness.RunFor(300); }},
    };
    constexpr COLORREF kCoverColour = 0x20C020;
    for (const auto& cover : covers) {
        for (const auto& arrival : arrivals) {
            const std::string name = std::string("video_under_") + cover.name + "_" + arrival.name;
            SCOPED_TRACE(name);
            CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 320, 240, 3);
            Deliver(window, ZVM_VIDEO_FRAME, {}, SolidJpeg(320, 240, 255, 0, 0));
            harness.PaintAll();
            const testsupport::Image565 before = testsupport::PresentedFrame(harness.Native());
            arrival.beforeCover(window);
            testsupport::OpenSolidPopUp(root, cover.rect, kCoverColour).Redraw();
            root.SetModal(cover.modal);
            const testsupport::Image565 covered = EndPass();

            arrival.underCover(window);
            const testsupport::Image565 shown = EndPass();
            EXPECT_EQ(testsupport::CountColour(shown, cover.rect, ToRgb565(kCoverColour)), cover.rect.w * cover.rect.h)
                << "the cover shows whole";
            EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, WholeRepaint(), name + "_covered"));
            // Beside a pop-up the paint step shows the newest picture; a modal view hides it all.
            EXPECT_EQ(shown != covered, !cover.modal);

            // The cover goes, and the shell gives the tree back what it covered.
            root.SetModal(false);
            root.CloseOverlay();
            root.Redraw(cover.rect);
            const testsupport::Image565 uncovered = EndPass();
            EXPECT_TRUE(testsupport::PresentedIsRepaint(uncovered, WholeRepaint(), name + "_uncovered"));
            EXPECT_NE(uncovered, before) << "the newest picture shows";
            root.DestroyChild(window);
        }
    }
}

// A button over the picture changes its look, or draws through a context of its own, while a pop-up
// lies over a part of it: the frame the pass presents keeps the pop-up whole and shows the button
// as a whole repaint draws it, and so does the next picture, laid under the button's new look.
TEST_F(VideoWindow, AChildButtonRepaintedUnderAPopUpLeavesThePopUpWhole) {
    const struct {
        const char* name;
        std::function<void(CZVButton&)> act;
    } changes[] = {
        {"caption", [](CZVButton& b) { b.SetText("Paused", true); }},
        {"disabled", [](CZVButton& b) { b.Enable(false, true); }},
        {"part_beneath", [](CZVButton& b) { b.Redraw(CZVRect(60, 0, 40, 40)); }},
        {"measured_in_own_context",
         [](CZVButton& b) {
             CZVDC dc(&b);
             dc.SetFont(16, 0, 0);
             dc.GetTextSize(CZVString("Paused"));
         }},
    };
    constexpr COLORREF kPopUpColour = 0x20C020;
    const CZVRect popUp(250, 150, 60, 60);  // over the button's right part and the margin beside it
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        CVideoWnd* window = Make(CZVRect(0, 0, 320, 240), 308, 228, 3, 6);
        auto* button = new CZVButton(window, CZVRect(200, 180, 100, 40), 7, 16);
        button->SetText("Live", false);
        window->AddChild(button);
        Deliver(window, ZVM_VIDEO_FRAME, {}, SolidJpeg(308, 228, 60, 90, 200));
        harness.PaintAll();
        testsupport::OpenSolidPopUp(root, popUp, kPopUpColour).Redraw();
        const testsupport::Image565 covered = EndPass();

        c.act(*button);
        const testsupport::Image565 shown = EndPass();
        EXPECT_EQ(testsupport::CountColour(shown, popUp, ToRgb565(kPopUpColour)), popUp.w * popUp.h)
            << "the pop-up shows whole";
        EXPECT_TRUE(
            testsupport::PresentedIsRepaint(shown, WholeRepaint(), std::string("video_child_under_popup_") + c.name));

        Deliver(window, ZVM_VIDEO_FRAME, {}, SolidJpeg(308, 228, 200, 90, 60));
        const testsupport::Image565 next = EndPass();
        EXPECT_NE(next, covered) << "the next picture shows beside the pop-up";
        EXPECT_TRUE(testsupport::PresentedIsRepaint(next, WholeRepaint(),
                                                    std::string("video_child_under_popup_next_") + c.name));
        root.CloseOverlay();
        root.DestroyChild(window);
    }
}

// A full-screen view is the modal view in front: its video presents each picture as it arrives,
// as a whole repaint of the tree and the view draws it.
TEST_F(VideoWindow, AFullScreenVideoPresentsEachPictureAsItArrives) {
    Make(CZVRect(0, 0, 320, 240), 320, 240, 3);  // the page's video beneath
    harness.PaintAll();
    auto view = std::make_unique<CFullScreenView>(&root, FullScreenPicture(320, 240), 4, -1, [] {});
    view->Open();
    ASSERT_EQ(root.GetOverlayWindow(), view.get());
    ASSERT_TRUE(root.GetModal());
    EndPass();
    const testsupport::PresentLog log(harness.Native());
    const struct {
        uint8_t r, g, b;
        uint16_t field;  // the field of the pixel the colour fills
    } colours[] = {{255, 0, 0, kRedField}, {0, 255, 0, kGreenField}, {0, 0, 255, kBlueField}};
    for (const auto& c : colours) {
        const size_t presents = log.Frames().size();
        Deliver(view->GetVideo(), ZVM_VIDEO_FRAME, {}, SolidJpeg(320, 240, c.r, c.g, c.b));
        ASSERT_GT(log.Frames().size(), presents) << "the picture is presented at once";
        const testsupport::Image565& frame = log.Frames().back();
        EXPECT_EQ(frame.At(160, 120) & (kRedField | kGreenField | kBlueField) & ~c.field, 0);
        EXPECT_EQ(frame.At(160, 120) & c.field, c.field);
        EXPECT_TRUE(testsupport::PresentedIsRepaint(frame, WholeRepaint(view.get()), "video_full_screen"));
    }
    CloseFullScreenView(std::move(view));
    EXPECT_EQ(root.GetOverlayWindow(), nullptr);
    EXPECT_FALSE(root.GetModal());
}

}  // namespace
