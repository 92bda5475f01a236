#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "support/button_fixture.h"
#include "support/surface_image.h"
#include "support/virtual_clock.h"
#include "support/widget_harness.h"
#include "support/zvwindow_peer.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/recording_window.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcolumn.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowslide.h"

namespace {

using widgettest::ButtonTest;
using widgettest::RecordingWindow;

class HighlightTest : public ButtonTest {
protected:
    HighlightTest() {
        harness.Clock().Advance(200);
        panel = new RecordingWindow(&root, CZVRect(20, 20, 100, 40), "panel", nullptr);
        panel->SetFaceColor(0x404040);
        panel->paintsFace = true;
        harness.PaintAll();
    }
    uint16_t Centre() { return harness.PixelAt(70, 40); }
    RecordingWindow* panel;
};

TEST_F(HighlightTest, TheAnimatedGlowFadesOneStepPerClockTick) {
    SetStyleFlag(kStyleAnimate, true);
    const uint16_t plain = Centre();
    panel->StartHighlight();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), 96);  // the first step is shown by the next paint step
    harness.PaintMarked();
    const uint16_t bright = Centre();
    EXPECT_NE(bright, plain);
    harness.Idle();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), 96);  // no tick, no frame
    std::vector<int> countdowns;
    while (panel->IsHighlightRunning()) {
        harness.Clock().Advance(1);
        EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
        countdowns.push_back(CZVWindowTestPeer::HighlightCountdown(*panel));
    }
    EXPECT_EQ(countdowns.size(), 25u);
    EXPECT_EQ(countdowns[0], 92);
    EXPECT_EQ(countdowns.back(), -4);
    harness.Clock().Advance(1);
    EXPECT_EQ(harness.Idle(), IdleResult::kNothing);
}

// The fade ends on the window as a repaint draws it, not on the pixels it kept when it began (a
// face changed under the glow) nor on its last step (a trace of the glow).
TEST_F(HighlightTest, TheFadeEndsOnTheWindowAsARepaintDrawsIt) {
    SetStyleFlag(kStyleAnimate, true);
    panel->StartHighlight();
    panel->SetFaceColor(0x208020);
    harness.RunFor(200, 1);
    ASSERT_FALSE(panel->IsHighlightRunning());
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

// Under a modal view the window may not paint: the fade waits at the level it has not shown yet,
// and goes on once the paint step has shown it.
TEST_F(HighlightTest, TheFadeWaitsWhileInputIsBlocked) {
    SetStyleFlag(kStyleAnimate, true);
    const uint16_t plain = Centre();
    panel->StartHighlight();
    root.SetModal(true);
    harness.Clock().Advance(5);
    harness.Idle();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), 96);
    EXPECT_EQ(Centre(), plain);
    root.SetModal(false);
    harness.Idle();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), 96);
    EXPECT_NE(Centre(), plain);
    harness.Idle();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), 92);
}

// A touch whose command opens an overlay over the window (its pop-up): the fade runs to its end as
// the tree paints the window, and nothing of the glow is ever painted over the overlay's panel.
TEST_F(HighlightTest, AFadeUnderAnOpenedOverlayNeverPaintsOverIt) {
    SetStyleFlag(kStyleAnimate, true);
    const uint16_t plain = Centre();
    panel->StartHighlight();
    auto* popup = new RecordingWindow(&root, CZVRect(90, 10, 100, 100), "popup", nullptr);
    popup->SetFaceColor(0x2060C0);
    popup->paintsFace = true;
    root.SetOverlayWindow(popup);
    popup->Paint(nullptr, CZVWindow::Backdrop::kFill);
    const uint16_t onPopup = harness.PixelAt(100, 40);
    for (int step = 0; step < 50 && panel->IsHighlightRunning(); ++step) {
        harness.Clock().Advance(1);
        harness.Idle();
        ASSERT_EQ(harness.PixelAt(100, 40), onPopup) << step;
    }
    EXPECT_FALSE(panel->IsHighlightRunning());
    EXPECT_EQ(Centre(), plain);
    root.SetOverlayWindow(nullptr);
}

