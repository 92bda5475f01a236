// The analog clock's hands and steps, the lamp meter, and the pictures of
// the gateway's small display controls and buttons.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/wake.h"
#include "support/button_fixture.h"
#include "support/gateway_tree.h"
#include "support/golden.h"
#include "support/local_time.h"
#include "widgets/buttons/togglebutton.h"
#include "widgets/buttons/zonecommandbutton.h"
#include "widgets/gauges/analogclock.h"
#include "widgets/gauges/analogclock_peer.h"
#include "widgets/gauges/lampmeter.h"

namespace {

platform::LocalTime At(int hour, int minute, int second, int ms) {
    return testsupport::LocalTimeAt(2026, 3, 7, hour, minute, second, ms);
}

TEST(ClockHands, AnglesAtAQuarterPastTen) {
    CZVTime time;
    time.Set(2026, 3, 6, 7, 10, 15, 30, 500);
    const ClockHandAngles angles = HandAnglesAt(time);
    EXPECT_EQ(angles.second, -93);
    EXPECT_EQ(angles.minute, 0);
    EXPECT_EQ(angles.hour, -217);
}

class ClockTest : public widgettest::GatewayTree {
protected:
    CAnalogClock* MakeClock() {
        root.paintsFace = true;
        harness.Clock().SetLocalTime(At(10, 15, 30, 500));
        auto* clock = new CAnalogClock(&root, CZVRect(60, 20, 200, 200));
        root.AddChild(clock);
        harness.PaintAll();
        return clock;
    }
    // Where the second hand ends at this angle.
    static ZVPoint SecondHandEnd(CAnalogClock* clock, int degrees) {
        return CAnalogClockTestPeer::SecondHandEndAt(*clock, degrees);
    }
    static ZVPoint ShownEnd(CAnalogClock* clock) { return CAnalogClockTestPeer::ShownSecondHandEnd(*clock); }
    void Step(int ms) {
        harness.Clock().Advance(static_cast<uint32_t>(ms));
        harness.Idle();
    }
};

TEST_F(ClockTest, HandsTakeTheirThicknessFromTheFontSize) {
    CAnalogClock* clock = MakeClock();
    EXPECT_EQ(CAnalogClockTestPeer::HandThickness(*clock, kSecondHand), 2);
    EXPECT_EQ(CAnalogClockTestPeer::HandThickness(*clock, kMinuteHand), 4);
    EXPECT_EQ(CAnalogClockTestPeer::HandThickness(*clock, kHourHand), 8);
}

TEST_F(ClockTest, TheSecondHandIsRightFromTheFirstStep) {
    Connect();
    CAnalogClock* clock = MakeClock();
    Step(10);
    EXPECT_EQ(ShownEnd(clock).x, 0) << "nothing in the first 20 ms";
    Step(20);
    const ZVPoint expected = SecondHandEnd(clock, -93);  // 10:15:30.530
    EXPECT_EQ(ShownEnd(clock).x, expected.x);
    EXPECT_EQ(ShownEnd(clock).y, expected.y);
    Step(29500);  // 10:16:00.030: a new minute
    const ZVPoint top = SecondHandEnd(clock, 90);
    EXPECT_EQ(ShownEnd(clock).x, top.x);
    EXPECT_EQ(ShownEnd(clock).y, top.y);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "analog_clock"));
}

TEST_F(ClockTest, TheHandsMoveOnceASecondAndTheNextSecondIsAskedFor) {
    Connect();
    CAnalogClock* clock = MakeClock();
    platform::TakeWakeDelay(0);
    Step(30);  // 10:15:30.530
    const ZVPoint first = ShownEnd(clock);
    EXPECT_EQ(platform::TakeWakeDelay(60000), 470u) << "woken when 10:15:31 begins";
    Step(300);  // 10:15:30.830: the hand stays
    EXPECT_EQ(ShownEnd(clock).x, first.x);
    EXPECT_EQ(ShownEnd(clock).y, first.y);
    platform::TakeWakeDelay(0);
    // 10:15:31.001 (the calendar's second may begin a tick after the counter's).
    Step(170);
    platform::TakeWakeDelay(0);
    Step(1);
    const ZVPoint next = SecondHandEnd(clock, -96);
    EXPECT_EQ(ShownEnd(clock).x, next.x);
    EXPECT_EQ(ShownEnd(clock).y, next.y);
    const uint32_t toNextSecond = platform::TakeWakeDelay(60000);
    EXPECT_GE(toNextSecond, 998u);
    EXPECT_LE(toNextSecond, 1000u);
}

