// The pages of the sample house against a fake gateway on loopback: the home
// page built and painted from cached answers, a full repaint of the main
// window, and the switch to each page that the main window keeps built
// (and to the pool page, which it builds anew each time), from the touch on
// its menu entry to the new page shown; each beside the copy of one
// 800 x 600 screen frame. Prints the ratios it aims at: a full repaint within
// 8 frame copies, building and first paint of the home page within 60, each
// page switch within 100. Each is the processor time of the main thread, the
// time it waits for the gateway's answers left out, in repeats that take
// turns with the others', as ratio_collector.h says; within its repeats,
// each benchmark's work takes turns with frame copies (bench::TimedByTurns),
// and its ratio is the median of the repeats' own: the copy, bound by the
// memory where the pages are bound by the processor, then meets the same
// processor and phase of the machine's load as what is counted in it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/gatheredsends.h"
#include "core/messages/coremessages.h"
#include "core/zvquery.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/fonts/font.h"
#include "platform/program.h"
#include "platform/tablet/headlesswindow.h"
#include "platform/tablet/keys.h"
#include "platform/tablet/tabletwindow.h"
#include "ratio_collector.h"
#include "samplegateway/common/house.h"
#include "samplegateway/servehouse.h"
#include "support/fake_gateway.h"
#include "support/mainwnd_peer.h"
#include "support/test_font.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/shellpages.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagecache.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/compose/toolkit.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;
constexpr double kFullRepaintAim = 8;
constexpr double kHomePageAim = 60;
constexpr double kPageSwitchAim = 100;

// Real time that the benchmark can move on at once between two timed touches:
// a button takes a touch only once the time that swallows a bounce has passed.
class SkippingClock : public platform::Clock {
public:
    SkippingClock() : m_previous(platform::InstallClock(this)) {}
    ~SkippingClock() override { platform::InstallClock(m_previous); }
    SkippingClock(const SkippingClock&) = delete;
    SkippingClock& operator=(const SkippingClock&) = delete;

    uint32_t TickCount() override {
        const auto real = std::chrono::steady_clock::now() - m_start;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(real).count()) +
               m_skipped.load();
    }
    void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    // Real time, skipped ahead now and then: a wait for a socket ends when its data arrives.
    bool IsVirtual() const override { return false; }
    void Skip(uint32_t milliseconds) { m_skipped += milliseconds; }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::atomic<uint32_t> m_skipped{0};
    platform::Clock* m_previous;
};

constexpr uint32_t kBetweenTouches = 150;  // ms skipped before each touch, past a bounce

// The answer cache, which the tablet's start-up creates before its main
// window: a page asks the gateway only what the cache cannot answer.
class AnswerCache {
public:
    explicit AnswerCache(CZVServer& server) : m_server(server) { QACacheInit(server); }
    ~AnswerCache() { QACacheShutdown(m_server); }
    AnswerCache(const AnswerCache&) = delete;
    AnswerCache& operator=(const AnswerCache&) = delete;

private:
    CZVServer& m_server;
};

// The tablet's shell at 800 x 600, connected to the sample house.
class SampleHouseShell {
public:
    SampleHouseShell() {
        std::string error;
        if (std::optional<samplegateway::House> house = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error))
            samplegateway::Serve(gateway.Engine(), *house);
        else
            std::fprintf(stderr, "%s\n", error.c_str());
        server.SetGatewayAddress(gateway.Address());
        server.SetReconnect(true);
        connected = server.GetSocket()->Connect(gateway.Address(), true, -1, 0, nullptr) &&
                    gateway.WaitForRequest(ZVM_LOGIN_LOGINQ) && ReadLoginAnswer();
    }
    // Polls and runs the idle pass until the sample house's menu, with its pool entry, has come.
    bool WaitForMenu() {
        return RunIdleUntil([this] { return window.GetMenu() && window.GetMenu()->FindEntry(kCommandPoolControl); });
    }
    // The style that the connection loaded has the window reload its style,
    // menu and page from the first idle pass after the retry interval on:
    // done here, so that no timed run pays for it or touches a menu entry it
    // takes away. The home page is shown then.
    bool WaitForStyleReload() {
        clock.Skip(CMainWnd::kStyleRetryInterval + 1);
        return RunIdleUntil([this] { return !CMainWndTestPeer::IsStyleReloadPending(window); }) &&
               CMainWndTestPeer::CurrentCommand(window) == kCommandHome;
    }
    // What the gateway sent meanwhile, as the program's pump takes it.
    void TakeGatewayMessages() {
        while (server.PollAll(0) == CZVServer::kPollWork) {
        }
    }
    // A touch on a menu entry as the main loop hands it on, the idle pass
    // that follows, and the present of what was drawn; what the pass sends
    // gathered as the main loop gathers it.
    void Tap(CZVButton& entry) {
        clock.Skip(kBetweenTouches);
        CGatheredSends gathered(server);
        const int x = entry.ToRootX(entry.GetWidth() / 2), y = entry.ToRootY(entry.GetHeight() / 2);
        native.QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
        native.QueueMouse(platform::kWmLButtonUp, x, y, 0);
        platform::WindowEvent event;
        while (native.PollEvent(&event)) window.OnWindowEvent(event);
        window.OnIdle(false);
        window.PaintAndPresent();
    }

    // Runs passes of the main loop (an idle pass and the paint step that shows what it marked), the
    // clock skipped a step before each, until no menu entry glows from its touch any more: a user's
    // next touch comes long after the glow has faded, where one pass after each touch would leave
    // every entry touched glowing.
    bool SettleGlows() {
        window.PaintAndPresent();
        for (int pass = 0; pass < kMostSettlingPasses; ++pass) {
            if (!AnyMenuEntryGlows()) return true;
            clock.Skip(kGlowStep);
            window.OnIdle(false);
            window.PaintAndPresent();
        }
        return false;
    }

    SkippingClock clock;
    bool connected = false;
    testsupport::FakeGateway gateway;
    CZVServer server{ZVVariant::Tablet};
    AnswerCache answers{server};
    CToolkit toolkit{server};
    platform::HeadlessWindow native{kW, kH};
    CMainWnd window{server, CZVRect(0, 0, kW, kH), 0, &native};