// ---- the highlight as the paint step shows it

// The tree as a whole repaint draws it, painted off the screen.
testsupport::Image565 WholeRepaint(CZVWindow& root, int width, int height) {
    CDibDC surface(width, height, 0, 0, true);
    root.Paint(&surface, CZVWindow::Backdrop::kFill);
    return testsupport::ImageOf(surface);
}

// A touched window of each kind, with the glow or with the flash where the style does not animate.
class GlowShownTest : public ButtonTest {
protected:
    GlowShownTest() {
        harness.Style().SetStyle(kClassTabRow, 0, 60);  // tab width
        harness.Style().SetStyle(kClassTabRow, 1, 30);  // tab height
        harness.Clock().Advance(200);
    }
    struct Kind {
        const char* name;
        int style;  // the style's flags for the highlight
        CZVWindow* (*make)(CZVWindow* root);
        bool touched;  // the highlight comes with a touch on the window, else it is started
    };
    static CZVWindow* Panel(CZVWindow* root) {
        auto* panel = new RecordingWindow(root, CZVRect(20, 20, 100, 40), "panel", nullptr);
        panel->SetFaceColor(0x404040);
        panel->paintsFace = true;
        return panel;
    }
    static CZVWindow* Button(CZVWindow* root) {
        return Add3DButtonDefault(root, CZVRect(20, 20, 100, 40), 3, 16, "Lights");
    }
    static CZVWindow* Check(CZVWindow* root) { return AddCheckButton(root, CZVRect(20, 20, 100, 40), 5, 16, "On"); }
    // The middle tab of a column of three.
    static CZVWindow* Tab(CZVWindow* root) {
        auto* column = new CTabColumn(root, CZVRect(10, 10, 100, 120), kClassTabRow, 0x303030);
        root->AddChild(column);
        for (int i = 0; i < 3; ++i) column->AddTab("Tab", 200 + i);
        return column->GetTab(1);
    }
    static constexpr Kind kKinds[] = {{"panel", kStyleAnimate, Panel, false},
                                      {"button", kStyleAnimate | kStyleClickFlash, Button, true},
                                      {"check", kStyleAnimate | kStyleClickFlash, Check, true},
                                      {"tab", kStyleAnimate, Tab, false},
                                      {"flashed button", kStyleClickFlash, Button, true}};
    void Highlight(CZVWindow& window, bool touched) {
        if (!touched) return window.StartHighlight();
        harness.Clock().Advance(300);
        harness.Tap(window.ToRootX(window.GetWidth() / 2), window.ToRootY(window.GetHeight() / 2));
    }

    testsupport::Image565 Repaint() { return WholeRepaint(root, 320, 240); }
    // Runs the highlight's steps one clock tick apart, each with its pass's paint step, until it
    // ends: after each the screen must be what a whole repaint draws. How many steps ran.
    int RunSteps(CZVWindow& window, const char* name) {
        int steps = 0;
        while (window.IsHighlightRunning() && steps < 200) {
            harness.Clock().Advance(1);
            harness.Idle();
            ++steps;
            EXPECT_TRUE(harness.Capture() == Repaint()) << name << " step " << steps;
        }
        return steps;
    }
};

// After every step the screen is what a whole repaint of the tree draws, the glow with it, and once
// the highlight has ended nothing of it is left.
TEST_F(GlowShownTest, EveryStepShowsWhatAWholeRepaintDrawsAndTheEndLeavesNoGlow) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        harness.Style().SetFlags((harness.Style().GetFlags() & ~(kStyleAnimate | kStyleClickFlash)) | kind.style);
        CZVWindow* window = kind.make(&root);
        harness.PaintAll();
        Highlight(*window, kind.touched);
        ASSERT_TRUE(window->IsHighlightRunning());
        harness.Idle();
        EXPECT_TRUE(harness.Capture() == Repaint());
        const testsupport::Image565 highlighted = harness.Capture();
        EXPECT_GT(RunSteps(*window, kind.name), 0);
        const testsupport::Image565 ended = harness.Capture();
        EXPECT_FALSE(ended == highlighted) << "the highlight showed";
        harness.PaintAll();
        EXPECT_TRUE(ended == harness.Capture()) << "nothing of the highlight is left";
        root.DeleteChildren();
    }
}

