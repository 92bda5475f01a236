#include "widgets/window/zvwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/wake.h"
#include "support/assert_counter.h"
#include "support/golden.h"
#include "support/widget_harness.h"
#include "support/zvwindow_peer.h"
#include "widgets/recording_window.h"
#include "widgets/window/lendablechild.h"

namespace {

using testsupport::WidgetHarness;
using widgettest::RecordingWindow;
using Log = std::vector<std::string>;

class WindowTest : public ::testing::Test {
protected:
    WidgetHarness harness;
    CZVWindow& root = harness.Root();
    Log log;
};

// ---- construction

TEST_F(WindowTest, UnsetRectangleTakesTheParentsAreaAndReportsTheFallbacks) {
    CZVWindow parent(nullptr, CZVRect(0, 0, 200, 100), 0);
    testsupport::AssertCounter asserts;
    CZVWindow child(&parent, CZVRect(-1, -1, -1, -1), 0);
    EXPECT_EQ(CZVRect(child.GetX(), child.GetY(), child.GetWidth(), child.GetHeight()), CZVRect(0, 0, 200, 100));
    EXPECT_EQ(asserts.Count(), 3);  // height without a style value, x and y of -1
    EXPECT_EQ(asserts.LastSource(), "setserver");
}

TEST_F(WindowTest, DefaultsComeFromTheParentAndTheStyleRow) {
    root.SetFaceColor(0x123456);
    root.SetTexture(true);
    root.Show(false, false);
    CZVWindow button(&root, CZVRect(5, 6, -1, -1), 17);
    EXPECT_EQ(button.GetWidth(), 100);
    EXPECT_EQ(button.GetHeight(), 50);
    EXPECT_EQ(button.GetFaceColor(), 0xE4E4E4u);
    EXPECT_EQ(button.GetTextColor(), 0u);
    EXPECT_EQ(button.GetBackColor(), 0x123456u);
    EXPECT_EQ(button.GetTexture(), 1);
    EXPECT_FALSE(button.IsShown());
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(button.GetFontSize(), 18);
    EXPECT_EQ(button.GetTextFormat(), 18);
    EXPECT_EQ(button.GetCornerRadius(), 15);
    EXPECT_EQ(button.GetBevel(), 6);
    for (WindowFlag flag : {kFlagBold, kFlagFramed, kFlagWrap, kFlagUprightClockwise, kFlagMultiLine})
        EXPECT_EQ(button.HasFlag(flag), flag == kFlagFramed) << "only framed: " << flag;
    EXPECT_EQ(button.GetScrollBarWidth(), 20);
    EXPECT_FALSE(button.IsHighlightRunning());
    EXPECT_EQ(button.GetParent(), &root);
}

TEST_F(WindowTest, HeightZeroBecomesTheFontSizeAndAnUnknownClassReadsRowZero) {
    CZVWindow small(&root, CZVRect(0, 0, 10, 0), 16);
    EXPECT_EQ(small.GetHeight(), 15);
    CZVWindow odd(&root, CZVRect(0, 0, -1, 20), 101);
    EXPECT_EQ(odd.GetWidth(), root.GetWidth());
    EXPECT_EQ(odd.GetTextFormat(), 18);
}

TEST_F(WindowTest, ShapeIsClampedToTheWindow) {
    CZVWindow window(&root, CZVRect(0, 0, 60, 30), 0);
    window.SetShape(20, 4, 40);
    window.ClampShape();
    EXPECT_EQ(window.GetMargin(), 15);
    EXPECT_EQ(window.GetCornerRadius(), 0);
    EXPECT_EQ(window.GetBevel(), 0);
    CZVWindow list(&root, CZVRect(0, 0, 60, 30), 11);
    list.SetShape(20, 4, 40);
    list.ClampShape();  // lists keep what they are given
    EXPECT_EQ(list.GetMargin(), 40);
}

// ---- commands

TEST_F(WindowTest, CommandsBubbleUntilAnAncestorConsumesThem) {
    auto* outer = new RecordingWindow(&root, CZVRect(0, 0, 100, 100), "outer", &log);
    auto* inner = new RecordingWindow(outer, CZVRect(0, 0, 50, 50), "inner", &log);
    auto* leaf = new RecordingWindow(inner, CZVRect(0, 0, 10, 10), "leaf", &log);
    inner->consumes = 5;

    EXPECT_EQ(leaf->OnCommand(5), 1);
    EXPECT_EQ(log, (Log{"child inner 5"}));
    EXPECT_TRUE(harness.Root().commands.empty());

    log.clear();
    EXPECT_EQ(leaf->OnCommand(7), 1);
    EXPECT_EQ(log, (Log{"child inner 7", "child outer 7"}));
    EXPECT_EQ(harness.Root().commands, (std::vector<int>{7}));

    log.clear();
    EXPECT_EQ(leaf->OnCommand(kNoCommand), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, CommandToTheTreeReachesEveryWindowAndBubblesFromEach) {
    auto* a = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "a", &log);
    new RecordingWindow(a, CZVRect(0, 0, 5, 5), "a1", &log);
    new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "b", &log);
    root.SendCommandToTree(10000);
    // The root takes it once itself, then once from each child's bubbling.
    EXPECT_EQ(harness.Root().commands.size(), 4u);
    EXPECT_EQ(log, (Log{"child a 10000"}));
}