private:
    static constexpr int kMostSettlingPasses = 1000;
    static constexpr uint32_t kGlowStep = 5;  // ms, longer than a step of the glow

    bool AnyMenuEntryGlows() {
        CMainMenu* menu = window.GetMenu();
        for (int i = 0; menu && i < menu->GetTabCount(); ++i)
            if (menu->GetTab(i)->IsHighlightRunning()) return true;
        return false;
    }
    template <typename Done>
    bool RunIdleUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            server.PollAll(1);
            window.OnIdle(false);
        }
        return true;
    }
    bool ReadLoginAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.GetSocket()->GetBytesReceived() == 0 || server.GetSocket()->HasData()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            server.PollAll(1);
        }
        return true;
    }
};

SampleHouseShell* g_shell = nullptr;

// A home page in the main window's page area, built and painted in one pass
// of the main loop, which gathers what the pass sends.
CHomePage* BuildHomePage() {
    CGatheredSends gathered(g_shell->server);
    auto* page = new CHomePage(&g_shell->window, g_shell->window.GetPageArea());
    g_shell->window.AddChild(page);
    page->Paint(nullptr, CZVWindow::Backdrop::kFill);
    return page;
}

void DropPage(CHomePage* page) {
    CGatheredSends gathered(g_shell->server);
    g_shell->window.RemoveChild(page);
    delete page;
    // What the gateway sent while the page waited for its own answers, as the
    // program's idle pass takes it between two visits: left waiting, it would
    // pile up over the runs and slow every later wait that looks through it.
    while (g_shell->server.PollAll(0) == CZVServer::kPollWork) {
    }
}

