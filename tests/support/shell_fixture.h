#pragma once
// The tablet's shell under test: its own settings folder, the pinned font,
// a fake gateway, and either a main window over a headless native window
// (ShellTest) or the whole start-up (TabletRun) on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/zvtime.h"
#include "gfx/cuttext.h"
#include "platform/fonts/font.h"
#include "platform/program.h"
#include "platform/tablet/headlesswindow.h"
#include "samplegateway/home/poolequipment.h"
#include "support/fake_gateway.h"
#include "support/gateway_session.h"
#include "support/golden.h"
#include "support/iconcache_peer.h"
#include "support/listwnd_peer.h"
#include "support/loop_rest.h"
#include "support/mainwnd_peer.h"
#include "support/null_wave.h"
#include "support/overlay_peer.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/surface_image.h"
#include "support/tabstrip_peer.h"
#include "support/temp_dir.h"
#include "support/test_font.h"
#include "support/touch_targets.h"
#include "support/virtual_clock.h"
#include "support/widget_harness.h"
#include "support/window_search.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/pages/shellpages.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/compose/overlay.h"
#include "widgets/compose/toolkit.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/gauges/analogclock.h"
#include "widgets/lists/listwnd.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/timeline/timeview.h"
#include "widgets/window/repaintinplace.h"

namespace vistreltest {

// Settings, data and font of a test, so that nothing of the user's counts, and the shell's own
// pages registered as the program registers them.
class ShellEnvironment {
public:
    ShellEnvironment() {
        platform::SetProgramName("vistrel");
        platform::PinFontFile(testsupport::kTestFontFile);
        RegisterShellPages();
    }
    ~ShellEnvironment() {
        platform::PinFontFile("");
        platform::SetProgramName(m_previousName);
    }
    const std::string& Folder() const { return m_dir.Path(); }

private:
    std::string m_previousName = platform::GetProgramName();
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_config{"ZAVORO_CONFIG_DIR", m_dir.Path().c_str()};
    testsupport::ScopedEnv m_data{"ZAVORO_DATA_DIR", m_dir.Path().c_str()};
};

// Every answer asked for is in and handled: no request on its way, none owed, none waiting
// on the socket, no picture or icon on its way.
inline bool NothingOnItsWay(testsupport::FakeGateway& gateway, CZVServer& server) {
    return !CIconCacheTestPeer::IsLoading(*CIconCache::Instance()) && !testsupport::RequestsOnTheirWay(server) &&
           !gateway.Owes() && !testsupport::AnswersWaiting(server);
}
// The same for a whole run, once the gateway's clock has also set the time the tablet shows
// (so a picture never depends on which answer came first).
inline bool AnswersIn(testsupport::FakeGateway& gateway, CZVServer& server) {
    return g_nClockOffsetMinutes != 0 && NothingOnItsWay(gateway, server);
}

// Tells, pass after pass of a whole run, when the run has settled: the home page shown and every
// answer in for two passes in a row, so that what an idle pass builds has asked and been answered
// before a picture is taken.
// Sets the local time back to the start of its minute and has every analog clock under the window
// show it afresh, so that a picture of a clock shows the same second however long the run took.
inline void ShowClocksOnTheMinute(CZVWindow& window, testsupport::VirtualClock& clock) {
    platform::LocalTime now = clock.Now();
    now.second = 0;
    now.milliseconds = 0;
    clock.SetLocalTime(now);
    const std::function<void(CZVWindow*)> reset = [&reset](CZVWindow* child) {
        if (auto* analog = dynamic_cast<CAnalogClock*>(child)) {
            analog->OnShow(false);
            RepaintInPlace(*analog);  // on the screen as the clock's own step draws it
        }
        ForEachChild(child->GetChildren(), reset);
    };
    reset(&window);
}

class SettledRun {
public:
    bool Check(CMainWnd& window, testsupport::FakeGateway& gateway, CZVServer& server) {
        m_quietPasses = window.IsHomePageShown() && AnswersIn(gateway, server) ? m_quietPasses + 1 : 0;
        return m_quietPasses >= 2;
    }

private:
    int m_quietPasses = 0;
};

// A main window over a headless window, its toolkit and a connection
// manager that a test connects to the fake gateway.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() { testsupport::HoldClockWhileGatewayAnswers(clock, gateway, server); }
    ~ShellTest() override {
        window.reset();
        clock.HoldWhile({});
        testsupport::ForgetProgramWideValues();
    }