// The clock starts 30.5 s into its minute on a tick counter that has not run that long, so the
// minute began before tick 0: a step on the tick that begins a second still asks for the next one,
// never for the tick it runs on, which would keep the tablet from ever resting.
TEST_F(ClockTest, AStepAsASecondBeginsAsksForTheNextSecond) {
    Connect();
    MakeClock();
    ASSERT_LT(harness.Clock().TickCount(), 30500u);
    platform::TakeWakeDelay(0);
    Step(500);  // 10:15:31.000
    EXPECT_EQ(platform::TakeWakeDelay(60000), 1000u);
    Step(1000);  // 10:15:32.000
    EXPECT_EQ(platform::TakeWakeDelay(60000), 1000u);
}

TEST_F(ClockTest, APaintShowsTheHandsAtTheClocksTimeBeforeAndAfterSteps) {
    // The hands are the style's highlight colour, their edges smoothed into the face.
    const uint16_t hand = ToRgb565(harness.Style().GetSelectionColor());
    const auto isHand = [hand](uint16_t p) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 10; };
        return near(p >> 11, hand >> 11) && near((p >> 5) & 63, (hand >> 5) & 63) && near(p & 31, hand & 31);
    };
    // At 10:15 the minute hand points right of the centre (160, 120), the hour hand up and
    // right; nothing lies left of the centre.
    const auto minuteHand = [&] { return harness.PixelAt(200, 120); };
    const auto leftOfCentre = [&] { return harness.PixelAt(120, 120); };
    MakeClock();
    EXPECT_TRUE(isHand(minuteHand())) << "painted before any step: " << std::hex << minuteHand();
    EXPECT_FALSE(isHand(leftOfCentre()));
    Connect();
    Step(30);
    harness.PaintAll();
    EXPECT_TRUE(isHand(minuteHand())) << "painted again after a step: " << std::hex << minuteHand();
    EXPECT_FALSE(isHand(leftOfCentre()));
}

// Between two steps the screen keeps the hands the last step showed: a repaint then, a new minute
// begun meanwhile, draws the same frame, and the next step shows the new minute. A clock set from
// the gateway shows its new time at the next paint step.
TEST_F(ClockTest, ARepaintBetweenStepsShowsWhatTheScreenShows) {
    Connect();
    CAnalogClock* clock = MakeClock();
    Step(29400);  // 10:15:59.900
    const testsupport::Image565 shown = harness.Capture();
    harness.Clock().Advance(200);  // 10:16:00.100, no step yet
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == shown) << "a repaint moved the hands the screen showed";
    Step(0);
    const testsupport::Image565 stepped = harness.Capture();
    EXPECT_FALSE(stepped == shown) << "the step did not show the new minute";

    harness.Clock().SetLocalTime(At(4, 40, 0, 0));
    clock->ShowNewTime();
    harness.PaintMarked();
    const testsupport::Image565 set = harness.Capture();
    EXPECT_FALSE(set == stepped) << "the clock set did not show its new time";
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == set);
}

TEST_F(ClockTest, NoStepWhileDisconnectedOrBlocked) {
    CAnalogClock* clock = MakeClock();
    Step(1000);
    EXPECT_EQ(ShownEnd(clock).x, 0);
    Connect();
    root.SetModal(true);
    Step(1000);
    EXPECT_EQ(ShownEnd(clock).x, 0);
    root.SetModal(false);
    Step(10);
    EXPECT_NE(ShownEnd(clock).x, 0);
}