// A pop-up opened over part of a glowing window stays in front of it after every step.
TEST_F(GlowShownTest, APopUpOverAGlowingWindowStaysInFront) {
    harness.Style().SetFlags(harness.Style().GetFlags() | kStyleAnimate | kStyleClickFlash);
    CZVWindow* button = Button(&root);
    harness.PaintAll();
    button->StartHighlight();
    harness.Idle();
    testsupport::OpenSolidPopUp(root, CZVRect(70, 10, 100, 100), 0x2060C0).Redraw();
    harness.Idle();
    CDibDC blue(1, 1, 0, 0, false);
    blue.FillRect(0x2060C0, 0, 0, 1, 1, false);
    const uint16_t onPopUp = *blue.GetPixelAddress(0, 0);
    int steps = 0;
    while (button->IsHighlightRunning() && steps < 200) {
        harness.Clock().Advance(1);
        harness.Idle();
        ++steps;
        ASSERT_EQ(harness.PixelAt(80, 40), onPopUp) << steps;
        ASSERT_TRUE(harness.Capture() == Repaint()) << steps;
    }
    EXPECT_GT(steps, 0);
    root.CloseOverlay();
}

// What changes on a glowing window shows at once under its glow: the next step shows the window as
// a whole repaint draws it, the change and the glow together.
TEST_F(GlowShownTest, AChangeWhileGlowingShowsUnderTheGlow) {
    struct Change {
        const char* name;
        CZVWindow* (*make)(CZVWindow* root);
        void (*change)(CZVWindow& window);
    };
    const Change changes[] = {
        {"text", Button, [](CZVWindow& w) { w.SetText("Blinds", true); }},
        {"enabled", Button, [](CZVWindow& w) { w.Enable(false, true); }},
        {"check", Check, [](CZVWindow& w) { static_cast<CZVCheckButton&>(w).SetCheck(true, true); }},
    };
    harness.Style().SetFlags(harness.Style().GetFlags() | kStyleAnimate | kStyleClickFlash);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        CZVWindow* window = c.make(&root);
        harness.PaintAll();
        window->StartHighlight();
        harness.Clock().Advance(1);
        harness.Idle();
        harness.Clock().Advance(1);
        harness.Idle();
        const testsupport::Image565 before = harness.Capture();
        c.change(*window);
        harness.Clock().Advance(1);
        harness.Idle();
        EXPECT_TRUE(harness.Capture() == Repaint());
        EXPECT_GT(CZVWindowTestPeer::HighlightCountdown(*window), 0) << "the glow still runs";
        RunSteps(*window, c.name);
        const testsupport::Image565 after = harness.Capture();
        EXPECT_FALSE(after == before);
        harness.PaintAll();
        EXPECT_TRUE(after == harness.Capture()) << "the fade ends on the changed window";
        root.DeleteChildren();
    }
}

TEST_F(HighlightTest, AWindowHiddenDuringTheFadeEndsItAndItsChildrenKeepTheirTimers) {
    SetStyleFlag(kStyleAnimate, true);
    auto* child = new RecordingWindow(panel, CZVRect(0, 0, 10, 10), "child", nullptr);
    child->SetTimer(20);
    panel->StartHighlight();
    panel->Show(false, false);
    harness.RunFor(100);
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*panel), -1);
    EXPECT_GE(child->timers, 3);
}