    void Connect() { ASSERT_TRUE(testsupport::ConnectToGateway(server, gateway, clock)); }
    // The audio zone the window's pages send with: the one a zones page bound it to, -1 for none.
    int BoundAudioZone() const { return window->GetGateway().GetAudioZone(); }
    template <class Condition>
    bool PollUntil(Condition condition) {
        return testsupport::PollAllUntil(server, condition);
    }
    // Polls until the condition holds and everything asked for meanwhile (answers, pictures,
    // icons) has come and been handled, so a picture never depends on which answer came first.
    // The window's idle pass runs between polls, as the main loop runs it, so that what it does
    // with the answers (a style taken, a menu rebuilt, a request sent) is done too: settled once
    // a poll and an idle pass found nothing to do and nothing is on its way.
    template <class Condition>
    bool SettleUntil(Condition condition) {
        bool worked = true;
        return testsupport::WaitUntil([&] { return !worked && condition() && NothingOnItsWay(gateway, server); },
                                      [&] {
                                          const bool polled = server.PollAll() == CZVServer::kPollWork;
                                          const bool idled = window && window->OnIdle(false) != IdleResult::kNothing;
                                          if (window) window->PaintAndPresent();
                                          worked = polled || idled;
                                          return worked;
                                      });
    }
    // The window as the screen shows it, alone, once every touch's highlight has run out and
    // everything was painted anew.
    testsupport::Image565 PictureOf(CZVWindow* w) {
        RunOutHighlights();
        window->PaintAll();
        return ShownOf(w);
    }
    // Lets every touch's highlight run to its end, a clock tick between the passes.
    void RunOutHighlights() {
        for (int tick = 0; window && tick < kMostHighlightTicks && testsupport::FadesRunning(*window); ++tick) {
            clock.Advance(1);
            Settle();
        }
    }
    // More clock ticks than any highlight lasts.
    static constexpr int kMostHighlightTicks = 1000;
    // The window as the screen shows it now, alone.
    testsupport::Image565 ShownOf(CZVWindow* w) {
        return testsupport::AreaOf(testsupport::ImageOf(*window->GetScreen()), *w);
    }
    bool Settle() {
        return SettleUntil([] { return true; });
    }
    // Replaces the 320 x 240 main window with one filling a headless screen of width x height.
    // The old window goes first: the new one takes over the toolkit services.
    void ReplaceWithLargerWindow(int width, int height) {
        window.reset();
        largerScreen = std::make_unique<platform::HeadlessWindow>(width, height);
        window = std::make_unique<CMainWnd>(server, CZVRect(0, 0, width, height), 0, largerScreen.get());
    }

    ShellEnvironment environment;
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
    CZVServer server{ZVVariant::Tablet};
    CToolkit toolkit{server};
    platform::HeadlessWindow native{320, 240};
    // The screen of ReplaceWithLargerWindow's window, declared before the window so that it
    // outlives it whichever destructor resets the window.
    std::unique_ptr<platform::HeadlessWindow> largerScreen;
    std::unique_ptr<CMainWnd> window = std::make_unique<CMainWnd>(server, CZVRect(0, 0, 320, 240), 0, &native);
};

// The host of a whole run of the start-up: a headless window, and a
// callback asked on every pass of the main loop with the window and the
// pass count; it answers true to end the run.
class TestHost : public CTabletHost {
public:
    using Step = std::function<bool(CMainWnd& window, CZVServer& server, int pass)>;

    TestHost(const std::string& folder, int screenWidth, int screenHeight, Step step)
        : m_folder(folder), m_width(screenWidth), m_height(screenHeight), m_step(std::move(step)) {}

    int GetScreenWidth() override { return m_width; }
    int GetScreenHeight() override { return m_height; }
    std::unique_ptr<platform::TabletWindow> OpenWindow(const platform::WindowOptions& options) override {
        openedWith = options;
        auto window = std::make_unique<platform::HeadlessWindow>(options);
        native = window.get();
        return window;
    }
    std::string GetCommandFilePath() override { return m_folder + "/vistrel.cmd"; }
    std::string GetLockDirectory() override { return m_folder; }
    // Never the test program itself: an update replaces a file of the test's folder.
    std::string GetProgramFilePath() override { return m_folder + "/vistrel"; }
    void OnMainWindow(CMainWnd& window, CZVServer& server) override {
        m_window = &window;
        m_server = &server;
    }
    bool ShouldStop() override {
        m_stopped = m_stopped || (m_window && m_step(*m_window, *m_server, ++passes));
        return m_stopped;
    }
    void OnRest(uint32_t ms) override { rested += ms; }
    void OnWoken(const char* reason) override { lastWake = reason; }
    std::optional<uint32_t> LongestQuietRest() override { return quietRest; }

    // The tablet's main window, once made and until the run is told to stop; null otherwise.
    CMainWnd* Window() const { return m_stopped ? nullptr : m_window; }

