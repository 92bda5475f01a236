#include "widgets/gauges/levelbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/tablet/keys.h"
#include "support/button_fixture.h"
#include "support/command_sink.h"
#include "support/loop_rest.h"
#include "support/screen_area.h"
#include "support/widget_harness.h"
#include "widgets/gauges/slider.h"

// What the tests read of a level bar's sweep, which shows only as the band it draws.
struct CZVLevelBarTestPeer {
    static int SweepPhase(const CZVLevelBar& bar) { return bar.m_sweepPhase; }
};

namespace {

using widgettest::CommandSink;

constexpr int kUp = 31;
constexpr int kDown = 32;
constexpr int kSet = 33;

class LevelBarTest : public ::testing::Test {
protected:
    widgettest::PinnedFonts fonts;  // for the captions
    testsupport::WidgetHarness harness;
    CommandSink* sink = new CommandSink(&harness.Root(), CZVRect(0, 0, 320, 240));

    CZVLevelBar* MakeBar(CZVRect rect, int vertical = 0) {
        auto* bar = new CZVLevelBar(sink, rect, 0, vertical);
        sink->AddChild(bar);
        return bar;
    }
    int Count(int id) const {
        int n = 0;
        for (const auto& [command, count] : sink->childCommands)
            if (command == id) ++n;
        return n;
    }
};

// A slider disabled while a finger drags it goes back to where it returns to and shows without its
// thumb: the paint step shows it as a whole repaint draws it, the thumb the finger dragged gone.
TEST_F(LevelBarTest, ASliderDisabledWhileDraggedShowsAsARepaintDrawsIt) {
    auto* slider = new CZVSlider(sink, CZVRect(0, 0, 240, 40), 5, 0, 100, -1, -1, 0);
    sink->AddChild(slider);
    slider->SetPosition(20, false);
    slider->SetReturnPosition(20);
    harness.PaintAll();
    const testsupport::Image565 rest = harness.Capture();
    const int y = slider->ToRootY(20);
    int thumb = 0;
    while (thumb < 240 && !slider->OnLButtonDown(slider->ToRootX(thumb), y, platform::MK_LBUTTON)) ++thumb;
    ASSERT_LT(thumb, 240) << "no thumb to take";
    harness.Move(slider->ToRootX(thumb + 100), y);
    EXPECT_FALSE(harness.Capture() == rest) << "the thumb did not follow the finger";
    slider->Enable(false, true);
    harness.PaintMarked();
    EXPECT_EQ(slider->GetPosition(), 20);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(harness.Capture() == shown) << "the screen differs from a whole repaint";
}

TEST_F(LevelBarTest, LevelsAreClampedToZeroToHundred) {
    CZVLevelBar* bar = MakeBar(CZVRect(0, 0, 200, 30));
    bar->SetLevel(130, true);
    EXPECT_EQ(bar->GetLevel(), 100);
    bar->SetLevel(-5, true);
    EXPECT_EQ(bar->GetLevel(), 0);
}

TEST_F(LevelBarTest, ATapAnimatesToTheTouchedLevelAndSendsTheSetCommandOnce) {
    CZVLevelBar* bar = MakeBar(CZVRect(0, 0, 200, 30));
    bar->SetCommandIds(kUp, kDown, kSet, 25);
    bar->SetLevel(40, true);
    harness.Press(150, 10);
    EXPECT_EQ(bar->GetLevel(), 40);  // the touch alone changes nothing shown
    harness.Clock().Advance(100);
    harness.Release(150, 10);
    EXPECT_EQ(bar->GetLevel(), 75);
    EXPECT_EQ(Count(kSet), 1);
    // The fill moves a step on each tick of the animation, and between ticks not at all.
    harness.Idle();
    const testsupport::Image565 stepped = harness.Capture();
    harness.Clock().Advance(CZVLevelBar::kAnimationInterval);
    harness.Idle();
    EXPECT_EQ(harness.Capture(), stepped) << "no step before the tick";
    harness.Clock().Advance(1);
    harness.Idle();
    EXPECT_NE(harness.Capture(), stepped) << "a step at the tick";
    // The animation ends, and nothing moves any more: the loop rests.
    EXPECT_TRUE(testsupport::RunUntilRest(harness.Clock(), harness.Root(), 1000)) << "the animation ended";
    const testsupport::Image565 ended = testsupport::AreaOf(harness.Capture(), *bar);
    harness.PaintAll();
    EXPECT_EQ(testsupport::AreaOf(harness.Capture(), *bar), ended) << "it ended on the bar as a repaint draws it";
    EXPECT_EQ(bar->GetLevel(), 75);
    EXPECT_EQ(Count(kSet), 1);
    EXPECT_EQ(Count(kUp), 0);
}

TEST_F(LevelBarTest, AHeldFingerStepsThroughTheParentUntilTheLevelMeetsTheTarget) {
    CZVLevelBar* bar = MakeBar(CZVRect(0, 0, 200, 30));
    bar->SetCommandIds(kUp, kDown, kSet, 25);
    bar->SetLevel(40, true);
    // The owner steps the value by 5 for each repeat it is told of.
    static CZVLevelBar* stepped;
    stepped = bar;
    sink->onChild = [](int id, int count) {
        if (id == kUp) stepped->SetLevel(stepped->GetLevel() + 5 * count, false);
        return 1;
    };
    harness.Press(150, 10);
    harness.RunFor(1000, 5);
    EXPECT_EQ(bar->GetLevel(), 75);
    EXPECT_GE(Count(kUp), 7);
    const int ups = Count(kUp);
    harness.RunFor(200, 5);
    EXPECT_EQ(Count(kUp), ups);  // the target is met: no more repeats
    harness.Release(150, 10);
    EXPECT_EQ(Count(kSet), 1);
    EXPECT_EQ(Count(kDown), 0);
}

TEST_F(LevelBarTest, AVerticalBarTakesItsTargetFromTheHeight) {
    CZVLevelBar* bar = MakeBar(CZVRect(10, 10, 30, 200), 1);
    bar->SetCommandIds(kUp, kDown, kSet, 25);
    harness.Tap(20, 10 + 49);  // a quarter down from the top
    EXPECT_EQ(bar->GetLevel(), 75);
}

TEST_F(LevelBarTest, ARepeatIntervalOfZeroStillSteps) {
    CZVLevelBar* bar = MakeBar(CZVRect(0, 0, 200, 30));
    bar->SetCommandIds(kUp, kDown, kSet, 0);
    bar->SetLevel(0, true);
    harness.Press(150, 10);
    harness.RunFor(20, 5);
    EXPECT_GE(Count(kUp), 1);
}

TEST_F(LevelBarTest, TheSweptBandRunsForwardsOrBackwardsAndWraps) {
    struct Case {
        int direction;
        std::vector<int> phases;
    };
    const Case cases[] = {
        {3, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, -30, -20}},
        {1, {0, -10, -20, 90, 80}},
    };
    for (const Case& c : cases) {
        CZVLevelBar* bar = MakeBar(CZVRect(0, 0, 200, 30));
        harness.PaintAll();
        const testsupport::Image565 level = harness.Capture();
        bar->SetSweep(c.direction);
        std::vector<int> seen;
        for (size_t i = 0; i < c.phases.size(); ++i) {
            seen.push_back(CZVLevelBarTestPeer::SweepPhase(*bar));
            harness.Clock().Advance(11);
            harness.Idle();
            const testsupport::Image565 shown = harness.Capture();
            harness.PaintAll();
            EXPECT_TRUE(harness.Capture() == shown) << "step " << i << ": the screen differs from a whole repaint";
        }
        EXPECT_EQ(seen, c.phases) << c.direction;
        bar->SetSweep(-1);
        harness.PaintMarked();
        const testsupport::Image565 stopped = harness.Capture();
        EXPECT_TRUE(stopped == level) << "the bar does not show its level again";
        EXPECT_TRUE(testsupport::RunUntilRest(harness.Clock(), harness.Root(), 1000)) << c.direction;
        EXPECT_EQ(harness.Capture(), stopped) << "the band stands still";
        delete bar;
    }
}