TEST_F(HighlightTest, TheSingleFlashTurnsDarkOnFacesNearTheHighlightBlue) {
    struct Case {
        COLORREF face;
        COLORREF flash;
    };
    for (const Case& c : {Case{0xFB9292, 0x320000}, Case{0xA53C3C, 0xFF9696}}) {
        panel->SetFaceColor(c.face);
        harness.PaintAll();
        panel->ReleaseHighlight();
        panel->StartHighlight();
        harness.PaintMarked();
        CDibDC expected(2, 1, 0, 0, false);
        CDibDC shape(2, 1, 0, 0, false);
        expected.FillRect(c.face, 0, 0, 2, 1, false);
        shape.FillRect(c.flash, 0, 0, 2, 1, false);
        expected.BlendAll(&shape, 0, 0, 5);
        EXPECT_EQ(Centre(), *expected.GetPixelAddress(0, 0)) << std::hex << c.face;
    }
}

// A window under a root window on a screen with the style object and no toolkit: nothing installs
// the highlight's glow but what the window family and the buttons bring.
class HighlightWithoutToolkit : public ::testing::Test, public CShellServices {
protected:
    HighlightWithoutToolkit() : m_previousShell(InstallShellServices(this)) {
        style.SetFlags(style.GetFlags() | kStyleAnimate);
        clock.Advance(200);
    }
    ~HighlightWithoutToolkit() override { InstallShellServices(m_previousShell); }
    CDibDC* GetScreen() override { return &screen; }
    uint16_t Centre() { return *screen.GetPixelAddress(50, 20); }

    testsupport::VirtualClock clock;
    CZVServer server{ZVVariant::Tablet};
    CSetServer style{server};
    CDibDC screen{100, 40, 0, 0, 1};
    testsupport::TestMainWnd root{100, 40, nullptr};
    CZVWindow window{&root, CZVRect(0, 0, 100, 40), 0};

private:
    CShellServices* m_previousShell;
};

TEST_F(HighlightWithoutToolkit, AWindowGlowsAsWithAToolkit) {
    window.Paint(&screen, CZVWindow::Backdrop::kFill);
    const uint16_t plain = Centre();
    std::unique_ptr<CHighlightGlow> glow = window.CreateHighlightGlow();
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow->GetGlowFace(), nullptr);
    window.StartHighlight();
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(window), 96);
    root.PaintMarked();
    EXPECT_NE(Centre(), plain);
}

TEST_F(ButtonTest, TheGlowTakesTheWindowsShape) {
    CZVWindow window(&root, CZVRect(0, 0, 100, 40), 0);
    window.SetShape(6, 0, 4);
    const std::unique_ptr<CHighlightGlow> made = window.CreateHighlightGlow();
    auto* glow = dynamic_cast<CZV3DButton*>(made.get());
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetCornerRadius(), 10);
    EXPECT_EQ(glow->GetMargin(), 0);
    EXPECT_EQ(glow->GetBevel(), 20);
    EXPECT_EQ(glow->GetFaceColor(), 0xFF9696u);
    EXPECT_NE(glow->GetStyleBits() & k3DGlow, 0);
    CZVWindow large(&root, CZVRect(0, 0, 200, 100), 0);
    const std::unique_ptr<CHighlightGlow> largeMade = large.CreateHighlightGlow();
    auto* largeGlow = dynamic_cast<CZV3DButton*>(largeMade.get());
    ASSERT_NE(largeGlow, nullptr);
    EXPECT_EQ(largeGlow->GetBevel(), 30);
}