// ---- idle and timers

TEST_F(WindowTest, TimerFiresOnlyAfterMoreThanItsInterval) {
    auto* child = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "t", &log);
    child->SetTimer(500);
    harness.Clock().Advance(500);
    harness.Idle();
    EXPECT_EQ(child->timers, 0);
    harness.Clock().Advance(1);
    harness.Idle();
    EXPECT_EQ(child->timers, 1);
    harness.Idle();
    EXPECT_EQ(child->timers, 1);  // the interval starts again
    child->Show(false, false);
    harness.Clock().Advance(501);
    harness.Idle();
    EXPECT_EQ(child->timers, 2);  // hidden windows keep their timers
    child->KillTimer();
    harness.Clock().Advance(10000);
    harness.Idle();
    EXPECT_EQ(child->timers, 2);
}

TEST_F(WindowTest, TimerSurvivesTheTickCounterWrapping) {
    harness.Clock().Set(0xFFFFFF00u);
    auto* child = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "t", &log);
    child->SetTimer(500);
    harness.Clock().Advance(501);  // wraps: one less than the difference
    harness.Idle();
    EXPECT_EQ(child->timers, 0);
    harness.Clock().Advance(1);
    harness.Idle();
    EXPECT_EQ(child->timers, 1);
}

TEST_F(WindowTest, ATimerWakesTheLoopForItsTickUnlessItHasNothingToDo) {
    auto* child = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "t", &log);
    child->SetTimer(500);
    platform::TakeWakeDelay(0);
    harness.Idle();
    EXPECT_EQ(platform::TakeWakeDelay(60000), 501u);
    child->timerWakes = false;
    harness.Idle();
    EXPECT_EQ(platform::TakeWakeDelay(60000), 60000u) << "no wake asked for";
    harness.Clock().Advance(501);
    harness.Idle();
    EXPECT_EQ(child->timers, 1) << "it ticks on a pass that comes anyway";
}

// A timer whose work deletes the window and the sibling after it, as a page
// does when a repeated command closes a panel.
class SelfDeletingTimerWindow : public CZVWindow {
public:
    SelfDeletingTimerWindow(CZVWindow* parent, CZVWindow** sibling)
        : CZVWindow(parent, CZVRect(0, 0, 10, 10), 0), m_sibling(sibling) {
        parent->AddChild(this);
    }
    void OnTimer() override {
        delete *m_sibling;
        *m_sibling = nullptr;
        delete this;
    }

private:
    CZVWindow** m_sibling;
};

TEST_F(WindowTest, ATimerThatDeletesItsWindowAndASiblingEndsTheWalkSafely) {
    CZVWindow* sibling = nullptr;
    auto* timed = new SelfDeletingTimerWindow(&root, &sibling);
    sibling = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "next", &log);
    auto* last = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "last", &log);
    timed->SetTimer(100);
    harness.Clock().Advance(101);
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(sibling, nullptr);
    harness.Idle();
    EXPECT_GE(last->idles, 1);
}

TEST_F(WindowTest, AChildGoneInItsIdleStepEndsTheWalk) {
    auto* first = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "first", &log);
    auto* second = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "second", &log);
    EXPECT_EQ(harness.Idle(), IdleResult::kNothing);
    first->idleAnswer = IdleResult::kWindowGone;
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(first->idles, 2);
    EXPECT_EQ(second->idles, 1);
    first->idleAnswer = IdleResult::kWorked;
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(second->idles, 2);
}

// A window lent to another list (the root's, as an overlay shows a page's window) and let go of
// there is its parent's child again: a press and an idle pass through the tree reach it.
TEST_F(WindowTest, AWindowLetGoOfByTheListItWasLentToIsReachedThroughItsParentAgain) {
    auto* page = new RecordingWindow(&root, CZVRect(0, 0, 50, 50), "page", &log);
    auto* lent = new RecordingWindow(page, CZVRect(0, 0, 10, 10), "lent", &log);
    lent->takesInput = true;
    root.AddChildFirst(lent);
    EXPECT_EQ(root.RemoveChild(lent), 1);
    harness.Press(5, 5);
    EXPECT_NE(std::find(log.begin(), log.end(), "down lent"), log.end());
    harness.Idle();
    EXPECT_EQ(lent->idles, 1);
}

