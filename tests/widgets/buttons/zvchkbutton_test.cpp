#include "widgets/buttons/zvchkbutton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/dibdc.h"
#include "platform/wake.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/loop_rest.h"
#include "support/png_image.h"
#include "support/present_log.h"
#include "support/presented_frame.h"
#include "support/surface_image.h"
#include "support/zv3dbutton_peer.h"
#include "support/zvchkbutton_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvradio.h"
#include "widgets/style/setserver.h"

namespace {

using widgettest::ButtonTest;

class CheckTest : public ButtonTest {
protected:
    CheckTest() {
        check = AddCheckButton(&root, CZVRect(10, 10, 100, 40), 5, 16, "On");
        harness.Clock().Advance(200);
        harness.PaintAll();
    }
    uint16_t Centre() { return harness.PixelAt(60, 12); }
    CZVCheckButton* check;
};

TEST_F(CheckTest, ATapTogglesTheStateAndSendsTheClick) {
    harness.Tap(60, 30);
    EXPECT_EQ(check->GetCheck(), 1);
    harness.Clock().Advance(200);
    harness.Tap(60, 30);
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_EQ(root.commands, (std::vector<int>{5, 5}));
    EXPECT_FALSE(harness.Native().IsCaptured());
}

TEST_F(CheckTest, AButtonThatStaysCheckedStillSendsItsClick) {
    check->SetStaysChecked(1);
    check->SetCheck(true, true);
    harness.Tap(60, 30);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(root.commands, std::vector<int>{5});
}

TEST_F(CheckTest, HeldAndLockedButtonsIgnoreTouches) {
    check->SetLocked(1);
    EXPECT_EQ(check->OnLButtonDown(60, 30, 0), 0);
    check->SetLocked(0);
    // Held while the finger is down: the press ends and the capture goes.
    harness.Press(60, 30);
    EXPECT_TRUE(harness.Native().IsCaptured());
    check->SetHeld(1);
    harness.Release(60, 30);
    EXPECT_FALSE(check->IsPressed());
    EXPECT_FALSE(harness.Native().IsCaptured());
    EXPECT_TRUE(root.commands.empty());
}

// An owner holds the button down: it shows the face a finger pressing it shows, until let go.
TEST_F(CheckTest, AHeldButtonShowsItsPressedFace) {
    const uint16_t normal = Centre();
    harness.Press(60, 30);
    const uint16_t pressed = Centre();
    harness.Release(200, 55);  // outside: no click
    ASSERT_NE(pressed, normal);
    ASSERT_EQ(Centre(), normal);
    check->SetHeld(1);
    check->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(Centre(), pressed);
    EXPECT_EQ(check->GetCheck(), 0);
    check->SetHeld(0);
    check->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(Centre(), normal);
}

TEST_F(CheckTest, AnAnimatedChangeTakes250MsInEightLevels) {
    const uint16_t unchecked = Centre();
    SetStyleFlag(kStyleAnimate, true);
    check->SetCheck(true, true);
    EXPECT_EQ(Centre(), unchecked);
    harness.Clock().Advance(125);
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), 4);
    const uint16_t half = Centre();
    EXPECT_NE(half, unchecked);
    harness.Clock().Advance(125);
    harness.Idle();
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), 8);
    harness.Idle();
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);
    const uint16_t checked = Centre();
    EXPECT_NE(checked, half);

    // Without the animation the change shows whole at the next paint step.
    SetStyleFlag(kStyleAnimate, false);
    check->SetCheck(false, true);
    harness.PaintMarked();
    EXPECT_EQ(Centre(), unchecked);
    check->SetCheck(true, true);
    harness.PaintMarked();
    EXPECT_EQ(Centre(), checked);
}