TEST_F(ButtonTest, AnEndShapesHighlightIsSquareOnItsJoinedSide) {
    struct Case {
        int kind;
        int squareX;  // a corner pixel that the square side fills
        int roundX;   // the corner pixel on the rounded side
    };
    for (const Case& c : {Case{2, 59, 0}, Case{3, 0, 59}}) {
        CZV3DButton b(&root, CZVRect(0, 0, 60, 30), 1, 16);
        b.SetShape(10, 0, 0);
        b.SetShapeKind(c.kind);
        CDibDC dib(60, 30, 0, 0, false);
        dib.FillRect(0, 0, 0, 60, 30, false);
        b.DrawHighlightShape(0xFFFFFF, &dib);
        EXPECT_NE(*dib.GetPixelAddress(c.squareX, 0), 0) << c.kind;
        EXPECT_EQ(*dib.GetPixelAddress(c.roundX, 0), 0) << c.kind;
    }
}

TEST_F(ButtonTest, AClickWithTheFlashStyleStartsTheHighlight) {
    SetStyleFlag(kStyleAnimate | kStyleClickFlash, true);
    CZV3DButton* b = Add3DButtonDefault(&root, CZVRect(0, 0, 80, 40), 3, 16, "");
    harness.Clock().Advance(200);
    harness.PaintAll();
    harness.Tap(10, 10);
    EXPECT_EQ(CZVWindowTestPeer::HighlightCountdown(*b), 96);
    // A new press ends the fade at the next step.
    harness.Clock().Advance(200);
    harness.Press(10, 10);
    harness.Idle();
    EXPECT_FALSE(b->IsHighlightRunning());
}

// ---- transitions

class Recorder : public CSlideCallback {
public:
    CZVRect OnSlideStep(CZVDC*, int moved, int distance, int) override {
        steps.push_back({platform::GetTickCount(), moved});
        total = distance;
        return CZVRect();
    }
    struct Step {
        uint32_t tick;
        int moved;
    };
    std::vector<Step> steps;
    int total = 0;
};

TEST_F(ButtonTest, ASlideFollowsItsCurveAndEndsExactlyOnTheDistance) {
    CZVWindow* area = new CZVWindow(&root, CZVRect(0, 0, 50, 50), 0);
    root.AddChild(area);
    Recorder recorder;
    // Blending is chosen off: only painting off the screen lets it through.
    root.SetDisplayFlags(kDisplayBlend | kDisplayNoBlend);
    const uint32_t start = harness.Clock().TickCount();
    CWindowSlide(*area).Vertical(400, 200, nullptr, 0, 0, 0, 0, &recorder, 0, Easing::kSpeedUpThenSlowDown);
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.back().moved, 400);
    EXPECT_EQ(recorder.total, 400);
    for (const Recorder::Step& step : recorder.steps)
        if (step.tick - start == 100) {
            EXPECT_EQ(step.moved, 200);
        }
    EXPECT_LE(recorder.steps.back().tick - start, 201u);
    EXPECT_FALSE(root.IsBlendedDrawing()) << "the slide left the off-screen painting on";
}

TEST_F(ButtonTest, SlidesAndMorphsLeaveTheIncomingPictureInPlace) {
    auto* area = new RecordingWindow(&root, CZVRect(10, 10, 120, 60), "area", nullptr);
    area->SetFaceColor(0x0000FF);
    area->paintsFace = true;
    harness.PaintAll();
    CDibDC incoming(120, 60, 0, 0, false);
    incoming.FillRect(0x00FF00, 0, 0, 120, 60, false);
    const uint16_t green = *incoming.GetPixelAddress(0, 0);
    CWindowSlide(*area).Horizontal(-120, 150, &incoming, 0, 0, 0, 0);
    EXPECT_EQ(harness.PixelAt(10, 10), green);
    EXPECT_EQ(harness.PixelAt(129, 69), green);

    CDibDC image(120, 60, 0, 0, false);
    image.FillRect(0xFF0000, 0, 0, 120, 60, false);
    const uint16_t blue = *image.GetPixelAddress(0, 0);
    CWindowSlide(*area).Morph(250, CZVRect(60, 0, 0, 60), CZVRect(0, 0, 120, 60), &image);
    for (int x : {10, 40, 69, 70, 100, 129}) EXPECT_EQ(harness.PixelAt(x, 40), blue) << x;
}

}  // namespace