// A window that, once, changes the tree around it in its idle step or as a press reaches it, and
// leaves the press to the windows after it.
class ActingWindow : public CZVWindow {
public:
    ActingWindow(CZVWindow* parent, std::function<void()> act)
        : CZVWindow(parent, CZVRect(0, 0, 10, 10), 0), m_act(std::move(act)) {
        parent->AddChild(this);
    }
    IdleResult OnIdle(bool busy) override {
        ActOnce();
        return CZVWindow::OnIdle(busy);
    }
    int OnLButtonDown(int x, int y, int keys) override {
        ActOnce();
        return CZVWindow::OnLButtonDown(x, y, keys);
    }

private:
    void ActOnce() {
        if (m_act) std::exchange(m_act, nullptr)();
    }
    std::function<void()> m_act;
};

// Root's children: the acting window, the next one and the last one, in that order.
struct WalkScene {
    CZVWindow& root;
    RecordingWindow* next;
    std::unique_ptr<CZVWindow> keptAside;
    RecordingWindow* added = nullptr;
};

struct TreeChange {
    const char* name;
    void (*act)(WalkScene& scene);
    bool nextStillListed;
};

const TreeChange kTreeChanges[] = {
    {"TakesTheNextOff", [](WalkScene& s) { s.keptAside = s.root.TakeChild(*s.next); }, false},
    {"DestroysTheNext", [](WalkScene& s) { s.root.DestroyChild(std::exchange(s.next, nullptr)); }, false},
    {"AddsAWindow",
     [](WalkScene& s) { s.added = new RecordingWindow(&s.root, CZVRect(0, 0, 10, 10), "added", nullptr); }, true},
};

class TreeChangeInWalk : public WindowTest, public ::testing::WithParamInterface<TreeChange> {
protected:
    TreeChangeInWalk() {
        new ActingWindow(&root, [this] { GetParam().act(scene); });
        scene.next = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "next", &log);
        last = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "last", &log);
    }
    WalkScene scene{root, nullptr};
    RecordingWindow* last = nullptr;
};

// A window's change to the tree in the walk over its siblings: the walk steps on to every window
// still listed that was there when it started, and to no other.
TEST_P(TreeChangeInWalk, TheIdleWalkStepsOnlyTheWindowsStillListed) {
    harness.Idle();
    if (scene.next) {
        EXPECT_EQ(scene.next->idles, GetParam().nextStillListed ? 1 : 0);
    }
    EXPECT_EQ(last->idles, 1);
    if (scene.added) {
        EXPECT_EQ(scene.added->idles, 0) << "a window added in the walk waits for the next";
    }
    harness.Idle();
    EXPECT_EQ(last->idles, 2);
    if (scene.added) {
        EXPECT_EQ(scene.added->idles, 1);
    }
}

TEST_P(TreeChangeInWalk, APressGoesOnlyToTheWindowsStillListed) {
    harness.Press(5, 5);
    EXPECT_EQ(log.back(), "down last");
    const bool nextPressed = std::find(log.begin(), log.end(), "down next") != log.end();
    EXPECT_EQ(nextPressed, GetParam().nextStillListed);
}

INSTANTIATE_TEST_SUITE_P(Changes, TreeChangeInWalk, ::testing::ValuesIn(kTreeChanges),
                         [](const ::testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

// A window whose idle step destroys its parent, and with it itself.
class ParentDestroyingWindow : public CZVWindow {
public:
    explicit ParentDestroyingWindow(CZVWindow* parent) : CZVWindow(parent, CZVRect(0, 0, 10, 10), 0) {
        parent->AddChild(this);
    }
    IdleResult OnIdle(bool /*busy*/) override {
        CZVWindow* parent = GetParent();
        parent->GetParent()->DestroyChild(parent);
        return IdleResult::kWindowGone;
    }
};

// A window that its child's idle step destroys answers that it is gone: its parent's walk counts
// that as work and leaves the siblings after it to the next pass.
TEST_F(WindowTest, AWindowItsChildDestroysInTheIdleWalkAnswersThatItIsGone) {
    auto* doomed = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChild(doomed);
    new ParentDestroyingWindow(doomed);
    auto* next = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "next", &log);
    EXPECT_EQ(harness.Idle(), IdleResult::kWorked);
    EXPECT_EQ(next->idles, 0);
    EXPECT_EQ(harness.Idle(), IdleResult::kNothing);
    EXPECT_EQ(next->idles, 1);
}

// ---- show

TEST_F(WindowTest, KeepHiddenHoldsUnlessForced) {
    auto* window = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "w", &log);
    auto* child = new RecordingWindow(window, CZVRect(0, 0, 5, 5), "c", &log);
    window->Show(false, false);
    window->SetKeepHidden(1);
    window->Show(true, false);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(child->IsShown());
    window->Show(true, true);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(child->IsShown());
    window->Show(false, false);  // hiding is never held back
    EXPECT_FALSE(window->IsShown());
}

