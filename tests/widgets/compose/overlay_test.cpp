#include "widgets/compose/overlay.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/compose/popupwnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/tablet/headlesswindow.h"
#include "support/assert_counter.h"
#include "support/button_fixture.h"
#include "support/command_sink.h"
#include "support/golden.h"
#include "support/overlay_peer.h"
#include "support/present_log.h"
#include "support/surface_image.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/gauges/slider.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"

namespace {

using widgettest::CommandSink;

class OverlayTest : public ::testing::Test {
protected:
    testsupport::WidgetHarness harness{800, 600};
    testsupport::TestMainWnd& root = harness.Root();

    void SetUp() override { harness.Style().SetStyle(2, kStyleBevel, 4); }
    std::unique_ptr<CZVWindow> MakePanel(CZVRect rect) {
        auto panel = std::make_unique<CZVWindow>(&root, rect, 0);
        panel->SetFaceColor(0x40A040);
        return panel;
    }
};

TEST_F(OverlayTest, TheAnchorStaysInsideWithRoomForTheShadow) {
    struct Case {
        int anchorX;
        int expected;
    };
    for (const Case& c : {Case{798, 795}, Case{2, 4}, Case{300, 300}}) {
        COverlay overlay(&root, nullptr, CZVRect(0, 0, 100, 100), c.anchorX, 300, 0);
        EXPECT_EQ(COverlayTestPeer::AnchorX(overlay), c.expected);
        EXPECT_EQ(COverlayTestPeer::ShadowWidth(overlay), 4);
    }
}

TEST_F(OverlayTest, ADropDownIsMovedSoThatTheAnchorLiesInsideItsTop) {
    std::unique_ptr<CZVWindow> panel = MakePanel(CZVRect(0, 100, 800, 200));
    COverlay overlay(&root, *panel, CZVRect(0, 100, 800, 200), 0, 90, 1);
    EXPECT_EQ(panel->GetY(), 86);
    EXPECT_EQ(COverlayTestPeer::StartRect(overlay), CZVRect(0, 90, 800, 1));
    EXPECT_EQ(COverlayTestPeer::StripRect(overlay, 1), CZVRect(0, 286, 800, 314));  // from the row below the panel
}

TEST_F(OverlayTest, TheSidesDarkenInEightStepsOver250Milliseconds) {
    // The sides show the page as the tree paints it.
    root.paintsFace = true;
    root.SetColors(0x808080, 0x808080);
    harness.PaintAll();
    COverlayHost host(root);
    host.Show(MakePanel(CZVRect(300, 0, 200, 600)), CZVRect(300, 0, 200, 600), 400, 0, true);
    COverlay* overlay = host.Get();
    ASSERT_EQ(COverlayTestPeer::Frame(*overlay), 0);
    EXPECT_EQ(host.Step(false), IdleResult::kNothing);  // the dim images are made
    const uint16_t before = harness.PixelAt(10, 10);
    // The panel's first and last columns, which the darkening leaves as the panel drew them.
    const uint16_t leftEdge = harness.PixelAt(300, 10), rightEdge = harness.PixelAt(499, 10);
    struct Case {
        int advance;
        IdleResult answer;
        int frame;
    };
    constexpr IdleResult kWorked = IdleResult::kWorked, kNothing = IdleResult::kNothing;
    for (const Case& c : {Case{40, kWorked, 1}, Case{0, kNothing, 1}, Case{60, kWorked, 3}, Case{200, kWorked, 7},
                          Case{500, kNothing, 7}}) {
        harness.Clock().Advance(c.advance);
        EXPECT_EQ(host.Step(false), c.answer) << c.advance;
        EXPECT_EQ(COverlayTestPeer::Frame(*overlay), c.frame);
    }
    EXPECT_NE(harness.PixelAt(10, 10), before);
    EXPECT_EQ(harness.PixelAt(300, 10), leftEdge);
    EXPECT_EQ(harness.PixelAt(499, 10), rightEdge);
    EXPECT_EQ(host.Step(true), IdleResult::kWorked);
    EXPECT_EQ(host.Close(), 1);
    EXPECT_EQ(host.GetWindow(), nullptr);
}

TEST_F(OverlayTest, ClosingTellsTheWholeTreeAndDeletesAnOwnedWindowOnce) {
    COverlayHost host(root);
    auto* sink = new CommandSink(&root, CZVRect(0, 0, 800, 600));
    auto* inner = new CommandSink(sink, CZVRect(0, 0, 10, 10));
    std::unique_ptr<CZVWindow> made = MakePanel(CZVRect(100, 100, 300, 200));
    CZVWindow* panel = made.get();
    host.Show(std::move(made), CZVRect(100, 100, 300, 200), 250, 0, true);
    EXPECT_EQ(root.GetChildren().GetHead(), panel);
    EXPECT_EQ(host.Close(), 1);
    EXPECT_EQ(sink->commands, std::vector<int>{10000});
    EXPECT_EQ(inner->commands, std::vector<int>{10000});
    EXPECT_FALSE(root.commands.empty());
    EXPECT_EQ(host.Close(), 0);
    // A window dropped without closing still goes with its overlay.
    host.Show(MakePanel(CZVRect(0, 0, 50, 50)), CZVRect(0, 0, 50, 50), 25, 0, false);
    host.Set(nullptr);
    EXPECT_EQ(host.GetWindow(), nullptr);
}

TEST_F(OverlayTest, ASideImageSetTwiceIsReportedAndReplaced) {
    testsupport::AssertCounter asserts;
    COverlay overlay(&root, nullptr, CZVRect(0, 0, 100, 100), 50, 50, 1);
    COverlayTestPeer::SetSideImage(overlay, 0, true, std::make_unique<CDibDC>(4, 4, 0, 0, false));
    auto second = std::make_unique<CDibDC>(4, 4, 0, 0, false);
    CDibDC* secondImage = second.get();
    COverlayTestPeer::SetSideImage(overlay, 0, 1, std::move(second));
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(asserts.LastSource(), "overlay");
    EXPECT_EQ(asserts.LastLine(), 476);
    EXPECT_EQ(COverlayTestPeer::DimSideImage(overlay, 0), secondImage);
}

// A window that shows its face colour.
class FaceCell : public CZVWindow {
public:
    using CZVWindow::CZVWindow;
    void OnPaint(CZVDC* dc) override { FillFaceColor(dc, 0, 0, m_width, m_height); }
};

// Cells of differing colours over the page, so that a shift of the page either way shows.
void AddColouredCells(CZVWindow& page) {
    for (int y = 0; y < 600; y += 100)
        for (int x = 0; x < 800; x += 100) {
            const COLORREF colour = 0x101010 * (1 + (x / 100 + 3 * y / 100) % 15);
            page.AddChild<FaceCell>(CZVRect(x, y, 100, 100), 0).SetColors(colour, colour);
        }
}

// A sliding panel across the window and one down it, each with its anchor.
struct SlideCase {
    CZVRect panel;
    int anchorX;
    int anchorY;
};
const SlideCase kSlides[] = {{CZVRect(300, 0, 200, 600), 400, 0}, {CZVRect(0, 200, 800, 150), 0, 275}};

// Once the growing panel stands, the sides show the page where it lies (darkening from there), with
// the anchor's shadow along the panel's edge, across or down.
TEST_F(OverlayTest, AnOpenedSlideShowsThePageBesideItWhereItLies) {
    AddColouredCells(root);
    for (const SlideCase& c : kSlides) {
        harness.PaintAll();
        const testsupport::Image565 before = harness.Capture();
        COverlayHost host(root);
        host.Show(MakePanel(c.panel), c.panel, c.anchorX, c.anchorY, true);
        const testsupport::Image565 shown = harness.Capture();
        CZVRect shadowed = c.panel;
        shadowed.Inflate(4, 4);
        int moved = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (!shadowed.Contains(x, y) && shown.At(x, y) != before.At(x, y)) ++moved;
        EXPECT_EQ(moved, 0) << c.anchorX;
        EXPECT_EQ(host.Close(), 1);
    }
}

// What a frame presented during a slide shows along the slide's axis (columns across, rows down):
// the first and last line that shows the panel (-1: none), and whether every other line beyond
// the shadow beside the panel shows the page where it lies. Each line is read where it crosses
// every row (or column) of the page's cells.
struct SlideFrame {
    int first = -1;
    int last = -1;
    bool pageInPlace = true;
    uint32_t tick = 0;
};

SlideFrame ReadSlideFrame(const platform::HeadlessWindow& native, const testsupport::Image565& page, bool across,
                          int anchor, uint16_t panel, int shadow) {
    const std::vector<uint16_t>& frame = native.GetFrame();
    const int lines = across ? page.width : page.height;
    const int length = across ? page.height : page.width;
    const auto lineIs = [&](int line, bool onPanel) {
        for (int i = 50; i < length; i += 100) {
            const int x = across ? line : i, y = across ? i : line;
            if (frame[static_cast<size_t>(y) * page.width + x] != (onPanel ? panel : page.At(x, y))) return false;
        }
        return true;
    };
    SlideFrame read;
    for (int line = 0; line < lines; ++line) {
        if (!lineIs(line, true)) continue;
        if (read.first < 0) read.first = line;
        read.last = line;
    }
    const int low = read.first >= 0 ? read.first : anchor;
    const int high = read.first >= 0 ? read.last + 1 : anchor;
    for (int line = 0; line < lines; ++line) {
        const bool inPanel = line >= low && line < high;
        const bool inShadow = line >= low - shadow && line < high + shadow;
        if (inPanel ? !lineIs(line, true) : !inShadow && !lineIs(line, false)) read.pageInPlace = false;
    }
    return read;
}

// Growing out of its anchor and shrinking back into it, a sliding panel shows in every frame
// presented the page where it lies, beside the panel's whole part between its edges and the
// anchor's shadow there; the part grows, or shrinks, frame by frame over the 250 ms on the clock.
TEST_F(OverlayTest, EveryFrameOfASlideShowsThePageWhereItLies) {
    AddColouredCells(root);
    constexpr COLORREF kPanelColour = 0x40A040;
    for (const SlideCase& c : kSlides) {
        harness.PaintAll();
        const testsupport::Image565 page = harness.Capture();
        std::unique_ptr<CZVWindow> panel = MakePanel(c.panel);
        panel->SetColors(kPanelColour, kPanelColour);
        // The panel stands apart from the page's windows, as the main window holds its overlay.
        COverlay overlay(&root, *panel, c.panel, c.anchorX, c.anchorY, 1);
        const bool across = COverlayTestPeer::StartRect(overlay).w == 1;
        const int length = across ? panel->GetWidth() : panel->GetHeight();
        std::vector<SlideFrame> frames;
        harness.WatchPresents([&] {
            frames.push_back(ReadSlideFrame(harness.Native(), page, across, across ? c.anchorX : c.anchorY,
                                            ToRgb565(kPanelColour), COverlayTestPeer::ShadowWidth(overlay)));
            frames.back().tick = platform::GetTickCount();
        });
        for (const bool opening : {true, false}) {
            frames.clear();
            if (opening)
                overlay.Render();
            else
                overlay.Leave();
            ASSERT_FALSE(frames.empty()) << opening;
            int midway = 0;
            int before = opening ? 0 : length;
            for (const SlideFrame& frame : frames) {
                EXPECT_TRUE(frame.pageInPlace) << opening << " at " << frame.tick - frames.front().tick;
                const int shown = frame.first < 0 ? 0 : frame.last - frame.first + 1;
                EXPECT_TRUE(opening ? shown >= before : shown <= before) << opening;
                if (shown > 0 && shown < length) ++midway;
                before = shown;
            }
            EXPECT_EQ(before, opening ? length : 0) << opening;
            EXPECT_GE(midway, 20) << opening;
            EXPECT_GE(frames.back().tick - frames.front().tick, 200u) << opening;
        }
        harness.WatchPresents({});
        EXPECT_TRUE(harness.Capture() == page);
    }
}

// A panel down the right of the window, beside the button that opens it, and its anchor.
const CZVRect kGrowingPanel(500, 0, 200, 600);
constexpr int kGrowingAnchorX = 600;

// A window whose button's command opens a panel that grows out of its anchor, as a drop-down does.
// It keeps what a whole repaint of the tree drew as the command began and every frame presented
// while the panel grew.
class PopUpOpener : public CZVWindow {
public:
    PopUpOpener(CZVWindow* root, CZVRect rect, COverlayHost& host, platform::HeadlessWindow& native)
        : CZVWindow(root, rect, 0), m_host(host), m_native(native) {}
    int OnCommand(int /*id*/) override {
        CZVWindow& root = *GetParent();
        CDibDC repaint(root.GetWidth(), root.GetHeight(), 0, 0, true);
        root.Paint(&repaint, CZVWindow::Backdrop::kFill);
        treeAtCommand = testsupport::ImageOf(repaint);
        const testsupport::PresentLog log(m_native);
        m_host.Show(std::make_unique<CZVWindow>(&root, kGrowingPanel, 0), kGrowingPanel, kGrowingAnchorX, 0, true);
        growthFrames = log.Frames();
        return 1;
    }