    platform::HeadlessWindow* native = nullptr;  // valid during the run
    platform::WindowOptions openedWith;
    int passes = 0;
    uint64_t rested = 0;   // ms the main loop rested
    std::string lastWake;  // what ended the main loop's last rest
    // The longest rest with nothing due: passes keep coming for the test's steps.
    std::optional<uint32_t> quietRest = testsupport::kQuietStep;

private:
    std::string m_folder;
    int m_width;
    int m_height;
    Step m_step;
    CMainWnd* m_window = nullptr;
    CZVServer* m_server = nullptr;
    bool m_stopped = false;
};

// The frame the tablet presented, as its native window holds it: what the user sees.
inline testsupport::Image565 PresentedFrame(const TestHost& host) {
    return {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
}

// Every window of the tree marked for repaint that the paint step has not shown yet.
inline std::vector<CZVWindow*> DeferredRepaints(CZVWindow& root) {
    std::vector<CZVWindow*> waiting;
    const std::function<void(CZVWindow*)> collect = [&](CZVWindow* w) {
        if (w->IsRepaintOwed()) waiting.push_back(w);
        ForEachChild(w->GetChildren(), collect);
    };
    collect(&root);
    return waiting;
}

// The whole window tree painted afresh into a surface of its own, the overlay over it, as PaintAll
// paints the screen, leaving the screen and the repaints the tree still owes as they were.
inline testsupport::Image565 RepaintedOffScreen(CMainWnd& window) {
    CDibDC& screen = *window.GetScreen();
    CDibDC surface(screen.GetRequestedWidth(), screen.GetHeight(), 0, 0, true);
    const std::vector<CZVWindow*> owed = DeferredRepaints(window);
    window.Paint(&surface, CZVWindow::Backdrop::kFill);
    if (COverlay* overlay = CMainWndTestPeer::Overlay(window)) overlay->Paint(&surface);
    for (CZVWindow* w : owed) w->Redraw();
    return testsupport::ImageOf(surface);
}

// The frame the tablet presented is what a full repaint of its window tree draws: presents what
// the tablet drew since its last present (as its main loop does at the end of every pass), then
// compares. A failure names `step` and writes both frames and their difference beside the golden
// output. Nothing to compare while the screen shows no page of the tree: before the first present,
// over the connecting screen, the screen saver or a dark display.
inline ::testing::AssertionResult ExpectPresentedIsRepaint(const std::string& step, CMainWnd& window,
                                                           const TestHost& host) {
    window.PaintAndPresent();
    if (host.native->GetFrame().empty() || window.HasConnectingScreen() ||
        CMainWndTestPeer::IdleState(window) != kIdleActive)
        return ::testing::AssertionSuccess();
    const testsupport::Image565 screenBefore = testsupport::ImageOf(*window.GetScreen());
    const testsupport::Image565 repaint = RepaintedOffScreen(window);
    if (!(testsupport::ImageOf(*window.GetScreen()) == screenBefore))
        return ::testing::AssertionFailure() << step << ": painting the tree off the screen drew on the screen";
    return testsupport::PresentedIsRepaint(PresentedFrame(host), repaint, step);
}

// The presented frame shows the window `w` as a full repaint of the tree draws it, whatever may
// differ elsewhere on the screen: for an update drawn in place within one page.
inline ::testing::AssertionResult PresentedWithinIsRepaint(const std::string& step, CMainWnd& window,
                                                           const TestHost& host, CZVWindow* w) {
    window.PaintAndPresent();
    const int x = w->ToRootX(0), y = w->ToRootY(0);
    const auto within = [&](const testsupport::Image565& frame) {
        return testsupport::Cropped(frame, x, y, w->GetWidth(), w->GetHeight());
    };
    return testsupport::PresentedIsRepaint(within(PresentedFrame(host)), within(RepaintedOffScreen(window)), step);
}

// A caption as read on one line: a caption broken into lines reads with spaces between them, and a
// word split over two lines after a hyphen reads whole.
inline std::string CaptionWords(std::string text) {
    for (size_t at = text.find("-\n"); at != std::string::npos; at = text.find("-\n", at)) text.erase(at, 2);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A text the tablet drew cut or shortened, with the page or pop-up it was drawn on.
struct CutTextSeen {
    std::string page;
    CCutText cut;

    std::string Describe() const {
        const CZVRect& r = cut.rect;
        return page + (cut.kind == CCutText::Kind::kCut ? ": cut \"" : ": shortened \"") + cut.text + "\" in {" +
               std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
               std::to_string(r.h) + "}";
    }
};

using testsupport::ClassNameOf;

// The class name of what the screen shows in front: the overlay (a pop-up), else the page, else
// the main window itself.
inline std::string FrontWindowName(CMainWnd& window) {
    CZVWindow* front = window.GetOverlayWindow();
    if (!front) front = window.GetCurrentPage();
    if (!front) front = &window;
    return ClassNameOf(*front);
}

// The texts a run may show cut, each named with its reason; every other text shows whole.
struct CutReason {
    const char* name;
    CCutText::Kind kind;
    CCutText::Purpose purpose;
};
inline constexpr CutReason kCutReasons[] = {
    // A row of a list, or a tab of a strip, scrolled partly into view: the edge of the list or
    // strip cuts it, whatever the page.
    {"partly scrolled into view", CCutText::Kind::kCut, CCutText::Purpose::kPartlyScrolledIntoView},
    // A name of the music library shortened to its column ("Open Road Undertow" as a track's
    // title): the library's names are as long as their owner made them, longer than a column can
    // hold, and a music list shortens them with "..." by design.
    {"library name", CCutText::Kind::kShortened, CCutText::Purpose::kLibraryName},
};
// The reason a text was cut on purpose; null for a text that was meant to show whole.
inline const CutReason* ReasonOf(const CutTextSeen& seen) {
    for (const CutReason& reason : kCutReasons)
        if (seen.cut.kind == reason.kind && seen.cut.purpose == reason.purpose) return &reason;
    return nullptr;
}
inline bool CutOnPurpose(const CutTextSeen& seen) { return ReasonOf(seen) != nullptr; }

// Every text drawn cut or shortened while it lives, each told once, named by the window in front.
class CutTextLog {
public:
    explicit CutTextLog(const TestHost& host) {
        SetCutTextListener([this, &host](const CCutText& cut) {
            if (!host.Window()) return;  // before the window is made, or while it is taken down
            CutTextSeen seen{FrontWindowName(*host.Window()), cut};
            if (m_told.insert(seen.Describe()).second) m_seen.push_back(std::move(seen));
        });
    }
    ~CutTextLog() { SetCutTextListener({}); }
    CutTextLog(const CutTextLog&) = delete;
    CutTextLog& operator=(const CutTextLog&) = delete;

    const std::vector<CutTextSeen>& Seen() const { return m_seen; }

private:
    std::set<std::string> m_told;
    std::vector<CutTextSeen> m_seen;
};

// How a whole run of the tablet ended: TabletMain's result, and every text drawn cut or shortened.
struct TabletRunEnd {
    int ended = 0;
    std::vector<CutTextSeen> cut;
};

// Runs the tablet with `arguments` on `host` to its end, keeping every text it draws cut or
// shortened.
inline TabletRunEnd RunTablet(const std::vector<std::string>& arguments, TestHost& host) {
    CutTextLog log(host);
    const int ended = TabletMain(arguments, host);
    return {ended, log.Seen()};
}

// A success when every text of `cut` was cut on purpose; else a failure that names the others.
inline ::testing::AssertionResult OnlyCutOnPurpose(std::vector<CutTextSeen> cut) {
    std::erase_if(cut, CutOnPurpose);
    if (cut.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << "the run drew texts cut:";
    for (const CutTextSeen& seen : cut) failure << "\n  " << seen.Describe();
    return failure;
}

// A success when the run ended well and drew every text whole but those cut on purpose.
inline ::testing::AssertionResult EndedWhole(const TabletRunEnd& end) {
    if (end.ended != 0) return ::testing::AssertionFailure() << "the tablet ended with " << end.ended;
    return OnlyCutOnPurpose(end.cut);
}

// Runs the tablet with `arguments` on `host` to its end: a success once it ended well and drew
// every text whole but those cut on purpose.
inline ::testing::AssertionResult RunsWhole(const std::vector<std::string>& arguments, TestHost& host) {
    return EndedWhole(RunTablet(arguments, host));
}

// The page variables live as long as the process, as the pages remember their tab and source in
// them: a run or test that starts as a tablet started anew sets all of them to 0 (a run that visits
// every tab of the Messages page would otherwise leave the next run opening it on its last tab).
inline void ForgetPageVariables() {
    for (int i = 1; i < kPageVariables; ++i) SetPageVariable(i, 0);
}

// A touch on the window at the screen's point (x, y), a second after the one before (never a
// double touch).
inline void TouchAt(testsupport::VirtualClock& clock, CZVWindow* window, int x, int y) {
    clock.Advance(1000);
    window->OnLButtonDown(x, y, 0);
    window->OnLButtonUp(x, y, 0);
}

// A touch in the middle of the button.
inline void TouchMiddle(testsupport::VirtualClock& clock, CZVButton* button) {
    TouchAt(clock, button, button->ToRootX(button->GetWidth() / 2), button->ToRootY(button->GetHeight() / 2));
}

// A touch on the middle of the row button of the command in the list's selected row.
inline void TouchRowButton(testsupport::VirtualClock& clock, CListWnd* list, int commandId) {
    CZVRect row;
    list->GetItemRectAt(&row, list->GetSelectedIndex());
    for (int i = 0; i < CListWndTestPeer::RowButtonCount(*list); ++i) {
        if (CListWndTestPeer::RowButton(*list, i)->GetCommandId() != commandId) continue;
        const CZVRect cell = CListWndTestPeer::RowButton(*list, i)->GetRectInRow(row);
        TouchAt(clock, list, list->ToRootX(cell.x + cell.w / 2), list->ToRootY(cell.y + cell.h / 2));
        return;
    }
    ADD_FAILURE() << "no row button " << commandId;
}

// A whole run of the tablet against the sample house on the virtual clock: the gateway, the
// settings folder, and what the steps of a run use to find and touch what a user would.
class SampleHouseRun : public ::testing::Test {
public:
    // What a step of a run is given on a pass of the tablet's main loop.
    struct Pass {
        CMainWnd& window;
        CZVServer& server;
        TestHost& host;
    };
    // One step of a run: acts once what it waits for holds and answers true; false asks it again on
    // the next pass.
    using Step = std::function<bool(const Pass& pass)>;

protected:
    // The installation's values over the house's; as the sample gateway program runs it, with its
    // pool equipment unless they say otherwise.
    explicit SampleHouseRun(testsupport::SampleInstallation sample = {}) {
        ForgetPageVariables();
        if (!sample.equipment) sample.equipment = samplegateway::kSampleEquipment;
        m_pacer = testsupport::ServeSampleInstallation(gateway, sample);
        clock.HoldWhile([this] { return gateway.Owes(); });
    }
    ~SampleHouseRun() override {
        clock.HoldWhile({});
        testsupport::ForgetProgramWideValues();
    }

    std::vector<std::string> Arguments() const { return {"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())}; }

    static constexpr int kOwingPassesPerPass = 100;
    // The most passes a step's frame waits for the answers to what the step asked before it is
    // compared with a repaint all the same (a gateway that stays silent).
    static constexpr int kFramePasses = 50;
    // How far the clock moves on a pass that waits for an overlay to darken the screen or a time
    // line's graph to move.
    static constexpr uint32_t kDimStepMs = 50;

    // Runs the whole tablet on a `width` by `height` screen through `steps` in order, one step a
    // pass of its main loop, until the last is done or `passLimit` passes went by: a success once
    // every step was done and the tablet ended well. A pass counts only when the gateway has
    // nothing left to read or answer: the gateway runs on a thread of its own, and a step that
    // waits for what it received or sent must not lose its passes to a slow thread. A gateway
    // that never stops owing still ends the run, after kOwingPassesPerPass times the limit.
    ::testing::AssertionResult RunSteps(int width, int height, int passLimit, const std::vector<Step>& steps) {
        return RunSteps(Arguments(), width, height, passLimit, steps);
    }
    // The same with the tablet's command line `arguments` in place of the gateway's address.
    ::testing::AssertionResult RunSteps(const std::vector<std::string>& arguments, int width, int height, int passLimit,
                                        const std::vector<Step>& steps) {
        const ::testing::AssertionResult run = RunStepsLeavingCutTexts(arguments, width, height, passLimit, steps);
        if (!run) return run;
        return OnlyCutOnPurpose(m_lastRunCut);
    }
    // The same, leaving the texts the run drew cut to the test (CutTexts()): for a screen smaller
    // than the pages are laid out for, where a test judges only the texts of what it tests.
    ::testing::AssertionResult RunStepsLeavingCutTexts(const std::vector<std::string>& arguments, int width, int height,
                                                       int passLimit, const std::vector<Step>& steps) {
        size_t next = 0;
        int quietPasses = 0;
        m_missing.clear();
        m_frameFault.clear();
        ++m_runs;
        m_entryTouched = false;  // each run starts a tablet of its own
        // The step whose frame is still to be compared with a full repaint: 0 for none. What a step
        // did is drawn and presented in the rest of its pass, and what it asked for is answered in
        // the passes after: its frame is compared once those came (or kFramePasses went by), and
        // the next step waits until then.
        size_t frameOwed = 0;
        int framePasses = 0;
        TestHost host(environment.Folder(), width, height, [&](CMainWnd& window, CZVServer& server, int passes) {
            if (frameOwed && FrameSettled(window, host) &&
                (NothingOnItsWay(gateway, server) || ++framePasses >= kFramePasses)) {
                CheckPresentedFrame(window, host, "step" + std::to_string(frameOwed));
                CheckShownControlsTakeTheirTouch(window, host, "step" + std::to_string(frameOwed));
                frameOwed = 0;
                framePasses = 0;
            }
            if (!frameOwed && next < steps.size() && steps[next](Pass{window, server, host})) frameOwed = ++next;
            if (!gateway.Owes() && !testsupport::RequestsOnTheirWay(server)) ++quietPasses;
            return (next == steps.size() && !frameOwed) || quietPasses == passLimit ||
                   passes == passLimit * kOwingPassesPerPass || !m_missing.empty() || !m_frameFault.empty();
        });
        // Every text drawn cut or shortened is kept (CutTexts), and the run's own in m_lastRunCut.
        const TabletRunEnd end = RunTablet(arguments, host);
        m_cutTexts.insert(m_cutTexts.end(), end.cut.begin(), end.cut.end());
        m_lastRunCut = end.cut;
        if (!m_frameFault.empty()) return ::testing::AssertionFailure() << m_frameFault;
        if (!m_missing.empty())
            return ::testing::AssertionFailure()
                   << "the run stopped at step " << next + 1 << " of " << steps.size() << ": " << m_missing;
        if (next < steps.size())
            return ::testing::AssertionFailure() << "the run waited at step " << next + 1 << " of " << steps.size();
        if (end.ended != 0) return ::testing::AssertionFailure() << "the tablet ended with " << end.ended;
        return ::testing::AssertionSuccess();
    }
    // Whether what the last step started has come to rest on the screen, so that its frame can be
    // compared with a repaint: the window events it queued are all handled (the loop takes one a
    // pass, and a touch's release comes a pass after its press), every touch's fade and check
    // button's change is ended as its own last step would end it, a pass has run since (what waits
    // for a fade's end, a clock's step say, has then drawn), no time line's graph still moves, and
    // no overlay is still darkening the screen beside it (it darkens in steps as time passes, and ends on step
    // kDimFrames - 1).
    bool FrameSettled(CMainWnd& window, const TestHost& host) {
        if (host.native->PendingEvents() > 0) return false;
        const bool faded = EndFades(window);
        if (EndCheckAnimations(window) || faded || TimeLinesMoving(window)) return false;
        const COverlay* overlay = CMainWndTestPeer::Overlay(window);
        if (!overlay || COverlayTestPeer::Frame(*overlay) < 0 ||
            COverlayTestPeer::Frame(*overlay) >= COverlay::kDimFrames - 1)
            return true;
        clock.Advance(kDimStepMs);
        return false;
    }
    // Compares the presented frame with a full repaint (ExpectPresentedIsRepaint); the first
    // difference ends the run as a failure named after the test, its run and `when`.
    // True when the frame shows as a repaint draws it.
    bool CheckPresentedFrame(CMainWnd& window, const TestHost& host, const std::string& when) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string run = std::string(test->test_suite_name()) + "." + test->name();
        std::string name = run + "-run" + std::to_string(m_runs) + "-" + when;
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name is one file's
        const ::testing::AssertionResult agree = ExpectPresentedIsRepaint(name, window, host);
        if (agree) return true;
        if (m_frameFault.empty()) m_frameFault = agree.message();
        return false;
    }
    // Every shown, enabled control in front (on the open overlay's window, else on the whole
    // window) that nothing else covers takes a touch through the window's input
    // (ShownControlsTakeTheirTouch); the first that does not ends the run as a failure named
    // after `when`. Nothing to touch while the screen shows no page of the tree (see
    // ExpectPresentedIsRepaint).
    void CheckShownControlsTakeTheirTouch(CMainWnd& window, const TestHost& host, const std::string& when) {
        if (host.native->GetFrame().empty() || window.HasConnectingScreen() ||
            CMainWndTestPeer::IdleState(window) != kIdleActive)
            return;
        CZVWindow* front = window.GetOverlayWindow();
        const ::testing::AssertionResult taken = testsupport::ShownControlsTakeTheirTouch(
            when, front ? *front : window, CZVRect(0, 0, window.GetWidth(), window.GetHeight()),
            [&window](int x, int y) { return CMainWndTestPeer::WindowTouchedAt(window, x, y); });
        if (!taken && m_frameFault.empty()) m_frameFault = taken.message();
    }
    // Ends the run at the step that calls it, as a failure that names `what` and the window in
    // front: for a step that misses what an earlier step saw shown. False: the step is not done.
    bool Missing(const Pass& pass, const std::string& what) {
        m_missing = what + " is not shown (in front: " + FrontWindowName(pass.window) + ")";
        return false;
    }
    // A step that acts on what an earlier step saw shown (a page, a tab, a button): `act` is given
    // the pass and what `find` finds on it; when `find` finds nothing, the run ends as Missing
    // `what`, in place of a step acting on nothing.
    template <class Find, class Act>
    Step On(std::string what, Find find, Act act) {
        return [this, what = std::move(what), find, act](const Pass& pass) {
            auto* found = find(pass);
            return found ? act(pass, *found) : Missing(pass, what);
        };
    }
    // The texts that the runs so far drew cut or shortened.
    const std::vector<CutTextSeen>& CutTexts() const { return m_cutTexts; }
    // The first step into a page: touches the main menu's entry `caption` once AnsweredAndStill.
    Step TouchEntryStep(const std::string& caption) {
        return [this, caption](const Pass& pass) { return TouchEntryWhenAnswered(pass.window, pass.server, caption); };
    }

    // Every answer asked for is in and handled: see NothingOnItsWay.
    bool Quiet(const Pass& pass) { return NothingOnItsWay(gateway, pass.server); }

    // A touch in the middle of the button; a step that would touch no button ends the run.
    void Touch(CZVButton* button) {
        if (button)
            TouchMiddle(clock, button);
        else
            m_missing = "the button a step touches is not shown";
    }
    void TouchAt(CZVWindow* window, int x, int y) { vistreltest::TouchAt(clock, window, x, y); }
    // A touch in the middle of the list's item at `index`.
    void TouchItem(CListWnd* list, int index) {
        CZVRect cell;
        list->GetItemRectAt(&cell, index);
        TouchAt(list, list->ToRootX(cell.x + cell.w / 2), list->ToRootY(cell.y + cell.h / 2));
    }
    // The tab of a tab row or column whose caption reads `caption` (a caption broken into lines
    // reads as if on one), or null.
    template <class Tabs>
    static CZVButton* TabNamed(Tabs* tabs, const std::string& caption) {
        for (int i = 0; tabs && i < tabs->GetTabCount(); ++i) {
            auto* tab = static_cast<CZVButton*>(tabs->GetTab(i));
            if (CaptionWords(tab->GetText().GetAnsi()) == CaptionWords(caption)) return tab;
        }
        return nullptr;
    }
    // The button among the window's children that sends the command `id`, or null.
    static CZVButton* ButtonWithId(CZVWindow* parent, int id) {
        return testsupport::ChildOf<CZVButton>(parent,
                                               [id](CZVButton* button) { return button->GetCommandId() == id; });
    }
    // The main menu's entry whose caption reads `caption`, or null.
    static CZVButton* MenuEntry(CMainWnd& window, const std::string& caption) {
        return TabNamed(window.GetMenu(), caption);
    }
    // Every answer is in, the gateway's clock among them unless the tablet's was set to it, and
    // the main menu's entry `caption` shows with no fade of a touch on it left: what a picture
    // shows of the menu never depends on how fast the answers came.
    bool AnsweredAndStill(CMainWnd& window, CZVServer& server, const std::string& caption) {
        const bool answered = m_clockSetToTheGateways ? NothingOnItsWay(gateway, server) : AnswersIn(gateway, server);
        const CZVButton* entry = MenuEntry(window, caption);
        return answered && entry && !entry->IsHighlightRunning();
    }
    // The first step into a page, one call a pass: touches the main menu's entry `caption` once
    // AnsweredAndStill; true on the pass that touched it.
    bool TouchEntryWhenAnswered(CMainWnd& window, CZVServer& server, const std::string& caption) {
        if (!AnsweredAndStill(window, server, caption)) return false;
        Touch(MenuEntry(window, caption));
        return true;
    }
    // How far StepToTab got.
    enum class TabStep { kOnItsWay, kTouched, kNoTab };
    // The steps from the main menu to a tab of the entry's page, one call a pass: the entry
    // `entry` is touched once it shows; then, as soon as the caller gives the page's `tabs` (once
    // the page is shown and ready), the tab whose caption reads `caption`, paged into the row by
    // its arrows first when the row has more tabs than it shows. kTouched once the tab was
    // touched, kNoTab when the page has no such tab.
    template <class Tabs>
    TabStep StepToTab(CMainWnd& window, const std::string& entry, Tabs* tabs, const std::string& caption) {
        if (tabs && m_entryTouched) {
            CZVButton* tab = TabNamed(tabs, caption);
            if (!tab) return TabStep::kNoTab;
            if (!PageTabIntoRow(dynamic_cast<CPopTabRow*>(tabs), tab)) return TabStep::kOnItsWay;
            Touch(tab);
            return TabStep::kTouched;
        }
        if (CZVButton* button = m_entryTouched ? nullptr : MenuEntry(window, entry)) {
            Touch(button);
            m_entryTouched = true;
        }
        return TabStep::kOnItsWay;
    }
    // One step of paging the row towards its tab `tab`, as a user does with the row's arrows: true
    // once the tab shows whole in the row at rest (at once in a row that shows every tab).
    bool PageTabIntoRow(CPopTabRow* row, CZVButton* tab) {
        if (!row) return true;
        CTabStrip* strip = testsupport::ChildOf<CTabStrip>(row);
        if (CTabStripTestPeer::IsSliding(*strip)) return false;
        int index = 0;
        while (index < strip->GetTabCount() && strip->GetTab(index) != tab) ++index;
        const int first = strip->GetFirstVisible();
        if (index >= first && index < first + strip->GetVisibleCount()) return true;
        CZVButton* arrow = ButtonWithId(row, index < first ? CPopTabRow::kPageLeft : CPopTabRow::kPageRight);
        if (arrow && !arrow->IsEnabled()) arrow = nullptr;
        Touch(arrow);
        return false;
    }
    // How many requests of the message the gateway has received.
    size_t RequestsOf(uint16_t id) const { return gateway.RequestsOf(id).size(); }
    bool GatewaySaw(uint16_t id) const { return RequestsOf(id) > 0; }
    // The whole window as the tablet presented it once every touch's fade has ended and the clocks
    // stand on the minute: how many idle passes a fade has had by now, and how far the virtual clock
    // ran while the answers came, depends on how fast they came; the settled look does not. The
    // frame must be what a full repaint draws, or the run fails.
    testsupport::Image565 Picture(CMainWnd& window, const TestHost& host) {
        EndFades(window);
        EndCheckAnimations(window);
        ShowClocksOnTheMinute(window, clock);
        // A run that still differs is pictured as a repaint draws it: its reviewed pictures show
        // the screen as it must be.
        if (!CheckPresentedFrame(window, host, "picture" + std::to_string(++m_pictures)))
            return RepaintedOffScreen(window);
        return PresentedFrame(host);
    }
    testsupport::Image565 Picture(const Pass& pass) { return Picture(pass.window, pass.host); }

    // Ends every fade still running; true when there was one. The paint step shows each window as a
    // whole repaint draws it, beneath an overlay open over it.
    static bool EndFades(CZVWindow& window) {
        bool ended = window.IsHighlightRunning() && window.StopHighlight();
        ForEachChild(window.GetChildren(), [&ended](CZVWindow* child) { ended = EndFades(*child) || ended; });
        return ended;
    }

    // Lets every check button's change of state run to its end, drawn by its own idle steps once
    // its time has passed; true when there was one. A state the gateway tells a shown button
    // blends in over a quarter second, and the frame in between is neither state.
    bool EndCheckAnimations(CZVWindow& window) {
        std::vector<CZVCheckButton*> running;
        for (CZVCheckButton* button : testsupport::FindWindows<CZVCheckButton>(&window))
            if (CZVCheckButtonTestPeer::AnimationDirection(*button)) running.push_back(button);
        if (running.empty()) return false;
        clock.Advance(CZVCheckButton::kAnimationMs);
        for (CZVCheckButton* button : running) button->OnIdle(false);
        return true;
    }

    // Whether a time line's graph still moves to its new window (its zoom bar centring or
    // scrolling it): the graph moves in steps as time passes, and is drawn whole once it stands.
    bool TimeLinesMoving(CZVWindow& window) {
        bool moving = false;
        for (CTimeView* view : testsupport::FindWindows<CTimeView>(&window))
            moving = moving || view->IsZoomBarAnimating();
        if (moving) clock.Advance(kDimStepMs);
        return moving;
    }

    // Sets the tablet's clock to the sample gateway's time, so that the two agree and what depends
    // on the date (a month, a day of the history) is the same on every run.
    void SetClockToTheGateways() {
        clock.SetLocalTime({.year = 2011, .month = 6, .day = 15, .hour = 14, .minute = 35, .second = 20});
        m_clockSetToTheGateways = true;
    }
    // Holds the clock, as while the gateway owes an answer, also while the sound system has not yet
    // handed back what played or was recorded by then: its thread runs on real time, and a rest of
    // the tablet's loop would otherwise move the clock past sound still waiting, however long.
    void HoldClockForSound(const testsupport::NullWaveBackend& sound) {
        clock.HoldWhile([this, &sound] { return gateway.Owes() || sound.Behind(); });
    }
    // Runs what the gateway sends as time passes (streams, late answers) up to the clock's time.
    void RunPacer() { m_pacer->Run(clock.TickCount()); }

    ShellEnvironment environment;
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;

private:
    bool m_entryTouched = false;
    std::string m_missing;     // what a step of the run missed, once one did
    std::string m_frameFault;  // how a presented frame differed from a repaint, once one did
    int m_runs = 0;            // the runs of the test so far, which name the frames compared
    int m_pictures = 0;        // the pictures taken so far
    std::vector<CutTextSeen> m_cutTexts;
    std::vector<CutTextSeen> m_lastRunCut;  // what the latest run drew cut or shortened
    // With the clocks alike, taking the gateway's leaves the tablet's offset at 0: no answer to wait for.
    bool m_clockSetToTheGateways = false;
    std::shared_ptr<samplegateway::Pacer> m_pacer;
};

}  // namespace vistreltest