// ---- paint and input order

TEST_F(WindowTest, ChildrenPaintAndTakeInputInListOrder) {
    auto* a = new RecordingWindow(&root, CZVRect(0, 0, 50, 50), "a", &log);
    auto* b = new RecordingWindow(&root, CZVRect(0, 0, 50, 50), "b", &log);
    auto* first = new RecordingWindow(nullptr, CZVRect(0, 0, 50, 50), "first", &log);
    root.AddChildFirst(first);
    for (auto* w : {a, b, first}) w->takesInput = true;
    harness.PaintAll();
    EXPECT_EQ(log, (Log{"paint first", "paint a", "paint b"}));

    log.clear();
    harness.Press(10, 10);
    EXPECT_EQ(log, (Log{"down first"}));  // the first that takes it ends the walk

    log.clear();
    first->takesInput = false;
    harness.Press(10, 10);
    EXPECT_EQ(log, (Log{"down first", "down a"}));

    log.clear();
    root.Show(false, false);
    EXPECT_EQ(root.OnLButtonDown(10, 10, 0), 0);
    EXPECT_TRUE(log.empty());
    root.RemoveChild(first);
    delete first;
}

TEST_F(WindowTest, ClipRectangleSkipsWindowsWhollyOutsideIt) {
    auto* inside = new RecordingWindow(&root, CZVRect(99, 0, 10, 10), "inside", &log);
    new RecordingWindow(&root, CZVRect(100, 0, 10, 10), "outside", &log);
    inside->Redraw();
    CZVDC dc(&root);
    dc.PushClipXYWH(0, 0, 100, 100);  // columns 0 to 99
    for (ZVPOSITION pos = root.GetChildren().GetHeadPosition(); pos;)
        static_cast<CZVWindow*>(root.GetChildren().GetNext(pos))->Paint(&dc, CZVWindow::Backdrop::kKeep);
    EXPECT_EQ(log, (Log{"paint inside"}));
    // A partial paint keeps the repaint owed: the idle pass paints the window whole (and what
    // overlaps it).
    log.clear();
    harness.Idle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "paint inside"), 1);
    // A whole paint pays it: the idle pass after it paints nothing.
    inside->Redraw();
    inside->Paint(nullptr, CZVWindow::Backdrop::kKeep);
    log.clear();
    harness.Idle();
    EXPECT_TRUE(log.empty());
}

// A page beside a menu whose bottom row runs on under the menu's edge, as the tablet's tab rows do.
class ReachingChildTest : public WindowTest {
protected:
    ReachingChildTest() {
        for (auto* w : {menu, page, row}) w->paintsFace = true;
        menu->SetFaceColor(MakeColor(40, 40, 160));
        page->SetFaceColor(MakeColor(230, 230, 230));
        row->SetFaceColor(MakeColor(200, 60, 60));
        harness.PaintAll();
    }
    // Whether the screen shows what a paint of the whole tree draws.
    ::testing::AssertionResult PresentedIsRepaint(const std::string& step) {
        const testsupport::Image565 presented = harness.Capture();
        harness.PaintAll();
        return testsupport::PresentedIsRepaint(presented, harness.Capture(), step);
    }

    RecordingWindow* menu = new RecordingWindow(&root, CZVRect(0, 0, 100, 240), "menu", &log);
    RecordingWindow* page = new RecordingWindow(&root, CZVRect(100, 0, 220, 240), "page", &log);
    RecordingWindow* row = new RecordingWindow(page, CZVRect(-10, 200, 230, 40), "row", &log);
};

TEST_F(ReachingChildTest, AClipBesideTheParentPaintsTheChildThatReachesIntoIt) {
    log.clear();
    CZVDC dc(&root);
    dc.PushClipXYWH(0, 0, 100, 240);  // the menu's columns
    root.Paint(&dc, CZVWindow::Backdrop::kKeep);
    EXPECT_EQ(log, (Log{"paint menu", "paint row"}));
}

TEST_F(ReachingChildTest, EitherWindowRedrawnAloneShowsWhatAPaintOfTheTreeDraws) {
    const uint16_t rowColour = harness.PixelAt(95, 220);
    EXPECT_NE(rowColour, harness.PixelAt(95, 100));  // the row lies over the menu's edge
    menu->Redraw();
    harness.PaintMarked();
    EXPECT_EQ(harness.PixelAt(95, 220), rowColour);
    EXPECT_TRUE(PresentedIsRepaint("reaching_child_menu_redrawn"));

    row->SetFaceColor(MakeColor(60, 200, 60));
    page->Redraw();
    harness.PaintMarked();
    EXPECT_NE(harness.PixelAt(95, 220), rowColour);
    EXPECT_TRUE(PresentedIsRepaint("reaching_child_page_redrawn"));
}