    testsupport::Image565 treeAtCommand;
    std::vector<testsupport::Image565> growthFrames;

private:
    COverlayHost& m_host;
    platform::HeadlessWindow& m_native;
};

// The button whose release opens a growing panel beside it shows released in every frame of the
// growth, as a whole repaint of the tree draws it, never with the face its press left on the screen.
TEST_F(OverlayTest, TheButtonThatOpensAGrowingPanelShowsReleasedBesideIt) {
    root.paintsFace = true;
    COverlayHost host(root);
    auto& opener = root.AddChild<PopUpOpener>(CZVRect(0, 0, 400, 600), host, harness.Native());
    const CZVRect buttonRect(40, 60, 200, 80);
    CZVButton* button = AddButton(&opener, buttonRect, 9, 16, "Open");
    harness.Clock().Advance(200);
    harness.PaintAll();
    harness.Press(100, 100);
    harness.PresentDrawn();
    ASSERT_TRUE(button->IsPressed());
    harness.Release(100, 100);
    ASSERT_FALSE(opener.growthFrames.empty());
    const testsupport::Image565 released =
        testsupport::Cropped(opener.treeAtCommand, buttonRect.x, buttonRect.y, buttonRect.w, buttonRect.h);
    for (size_t i = 0; i < opener.growthFrames.size(); ++i)
        ASSERT_TRUE(testsupport::Cropped(opener.growthFrames[i], buttonRect.x, buttonRect.y, buttonRect.w,
                                         buttonRect.h) == released)
            << "frame " << i;
    EXPECT_EQ(host.Close(), 1);
}

// However it opened (growing out of its anchor, at once, or over a window as it stands), a closed
// overlay leaves the screen as it was before, and the screen is told of all that changed.
TEST_F(OverlayTest, AClosedOverlayGivesBackWhatItCovered) {
    enum class Opening { kSlide, kAtOnce, kAsItStands };
    for (Opening opening : {Opening::kSlide, Opening::kAtOnce, Opening::kAsItStands}) {
        root.paintsFace = true;
        harness.PaintAll();
        const testsupport::Image565 before = harness.Capture();
        harness.ForgetDrawnAreas();
        COverlayHost host(root);
        const CZVRect rect(200, 100, 300, 250);
        std::unique_ptr<CZVWindow> panel = MakePanel(rect);
        panel->SetColors(0x40A040, 0x40A040);
        if (opening == Opening::kAsItStands) {
            host.Set(panel.get());
            panel->Paint(nullptr, CZVWindow::Backdrop::kFill);
        } else {
            host.Show(*panel, rect, 350, 300, opening == Opening::kSlide);
            for (int i = 0; i < 10; ++i) {
                harness.Clock().Advance(40);
                host.Step(false);
            }
        }
        EXPECT_FALSE(harness.Capture() == before) << static_cast<int>(opening);
        EXPECT_EQ(host.Close(), 1);
        EXPECT_TRUE(harness.Capture() == before) << static_cast<int>(opening);
        EXPECT_EQ(harness.ChangedOutsideDrawnAreas(before), 0) << static_cast<int>(opening);
    }
}

class PopupTest : public widgettest::ButtonTest {};

TEST_F(PopupTest, TitleBarAndClientArea) {
    CPopupWnd popup(&root, CZVRect(0, 0, 400, 300), 0);
    CZVRect client;
    popup.GetClientRect(&client);
    EXPECT_EQ(client, CZVRect(15, 75, 370, 210));
    popup.AddTitleBar("Settings", 0);
    auto* done = static_cast<CZVWindow*>(popup.GetChildren().GetHead());
    EXPECT_EQ(CZVRect(done->GetX(), done->GetY(), done->GetWidth(), done->GetHeight()), CZVRect(205, 15, 180, 45));
    EXPECT_STREQ(done->GetText().GetAnsi(), "Done");
}

// A pop-up that does not slide in shows at once where it lies, as a whole repaint shows it, and
// the screen is told of all it drew.
TEST_F(PopupTest, APopupThatDoesNotSlideShowsAtOnce) {
    root.paintsFace = true;
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    harness.ForgetDrawnAreas();
    COverlayHost host(root);
    auto popup = std::make_unique<CPopupWnd>(&root, CZVRect(40, 20, 240, 200), 5);
    popup->AddTitleBar("Settings", 0);
    host.Show(std::move(popup), CZVRect(40, 20, 240, 200), 300, 200, false);
    EXPECT_EQ(harness.ChangedOutsideDrawnAreas(before), 0);
    const testsupport::Image565 shown = harness.Capture();
    EXPECT_FALSE(shown == before);
    harness.PaintAll();
    EXPECT_TRUE(shown == harness.Capture());
    host.Close();
}

TEST_F(PopupTest, ALongTitleShrinksUntilItFitsBesideDone) {
    CPopupWnd popup(&root, CZVRect(0, 0, 400, 300), 0);
    const CZVString title = "Swimming pool lights";
    popup.AddTitleBar(title, 0);
    auto* label = static_cast<CZVWindow*>(popup.GetChildren().GetTail());
    CZVRect inner;
    label->GetInnerRect(&inner);
    const int size = label->GetFontSize();
    EXPECT_LT(size, 40);
    CZVDC dc(&popup);
    dc.SetFont(size, 0, 0);
    EXPECT_LT(dc.GetTextSize(title).cx, inner.w);
    dc.SetFont(size + 1, 0, 0);
    EXPECT_GE(dc.GetTextSize(title).cx, inner.w) << "the largest size that fits";
}

TEST_F(PopupTest, DoneAndAPressOutsideCloseTheOverlay) {
    auto* pageButton = Add3DButtonDefault(&root, CZVRect(0, 200, 100, 40), 55, 18, "Page");
    for (int viaDone = 0; viaDone < 2; ++viaDone) {
        auto* popup = new CPopupWnd(&root, CZVRect(100, 0, 200, 180), 0);
        popup->AddTitleBar("Pick", 80);
        root.AddChildFirst(popup);
        root.SetOverlayWindow(popup);
        EXPECT_TRUE(root.IsInputBlocked(pageButton));
        auto* sink = new CommandSink(&root, CZVRect(0, 300, 10, 10));
        harness.RunFor(1000);
        if (viaDone)
            harness.Tap(250, 30);  // the "Done" button
        else
            harness.Tap(50, 220);  // over the page's button, outside the pop-up
        EXPECT_EQ(root.GetOverlayWindow(), nullptr);
        EXPECT_EQ(sink->commands, std::vector<int>{10000});
        EXPECT_EQ(std::count(root.commands.begin(), root.commands.end(), 55), 0);  // the page's button stays up
        delete sink;
    }
}

TEST_F(PopupTest, GoldenPanelWithASliderAndALevelBar) {
    auto* panel = new CRRegion(&root, CZVRect(10, 10, 300, 140), 6);
    root.AddChild(panel);
    panel->SetFaceColor(0xC08040);
    panel->SetCornerRadius(16);
    panel->SetBevel(6);
    panel->SetMargin(0);
    auto* slider = new CZVSlider(panel, CZVRect(20, 20, 260, 40), 7, 0, 100, -1, -1, 0);
    panel->AddChild(slider);
    slider->SetPosition(30, false);
    auto* bar = new CZVLevelBar(panel, CZVRect(20, 80, 260, 36), 0, 0);
    panel->AddChild(bar);
    bar->SetText("Volume", false);
    bar->SetLevel(60, false);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "rregion_slider_levelbar"));
}

}  // namespace
