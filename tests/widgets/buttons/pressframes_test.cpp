// What the user sees of a button's press, release and check change: the frames the tablet
// presented, each compared with what a whole repaint of the tree draws, whatever stands in front
// of the button and whatever its command starts.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/dibdc.h"
#include "support/button_fixture.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/surface_image.h"
#include "support/zvchkbutton_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/windowslide.h"

namespace {

using testsupport::Image565;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kCommand = 9;
constexpr int kStyleClass = 16;
constexpr COLORREF kPageColour = 0x604020;
constexpr COLORREF kIncomingColour = 0x00C000;
constexpr COLORREF kFrontColour = 0xC02020;
const CZVRect kButtonRect(40, 60, 120, 50);
// Stands over the right part of the button's upper half.
const CZVRect kFrontRect(120, 40, 80, 50);
// On the button, clear of what stands in front of it.
constexpr int kOnX = 60;
constexpr int kOnY = 95;
constexpr int kOffX = 250;
constexpr int kOffY = 200;

// A kind of button, made on the parent.
struct ButtonKind {
    std::string name;
    std::function<CZVButton*(CZVWindow* parent)> add;
};

void PrintTo(const ButtonKind& kind, std::ostream* out) { *out << kind.name; }

const ButtonKind kButtonKinds[] = {
    {"Flat", [](CZVWindow* parent) { return AddButton(parent, kButtonRect, kCommand, kStyleClass, "Go"); }},
    {"Bevelled",
     [](CZVWindow* parent) { return Add3DButtonDefault(parent, kButtonRect, kCommand, kStyleClass, "Go"); }},
    {"Check", [](CZVWindow* parent) { return AddCheckButton(parent, kButtonRect, kCommand, kStyleClass, "Go"); }},
};

// What stands in front of part of the button: nothing, the root's pop-up, or a later sibling.
enum class Front { kNothing, kPopUp, kSibling };

const char* NameOf(Front front) {
    switch (front) {
    case Front::kPopUp: return "PopUp";
    case Front::kSibling: return "Sibling";
    default: return "Nothing";
    }
}

void PrintTo(Front front, std::ostream* out) { *out << NameOf(front); }

void PutInFront(testsupport::TestMainWnd& root, Front front) {
    if (front == Front::kPopUp) testsupport::OpenSolidPopUp(root, kFrontRect, kFrontColour);
    if (front == Front::kSibling) root.AddChild<testsupport::SolidPopUp>(kFrontRect, kFrontColour);
}

Image565 WholeRepaint(CZVWindow& root) {
    CDibDC repaint(kWidth, kHeight, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    return testsupport::ImageOf(repaint);
}

// A page of one colour whose buttons' command changes the page as the tablet does: the screen
// slides to the left as the next page comes in from the right. It keeps what a whole repaint of the
// tree drew as the command began and every frame presented while the slide ran.
class SlidingPage : public CZVWindow {
public:
    SlidingPage(CZVWindow* parent, CZVRect rect, platform::HeadlessWindow& native)
        : CZVWindow(parent, rect, 0), m_native(native) {
        SetColors(kPageColour, kPageColour);
    }
    void OnPaint(CZVDC* dc) override {
        FillFaceColor(dc, 0, 0, m_width, m_height);
        CZVWindow::OnPaint(dc);
    }
    int OnCommand(int id) override {
        if (id != kCommand) return 0;
        treeAtCommand = WholeRepaint(*GetParent());
        CDibDC incoming(kWidth, kHeight, 0, 0, true);
        incoming.FillRect(kIncomingColour, 0, 0, kWidth, kHeight, false);
        const testsupport::PresentLog log(m_native);
        CWindowSlide(*GetParent()).Horizontal(-kWidth, 200, &incoming, 0, 0, 0, 0);
        slideFrames = log.Frames();
        return 1;
    }

    Image565 treeAtCommand;
    std::vector<Image565> slideFrames;

private:
    platform::HeadlessWindow& m_native;
};

// How far the frame shows the screen slid to the left: the columns at its right edge that show the
// incoming page whole.
int SlidColumns(const Image565& frame) {
    const uint16_t incoming = ToRgb565(kIncomingColour);
    int columns = 0;
    while (columns < frame.width &&
           testsupport::CountColour(frame, CZVRect(frame.width - 1 - columns, 0, 1, frame.height), incoming) ==
               frame.height)
        ++columns;
    return columns;
}

// The frame shows `tree` slid to the left by as many columns as the incoming page shows.
::testing::AssertionResult ShowsTreeSlid(const Image565& frame, const Image565& tree) {
    const int slid = SlidColumns(frame);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x + slid < frame.width; ++x)
            if (frame.At(x, y) != tree.At(x + slid, y))
                return ::testing::AssertionFailure()
                       << "slid " << slid << " columns, the frame differs from the tree at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

class ReleaseStartsSlide : public widgettest::ButtonTest, public ::testing::WithParamInterface<ButtonKind> {};

// The release's command slides the page away at once: every frame of the slide shows the button
// released, as the tree paints it, never the pressed face the press left on the screen.
TEST_P(ReleaseStartsSlide, EveryFrameShowsTheButtonReleased) {
    auto& page = root.AddChild<SlidingPage>(CZVRect(0, 0, kWidth, kHeight), harness.Native());
    CZVButton* button = GetParam().add(&page);
    harness.Clock().Advance(200);
    harness.PaintAll();
    const Image565 released = testsupport::PresentedFrame(harness.Native());
    harness.Press(kOnX, kOnY);
    harness.PresentDrawn();
    ASSERT_TRUE(button->IsPressed());
    ASSERT_NE(testsupport::PresentedFrame(harness.Native()), released) << "the press shows";
    harness.Release(kOnX, kOnY);
    ASSERT_FALSE(page.slideFrames.empty());
    for (size_t i = 0; i < page.slideFrames.size(); ++i)
        ASSERT_TRUE(ShowsTreeSlid(page.slideFrames[i], page.treeAtCommand)) << GetParam().name << " frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReleaseStartsSlide, ::testing::ValuesIn(kButtonKinds),
                         [](const ::testing::TestParamInfo<ButtonKind>& info) { return info.param.name; });

class PressUnderFront : public widgettest::ButtonTest,
                        public ::testing::WithParamInterface<std::tuple<ButtonKind, Front>> {
protected:
    // The frame presented at the end of the pass equals a whole repaint, and what stands in front
    // of the button shows whole in it.
    void ExpectPresentedIsRepaint(const std::string& step) {
        harness.PresentDrawn();
        const Image565 frame = testsupport::PresentedFrame(harness.Native());
        const std::string name = "press_" + std::get<0>(GetParam()).name + NameOf(std::get<1>(GetParam())) + step;
        EXPECT_TRUE(testsupport::PresentedIsRepaint(frame, WholeRepaint(root), name));
        if (std::get<1>(GetParam()) != Front::kNothing) {
            EXPECT_EQ(testsupport::CountColour(frame, kFrontRect, ToRgb565(kFrontColour)), kFrontRect.w * kFrontRect.h)
                << name;
        }
    }
};

// A press, a finger moved off the button and back, and the release: after each, the frame shows
// the button as a repaint of the tree draws it, under what stands in front of it.
TEST_P(PressUnderFront, EachStepShowsWhatARepaintDraws) {
    CZVButton* button = std::get<0>(GetParam()).add(&root);
    PutInFront(root, std::get<1>(GetParam()));
    harness.Clock().Advance(200);
    harness.PaintAll();
    harness.Press(kOnX, kOnY);
    ASSERT_TRUE(button->IsPressed());
    ExpectPresentedIsRepaint("Pressed");
    harness.Move(kOffX, kOffY);
    ExpectPresentedIsRepaint("MovedOff");
    harness.Move(kOnX, kOnY);
    ExpectPresentedIsRepaint("MovedBack");
    harness.Release(kOnX, kOnY);
    EXPECT_EQ(root.commands, std::vector<int>{kCommand});
    ExpectPresentedIsRepaint("Released");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PressUnderFront,
                         ::testing::Combine(::testing::ValuesIn(kButtonKinds),
                                            ::testing::Values(Front::kNothing, Front::kPopUp, Front::kSibling)),
                         [](const ::testing::TestParamInfo<std::tuple<ButtonKind, Front>>& info) {
                             return std::get<0>(info.param).name + NameOf(std::get<1>(info.param));
                         });

class CheckFade : public widgettest::ButtonTest, public ::testing::WithParamInterface<Front> {};

// A check change that fades from one look to the other: every frame presented on the way equals a
// whole repaint, the fade shows levels between the two looks, and it ends checked, on the look a
// repaint of the checked button draws.
TEST_P(CheckFade, EveryFrameOfTheFadeIsWhatARepaintDraws) {
    CZVCheckButton* check = AddCheckButton(&root, kButtonRect, kCommand, kStyleClass, "Fade");
    PutInFront(root, GetParam());
    SetStyleFlag(kStyleAnimate, true);
    harness.Clock().Advance(200);
    harness.PaintAll();
    const Image565 unchecked = testsupport::PresentedFrame(harness.Native());
    check->SetCheck(true, true);
    int levelsBetween = 0;
    for (int pass = 0; pass < 2 * CZVCheckButton::kAnimationMs / 10; ++pass) {
        harness.Clock().Advance(10);
        harness.Idle();
        harness.PresentDrawn();
        const int level = CZVCheckButtonTestPeer::AnimationLevel(*check);
        if (level > 0 && level < CZVCheckButton::kLevels) ++levelsBetween;
        const std::string name = std::string("check_fade_") + NameOf(GetParam()) + "_" + std::to_string(pass);
        ASSERT_TRUE(
            testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()), WholeRepaint(root), name));
        if (CZVCheckButtonTestPeer::AnimationDirection(*check) == 0) break;
    }
    EXPECT_GE(levelsBetween, CZVCheckButton::kLevels / 2);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationLevel(*check), CZVCheckButton::kLevels);
    EXPECT_EQ(CZVCheckButtonTestPeer::AnimationDirection(*check), 0);
    EXPECT_NE(testsupport::PresentedFrame(harness.Native()), unchecked);
}

INSTANTIATE_TEST_SUITE_P(Fronts, CheckFade, ::testing::Values(Front::kNothing, Front::kPopUp, Front::kSibling),
                         [](const ::testing::TestParamInfo<Front>& info) { return std::string(NameOf(info.param)); });

}  // namespace