// ---- background

TEST_F(WindowTest, SubtractionLeavesExactlyTheHoles) {
    std::vector<CZVRect> holes{CZVRect(10, 10, 20, 20), CZVRect(60, 0, 10, 50), CZVRect(29, 5, 10, 3)};
    std::vector<CZVRect> regions{CZVRect(0, 0, 100, 50)};
    CZVWindowTestPeer::SubtractHoles(regions, holes);
    int covered[50][100] = {};
    for (const CZVRect& r : regions)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ++covered[y][x];
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            bool inHole = false;
            for (const CZVRect& h : holes) inHole = inHole || h.Contains(x, y);
            ASSERT_EQ(covered[y][x], inHole ? 0 : 1) << x << "," << y;
        }
}

TEST_F(WindowTest, RectanglesSharingOnlyAnEdgeDoNotOverlap) {
    const std::vector<CZVRect> holes{CZVRect(9, 0, 5, 10)};
    std::vector<CZVRect> edge{CZVRect(0, 0, 10, 10)};
    CZVWindowTestPeer::SubtractHoles(edge, holes);
    EXPECT_EQ(edge, std::vector<CZVRect>{CZVRect(0, 0, 10, 10)}) << "a shared edge is no overlap";
    std::vector<CZVRect> overlap{CZVRect(0, 0, 11, 10)};
    CZVWindowTestPeer::SubtractHoles(overlap, holes);
    EXPECT_EQ(overlap, std::vector<CZVRect>{CZVRect(0, 0, 9, 10)}) << "the hole is cut out";
}

// A window's background leaves out what its shown descendants cover completely, a grandchild's
// too, and nothing for a hidden one. A window that covers its own area (a page that paints its
// whole background) still fills its own background: all of it but what its descendants cover.
TEST_F(WindowTest, BackgroundSkipsWhatShownDescendantsCover) {
    const COLORREF back = MakeColor(200, 0, 0);
    const uint16_t red = ToRgb565(back), white = 0xFFFF;
    const struct {
        int x, y;
        uint16_t pixel;
        const char* what;
    } points[] = {{10, 10, red, "the panel's first pixel"},      {20, 20, white, "covered"},
                  {39, 39, white, "covered's last pixel"},       {40, 40, red, "beside covered"},
                  {65, 25, white, "deep: 10 + 50 + 5"},          {64, 25, red, "beside deep"},
                  {12, 52, red, "hidden windows cover nothing"}, {109, 69, red, "the panel's last pixel"},
                  {110, 70, white, "outside the panel"}};
    for (const bool panelOpaque : {false, true}) {
        SCOPED_TRACE(panelOpaque ? "an opaque panel" : "a see-through panel");
        auto* panel = new RecordingWindow(&root, CZVRect(10, 10, 100, 60), "panel", &log);
        panel->SetBackColor(back);
        panel->opaque = panelOpaque;
        auto* covered = new RecordingWindow(panel, CZVRect(10, 10, 20, 20), "covered", &log);
        covered->opaque = true;
        auto* group = new RecordingWindow(panel, CZVRect(50, 10, 40, 40), "group", &log);
        auto* deep = new RecordingWindow(group, CZVRect(5, 5, 10, 10), "deep", &log);
        deep->opaque = true;
        auto* hidden = new RecordingWindow(panel, CZVRect(0, 40, 10, 10), "hidden", &log);
        hidden->opaque = true;
        hidden->Show(false, false);

        harness.Screen().FillRect(0xFFFFFF, 0, 0, 320, 240, false);
        {
            CZVDC dc(panel);
            panel->DrawBackground(&dc);
        }
        for (const auto& point : points) EXPECT_EQ(harness.PixelAt(point.x, point.y), point.pixel) << point.what;
        root.DestroyChild(panel);
    }
}

// ---- caption

TEST_F(WindowTest, BackslashNBecomesALineBreak) {
    CZVWindow window(&root, CZVRect(0, 0, 10, 10), 0);
    window.SetTextChanged(0);
    window.SetText("A\\nB", false);
    CZVString text = window.GetText();
    EXPECT_STREQ(text.GetAnsi(), "A\nB");
    EXPECT_TRUE(window.HasFlag(kFlagMultiLine));
    EXPECT_TRUE(CZVWindowTestPeer::IsTextChanged(window));
    window.SetText("plain", false);
    EXPECT_TRUE(window.HasFlag(kFlagMultiLine));  // never cleared here
    CZVWindow single(&root, CZVRect(0, 0, 10, 10), 0);
    single.SetText("a\\b\\", false);
    EXPECT_STREQ(single.GetText().GetAnsi(), "a\\b\\");
    EXPECT_FALSE(single.HasFlag(kFlagMultiLine));
}