TEST_F(LevelBarTest, CaptionIsBlackOnLightAndWhiteOnDarkUnderItsMiddle) {
    const COLORREF light = MakeColor(200, 200, 100), dark = MakeColor(100, 100, 100);
    struct Case {
        COLORREF track, fill;
        int level;
        int sweepTicks;  // above 0: a swept band instead, the last one drawn from 10 x (ticks - 1) percent
        COLORREF caption;
    };
    const Case cases[] = {
        {light, dark, 40, 0, 0},          // the fill ends short of the middle: the track's colour
        {dark, light, 40, 0, 0xFFFFFF},   //
        {dark, light, 60, 0, 0},          // the middle lies on the fill
        {light, dark, 100, 0, 0xFFFFFF},  //
        {light, dark, 0, 7, 0},           // a band from 60 percent, past the middle
    };
    const CZVRect bar(0, 0, 200, 30);
    constexpr int kNear = 48;
    // The middle of the caption, clear of the bar's bevel.
    const CZVRect middle(60, 8, 80, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", sweep ticks " << c.sweepTicks);
        CZVLevelBar* shown = MakeBar(bar);
        // What lies behind the bar's ends is the other colour: the caption never sits on it.
        shown->SetBackColor(c.track == light ? dark : light);
        shown->SetFaceColor(c.track);  // the track, neither black nor white
        shown->SetFillColor(c.fill);
        shown->SetText("8888", false);
        if (c.sweepTicks > 0) {
            shown->SetSweep(3);
            for (int i = 0; i < c.sweepTicks; ++i) {
                harness.Clock().Advance(11);
                harness.Idle();
            }
        } else {
            shown->SetLevel(c.level, false);
            harness.PaintAll();
        }
        const testsupport::Image565 screen = harness.Capture();
        // The smoothed glyphs' cores come near their colour; the bar's shades stay far from both.
        const auto near = [](COLORREF shown, COLORREF colour) {
            return std::abs(ColorRed(shown) - ColorRed(colour)) < kNear &&
                   std::abs(ColorGreen(shown) - ColorGreen(colour)) < kNear &&
                   std::abs(ColorBlue(shown) - ColorBlue(colour)) < kNear;
        };
        int expected = 0, other = 0;
        for (int y = middle.y; y < middle.y + middle.h; ++y)
            for (int x = middle.x; x < middle.x + middle.w; ++x) {
                const COLORREF shown = ColorFrom565(screen.At(x, y));
                expected += near(shown, c.caption);
                other += near(shown, c.caption ^ 0xFFFFFF);
            }
        EXPECT_GT(expected, 0) << "the caption is drawn in its colour";
        EXPECT_EQ(other, 0) << "nothing of it in the other one";
        delete shown;
    }
}

