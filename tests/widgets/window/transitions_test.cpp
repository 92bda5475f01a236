#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/dibdc.h"
#include "support/golden.h"
#include "support/present_log.h"
#include "support/surface_image.h"
#include "support/widget_harness.h"
#include "widgets/window/windowslide.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr COLORREF kOldColour = 0x0000C0;
constexpr COLORREF kNewColour = 0x00C000;
// The rows below a slide's band where the slide's callback draws.
constexpr int kStripHeight = 40;

// A window that shows its face colour.
class FacePage : public CZVWindow {
public:
    using CZVWindow::CZVWindow;
    void OnPaint(CZVDC* dc) override { FillFaceColor(dc, 0, 0, m_width, m_height); }
};

// Draws, below the band, a bar of the new colour as wide as the slide has come: a tab strip's
// place that follows the slide.
class GrowingBar : public CSlideCallback {
public:
    CZVRect OnSlideStep(CZVDC* dc, int moved, int distance, int) override {
        const CZVRect bar(0, kHeight - kStripHeight, kWidth * moved / distance, kStripHeight);
        dc->FillRect(kNewColour, bar.x, bar.y, bar.w, bar.h, false);
        return bar;
    }
};

// A blocking transition from the old page to the new one, run on the window.
struct TransitionCase {
    std::string name;
    std::function<void(CZVWindow& window, CDibDC& incoming)> run;
};

const TransitionCase kTransitions[] = {
    {"PageSlideLeft", [](CZVWindow& w, CDibDC& in) { CWindowSlide(w).Horizontal(-kWidth, 250, &in, 0, 0, 0, 0); }},
    {"PageSlideRight", [](CZVWindow& w, CDibDC& in) { CWindowSlide(w).Horizontal(kWidth, 250, &in, 0, 0, 0, 0); }},
    {"PageSlideLeavingTheMarks",
     [](CZVWindow& w, CDibDC& in) {
         CWindowSlide(w, CWindowSlide::Marked::kLeave).Horizontal(-kWidth, 250, &in, 0, 0, 0, 0);
     }},
    {"SlideDown",
     [](CZVWindow& w, CDibDC& in) {
         CWindowSlide(w).Vertical(kHeight, 250, &in, 0, 0, 0, 0, nullptr, 0, Easing::kSpeedUpThenSlowDown);
     }},
    {"SlideUpWithAStrip",
     [](CZVWindow& w, CDibDC& in) {
         GrowingBar bar;
         CWindowSlide(w).Vertical(-(kHeight - kStripHeight), 250, &in, 0, 0, 0, kStripHeight, &bar, 0,
                                  Easing::kSpeedUp);
     }},
    {"MorphOutOfThePoint",
     [](CZVWindow& w, CDibDC& in) {
         CWindowSlide(w).Morph(250, CZVRect(160, 120, 1, 1), CZVRect(0, 0, kWidth, kHeight), &in);
     }},
    {"MorphAcross",
     [](CZVWindow& w, CDibDC& in) {
         CWindowSlide(w).Morph(250, CZVRect(100, 0, 0, kHeight), CZVRect(0, 0, kWidth, kHeight), &in);
     }},
};

void PrintTo(const TransitionCase& c, std::ostream* out) { *out << c.name; }

class TransitionTest : public ::testing::TestWithParam<TransitionCase> {
protected:
    testsupport::WidgetHarness harness{kWidth, kHeight};
    testsupport::TestMainWnd& root = harness.Root();
};

// Holding the main thread, a transition shows each frame as it draws it: the frames presented
// show the new page coming in further and further (never a frame back), many of them part way,
// and the last shows the new page as a full repaint draws it.
TEST_P(TransitionTest, EachFrameIsPresentedAsItIsDrawn) {
    const TransitionCase& c = GetParam();
    auto& page = root.AddChild<FacePage>(CZVRect(0, 0, kWidth, kHeight), 0);
    page.SetColors(kOldColour, kOldColour);
    harness.PaintAll();
    CDibDC incoming(kWidth, kHeight, 0, 0, true);
    incoming.FillRect(kNewColour, 0, 0, kWidth, kHeight, false);
    const CZVRect whole(0, 0, kWidth, kHeight);
    {
        const testsupport::PresentLog log(harness.Native());
        c.run(root, incoming);
        const std::vector<int> cameIn = log.Read([&](const testsupport::Image565& frame, const testsupport::Image565&) {
            return testsupport::CountColour(frame, whole, ToRgb565(kNewColour));
        });
        EXPECT_TRUE(testsupport::RisesPartWayTo(cameIn, kWidth * kHeight, 10)) << c.name;
    }
    page.SetColors(kNewColour, kNewColour);
    CDibDC repaint(kWidth, kHeight, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "transition" + c.name));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