// A pop-up beside the clock holds the touches, yet the clock beneath it goes on: each step shows as
// a whole repaint draws it.
TEST_F(ClockTest, TheClockGoesOnBeneathAPopUp) {
    Connect();
    CAnalogClock* clock = MakeClock();
    auto* popUp = new CZVWindow(&root, CZVRect(0, 0, 50, 40), 0);
    root.AddChild(popUp);
    root.SetOverlayWindow(popUp);
    harness.PaintAll();
    Step(30);  // 10:15:30.530
    const ZVPoint expected = SecondHandEnd(clock, -93);
    EXPECT_EQ(ShownEnd(clock).x, expected.x);
    EXPECT_EQ(ShownEnd(clock).y, expected.y);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == shown) << "the screen differs from a whole repaint";
    root.CloseOverlay();
}

class LampTest : public widgettest::ButtonTest {
protected:
    CLampMeter* Add(int c0, int c1, int c2, int c3) {
        root.SetFaceColor(MakeColor(20, 20, 20));
        auto* meter = new CLampMeter(&root, CZVRect(0, 10, 200, 20), c0, c1, c2, c3);
        root.AddChild(meter);
        return meter;
    }
    int Brightness(int x) {
        const uint16_t p = harness.PixelAt(x, 20);
        return (p >> 11) + ((p >> 5) & 63) / 2 + (p & 31);
    }
};

TEST_F(LampTest, LampsAreLitFromTheLeftUpToTheValue) {
    CLampMeter* meter = Add(5, 3, 2, 0);
    meter->SetValue(6, false);
    harness.PaintAll();
    const uint16_t background = harness.PixelAt(199, 20);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(harness.PixelAt(20 * i + 9, 20), background) << "lamp " << i;
        EXPECT_EQ(harness.PixelAt(20 * i + 19, 20), background) << "gap after lamp " << i;
    }
    EXPECT_GT(Brightness(5 * 20 + 9), Brightness(6 * 20 + 9));  // group 1: lit, then unlit
    EXPECT_GT(Brightness(4 * 20 + 9), Brightness(8 * 20 + 9));
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "lamp_meter"));
}

TEST_F(LampTest, AMeterWithoutLampsDrawsNothing) {
    CLampMeter* meter = Add(0, 0, 0, 0);
    meter->SetValue(3, true);
    harness.PaintAll();
    const uint16_t face = harness.PixelAt(100, 5);  // the root's face above the meter
    int drawn = 0;
    for (int y = meter->GetY(); y < meter->GetY() + meter->GetHeight(); ++y)
        for (int x = meter->GetX(); x < meter->GetX() + meter->GetWidth(); ++x) drawn += harness.PixelAt(x, y) != face;
    EXPECT_EQ(drawn, 0) << "pixels of the meter's rectangle differ from the face beneath it";
}

class GatewayButtonPictures : public widgettest::GatewayTree {};

TEST_F(GatewayButtonPictures, TogglesOffAndOnAndCommandButtonsWithIconOrCaption) {
    root.SetFaceColor(MakeColor(40, 44, 52));
    auto* off = new CToggleButton(&root, CZVRect(10, 10, 140, 50), 0, "Fountain", 16, 0, 0, 1);
    auto* on = new CToggleButton(&root, CZVRect(170, 10, 140, 50), 0, "Spa Jets", 16, 0, 0, 2);
    root.AddChild(off);
    root.AddChild(on);
    on->SetCheck(true, false);
    root.AddChild(new CZoneCommandButton(&root, CZVRect(10, 80, 140, 50), 17, 0, "All Off", 16, 0, 0, "", 4100));
    root.AddChild(
        new CZoneCommandButton(&root, CZVRect(170, 80, 140, 50), 17, 3, "", 16, 0xFFFFFF, 0x905020, "", 4101));
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "gateway_buttons"));
}

}  // namespace
