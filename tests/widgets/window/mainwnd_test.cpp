#include "widgets/window/mainwnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "platform/tablet/keys.h"
#include "support/widget_harness.h"
#include "widgets/gauges/lampmeter.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/recording_window.h"

namespace {

using widgettest::RecordingWindow;

class KeyWindow : public CZVWindow {
public:
    explicit KeyWindow(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 10, 10), 0) { parent->AddChild(this); }
    void OnChar(int code, int) override { keys.push_back("char " + std::to_string(code)); }
    void OnKeyDown(int code, int) override { keys.push_back("down " + std::to_string(code)); }
    void OnKeyUp(int code, int) override { keys.push_back("up " + std::to_string(code)); }
    std::vector<std::string> keys;
};

class MainWndTest : public ::testing::Test {
protected:
    testsupport::WidgetHarness harness;
    testsupport::TestMainWnd& root = harness.Root();
};

// Input is blocked outside an open overlay, while a modal view is open and while suspended; painting
// only while modal (the overlay in front of it paints) or suspended: a window beneath an open overlay
// paints, and the root paints the overlay over it again.
TEST_F(MainWndTest, AnOverlayBlocksInputOutsideItButNotPainting) {
    auto* page = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChild(page);
    auto* overlay = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChildFirst(overlay);
    auto* inside = new CZVWindow(overlay, CZVRect(0, 0, 5, 5), 0);
    overlay->AddChild(inside);
    struct Case {
        const char* state;
        bool overlayOpen, modal, suspended;
        CZVWindow* window;
        int inputBlocked, paintBlocked;
    };
    const Case cases[] = {
        {"nothing open", false, false, false, page, 0, 0},
        {"modal", false, true, false, page, 1, 1},
        {"overlay, beneath it", true, false, false, page, 1, 0},
        {"overlay, no window", true, false, false, nullptr, 1, 0},
        {"overlay, on it", true, false, false, inside, 0, 0},
        {"overlay and modal, beneath", true, true, false, page, 1, 1},
        {"overlay and modal, on it", true, true, false, inside, 0, 0},
        {"suspended, on the overlay", true, false, true, inside, 1, 1},
        {"suspended, beneath", true, false, true, page, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        root.SetOverlayWindow(c.overlayOpen ? overlay : nullptr);
        root.SetModal(c.modal);
        root.SetSuspended(c.suspended);
        EXPECT_EQ(root.IsInputBlocked(c.window), c.inputBlocked);
        EXPECT_EQ(root.IsPaintBlocked(c.window), c.paintBlocked);
    }
    root.SetOverlayWindow(nullptr);
}

// While the view is shifted every window below the root stands, paints and is touched that far
// up; the root's own coordinates stay.
TEST_F(MainWndTest, TheViewShiftMovesEveryWindowBelowTheRoot) {
    auto* page = new CZVWindow(&root, CZVRect(0, 50, 100, 100), 0);
    root.AddChild(page);
    auto* inside = new CZVWindow(page, CZVRect(10, 20, 30, 30), 0);
    page->AddChild(inside);
    root.SetViewShift(-40);
    EXPECT_EQ(root.ToRootY(0), 0);
    EXPECT_EQ(page->ToRootY(0), 10);
    EXPECT_EQ(inside->ToRootY(5), 35);
    EXPECT_TRUE(inside->HitTest(15, 30));
    EXPECT_FALSE(inside->HitTest(15, 70)) << "where it stands unshifted";
    CZVDC dc(inside);
    int x = 0, y = 0;
    dc.GetDeviceOrigin(&x, &y);
    EXPECT_EQ(y, 30);
    root.SetViewShift(0);
    EXPECT_EQ(inside->ToRootY(0), 70);
}

// A window that has left the tree (a page waiting for its deletion) is no longer on the screen and
// may not paint; one that its parent holds apart from its children, to draw for it, still may.
TEST_F(MainWndTest, AWindowThatLeftTheTreeIsBlockedOneHeldApartIsNot) {
    auto* page = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChild(page);
    // Made with the page as its parent and kept apart from its children, as a picture keeps its
    // progress bar.
    auto drawsForPage = std::make_unique<CZVWindow>(page, CZVRect(0, 0, 5, 5), 0);
    EXPECT_FALSE(root.IsInputBlocked(drawsForPage.get()));
    drawsForPage.reset();
    root.DeleteLater(root.TakeChild(*page));
    EXPECT_TRUE(root.IsInputBlocked(page));
    EXPECT_TRUE(page->IsInputBlockedInTree());
    root.DeleteDyingWindows();
}

// A repaint asked for while the root keeps the window from painting (a modal view, the idle
// screen) reaches nothing on the screen, and is made by the idle walk once the window may paint.
TEST_F(MainWndTest, ARepaintAskedForWhilePaintingIsBlockedIsMadeOnceItIsNot) {
    struct Case {
        const char* blocker;
        void (*block)(testsupport::TestMainWnd& root, bool on);
    };
    const Case cases[] = {
        {"a modal view", [](testsupport::TestMainWnd& root, bool on) { root.SetModal(on); }},
        {"the idle screen", [](testsupport::TestMainWnd& root, bool on) { root.SetSuspended(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocker);
        std::vector<std::string> log;
        auto* button = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "button", &log);
        harness.PaintAll();
        log.clear();
        c.block(root, true);
        button->Redraw();
        button->Redraw();
        harness.Idle();
        EXPECT_TRUE(log.empty()) << "painted while blocked";
        c.block(root, false);
        harness.Idle();
        EXPECT_EQ(log, (std::vector<std::string>{"paint button"}));
        harness.Idle();
        EXPECT_EQ(log.size(), 1u) << "made once";
        root.RemoveChild(button);
        delete button;
    }
}

// A widget that repaints through a picture of its own (the level bar) owes the repaint as a plain
// window does: nothing reaches the screen while blocked, and the idle walk shows it afterwards.
// A widget that draws itself on the screen its own way (the level bar through a picture, the lamp
// meter straight) owes the repaint as a plain window does: nothing reaches the
// screen while blocked, and the idle walk shows it afterwards.
TEST_F(MainWndTest, AWidgetsOwnRepaintIsOwedWhileBlocked) {
    struct Case {
        const char* widget;
        std::function<CZVWindow*(testsupport::TestMainWnd&)> make;
        std::function<void(CZVWindow*)> change;
    };
    const Case cases[] = {
        {"level bar",
         [](testsupport::TestMainWnd& r) { return &r.AddChild<CZVLevelBar>(CZVRect(10, 10, 200, 30), 0, false); },
         [](CZVWindow* w) {
             auto* bar = static_cast<CZVLevelBar*>(w);
             bar->SetLevel(70, false);
             bar->Redraw();
         }},
        {"lamp meter",
         [](testsupport::TestMainWnd& r) {
             auto* meter = &r.AddChild<CLampMeter>(CZVRect(10, 10, 200, 30), 4, 3, 2, 1);
             meter->SetValue(2, false);
             return meter;
         },
         [](CZVWindow* w) { static_cast<CLampMeter*>(w)->SetValue(8, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        CZVWindow* widget = c.make(root);
        harness.PaintAll();
        const testsupport::Image565 before = harness.Capture();
        root.SetModal(true);
        c.change(widget);
        EXPECT_EQ(harness.Capture().pixels, before.pixels) << "drawn while blocked";
        root.SetModal(false);
        harness.Idle();
        const testsupport::Image565 shown = harness.Capture();
        harness.PaintAll();
        EXPECT_EQ(shown.pixels, harness.Capture().pixels) << "the owed repaint was not made";
        EXPECT_NE(shown.pixels, before.pixels);
        root.DestroyChild(widget);
    }
}

// A whole paint on a surface of its own (the tree beneath a closing overlay, of which only the
// overlay's area is shown) leaves an owed repaint owed.
TEST_F(MainWndTest, APaintOffTheScreenLeavesAnOwedRepaintOwed) {
    std::vector<std::string> log;
    auto* button = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "button", &log);
    root.SetModal(true);
    button->Redraw();
    CDibDC surface(root.GetWidth(), root.GetHeight(), 0, 0, true);
    root.Paint(&surface, CZVWindow::Backdrop::kFill);
    root.SetModal(false);
    log.clear();
    harness.Idle();
    EXPECT_EQ(log, (std::vector<std::string>{"paint button"}));
}

TEST_F(MainWndTest, DeferredRepaintWaitsUntilInputIsNoLongerBlocked) {
    std::vector<std::string> log;
    auto* button = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "button", &log);
    button->Redraw();
    root.SetModal(true);
    harness.Idle();
    EXPECT_TRUE(log.empty());
    root.SetModal(false);
    EXPECT_EQ(harness.Idle(), IdleResult::kNothing);  // a repaint is no work
    EXPECT_EQ(log, (std::vector<std::string>{"paint button"}));
    log.clear();
    harness.Idle();
    EXPECT_TRUE(log.empty()) << "the repaint was owed once";
}

// Parts of a window marked for repaint are shown, as the rectangle that holds them all, as a whole
// repaint shows them, and nothing else of the window is painted again; a child beyond them that
// owes a repaint of its own is still repainted.
TEST_F(MainWndTest, MarkedPartsAreShownAloneAndLeaveAChildBeyondThemOwed) {
    auto* panel = new RecordingWindow(&root, CZVRect(0, 0, 100, 100), "panel", nullptr);
    auto* child = new RecordingWindow(panel, CZVRect(10, 60, 80, 30), "child", nullptr);
    panel->paintsFace = child->paintsFace = true;
    panel->SetFaceColor(MakeColor(200, 200, 200));
    child->SetFaceColor(MakeColor(200, 0, 0));
    harness.PaintAll();
    const testsupport::Image565 before = harness.Capture();
    panel->SetFaceColor(MakeColor(0, 0, 200));
    child->SetFaceColor(MakeColor(0, 200, 0));
    panel->Redraw(CZVRect(0, 0, 100, 20));
    panel->Redraw(CZVRect(0, 30, 100, 10));
    child->Redraw();
    harness.PaintMarked();
    const testsupport::Image565 shown = harness.Capture();
    harness.PaintAll();
    const testsupport::Image565 whole = harness.Capture();
    struct Case {
        const char* where;
        int x, y;
        bool repainted;
    };
    const Case cases[] = {
        {"the first part", 50, 5, true},    {"between the parts", 50, 25, true}, {"the second part", 50, 35, true},
        {"below the parts", 50, 50, false}, {"the child", 50, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(before.At(c.x, c.y), whole.At(c.x, c.y));
        EXPECT_EQ(shown.At(c.x, c.y), c.repainted ? whole.At(c.x, c.y) : before.At(c.x, c.y));
    }
    root.DestroyChild(panel);
}

TEST_F(MainWndTest, KeysGoToTheFocusWindowOnly) {
    auto* field = new KeyWindow(&root);
    harness.Native().QueueKey('A', 'a');
    EXPECT_EQ(harness.PumpEvents(), 0);  // no focus window yet
    root.SetFocusWindow(field);
    harness.Native().QueueKey(platform::VK_RETURN, '\r');
    EXPECT_EQ(harness.PumpEvents(), 3);
    EXPECT_EQ(field->keys, (std::vector<std::string>{"down 13", "char 13", "up 13"}));
}

TEST_F(MainWndTest, CursorIsRestoredToTheOneShownBeforeTheFirstPush) {
    root.PushCursor(root, platform::CursorShape::Wait);
    root.PushCursor(root, platform::CursorShape::Hand);
    EXPECT_EQ(harness.Native().GetCursor(), platform::CursorShape::Hand);
    root.PopCursor();
    EXPECT_EQ(harness.Native().GetCursor(), platform::CursorShape::Arrow);
}

TEST_F(MainWndTest, FlagsOfTheDisplaySettings) {
    root.SetDisplayFlags(kDisplayBlend | kDisplayNoBlend | kDisplayAlternateFont);
    EXPECT_EQ(root.IsBlendedDrawing(), 0);
    root.SetOffscreenPaint(true);  // painting off screen always blends
    EXPECT_EQ(root.IsBlendedDrawing(), 1);
    EXPECT_EQ(root.UseAlternateFont(), 1);
    EXPECT_TRUE(root.IsDitherEnabled());
    EXPECT_EQ(root.GetRootHwnd(), &harness.Native());
}

}  // namespace