// A slide shows only the band it moves and what its callback drew: the rows below the band that
// nothing drew stay as last presented, though the screen beneath them changed.
TEST(SlideAreaTest, ASlidePresentsOnlyItsBandAndItsCallbacksArea) {
    testsupport::WidgetHarness harness{kWidth, kHeight};
    auto& page = harness.Root().AddChild<FacePage>(CZVRect(0, 0, kWidth, kHeight), 0);
    page.SetColors(kOldColour, kOldColour);
    harness.PaintAll();
    // Drawn on the screen below the band, never presented.
    harness.Screen().FillRect(kNewColour, 0, kHeight - kStripHeight, kWidth, kStripHeight, false);
    CDibDC incoming(kWidth, kHeight, 0, 0, true);
    incoming.FillRect(kNewColour, 0, 0, kWidth, kHeight, false);
    CWindowSlide(harness.Root())
        .Vertical(-(kHeight - kStripHeight), 250, &incoming, 0, 0, 0, kStripHeight, nullptr, 0,
                  Easing::kSpeedUpThenSlowDown);
    const testsupport::Image565 frame = testsupport::PresentedFrame(harness.Native());
    EXPECT_EQ(testsupport::CountColour(frame, CZVRect(0, 0, kWidth, kHeight - kStripHeight), ToRgb565(kNewColour)),
              kWidth * (kHeight - kStripHeight));
    EXPECT_EQ(
        testsupport::CountColour(frame, CZVRect(0, kHeight - kStripHeight, kWidth, kStripHeight), ToRgb565(kOldColour)),
        kWidth * kStripHeight);
}

// Where a window stands when it asks to show frames of its own (a slide, a blink).
struct GateCase {
    std::string name;
    std::function<void(testsupport::TestMainWnd& root, CZVWindow*& window)> arrange;
    bool may;
};

const CZVRect kAsking(20, 20, 100, 60);
const CZVRect kElsewhere(200, 150, 100, 60);