// ---- tree bookkeeping and teardown

TEST_F(WindowTest, AddingAWindowTwiceIsReportedAndIgnored) {
    auto* child = new RecordingWindow(&root, CZVRect(0, 0, 10, 10), "c", &log);
    testsupport::AssertCounter asserts;
    root.AddChild(child);
    root.AddChildFirst(child);
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
}

// A window that takes a sibling with it when it goes.
class Companion : public CZVWindow {
public:
    Companion(CZVWindow* parent, CZVWindow* partner) : CZVWindow(parent, CZVRect(0, 0, 5, 5), 0), m_partner(partner) {
        parent->AddChild(this);
    }
    ~Companion() override { delete m_partner; }

private:
    CZVWindow* m_partner;
};

TEST_F(WindowTest, ChildrenThatRemoveSiblingsTearDownSafely) {
    auto* parent = new CZVWindow(&root, CZVRect(0, 0, 50, 50), 0);
    root.AddChild(parent);
    auto* later = new CZVWindow(parent, CZVRect(0, 0, 5, 5), 0);
    new Companion(parent, later);
    parent->AddChild(later);
    delete parent;  // the companion deletes `later` while the list is being emptied
    EXPECT_TRUE(root.GetChildren().IsEmpty());

    auto* again = new CZVWindow(&root, CZVRect(0, 0, 50, 50), 0);
    root.AddChild(again);
    auto* partner = new CZVWindow(again, CZVRect(0, 0, 5, 5), 0);
    new Companion(again, partner);
    again->AddChild(partner);
    again->DeleteChildren();
    EXPECT_TRUE(again->GetChildren().IsEmpty());
}