// The screen shows a check change as a whole repaint draws the tree once the change has settled:
// a button not yet painted takes its state with its first paint and animates nothing; one whose
// lower edge a later sibling covers ends its change under that sibling.
TEST_F(CheckTest, ACheckChangeSettlesOnWhatARepaintDraws) {
    SetStyleFlag(kStyleAnimate, true);
    const auto expectScreenIsRepaint = [&](const std::string& name) {
        CDibDC repaint(320, 240, 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        EXPECT_TRUE(testsupport::PresentedIsRepaint(harness.Capture(), testsupport::ImageOf(repaint), name));
    };
    CZVCheckButton* fresh = AddCheckButton(&root, CZVRect(10, 100, 100, 40), 6, 16, "New");
    fresh->SetCheck(true, true);
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*fresh), 0);
    harness.PaintAll();
    harness.RunFor(CZVCheckButton::kAnimationMs / 2);
    expectScreenIsRepaint("check_first_paint");

    // A button added after the check button stands over its lower edge.
    AddButton(&root, CZVRect(20, 40, 80, 20), 7, 16, "Over");
    harness.PaintAll();
    check->SetCheck(true, true);
    harness.RunFor(CZVCheckButton::kAnimationMs + 20);
    ASSERT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);
    expectScreenIsRepaint("check_under_sibling");
}

// A fade whose next level is not yet due has the loop woken when it is: resting until the next
// input would leave a check state pushed by the gateway undrawn.
TEST_F(CheckTest, AFadeWithNoLevelDueAsksForAPassWhenTheNextIs) {
    constexpr uint32_t kLongestRest = 1000;
    constexpr uint32_t kFirstLevelDue =
        (CZVCheckButton::kAnimationMs + CZVCheckButton::kLevels - 1) / CZVCheckButton::kLevels;
    SetStyleFlag(kStyleAnimate, true);
    platform::TakeWakeDelay(kLongestRest);
    check->SetCheck(true, true);
    harness.Idle();
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), 0);
    EXPECT_EQ(platform::TakeWakeDelay(kLongestRest), kFirstLevelDue);
    harness.Clock().Advance(kFirstLevelDue);
    harness.Idle();
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), 1);
    harness.Clock().Advance(CZVCheckButton::kAnimationMs);
    harness.Idle();
    harness.Idle();
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), CZVCheckButton::kLevels);
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);
    EXPECT_EQ(platform::TakeWakeDelay(kLongestRest), kLongestRest);
}

TEST_F(CheckTest, ACheckWhileInputIsBlockedIsPaintedOnceUnblocked) {
    const uint16_t unchecked = Centre();
    root.SetModal(true);
    check->SetCheck(true, true);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(Centre(), unchecked);
    harness.Idle();
    EXPECT_EQ(Centre(), unchecked);
    root.SetModal(false);
    harness.Idle();
    EXPECT_NE(Centre(), unchecked);
    testsupport::PresentLog presents(harness.Native());
    harness.Idle();
    EXPECT_TRUE(presents.Frames().empty()) << "nothing is owed any more";
}

TEST_F(CheckTest, ABlinkingButtonAlternatesEvery500Ms) {
    check->SetBlink(1);
    harness.RunFor(510);
    EXPECT_EQ(check->GetCheck(), 1);
    harness.RunFor(500);
    EXPECT_EQ(check->GetCheck(), 0);
    check->SetBlink(0);
    harness.RunFor(1000);
    EXPECT_EQ(check->GetCheck(), 0);
}

TEST_F(CheckTest, HighlightColourFollowsTheState) {
    EXPECT_EQ(check->GetHighlightColor(), 0x6464FFu);
    check->SetCheck(true, false);
    EXPECT_EQ(check->GetHighlightColor(), 0xFF9696u);
}

// ---- what the screen shows once presses, releases and the gateway's word have come to rest

// One step of a sequence: a finger on the button, lifted on it (a tap's toggle) or off it, the
// gateway's word checking or clearing the button, or a quarter of a fade's time going by.
enum class Act { kPress, kRelease, kReleaseOff, kCheck, kClear, kWait };

struct CheckSequence {
    const char* name;
    bool staysChecked;
    std::vector<Act> acts;
    bool checked;  // the state the sequence leaves
};

void PrintTo(const CheckSequence& sequence, std::ostream* out) { *out << sequence.name; }

