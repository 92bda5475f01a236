// The idle screen's slides with the tablet's see-through buttons: each button
// shows the slide it lies over, never what the screen showed before, and the
// date shows the envelope beside it while new messages wait.
#include <gtest/gtest.h>

#include "core/messages/shellmessages.h"
#include "core/zvtime.h"
#include "samplegateway/common/slides.h"
#include "support/golden.h"
#include "support/sample_installation.h"
#include "support/surface_image.h"
#include "vistrel/media/pictures/thumbbutton.h"
#include "vistrel/shell/idlescreen.h"
#include "vistrel/shell/tabletsettings.h"
#include "vistrel/shell_fixture.h"
#include "widgets/pictures/dibwnd.h"

namespace {

constexpr int kWidth = 800, kHeight = 480;
constexpr int kSlideWidth = 480, kSlideHeight = 320;
constexpr int kButtonRows = 40;  // the date and the buttons at the bottom

class IdleSlides : public vistreltest::ShellTest {
protected:
    IdleSlides() {
        testsupport::ServeSampleInstallation(gateway);
        InstallThumbButtons();
        ReplaceWithLargerWindow(kWidth, kHeight);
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
        const testsupport::Bytes jpeg = samplegateway::SlidePicture(number, kSlideWidth, kSlideHeight);
        CZVMSG picture(0, ZVM_PICTURES_PICTURE);
        picture.WriteInt(kSlideWidth);
        picture.WriteInt(kSlideHeight);
        picture.WriteBytes(jpeg.data(), static_cast<int32_t>(jpeg.size()));
        window->OnMessage(&picture);
        ASSERT_TRUE(window->GetIdleScreen().Slides().HasButtons());
    }
    void NewMessages(int count) {
        CZVMSG answer(0, ZVM_MESSAGES_GETNEWCOUNTA);
        answer.WriteInt(count);
        window->OnMessage(&answer);
    }
    testsupport::Image565 Screen() { return testsupport::ImageOf(*window->GetScreen()); }
    // The bottom rows, where the date and the buttons lie.
    testsupport::Image565 ButtonBand() {
        const testsupport::Image565 screen = Screen();
        testsupport::Image565 band{kWidth, kButtonRows, {}};
        for (int y = kHeight - kButtonRows; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) band.pixels.push_back(screen.At(x, y));
        return band;
    }
};

// The buttons of a slide look the same whatever the screen showed before it:
// the logo, or another slide with its own buttons and captions.
TEST_F(IdleSlides, ButtonsShowTheirSlideNotThePreviousScreen) {
    ConnectAndSettle();
    window->GetIdleScreen().ShowIdleScreen();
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
    window->GetIdleScreen().ShowIdleScreen();
    ASSERT_TRUE(window->GetIdleScreen().Slides().Request(+1));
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
    window->GetIdleScreen().ShowIdleScreen();
    ShowSlide(0);
    const testsupport::Image565 awaited = ButtonBand();
    ASSERT_TRUE(Settle());
    window->GetIdleScreen().Slides().Step();
    const testsupport::Image565 arrived = ButtonBand();
    EXPECT_NE(arrived.pixels, awaited.pixels);
    ShowSlide(0);
    EXPECT_EQ(ButtonBand().pixels, arrived.pixels);
}

}  // namespace
