// The idle screen's slides with the tablet's see-through buttons: each button
// shows the slide it lies over, never what the screen showed before, the date
// shows the envelope beside it while new messages wait, and on a small screen
// Prev, Next and Pause stand on a row of their own, each caption whole.
#include <gtest/gtest.h>

#include "core/messages/shellmessages.h"
#include "core/zvtime.h"
#include "platform/tablet/tabletwindow.h"
#include "samplegateway/common/slides.h"
#include "support/gateway_wire.h"
#include "support/golden.h"
#include "support/mainwnd_peer.h"
#include "support/sample_installation.h"
#include "support/shell_fixture.h"
#include "support/surface_image.h"
#include "support/wait.h"
#include "vistrel/media/pictures/thumbbutton.h"
#include "vistrel/shell/idlescreen.h"
#include "vistrel/shell/idlescreen_peer.h"
#include "vistrel/shell/slideshow.h"
#include "vistrel/shell/slideshow_peer.h"
#include "vistrel/shell/tabletsettings.h"
#include "widgets/pictures/thumbbuttonfactory.h"

namespace {

constexpr int kButtonRows = 40;  // the date and the buttons at the bottom

class IdleSlides : public vistreltest::ShellTest {
protected:
    // A window of the size, and slides of the size that fits it.
    explicit IdleSlides(int width = 800, int height = 480, int slideWidth = 480, int slideHeight = 320)
        : m_slideWidth(slideWidth), m_slideHeight(slideHeight) {
        testsupport::ServeSampleInstallation(gateway);
        InstallThumbButtons();
        ReplaceWithLargerWindow(width, height);
    }
    ~IdleSlides() override {
        SetThumbButtonFactory(nullptr);
        g_nClockOffsetMinutes = 0;
    }
    // Connected, with the house's settings (the three buttons on) and clock in.
    void ConnectAndSettle() {
        Connect();
        ASSERT_TRUE(SettleUntil([this] { return window->GetTabletSettings().IsLoaded(); }));
        ASSERT_TRUE(PollUntil([] { return g_nClockOffsetMinutes != 0; }));
        ASSERT_TRUE(window->GetTabletSettings().HasSlideButtons());
    }
    void ShowSlide(int number) {
        const testsupport::Bytes jpeg = samplegateway::SlidePicture(number, m_slideWidth, m_slideHeight);
        CZVMSG picture(0, ZVM_PICTURES_PICTURE);
        picture.WriteInt(m_slideWidth);
        picture.WriteInt(m_slideHeight);
        picture.WriteBytes(jpeg.data(), static_cast<int32_t>(jpeg.size()));
        window->OnMessage(&picture);
        ASSERT_TRUE(CIdleScreenTestPeer::Slides(CMainWndTestPeer::IdleScreen(*window)).HasButtons());
    }
    void NewMessages(int count) {
        CZVMSG answer(0, ZVM_MESSAGES_GETNEWCOUNTA);
        answer.WriteInt(count);
        window->OnMessage(&answer);
    }
    // A touch on the idle screen, through the main window's events as the screen sends them.
    void Touch(int x, int y) {
        window->OnWindowEvent({platform::kWmLButtonDown, x, y, 0, 0, 0});
        window->OnWindowEvent({platform::kWmLButtonUp, x, y, 0, 0, 0});
    }
    testsupport::Image565 Screen() { return testsupport::ImageOf(*window->GetScreen()); }
    // The bottom rows, where the date and the buttons lie.
    testsupport::Image565 ButtonBand() {
        const testsupport::Image565 screen = Screen();
        const int width = window->GetWidth(), height = window->GetHeight();
        testsupport::Image565 band{width, kButtonRows, {}};
        for (int y = height - kButtonRows; y < height; ++y)
            for (int x = 0; x < width; ++x) band.pixels.push_back(screen.At(x, y));
        return band;
    }

private:
    int m_slideWidth, m_slideHeight;
};

// The buttons of a slide look the same whatever the screen showed before it:
// the logo, or another slide with its own buttons and captions.
TEST_F(IdleSlides, ButtonsShowTheirSlideNotThePreviousScreen) {
    ConnectAndSettle();
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    ShowSlide(1);
    const testsupport::Image565 afterLogo = ButtonBand();
    ShowSlide(0);
    ShowSlide(1);
    EXPECT_EQ(ButtonBand().pixels, afterLogo.pixels);
}

// The house has two new messages: the slide after the one that brought the
// count shows the envelope left of the date, both whole, and Prev, Next and
// Pause read on their faces.
TEST_F(IdleSlides, WithNewMessagesTheEnvelopeStandsBesideTheDate) {
    ConnectAndSettle();
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    ASSERT_TRUE(CSlideShowTestPeer::Request(CIdleScreenTestPeer::Slides(CMainWndTestPeer::IdleScreen(*window)), +1));
    ASSERT_TRUE(Settle());
    ASSERT_GT(window->GetNewMessageCount(), 0);
    ShowSlide(0);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "vistrel_idle_slide_messages"));
}