using enum Act;
const CheckSequence kCheckSequences[] = {
    {"ATap", false, {kPress, kRelease}, true},
    {"ATapTheGatewayConfirms", false, {kPress, kRelease, kCheck}, true},
    {"ATapTheGatewayUndoes", false, {kPress, kRelease, kWait, kClear}, false},
    // Another tablet changes the mode and then sets it back.
    {"ATapUndoneThenSetAgain", true, {kPress, kRelease, kWait, kClear, kWait, kCheck}, true},
    {"ATapUndoneAndSetAgainAtOnce", true, {kPress, kRelease, kClear, kCheck}, true},
    {"AFadeTurnedBack", false, {kCheck, kWait, kClear}, false},
    {"AFadeTurnedBackAndForth", false, {kCheck, kWait, kClear, kWait, kCheck}, true},
    {"AFadeTurnedBackBeforeItMoved", false, {kCheck, kClear}, false},
    {"ATapDuringAFade", false, {kCheck, kWait, kPress, kRelease}, false},
    {"APressLiftedOffDuringAFade", false, {kCheck, kWait, kPress, kReleaseOff}, true},
    {"ACheckedButtonTappedOff", false, {kCheck, kWait, kWait, kWait, kWait, kWait, kPress, kRelease}, false},
    {"TappedOffThenSetAgain",
     false,
     {kCheck, kWait, kWait, kWait, kWait, kWait, kPress, kRelease, kWait, kCheck},
     true},
    {"AStaysCheckedButtonTappedThenClearedAndSet",
     true,
     {kCheck, kWait, kWait, kWait, kWait, kWait, kPress, kRelease, kWait, kClear, kWait, kCheck},
     true},
};

class CheckSequenceTest : public CheckTest, public ::testing::WithParamInterface<CheckSequence> {
protected:
    void Do(Act act) {
        switch (act) {
        case kPress: harness.Press(60, 30); break;
        case kRelease: harness.Release(60, 30); break;
        case kReleaseOff: harness.Release(200, 200); break;
        case kCheck: check->SetCheck(true, true); break;
        case kClear: check->SetCheck(false, true); break;
        case kWait: harness.RunFor(CZVCheckButton::kAnimationMs / 4); break;
        }
        harness.PresentDrawn();
    }
};

// Once everything has come to rest, the frame presented shows the button as a twin that was never
// touched shows the state the sequence left.
TEST_P(CheckSequenceTest, AtRestTheFrameShowsTheState) {
    constexpr uint32_t kRestLimit = 10000;
    const CZVRect twinRect(10, 100, 100, 40);
    SetStyleFlag(kStyleAnimate, true);
    check->SetStaysChecked(GetParam().staysChecked);
    CZVCheckButton* twin = AddCheckButton(&root, twinRect, 6, 16, "On");
    twin->SetCheck(GetParam().checked, false);
    harness.PaintAll();
    for (Act act : GetParam().acts) Do(act);
    ASSERT_TRUE(testsupport::RunUntilRest(harness.Clock(), root, kRestLimit));
    harness.PresentDrawn();
    EXPECT_EQ(check->GetCheck(), GetParam().checked);
    const testsupport::Image565 frame = testsupport::PresentedFrame(harness.Native());
    const CZVRect rect(check->GetX(), check->GetY(), check->GetWidth(), check->GetHeight());
    EXPECT_TRUE(testsupport::Cropped(frame, rect.x, rect.y, rect.w, rect.h) ==
                testsupport::Cropped(frame, twinRect.x, twinRect.y, twinRect.w, twinRect.h))
        << "the button does not show " << (GetParam().checked ? "checked" : "unchecked");
}

INSTANTIATE_TEST_SUITE_P(Sequences, CheckSequenceTest, ::testing::ValuesIn(kCheckSequences),
                         [](const ::testing::TestParamInfo<CheckSequence>& info) { return info.param.name; });

// ---- the glow and the fade over the rounded face