// A window that says when it goes.
class Mortal : public CZVWindow {
public:
    Mortal(CZVWindow* parent, int* destroyed) : CZVWindow(parent, CZVRect(0, 0, 5, 5), 0), m_destroyed(destroyed) {}
    ~Mortal() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// A parent destroys a child it made, and that child's own children with it, and leaves alone a
// window that another parent owns or that its holder keeps off the parent's children.
TEST_F(WindowTest, AParentDestroysOnlyTheChildrenItOwns) {
    int destroyed = 0;
    Mortal& child = root.AddChild<Mortal>(&destroyed);
    child.AddChild<Mortal>(&destroyed);
    CZVWindow& other = root.AddChild<CZVWindow>(CZVRect(0, 0, 5, 5), 0);
    Mortal& ofAnother = other.AddChild<Mortal>(&destroyed);
    const auto keptAside = std::make_unique<Mortal>(&root, &destroyed);

    for (CZVWindow* notOwned : {static_cast<CZVWindow*>(&ofAnother), static_cast<CZVWindow*>(nullptr),
                                static_cast<CZVWindow*>(keptAside.get())})
        EXPECT_EQ(root.DestroyChild(notOwned), 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(root.GetChildren().GetCount(), 2);
    EXPECT_EQ(root.DestroyChild(&child), 1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
    EXPECT_EQ(other.GetChildren().GetCount(), 1);
    // The last one goes here too, while the count it writes to is still alive.
    EXPECT_EQ(root.DestroyChild(&other), 1);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(keptAside->GetParent(), &root);
}

// A parent hands over a child it owns, off its children but still its child, with the child's own
// children; a window of another parent, or one off its children, is not its to hand over.
TEST_F(WindowTest, AParentHandsOverOnlyTheChildrenItOwns) {
    int destroyed = 0;
    CZVWindow& first = root.AddChild<CZVWindow>(CZVRect(0, 0, 5, 5), 0);
    Mortal& child = root.AddChild<Mortal>(&destroyed);
    Mortal& grandchild = child.AddChild<Mortal>(&destroyed);

    EXPECT_EQ(root.TakeChild(grandchild), nullptr);
    std::unique_ptr<CZVWindow> taken = root.TakeChild(child);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
    EXPECT_EQ(taken->GetParent(), &root);
    EXPECT_EQ(taken->GetChildren().GetCount(), 1);
    // Handed over, it is its holder's alone, however often the parent is asked for it.
    EXPECT_EQ(root.TakeChild(child), nullptr);
    root.AddChildFirst(std::move(taken));
    EXPECT_EQ(root.GetChildren().GetHead(), &child);
    EXPECT_EQ(root.GetChildren().GetTail(), &first);
    EXPECT_EQ(destroyed, 0);
    // Let go by its holder, it goes with its children and leaves the parent's other children.
    root.TakeChild(child).reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
}

// A window that holds a child of its own off its children, lending it while it shows.
class Lender : public CZVWindow {
public:
    Lender(CZVWindow* parent, int* destroyed) : CZVWindow(parent, CZVRect(0, 0, 50, 50), 0) {
        aside.Keep(std::make_unique<Mortal>(this, destroyed));
    }

    CLendableChild<Mortal> aside;
};

// A lendable child is among its parent's children only while lent, is destroyed by its parent only
// then, and goes once with its holder whether lent or kept.
TEST_F(WindowTest, ALendableChildHasOneOwnerAtATime) {
    int destroyed = 0;
    CZVWindow& first = root.AddChild<CZVWindow>(CZVRect(0, 0, 5, 5), 0);
    {
        CLendableChild<Mortal> held;
        Mortal& window = held.Keep(std::make_unique<Mortal>(&root, &destroyed));
        EXPECT_FALSE(held.IsLent());
        EXPECT_EQ(root.DestroyChild(&window), 0);
        for (int time = 0; time < 2; ++time) held.Lend();
        EXPECT_TRUE(held.IsLent());
        EXPECT_EQ(root.GetChildren().GetCount(), 2);
        EXPECT_EQ(root.GetChildren().GetTail(), &window);
        for (int time = 0; time < 2; ++time) held.TakeBack();
        EXPECT_FALSE(held.IsLent());
        EXPECT_EQ(root.GetChildren().GetCount(), 1);
        held.Lend();
        // Keeping another lets the one held before go, lent as it was.
        held.Keep(std::make_unique<Mortal>(&root, &destroyed));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(root.GetChildren().GetCount(), 1);
        held.Lend();
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
    EXPECT_EQ(root.GetChildren().GetHead(), &first);

    for (const bool lent : {false, true}) {
        destroyed = 0;
        Lender& lender = root.AddChild<Lender>(&destroyed);
        if (lent) lender.aside.Lend();
        EXPECT_EQ(lender.GetChildren().GetCount(), lent ? 1 : 0);
        EXPECT_EQ(root.DestroyChild(&lender), 1);
        EXPECT_EQ(destroyed, 1) << (lent ? "lent" : "kept");
    }
}

std::unique_ptr<CZVWindow> MakePlainBar(CZVWindow* parent, CZVWindow*, CZVRect rect) {
    return std::make_unique<CZVWindow>(parent, rect, 13);
}

class ScrollBarTest : public WindowTest {
protected:
    void SetUp() override {
        m_previous = SetScrollBarFactory(MakePlainBar);
        list = new CZVWindow(&root, CZVRect(10, 10, 100, 80), 11);
        root.AddChild(list);
    }
    void TearDown() override { SetScrollBarFactory(m_previous); }

    CZVWindow* list = nullptr;

private:
    ScrollBarFactory m_previous = nullptr;
};

TEST_F(ScrollBarTest, BarTakesItsWidthFromTheWindowAndGivesItBack) {
    CZVWindow* bar = list->EnsureScrollBar(nullptr, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list->EnsureScrollBar(nullptr, true), bar);
    EXPECT_EQ(list->GetWidth(), 80);
    EXPECT_EQ(CZVRect(bar->GetX(), bar->GetY(), bar->GetWidth(), bar->GetHeight()), CZVRect(90, 10, 20, 80));
    EXPECT_EQ(root.GetChildren().GetTail(), bar);
    list->Show(false, false);
    EXPECT_FALSE(bar->IsShown());
    list->RemoveScrollBar();
    EXPECT_EQ(list->GetWidth(), 100);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
}

TEST_F(ScrollBarTest, DeletingTheWindowTakesItsBarAlong) {
    list->EnsureScrollBar(nullptr, false);
    delete list;
    EXPECT_TRUE(root.GetChildren().IsEmpty());
}

TEST_F(ScrollBarTest, ABarDeletedFirstIsForgottenByItsWindow) {
    CZVWindow* bar = list->EnsureScrollBar(nullptr, false);
    delete bar;
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    list->Show(false, false);  // no longer reaches the bar
    EXPECT_EQ(root.GetChildren().GetCount(), 1);
}

TEST_F(ScrollBarTest, ParentTearsDownWindowAndBarInEitherOrder) {
    auto* panel = new CZVWindow(&root, CZVRect(0, 0, 200, 200), 0);
    root.AddChild(panel);
    auto* first = new CZVWindow(panel, CZVRect(0, 0, 100, 50), 11);
    panel->AddChild(first);
    first->EnsureScrollBar(nullptr, false);
    auto* second = new CZVWindow(panel, CZVRect(0, 60, 100, 50), 11);
    second->EnsureScrollBar(nullptr, false);
    panel->AddChild(second);  // after its bar
    panel->DeleteChildren();
    EXPECT_TRUE(panel->GetChildren().IsEmpty());
    delete panel;
}

// ---- erasing a child

// A scroll bar that paints its face; its parent adds it to the children.
std::unique_ptr<CZVWindow> MakePaintedBar(CZVWindow* parent, CZVWindow*, CZVRect rect) {
    auto bar = std::make_unique<RecordingWindow>(nullptr, rect, "bar", nullptr);
    bar->SetParent(parent);
    bar->SetFaceColor(MakeColor(20, 120, 20));
    bar->paintsFace = true;
    return bar;
}

// A child erased and removed leaves its parent's face where it stood, bar and all, and nothing of
// what lies right beside it or below it (a neighbour, or the panel's bevel around a tab's content).
TEST_F(WindowTest, AnErasedChildGivesBackItsAreaAndNoPixelMore) {
    const ScrollBarFactory installed = SetScrollBarFactory(MakePaintedBar);
    for (const bool withBar : {false, true}) {
        SCOPED_TRACE(withBar ? "with a scroll bar" : "alone");
        RecordingWindow panel(&root, CZVRect(0, 0, 120, 100), "panel", nullptr);
        auto* content = new RecordingWindow(&panel, CZVRect(10, 10, 60, 40), "content", nullptr);
        auto* right = new RecordingWindow(&panel, CZVRect(70, 10, 20, 40), "right", nullptr);
        auto* below = new RecordingWindow(&panel, CZVRect(10, 50, 80, 20), "below", nullptr);
        const COLORREF faces[] = {MakeColor(230, 230, 230), MakeColor(200, 60, 60), MakeColor(40, 40, 160),
                                  MakeColor(240, 200, 0)};
        RecordingWindow* windows[] = {&panel, content, right, below};
        for (size_t i = 0; i < std::size(windows); ++i) {
            windows[i]->SetFaceColor(faces[i]);
            windows[i]->paintsFace = true;
        }
        if (withBar) {
            ASSERT_NE(content->EnsureScrollBar(nullptr, false), nullptr);
        }
        harness.PaintAll();

        panel.EraseChildArea(content);
        panel.DestroyChild(content);
        harness.PaintMarked();
        const testsupport::Image565 presented = harness.Capture();
        harness.PaintAll();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(presented, harness.Capture(), "erased_child"));
        root.RemoveChild(&panel);
    }
    SetScrollBarFactory(installed);
}

TEST_F(WindowTest, WithoutAScrollBarFactoryNoBarIsMade) {
    const ScrollBarFactory installed = SetScrollBarFactory(nullptr);
    CZVWindow window(&root, CZVRect(0, 0, 100, 50), 11);
    root.AddChild(&window);
    EXPECT_EQ(window.EnsureScrollBar(nullptr, true), nullptr);
    EXPECT_EQ(window.GetWidth(), 100);
    root.RemoveChild(&window);
    SetScrollBarFactory(installed);
}

TEST_F(WindowTest, DeletedFocusWindowIsForgotten) {
    auto* field = new CZVWindow(&root, CZVRect(0, 0, 10, 10), 0);
    root.AddChild(field);
    harness.Root().SetFocusWindow(field);
    delete field;
    EXPECT_EQ(harness.Root().GetFocusWindow(), nullptr);
}

// ---- the look of a small tree

TEST(WindowLook, TreeOfPlainWindowsLooksAsReviewed) {
    WidgetHarness small(96, 64);
    CZVWindow& top = small.Root();
    top.SetColors(MakeColor(40, 60, 90), MakeColor(40, 60, 90));
    auto* panel = new RecordingWindow(&top, CZVRect(4, 4, 88, 56), "panel", nullptr, 6);
    panel->paintsFace = true;
    panel->opaque = true;
    auto* group = new RecordingWindow(panel, CZVRect(4, 4, 50, 48), "group", nullptr);
    group->SetColors(MakeColor(180, 180, 180), panel->GetFaceColor());
    group->paintsFace = true;
    auto* button = new RecordingWindow(group, CZVRect(5, 5, 40, 16), "button", nullptr, 16);
    button->SetFaceColor(MakeColor(230, 120, 30));
    button->paintsFace = true;
    auto* below = new RecordingWindow(group, CZVRect(5, 26, 40, 16), "below", nullptr, 16);
    below->SetFaceColor(MakeColor(60, 160, 80));
    below->paintsFace = true;
    auto* side = new RecordingWindow(panel, CZVRect(60, 4, 24, 48), "side", nullptr);
    side->SetFaceColor(MakeColor(20, 20, 140));
    side->paintsFace = true;
    auto* gone = new RecordingWindow(side, CZVRect(2, 2, 20, 20), "gone", nullptr);
    gone->SetFaceColor(MakeColor(255, 0, 255));
    gone->paintsFace = true;
    gone->Show(false, false);
    small.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(small.Capture(), "window_tree"));
    EXPECT_EQ(small.Native().GetFramesShown(), 1);
}

}  // namespace