// A bar on a see-through panel whose face (the bar's back colour) is not what lies behind it: the
// ends of the bar show what lies behind outside the rounding, and the fill and the track inside it.
TEST_F(LevelBarTest, TheEndsShowTheBackgroundOutsideTheRoundingAndTheBarInsideIt) {
    const COLORREF behind = MakeColor(140, 130, 200);
    sink->SetColors(behind, behind);
    struct SeeThroughPanel : CZVWindow {
        explicit SeeThroughPanel(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 320, 240), 0) {
            SetOpaque(false);
        }
    };
    auto* panel = new SeeThroughPanel(sink);
    sink->AddChild(panel);
    panel->SetColors(0xFFFFFF, 0xFFFFFF);
    harness.PaintAll();
    struct Case {
        int w, h, radius;  // 255: the bar's own rounding
    };
    const Case cases[] = {{290, 50, 12}, {300, 85, 12}, {200, 30, 255}, {120, 20, 30}};
    for (const Case& c : cases) {
        auto* bar = new CZVLevelBar(panel, CZVRect(10, 10, c.w, c.h), 0, 0);
        panel->AddChild(bar);
        if (c.radius != 255) bar->SetCornerRadius(c.radius);
        bar->SetFillColor(MakeColor(30, 160, 60));
        bar->SetLevel(50, true);  // the fill at the left end, the bare track at the right
        harness.PaintMarked();
        const int r = std::min(c.radius != 255 ? c.radius : c.h / 2 - 1, c.h / 2);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Distance from the nearest corner's centre, or 0 along the straight sides.
                const int dx = std::max({r - x, x - (c.w - 1 - r), 0});
                const int dy = std::max({r - y, y - (c.h - 1 - r), 0});
                const double d = std::hypot(dx, dy);
                const bool background = harness.PixelAt(10 + x, 10 + y) == ToRgb565(behind);
                if ((d >= r + 1 && !background) || (d <= r - 2 && background)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " radius " << c.radius;
        panel->RemoveChild(bar);
        delete bar;
        harness.PaintAll();
    }
}

class SliderTest : public LevelBarTest {
protected:
    CZVSlider* MakeSlider(CZVRect rect, int minimum, int maximum, int flags) {
        auto* slider = new CZVSlider(sink, rect, 77, minimum, maximum, -1, 4, flags);
        sink->AddChild(slider);
        return slider;
    }
    // The sliders here are 208 long with margins of 4 and a thumb of 50 along them: the thumb's
    // start moves over 150 pixels from 4. A point on the thumb at that position, along a slider
    // from its start (its left; its top, the maximum, when vertical), a touch of 10 into the thumb.
    static int OnThumb(int position, int minimum, int maximum) {
        const int range = maximum - minimum;
        return 4 + (range > 0 ? (position - minimum) * 150 / range : 0) + 10;
    }
    static int OnVerticalThumb(int position, int minimum, int maximum) {
        return OnThumb(maximum - position + minimum, minimum, maximum);
    }
};