// A touch's glow and the fades that follow light the button's rounded face whole and nothing
// around it: every frame presented shows the page's colour outside the face, and the glow the
// release starts brightens every pixel of the face that is not white already.
TEST_F(ButtonTest, TheGlowAndTheFadeLightTheWholeRoundedFaceAndNothingAroundIt) {
    constexpr COLORREF kPage = 0x5A3C28;
    constexpr int kPassMs = 10;
    constexpr int kMostPasses = 1000;
    constexpr uint16_t kWhite565 = 0xFFFF;  // the caption's, which no glow can brighten
    const CZVRect rect(40, 60, 97, 48);
    SetStyleFlag(kStyleAnimate | kStyleClickFlash, true);
    root.paintsFace = true;
    root.SetColors(kPage, kPage);
    CZVCheckButton* check = AddCheckButton(&root, rect, 5, 16, "Evening");
    check->SetCheckedColor(MakeColor(90, 60, 40));
    ASSERT_GT(check->GetCornerRadius(), 0);
    harness.Clock().Advance(200);
    harness.PaintAll();
    // The face as the button's own shape has it; a pixel counts as inside (or outside) when it and
    // every pixel beside it are, clear of the edge that blends into the page.
    CDibDC shape(rect.w, rect.h, 0, 0, false);
    shape.FillRect(0, 0, 0, rect.w, rect.h, false);
    check->DrawHighlightShape(0xFFFFFF, &shape);
    const auto around = [&](int x, int y, bool set) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = std::clamp(x + dx, 0, rect.w - 1), py = std::clamp(y + dy, 0, rect.h - 1);
                if ((*shape.GetPixelAddress(px, py) != 0) != set) return false;
            }
        return true;
    };
    // Every frame presented, each pass presenting what it drew as the main loop does, until the
    // glow and the fade have ended.
    std::vector<testsupport::Image565> frames;
    const auto present = [&] {
        harness.PresentDrawn();
        frames.push_back(testsupport::PresentedFrame(harness.Native()));
    };
    const auto runToRest = [&] {
        for (int pass = 0; pass < kMostPasses &&
                           (check->IsHighlightRunning() || CZVCheckButtonTestPeer::AnimationDirection(*check) != 0);
             ++pass) {
            harness.Clock().Advance(kPassMs);
            harness.Idle();
            present();
        }
    };
    harness.Press(rect.x + rect.w / 2, rect.y + rect.h / 2);
    present();
    harness.Release(rect.x + rect.w / 2, rect.y + rect.h / 2);
    present();
    ASSERT_TRUE(check->IsHighlightRunning());
    const testsupport::Image565 glowing = frames.back();
    runToRest();
    const testsupport::Image565 settled = frames.back();
    check->SetCheck(false, true);
    ASSERT_NE(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);
    runToRest();
    ASSERT_FALSE(check->IsHighlightRunning());
    ASSERT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);

    int unlit = 0;
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
            if (around(x, y, true) && settled.At(rect.x + x, rect.y + y) != kWhite565 &&
                glowing.At(rect.x + x, rect.y + y) == settled.At(rect.x + x, rect.y + y))
                ++unlit;
    EXPECT_EQ(unlit, 0) << "pixels of the face that the glow left out";
    for (size_t i = 0; i < frames.size(); ++i) {
        int changed = 0;
        for (int y = 0; y < rect.h; ++y)
            for (int x = 0; x < rect.w; ++x)
                if (around(x, y, false) && frames[i].At(rect.x + x, rect.y + y) != ToRgb565(kPage)) ++changed;
        EXPECT_EQ(changed, 0) << "pixels outside the face changed in frame " << i;
    }
}

class RadioButtonTest : public ButtonTest {
protected:
    RadioButtonTest() {
        radio = new CZVRadio(&root, CZVRect(0, 0, 300, 40), 77, 3, true, 16, 2, 0, false);
        root.AddChild(radio);
        harness.Clock().Advance(200);
    }
    CZVRadio* radio;
};