// The copy of one screen frame, what every figure is counted in.
class FrameCopies {
public:
    FrameCopies() { m_from.FillRect(MakeColor(40, 70, 110), 0, 0, kW, kH, false); }
    void Copy() {
        m_to.BitBlt(0, 0, &m_from, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }

private:
    CDibDC m_from{kW, kH, 0, 0, false};
    CDibDC m_to{kW, kH, 0, 0, false};
};

// A benchmark's work timed by turns with frame copies, its reference (bench::TimedAgainst). A page's
// work takes up to a millisecond and a half, and its first pass after the copies have filled the
// caches costs more than the next: a turn of 25 ms pays that once in some twenty passes, and a
// repeat of a tenth of a second still holds about two turns of each. The ratios came out alike with
// the reference timed only after each whole repeat.
constexpr double kPageTurnSeconds = 0.025;
using AgainstFrameCopies = bench::TimedAgainst<FrameCopies>;

void FrameCopy(benchmark::State& state) {
    FrameCopies copies;
    for (auto _ : state) copies.Copy();
}

void HomePageBuildAndPaint(benchmark::State& state) {
    DropPage(BuildHomePage());  // the answers into the cache
    AgainstFrameCopies copies(state, &FrameCopies::Copy, kPageTurnSeconds);
    for (auto _ : state) copies.Time([] { DropPage(BuildHomePage()); });
}

CZVButton* MenuEntry(int index) { return static_cast<CZVButton*>(g_shell->window.GetMenu()->GetTab(index)); }

// The main window with its menu and its home page, settled: no glow of an earlier touch left.
void FullRepaint(benchmark::State& state) {
    if (CMainWndTestPeer::CurrentCommand(g_shell->window) != kCommandHome) g_shell->Tap(*MenuEntry(0));
    if (!g_shell->SettleGlows() || CMainWndTestPeer::CurrentCommand(g_shell->window) != kCommandHome) {
        state.SkipWithError("the home page did not settle");
        return;
    }
    AgainstFrameCopies copies(state, &FrameCopies::Copy, kPageTurnSeconds);
    for (auto _ : state) {
        copies.Time([] {
            g_shell->window.PaintAll();
            benchmark::ClobberMemory();
        });
    }
}

// From the touch on the entry to its page shown, coming from the page of
// another entry each time (Home, or for Home the next cached entry).
// The entries are looked up for each touch: an idle pass may build the menu anew.
void PageSwitch(benchmark::State& state, int entry, int from) {
    // The first visit builds a page that the main window keeps.
    g_shell->Tap(*MenuEntry(entry));
    g_shell->Tap(*MenuEntry(from));
    g_shell->TakeGatewayMessages();
    if (!g_shell->SettleGlows()) {
        state.SkipWithError("the menu's glow did not end");
        return;
    }
    AgainstFrameCopies copies(state, &FrameCopies::Copy, kPageTurnSeconds);
    for (auto _ : state) {
        copies.Time([entry] { g_shell->Tap(*MenuEntry(entry)); });
        state.PauseTiming();
        const bool changed = CMainWndTestPeer::CurrentCommand(g_shell->window) == MenuEntry(entry)->GetCommandId();
        g_shell->Tap(*MenuEntry(from));
        g_shell->TakeGatewayMessages();
        const bool settled = g_shell->SettleGlows();
        state.ResumeTiming();
        if (!settled) {
            state.SkipWithError("the menu's glow did not end");
            break;
        }
        if (!changed) {
            state.SkipWithError("the page did not change");
            break;
        }
    }
}

// The entry's caption, its blanks and line breaks as underscores.
std::string NameOf(CZVButton& entry) {
    std::string name = entry.GetText().GetAnsi();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }, '_');
    return name;
}

// One switch case for each entry whose page is kept, and one for the pool page.
std::vector<std::string> RegisterPageSwitches() {
    std::vector<std::string> names;
    CMainMenu* menu = g_shell->window.GetMenu();
    const int entries = menu->GetTabCount();
    int firstCached = -1;
    for (int i = 1; i < entries && firstCached < 0; ++i)
        if (CPageCache::IsCached(MenuEntry(i)->GetCommandId())) firstCached = i;
    for (int i = 0; i < entries; ++i) {
        const int id = MenuEntry(i)->GetCommandId();
        if (!CPageCache::IsCached(id) && id != kCommandPoolControl) continue;
        const std::string name = "PageSwitch/" + NameOf(*MenuEntry(i));
        const int from = i == 0 ? firstCached : 0;
        if (from < 0) continue;
        benchmark::RegisterBenchmark(name.c_str(), [i, from](benchmark::State& state) { PageSwitch(state, i, from); });
        names.push_back(name);
    }
    return names;
}

BENCHMARK(FrameCopy);
BENCHMARK(HomePageBuildAndPaint);
BENCHMARK(FullRepaint);

}  // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/page_bench.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    setenv("ZAVORO_CONFIG_DIR", folder, 1);
    setenv("ZAVORO_DATA_DIR", folder, 1);
    platform::SetProgramName("vistrel");
    platform::PinFontFile(testsupport::kTestFontFile);
    // Every control of the sample house's home page, as the program builds it.
    RegisterShellPages();
    RegisterHomePages();
    RegisterMediaPages();
    SampleHouseShell shell;
    if (!shell.connected) {
        std::fprintf(stderr, "no connection to the sample house\n");
        return 1;
    }
    g_shell = &shell;
    if (!shell.WaitForMenu()) {
        std::fprintf(stderr, "no main menu from the sample house\n");
        return 1;
    }
    if (!shell.WaitForStyleReload()) {
        std::fprintf(stderr, "the style reload after the connection did not end on the home page\n");
        return 1;
    }
    struct Aim {
        std::string name;
        double aim;
    };
    std::vector<Aim> aims{{"FullRepaint", kFullRepaintAim}, {"HomePageBuildAndPaint", kHomePageAim}};
    for (const std::string& name : RegisterPageSwitches()) aims.push_back({name, kPageSwitchAim});
    const bench::Collected collected = bench::RunCollected(argc, argv);
    std::printf("\n");
    for (const Aim& aim : aims) bench::PrintRatioOf(collected, aim.name, "FrameCopy", "frame copies", aim.aim);
    g_shell = nullptr;
    return 0;
}
