#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/shellservices.h"
#include "support/button_fixture.h"
#include "support/virtual_clock.h"
#include "support/widget_harness.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/recording_window.h"
#include "widgets/style/setserver.h"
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
    EXPECT_EQ(panel->GetHighlightCountdown(), 96);  // the first step is drawn at once
    const uint16_t bright = Centre();
    EXPECT_NE(bright, plain);
    harness.Idle();
    EXPECT_EQ(panel->GetHighlightCountdown(), 96);  // no tick, no frame
    std::vector<int> countdowns;
    while (panel->GetHighlightCountdown() >= 0) {
        harness.Clock().Advance(1);
        EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
        countdowns.push_back(panel->GetHighlightCountdown());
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
    ASSERT_LT(panel->GetHighlightCountdown(), 0);
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
}

TEST_F(HighlightTest, TheFadeWaitsWhileInputIsBlocked) {
    SetStyleFlag(kStyleAnimate, true);
    panel->StartHighlight();
    root.SetModal(true);
    harness.Clock().Advance(5);
    harness.Idle();
    EXPECT_EQ(panel->GetHighlightCountdown(), 96);
    root.SetModal(false);
    harness.Idle();
    EXPECT_EQ(panel->GetHighlightCountdown(), 92);
}

// A touch whose command opens an overlay over the window (its pop-up): the fade ends at once as the
// tree paints the window, and nothing of the glow is painted over the overlay's panel.
TEST_F(HighlightTest, AFadeUnderAnOpenedOverlayEndsWithoutPaintingOverIt) {
    SetStyleFlag(kStyleAnimate, true);
    const uint16_t plain = Centre();
    panel->StartHighlight();
    auto* popup = new RecordingWindow(&root, CZVRect(90, 10, 100, 100), "popup", nullptr);
    popup->SetFaceColor(0x2060C0);
    popup->paintsFace = true;
    root.SetOverlayWindow(popup);
    popup->Paint(nullptr, CZVWindow::Backdrop::kFill);
    const uint16_t onPopup = harness.PixelAt(100, 40);
    harness.RunFor(50, 1);
    EXPECT_EQ(panel->GetHighlightCountdown(), -1);
    EXPECT_EQ(Centre(), plain);
    EXPECT_EQ(harness.PixelAt(100, 40), onPopup);
    root.SetOverlayWindow(nullptr);
}

TEST_F(HighlightTest, AWindowHiddenDuringTheFadeEndsItAndItsChildrenKeepTheirTimers) {
    SetStyleFlag(kStyleAnimate, true);
    auto* child = new RecordingWindow(panel, CZVRect(0, 0, 10, 10), "child", nullptr);
    child->SetTimer(20);
    panel->StartHighlight();
    panel->Show(false, false);
    harness.RunFor(100);
    EXPECT_EQ(panel->GetHighlightCountdown(), -1);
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
    EXPECT_EQ(window.GetHighlightCountdown(), 96);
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
    EXPECT_EQ(b->GetHighlightCountdown(), 96);
    // A new press ends the fade at the next step.
    harness.Clock().Advance(200);
    harness.Press(10, 10);
    harness.Idle();
    EXPECT_LT(b->GetHighlightCountdown(), 0);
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
    CWindowSlide(*area).Vertical(400, 200, nullptr, 0, 0, 0, 0, &recorder, 0, 0);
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