const GateCase kGateCases[] = {
    {"InFront", [](testsupport::TestMainWnd&, CZVWindow*&) {}, true},
    {"OnTheOpenPopUp",
     [](testsupport::TestMainWnd& root, CZVWindow*& window) {
         auto& popUp = testsupport::OpenSolidPopUp(root, CZVRect(10, 10, 150, 100), kNewColour);
         window = &popUp.AddChild<FacePage>(CZVRect(10, 10, 100, 60), 0);
         window->SetColors(kOldColour, kOldColour);
     },
     true},
    {"UnderAPopUp",
     [](testsupport::TestMainWnd& root, CZVWindow*&) {
         testsupport::OpenSolidPopUp(root, CZVRect(60, 40, 100, 60), kNewColour);
     },
     false},
    {"UnderAModalView", [](testsupport::TestMainWnd& root, CZVWindow*&) { root.SetModal(true); }, false},
    {"Hidden", [](testsupport::TestMainWnd&, CZVWindow*& window) { window->Show(false, false); }, false},
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class OwnFramesGate : public ::testing::TestWithParam<GateCase> {
protected:
    testsupport::WidgetHarness harness{kWidth, kHeight};
    testsupport::TestMainWnd& root = harness.Root();
};

// A window may show frames of its own exactly where the paint step would let it paint; then what
// the tree marked is painted and presented before its first frame. Where it may not, nothing is
// presented and the window is marked, for the paint step to show its end state.
TEST_P(OwnFramesGate, FramesOfItsOwnFollowThePaintStepsRule) {
    const GateCase& c = GetParam();
    auto& other = root.AddChild<FacePage>(kElsewhere, 0);
    other.SetColors(kOldColour, kOldColour);
    CZVWindow* window = &root.AddChild<FacePage>(kAsking, 0);
    window->SetColors(kOldColour, kOldColour);
    c.arrange(root, window);
    harness.PaintAll();
    const testsupport::Image565 before = testsupport::PresentedFrame(harness.Native());
    other.SetColors(kNewColour, kNewColour);
    other.Redraw();
    const testsupport::PresentLog log(harness.Native());
    EXPECT_EQ(BeginOwnFrames(*window), c.may) << c.name;
    if (c.may) {
        ASSERT_EQ(log.Frames().size(), 1u) << c.name;
        EXPECT_EQ(testsupport::CountColour(log.Frames()[0], kElsewhere, ToRgb565(kNewColour)),
                  kElsewhere.w * kElsewhere.h)
            << c.name << ": the marked window shows before the first frame";
        EXPECT_FALSE(other.IsRepaintOwed()) << c.name;
    } else {
        EXPECT_TRUE(log.Frames().empty()) << c.name;
        EXPECT_EQ(testsupport::PresentedFrame(harness.Native()), before) << c.name;
        EXPECT_TRUE(window->IsRepaintOwed()) << c.name << ": the paint step shows it later";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, OwnFramesGate, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// What keeps a window from showing frames of its own, set up around a page that fills the screen.
struct HeldCase {
    std::string name;
    // Sets it up; returns the window that slides: the page, or the whole screen.
    std::function<CZVWindow&(testsupport::TestMainWnd& root, CZVWindow& page)> hold;
    // Takes it away as the program does: a pop-up that closes gives back what it covered.
    std::function<void(testsupport::TestMainWnd& root, CZVWindow& page)> lift;
};

const CZVRect kPopUp(60, 40, 100, 60);

void ClosePopUp(testsupport::TestMainWnd& root, CZVWindow&) {
    root.CloseOverlay();
    root.Redraw(kPopUp);
}

const HeldCase kHeldCases[] = {
    {"PageUnderAPopUp",
     [](testsupport::TestMainWnd& root, CZVWindow& page) -> CZVWindow& {
         testsupport::OpenSolidPopUp(root, kPopUp, kOldColour);
         return page;
     },
     ClosePopUp},
    {"ScreenUnderAPopUp",
     [](testsupport::TestMainWnd& root, CZVWindow&) -> CZVWindow& {
         testsupport::OpenSolidPopUp(root, kPopUp, kOldColour);
         return root;
     },
     ClosePopUp},
    {"PageUnderAModalView",
     [](testsupport::TestMainWnd& root, CZVWindow& page) -> CZVWindow& {
         root.SetModal(true);
         return page;
     },
     [](testsupport::TestMainWnd& root, CZVWindow&) { root.SetModal(false); }},
    {"HiddenPage",
     [](testsupport::TestMainWnd&, CZVWindow& page) -> CZVWindow& {
         page.Show(false, false);
         return page;
     },
     [](testsupport::TestMainWnd&, CZVWindow& page) { page.Show(true, false); }},
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldTransitionTest : public ::testing::TestWithParam<std::tuple<HeldCase, TransitionCase>> {
protected:
    testsupport::WidgetHarness harness{kWidth, kHeight};
    testsupport::TestMainWnd& root = harness.Root();
};

// A transition asked for where its window may not show frames of its own presents nothing, neither
// the paint step before it nor a frame over what stands in front. Its window stays marked: once
// what held it back has gone, the paint step shows the window's end state as a whole repaint of
// the tree draws it.
TEST_P(HeldTransitionTest, PresentsNothingAndThePaintStepShowsTheEnd) {
    const auto& [held, transition] = GetParam();
    const std::string name = held.name + transition.name;
    auto& page = root.AddChild<FacePage>(CZVRect(0, 0, kWidth, kHeight), 0);
    page.SetColors(kOldColour, kOldColour);
    CZVWindow& sliding = held.hold(root, page);
    harness.PaintAll();
    const testsupport::Image565 before = testsupport::PresentedFrame(harness.Native());
    // The tree stands where the transition ends, the incoming picture as it paints.
    page.SetColors(kNewColour, kNewColour);
    CDibDC incoming(kWidth, kHeight, 0, 0, true);
    incoming.FillRect(kNewColour, 0, 0, kWidth, kHeight, false);
    {
        const testsupport::PresentLog log(harness.Native());
        transition.run(sliding, incoming);
        EXPECT_TRUE(log.Frames().empty()) << name;
    }
    EXPECT_EQ(testsupport::PresentedFrame(harness.Native()), before) << name;
    EXPECT_TRUE(sliding.IsRepaintOwed()) << name;
    held.lift(root, page);
    harness.PaintMarked();
    harness.PresentDrawn();
    CDibDC repaint(kWidth, kHeight, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "held_transition" + name));
}

INSTANTIATE_TEST_SUITE_P(Places, HeldTransitionTest,
                         ::testing::Combine(::testing::ValuesIn(kHeldCases), ::testing::ValuesIn(kTransitions)),
                         [](const ::testing::TestParamInfo<std::tuple<HeldCase, TransitionCase>>& info) {
                             return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

// A panel that slid the screen up closes while a modal view stands over the screen: the slide back
// down and the tree it ends on show nothing over the view; the paint step shows the tree once the
// view has gone.
TEST(SlideTreeBackDownTest, UnderAModalViewPresentsNothing) {
    testsupport::WidgetHarness harness{kWidth, kHeight};
    testsupport::TestMainWnd& root = harness.Root();
    auto& page = root.AddChild<FacePage>(CZVRect(0, 0, kWidth, kHeight), 0);
    page.SetColors(kOldColour, kOldColour);
    harness.PaintAll();
    const testsupport::Image565 before = testsupport::PresentedFrame(harness.Native());
    root.SetModal(true);
    page.SetColors(kNewColour, kNewColour);
    {
        const testsupport::PresentLog log(harness.Native());
        root.SlideTreeBackDown(kHeight - kStripHeight, kStripHeight, 0, 250);
        EXPECT_TRUE(log.Frames().empty());
    }
    EXPECT_EQ(testsupport::PresentedFrame(harness.Native()), before);
    root.SetModal(false);
    harness.PaintMarked();
    harness.PresentDrawn();
    CDibDC repaint(kWidth, kHeight, 0, 0, true);
    root.Paint(&repaint, CZVWindow::Backdrop::kFill);
    EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(harness.Native()),
                                                testsupport::ImageOf(repaint), "tree_back_down_under_modal_view"));
}

}  // namespace