TEST_F(SliderTest, DraggingTheThumbMovesThePositionAndTellsTheParent) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 208, 40), 0, 100, 0);
    slider->SetPosition(0, true);
    const int x = OnThumb(0, 0, 100);
    harness.Press(x, 20);
    harness.Move(x + 75, 20);
    EXPECT_EQ(slider->GetPosition(), 50);
    harness.Move(x + 500, 20);
    EXPECT_EQ(slider->GetPosition(), 100);
    harness.Release(x + 500, 20);
    EXPECT_EQ(sink->commands, (std::vector<int>{77, 77, 77}));
    harness.Move(x, 20);
    EXPECT_EQ(slider->GetPosition(), 100) << "the release ended the drag";
}

TEST_F(SliderTest, AReturnPositionSnapsBackOnEveryRelease) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 208, 40), -10, 10, 0);
    slider->SetReturnPosition(10);
    slider->SetPosition(10, true);
    for (int round = 0; round < 2; ++round) {
        const int x = OnThumb(10, -10, 10);
        harness.Press(x, 20);
        harness.Move(x - 100, 20);
        EXPECT_LT(slider->GetPosition(), 10);
        harness.Release(x - 100, 20);
        EXPECT_EQ(slider->GetPosition(), 10);
        EXPECT_EQ(sink->commands.back(), 77);
    }
}

TEST_F(SliderTest, APressOnTheTrackBesideTheThumbStartsNoDrag) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 40, 208), 0, 100, CZVSlider::kVertical);
    slider->SetPosition(100, true);  // the top
    harness.Press(20, 180);
    harness.Move(20, 150);
    harness.Release(20, 150);
    EXPECT_EQ(slider->GetPosition(), 100) << "no drag";
    EXPECT_TRUE(sink->commands.empty());

    // The thumb itself, at the top, drags.
    const int y = OnVerticalThumb(100, 0, 100);
    ASSERT_EQ(y, 14);
    harness.Press(20, y);
    harness.Move(20, y + 75);
    EXPECT_EQ(slider->GetPosition(), 50);
    harness.Release(20, y + 75);
}

TEST_F(SliderTest, AVerticalRangeBelowZeroKeepsItsValues) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 40, 208), -10, 10, CZVSlider::kVertical);
    for (int value : {-10, -3, 0, 10}) {
        slider->SetPosition(value, true);
        EXPECT_EQ(slider->GetPosition(), value);
    }
    slider->SetPosition(10, true);
    // The maximum is at the top: a drag down from there lowers the value.
    const int y = OnVerticalThumb(10, -10, 10);
    ASSERT_EQ(y, 14);
    harness.Press(20, y);
    harness.Move(20, y + 75);
    EXPECT_EQ(slider->GetPosition(), 0);
    harness.Release(20, y + 75);
}

TEST_F(SliderTest, MinusOneIsAValueLikeAnyOtherAndNoPositionIsKeptApart) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 208, 40), -10, 10, 0);
    EXPECT_EQ(slider->GetPosition(), std::nullopt);
    // No thumb to take where one at the minimum would be.
    const int first = OnThumb(-10, -10, 10);
    harness.Press(first, 20);
    harness.Move(first + 100, 20);
    harness.Release(first + 100, 20);
    EXPECT_EQ(slider->GetPosition(), std::nullopt);
    EXPECT_TRUE(sink->commands.empty());

    // -1 of a range across zero has a thumb that drags.
    slider->SetPosition(-1, true);
    EXPECT_EQ(slider->GetPosition(), -1);
    const int x = OnThumb(-1, -10, 10);
    harness.Press(x, 20);
    harness.Move(x + 100, 20);
    EXPECT_GT(slider->GetPosition(), -1);
    harness.Release(x + 100, 20);

    CZVSlider* vertical = MakeSlider(CZVRect(250, 0, 40, 208), -10, 10, CZVSlider::kVertical);
    vertical->SetPosition(1, true);  // stored as -1
    EXPECT_EQ(vertical->GetPosition(), 1);
    const int y = OnVerticalThumb(1, -10, 10);
    harness.Press(270, y);
    harness.Move(270, y + 75);
    EXPECT_EQ(vertical->GetPosition(), -9) << "the thumb at the stored -1 drags";
    harness.Release(270, y + 75);
}

TEST_F(SliderTest, AnEmptyRangeNeitherDividesByZeroNorMoves) {
    CZVSlider* slider = MakeSlider(CZVRect(0, 0, 208, 40), 5, 5, 0);
    slider->SetPosition(5, true);
    const int x = OnThumb(5, 5, 5);
    harness.Press(x, 20);
    harness.Move(x + 50, 20);
    harness.Release(x + 50, 20);
    EXPECT_EQ(slider->GetPosition(), 5);
}

}  // namespace