TEST_F(RadioButtonTest, OptionsAreLaidOutWithTheirIdsAndShareTheFirstLook) {
    ASSERT_EQ(radio->GetOptionCount(), 3);
    EXPECT_EQ(radio->GetOption(0)->GetCommandId(), 9000);
    EXPECT_EQ(radio->GetOption(2)->GetCommandId(), 9002);
    EXPECT_EQ(radio->GetOption(1)->GetX(), 103);  // columns of 97 with gaps of 4, less the inset
    EXPECT_EQ(radio->GetOption(1)->GetWidth(), 93);
    EXPECT_EQ(CZV3DButtonTestPeer::LookSource(*radio->GetOption(2)), radio->GetOption(0));
    EXPECT_EQ(radio->GetOption(0)->GetTextFormat(), 18);
}

TEST_F(RadioButtonTest, ATapChecksExactlyThatOptionAndSendsTheGroupId) {
    harness.Tap(150, 20);
    EXPECT_EQ(radio->GetSelection(), 1);
    harness.Clock().Advance(200);
    harness.Tap(150, 20);  // the checked option stays checked
    EXPECT_EQ(radio->GetSelection(), 1);
    harness.Clock().Advance(200);
    harness.Tap(250, 20);
    EXPECT_EQ(radio->GetSelection(), 2);
    EXPECT_EQ(radio->GetOption(1)->GetCheck(), 0);
    EXPECT_EQ(root.commands, (std::vector<int>{77, 77, 77}));
}

TEST_F(RadioButtonTest, SelectionByCall) {
    radio->Select(2, 0);
    EXPECT_EQ(radio->GetSelection(), 2);
    radio->Select(-1, 1);
    EXPECT_EQ(radio->GetSelection(), -1);
    testsupport::AssertCounter asserts;
    radio->Select(1, 0);
    radio->Select(3, 0);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(radio->GetSelection(), 1);
    // Positions outside the options are reported, never used.
    EXPECT_EQ(radio->GetOption(3), nullptr);
    EXPECT_EQ(radio->GetOption(-1), nullptr);
    radio->SetOptionText(5, "x");
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(asserts.LastSource(), "zvradio");
}

TEST_F(ButtonTest, AJoinedRadioIsOneSegmentedBar) {
    auto* bar = new CZVRadio(&root, CZVRect(0, 0, 200, 40), 1, 2, true, 16, 5, 0, true);
    root.AddChild(bar);
    EXPECT_EQ(bar->GetOption(0)->GetShapeKind(), 2);
    EXPECT_EQ(bar->GetOption(1)->GetShapeKind(), 3);
    EXPECT_EQ(bar->GetOption(0)->GetMargin(), 0);
    EXPECT_EQ(CZVRect(bar->GetOption(1)->GetX(), 0, bar->GetOption(1)->GetWidth(), 0), CZVRect(100, 0, 100, 0));
    auto* column = new CZVRadio(&root, CZVRect(0, 50, 100, 90), 2, 3, false, 16, 0, 30, true);
    root.AddChild(column);
    EXPECT_EQ(column->GetOption(0)->GetShapeKind(), 0);
    EXPECT_EQ(column->GetOption(1)->GetCornerRadius(), 0);
    EXPECT_EQ(column->GetOption(2)->GetShapeKind(), 1);
    EXPECT_EQ(column->GetOption(2)->GetY(), 60);
}

}  // namespace

namespace {

TEST(ButtonLook, ARowOfButtonsInTheirStates) {
    widgettest::PinnedFonts fonts;
    testsupport::WidgetHarness harness(320, 60);
    testsupport::TestMainWnd& root = harness.Root();
    root.SetFaceColor(MakeColor(40, 60, 90));
    harness.Style().SetFlags(harness.Style().GetFlags() & ~kStyleAnimate);
    Add3DButtonDefault(&root, CZVRect(8, 10, 70, 40), 1, 16, "Normal");
    Add3DButtonDefault(&root, CZVRect(86, 10, 70, 40), 2, 16, "Pressed");
    Add3DButtonDefault(&root, CZVRect(164, 10, 70, 40), 3, 16, "Off")->Enable(false, false);
    AddCheckButton(&root, CZVRect(242, 10, 70, 40), 4, 16, "Checked")->SetCheck(true, false);
    harness.Clock().Advance(200);
    harness.PaintAll();
    harness.Press(120, 30);
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "button_row"));
}

}  // namespace