// An envelope still on its way when its slide is drawn is drawn on the
// screen once it comes, as a slide drawn after it shows it.
TEST_F(IdleSlides, AnEnvelopeThatComesAfterItsSlideIsDrawnOnceItComes) {
    ConnectAndSettle();
    NewMessages(2);
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    ShowSlide(0);
    const testsupport::Image565 awaited = ButtonBand();
    ASSERT_TRUE(Settle());
    CIdleScreenTestPeer::Slides(CMainWndTestPeer::IdleScreen(*window)).Step();
    const testsupport::Image565 arrived = ButtonBand();
    EXPECT_NE(arrived.pixels, awaited.pixels);
    ShowSlide(0);
    EXPECT_EQ(ButtonBand().pixels, arrived.pixels);
}

// A tablet's smallest screen, 320 x 240: the date takes most of the bottom row.
class SmallIdleSlides : public IdleSlides {
protected:
    SmallIdleSlides() : IdleSlides(320, 240, 200, 120) {}
    // The direction of the last slide asked for (+1 next, -1 previous); 0 when none was.
    int LastDirection() {
        const std::vector<testsupport::Frame> asked = gateway.RequestsOf(ZVM_PICTURES_GETSLIDEQ);
        if (asked.empty()) return 0;
        const std::vector<int32_t> values = testsupport::IntsOf(asked.back());
        return values.size() == 4 ? values[3] : 0;
    }
};

// Prev, Next and Pause stand on a row above the date, each wide enough for its caption; a touch on
// a face is that button's even where the date's or a neighbour's touch margin reaches over it; and
// the bar that Prev and Next put up covers the buttons that went.
TEST_F(SmallIdleSlides, TheButtonsStandAboveTheDateAndEachTouchOnAFaceIsItsButtons) {
    ConnectAndSettle();
    CMainWndTestPeer::IdleScreen(*window).ShowIdleScreen();
    ShowSlide(0);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "vistrel_idle_slide"));

    // The row's faces: Prev 5..104, Next 110..209, Pause 215..314, from y 174 to 201; the date's
    // touch margin reaches 30 above its top at 207.
    struct Case {
        const char* what;
        int x, y;
        int direction;  // of the slide asked for; 0 for none
        bool paused;
    } cases[] = {
        {"Prev's face within the date's margin", 20, 200, -1, false},
        {"Next's face within Prev's and the date's margins", 112, 199, +1, false},
        {"Pause's face within Next's margin", 216, 180, 0, true},
        {"the date's face", 100, 220, +1, false},
    };
    for (const Case& c : cases) {
        ShowSlide(1);
        const size_t asked = gateway.RequestsOf(ZVM_PICTURES_GETSLIDEQ).size();
        const bool wasPaused =
            CSlideShowTestPeer::IsPaused(CIdleScreenTestPeer::Slides(CMainWndTestPeer::IdleScreen(*window)));
        Touch(c.x, c.y);
        EXPECT_EQ(CMainWndTestPeer::IdleState(*window), kIdleScreen) << c.what;
        if (c.direction) {
            ASSERT_TRUE(testsupport::WaitUntil([&] {
                return gateway.RequestsOf(ZVM_PICTURES_GETSLIDEQ).size() > asked;
            })) << c.what;
            EXPECT_EQ(LastDirection(), c.direction) << c.what;
        } else {
            EXPECT_EQ(gateway.RequestsOf(ZVM_PICTURES_GETSLIDEQ).size(), asked) << c.what;
        }
        EXPECT_EQ(CSlideShowTestPeer::IsPaused(CIdleScreenTestPeer::Slides(CMainWndTestPeer::IdleScreen(*window))),
                  wasPaused != c.paused)
            << c.what;
    }

    ShowSlide(1);
    Touch(20, 190);  // Prev
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "vistrel_idle_slide_working"));
}

// At the minute the paused slide's date shows the new time, and its see-through buttons show the
// slide beneath them, not the faces they replace, the envelope still beside the date: the frame is
// the one a slide shown then presents.
TEST_F(SmallIdleSlides, AtTheMinuteTheButtonsAreDrawnAfreshOverTheirSlide) {
    ConnectAndSettle();
    CIdleScreen& idle = CMainWndTestPeer::IdleScreen(*window);
    CSlideShow& slides = CIdleScreenTestPeer::Slides(idle);
    idle.ShowIdleScreen();
    ASSERT_TRUE(CSlideShowTestPeer::Request(slides, +1));  // the envelope and the count come with it
    ASSERT_TRUE(Settle());
    ASSERT_GT(window->GetNewMessageCount(), 0);
    ShowSlide(0);
    const uint32_t shownAt = clock.TickCount();
    const uint32_t toMinute = MsToNextMinute(CZVTime());
    Touch(300, 190);  // Pause
    ASSERT_TRUE(CSlideShowTestPeer::IsPaused(slides));
    const std::vector<uint16_t> shown = largerScreen->GetFrame();

    clock.Set(shownAt + toMinute - 1);
    slides.Step();
    EXPECT_EQ(largerScreen->GetFrame(), shown);
    clock.Set(shownAt + toMinute);
    slides.Step();
    const std::vector<uint16_t> atMinute = largerScreen->GetFrame();
    EXPECT_NE(atMinute, shown);
    ShowSlide(0);
    EXPECT_EQ(largerScreen->GetFrame(), atMinute);
}

}  // namespace
