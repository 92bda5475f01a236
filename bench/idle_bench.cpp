// The tablet at rest: the whole program (pages, menu, main loop and SDL
// window) against the sample gateway, which runs as a program of its own.
// Each video driver runs in a fresh process of this program: the dummy
// driver always, X11 when DISPLAY names a server (an Xvfb will do). The
// sample gateway of a run is started, and answers, before the run's process
// starts. A run reports:
//   - start-up: from the start of the tablet's process to the first frame
//     shown, which is the whole first page with the house's menu, in the
//     processor time the process spent (aim kStartupCpuAim), which the
//     machine's other work does not lengthen, and in the time that passed;
//   - the share of one core that the home page costs over 20 s at rest, once
//     the sample house's announcements have played, and each wake of the main
//     loop in that time, per minute, named by what ended its rest (a wake
//     asked for, platform/wake.h, or what arrived);
//   - the resident memory once started, and after every menu entry's page
//     was opened with a touch, and its peak.
// Each driver runs --benchmark_repetitions=N times (5 unless given; about a
// minute each), one run after the other, and each figure is the median of
// the runs, printed beside its aim as a ratio (figure / aim; at most 1 meets
// it, MISSED marks one over it), with its spread over the runs (see repeats.h);
// --benchmark_report_aggregates_only leaves out each run's own figures.
// --startup_only=true ends each run at its first page and measures only the
// start-up, in 15 runs unless given (a second or so each). A
// run that does not reach the sample house's menu measures something else
// and counts for none; a driver none of whose runs did fails the bench.
//
// The start-up's processor time grows with the machine's other work: where
// the tablet's threads are taken off their processors again and again, the
// same start-up took 73 ms in one run and 166 ms in the next, and so did the
// time that passed. Right before each run, reference start-ups of fixed work
// (RunReference) are timed alike, and the start-up is also given in their
// median: that figure cancels the machine's load and is the one to compare
// between runs. It cancels the load only partly: under a load of 16, the
// start-up's own processor time went from 150 to 390 ms among the five runs
// of one bench (the reference's alike), and the median of five such runs
// moved by a quarter between two runs of the bench; it would take many more
// runs, a minute each, to hold it within 15 %. The absolute figures move with
// the load, each run's own above all: those are raw, paired with nothing,
// and are printed after the medians under a line that says they are there
// to diagnose a run, not to compare runs.
#include <SDL.h>
#include <cxxabi.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "av/wavdevice.h"
#include "core/zvsock.h"
#include "platform/program.h"
#include "platform/sdl/sdlbackends.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/tablet/tabletwindow.h"
#include "repeats.h"
#include "samplegateway/media/audiostreams.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/pages/shellpages.h"
#include "vistrel/shell/mainmenu.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/buttons/zvbutton.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kIdleSeconds = 20;
constexpr double kPageSeconds = 2;      // each page's time to load and settle
constexpr double kStartupCpuAim = 60;   // ms of processor time to the first page shown
constexpr double kIdleCpuAim = 0.15;    // percent of one core
constexpr double kStartMemoryAim = 24;  // MB, at rest
constexpr double kPagesMemoryAim = 48;  // MB

// The rest is measured once the sample house's two announcements are over: 5 s and 10 s after the
// login the gateway has the tablet play its chime, and the tablet closes its sound device a while
// after a stream ends. Playing what the gateway asks for is work, not rest.
double SettleSeconds() {
    const double chime = static_cast<double>(samplegateway::ChimeSamples().size()) / samplegateway::kClipRate;
    return 2.0 * samplegateway::kAnnouncementDelayMs / 1000 + chime + CWavDevice::kEndCloseMs / 1000.0 + 1;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line "Name:   1234 kB" of /proc/self/status, in MB; 0 without it.
double StatusMegabytes(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::strtod(line.c_str() + length + 1, nullptr) / 1024;
    return 0;
}

// The sample gateway as a child process; its banner gives the port.
class SampleGateway {
public:
    SampleGateway() {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(ZV_SAMPLEGATEWAY, ZV_SAMPLEGATEWAY, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string banner;
        const Clock::time_point start = Clock::now();
        while (banner.find('\n') == std::string::npos && SecondsSince(start) < 10) {
            pollfd entry{out[0], POLLIN, 0};
            if (poll(&entry, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            banner.append(buffer, static_cast<size_t>(got));
        }
        close(out[0]);
        unsigned port = 0;
        if (std::sscanf(banner.c_str(), "Sample gateway on 127.0.0.1 port %u", &port) == 1) m_port = port;
    }
    ~SampleGateway() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    unsigned Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    unsigned m_port = 0;
};

// The SDL window, noting when it first showed a frame.
class TimedWindow : public platform::TabletWindow {
public:
    explicit TimedWindow(std::unique_ptr<platform::TabletWindow> window) : m_window(std::move(window)) {}
    int GetWidth() const override { return m_window->GetWidth(); }
    int GetHeight() const override { return m_window->GetHeight(); }
    void PresentRects(const uint16_t* pixels, int width, int height, int stride,
                      std::span<const platform::ScreenRect> rects) override {
        m_window->PresentRects(pixels, width, height, stride, rects);
        if (m_firstFrame) return;
        m_firstFrame = Clock::now();
        m_cpuToFirstFrame = CpuSeconds();
        CMainMenu* menu = m_main ? m_main->GetMenu() : nullptr;
        m_menuEntriesAtFirstFrame = menu ? menu->GetTabCount() : 0;
    }
    // The main window, whose menu the first frame is to show whole.
    void SetMain(CMainWnd& main) { m_main = &main; }
    bool PollEvent(platform::WindowEvent* event) override { return m_window->PollEvent(event); }
    bool TakePendingPress() override { return m_window->TakePendingPress(); }
    bool HasPendingInput() override { return m_window->HasPendingInput(); }
    int GetInputHandle() const override { return m_window->GetInputHandle(); }
    void SetCursor(platform::CursorShape shape) override { m_window->SetCursor(shape); }
    void SetCapture(bool captured) override { m_window->SetCapture(captured); }
    void Raise() override { m_window->Raise(); }
    bool HasFocus() const override { return m_window->HasFocus(); }
    void SetTitle(const std::string& title) override { m_window->SetTitle(title); }
    const std::optional<Clock::time_point>& FirstFrame() const { return m_firstFrame; }
    // The processor time of the process until the first frame showed.
    double CpuToFirstFrame() const { return m_cpuToFirstFrame; }
    // The entries of the menu the first frame showed: the house's page is whole with all of them.
    int MenuEntriesAtFirstFrame() const { return m_menuEntriesAtFirstFrame; }

private:
    std::unique_ptr<platform::TabletWindow> m_window;
    CMainWnd* m_main = nullptr;
    std::optional<Clock::time_point> m_firstFrame;
    double m_cpuToFirstFrame = 0;
    int m_menuEntriesAtFirstFrame = 0;
};

// A touch on the middle of a button, as SDL delivers a mouse click.
void Click(CZVButton& button) {
    const int x = button.ToRootX(button.GetWidth() / 2);
    const int y = button.ToRootY(button.GetHeight() / 2);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

// What the main loop names a rest that the host's LongestQuietRest ended.
constexpr const char* kHostsCheck = "host's check";

// A wake's figure among a run's: its count per minute at rest.
constexpr const char* kWakePrefix = "wakes_per_minute:";

// A wake's reason as a figure's name: a window timer's class name readable, spaces as underscores.
std::string WakeName(const char* reason) {
    int status = 0;
    char* readable = abi::__cxa_demangle(reason, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? std::string("timer of ") + readable : reason;
    std::free(readable);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// Starts the tablet, lets it settle, measures the rest, then opens every
// menu entry's page and comes back home.
class BenchHost : public CTabletHost {
public:
    // With startupOnly the run ends once its first page showed, after the start-up's figures.
    BenchHost(Clock::time_point processStart, bool startupOnly)
        : m_processStart(processStart), m_startupOnly(startupOnly) {
        // The screen's size, as the program asks for it before its window opens.
        m_video.GetDesktopSize(&m_screenWidth, &m_screenHeight);
    }

    int GetScreenWidth() override { return m_screenWidth; }
    int GetScreenHeight() override { return m_screenHeight; }
    std::unique_ptr<platform::TabletWindow> OpenWindow(const platform::WindowOptions& options) override {
        std::unique_ptr<platform::TabletWindow> window = platform::OpenSdlWindow(options);
        if (!window) return nullptr;
        auto timed = std::make_unique<TimedWindow>(std::move(window));
        m_window = timed.get();
        if (const char* driver = SDL_GetCurrentVideoDriver()) m_driver = driver;
        return timed;
    }
    std::string GetCommandFilePath() override { return {}; }
    std::string GetLockDirectory() override { return getenv("XDG_RUNTIME_DIR"); }
    void OnMainWindow(CMainWnd& window, CZVServer&) override {
        m_main = &window;
        if (m_window) m_window->SetMain(window);
    }

    bool ShouldStop() override {
        if (!m_window || !m_window->FirstFrame() || !m_main) return false;
        if (m_figures.empty()) {
            m_figures["startup_ms"] =
                std::chrono::duration<double, std::milli>(*m_window->FirstFrame() - m_processStart).count();
            m_figures["startup_cpu_ms"] = m_window->CpuToFirstFrame() * 1000;
            m_figures["startup_menu_entries"] = m_window->MenuEntriesAtFirstFrame();
            if (m_startupOnly) return true;
        }
        switch (m_phase) {
        case Phase::kSettling:
            if (SecondsSince(*m_window->FirstFrame()) < SettleSeconds()) return false;
            m_figures["rss_start_mb"] = StatusMegabytes("VmRSS");
            Enter(Phase::kResting);
            m_cpuAtStart = CpuSeconds();
            return false;
        case Phase::kResting:
            if (SecondsSince(m_phaseStart) < kIdleSeconds) return false;
            m_figures["idle_cpu_percent"] = 100 * (CpuSeconds() - m_cpuAtStart) / SecondsSince(m_phaseStart);
            Enter(Phase::kVisiting);
            return false;
        case Phase::kVisiting: return Visit();
        }
        return true;
    }
    // The bench's own schedule ends a rest: the main loop otherwise rests until something arrives.
    std::optional<uint32_t> LongestQuietRest() override {
        if (m_phase == Phase::kVisiting) return static_cast<uint32_t>(kPageSeconds * 1000 / 4);
        const double left =
            (m_phase == Phase::kSettling ? SettleSeconds() : kIdleSeconds) -
            SecondsSince(m_window && m_window->FirstFrame() && m_phase == Phase::kSettling ? *m_window->FirstFrame()
                                                                                           : m_phaseStart);
        return static_cast<uint32_t>(std::clamp(left, 0.0, kIdleSeconds) * 1000) + 1;
    }
    // The wakes of the rest, by what ended each, but for the one that ends the rest for the bench.
    void OnWoken(const char* reason) override {
        if (m_phase == Phase::kResting && std::strcmp(reason, kHostsCheck) != 0) ++m_wakes[reason];
    }
    const std::map<std::string, double>& Figures() const { return m_figures; }
    const std::map<std::string, int>& Wakes() const { return m_wakes; }
    const std::string& Driver() const { return m_driver; }

private:
    enum class Phase { kSettling, kResting, kVisiting };

    void Enter(Phase phase) {
        m_phase = phase;
        m_phaseStart = Clock::now();
    }
    // One entry every kPageSeconds, then home again; true once back home and settled.
    bool Visit() {
        if (SecondsSince(m_phaseStart) < kPageSeconds) return false;
        m_phaseStart = Clock::now();
        CMainMenu* menu = m_main->GetMenu();
        const int entries = menu ? menu->GetTabCount() : 0;
        if (m_nextEntry <= entries) {
            // The first entry is the home page: it ends the round.
            const int index = m_nextEntry++ % std::max(entries, 1);
            if (auto* tab = menu ? static_cast<CZVButton*>(menu->GetTab(index)) : nullptr) Click(*tab);
            return false;
        }
        m_figures["rss_pages_mb"] = StatusMegabytes("VmRSS");
        m_figures["rss_peak_mb"] = StatusMegabytes("VmHWM");
        m_figures["pages_opened"] = entries;
        return true;
    }

    Clock::time_point m_processStart;
    bool m_startupOnly;
    platform::SdlVideo m_video;
    int m_screenWidth = 800;
    int m_screenHeight = 600;
    TimedWindow* m_window = nullptr;
    CMainWnd* m_main = nullptr;
    Phase m_phase = Phase::kSettling;
    Clock::time_point m_phaseStart = Clock::now();
    double m_cpuAtStart = 0;
    int m_nextEntry = 1;
    std::map<std::string, double> m_figures;
    std::map<std::string, int> m_wakes;
    std::string m_driver = "none";
};

// A folder of its own for the settings, data and lock of one run, with a web
// viewer that opens nothing.
std::string MakeRunFolder() {
    char folder[] = "/tmp/idle_bench.XXXXXX";
    if (!mkdtemp(folder)) return {};
    setenv("ZAVORO_CONFIG_DIR", folder, 1);
    setenv("ZAVORO_DATA_DIR", folder, 1);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    std::ofstream(std::string(folder) + "/vistrel.ini") << "[WebViewer]\nCommand=true\n";
    return folder;
}

// The reference start-up: a fresh process of this program, its libraries loaded as the
// tablet's are, that fills kReferenceMegabytes of fresh memory (about as many pages as the
// tablet's start-up takes) and then works over it kReferencePasses times, a fixed number of
// instructions. Prints its processor time from the start of the process, as the tablet's
// start-up is counted.
constexpr size_t kReferenceMegabytes = 10;
constexpr int kReferencePasses = 6;

int RunReference() {
    std::vector<uint32_t> words(kReferenceMegabytes * 1024 * 1024 / sizeof(uint32_t));
    uint32_t state = 1;
    for (int pass = 0; pass < kReferencePasses; ++pass)
        for (uint32_t& word : words) {
            state = state * 1664525u + 1013904223u;
            word ^= state >> 7;
        }
    uint32_t sum = 0;
    for (uint32_t word : words) sum += word;
    std::printf("reference_cpu_ms %.3f\nreference_sum %u\n", CpuSeconds() * 1000, sum);
    return 0;
}

// The processor time of a reference start-up run now, in ms; 0 where it did not run.
double OneReferenceCpuMs() {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 0;
    const std::string command = std::string("'") + self + "' --reference";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return 0;
    double ms = 0;
    if (std::fscanf(child, "reference_cpu_ms %lf", &ms) != 1) ms = 0;
    pclose(child);
    return ms;
}

// The reference start-ups taken before each run: one alone took from 131 to 384 ms within one
// run of the bench.
constexpr int kReferenceStartups = 3;

// The median processor time of kReferenceStartups reference start-ups run now, in ms; 0 where none
// ran.
double ReferenceCpuMs() {
    std::vector<double> ms;
    for (int i = 0; i < kReferenceStartups; ++i)
        if (const double one = OneReferenceCpuMs(); one > 0) ms.push_back(one);
    return bench::Median(ms);
}

// The measuring child: one run of the tablet on the driver of its environment, against the sample
// gateway on that port.
int RunTablet(Clock::time_point processStart, const std::string& port, bool startupOnly) {
    const std::string folder = MakeRunFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "idle_bench: no folder for the run\n");
        return 1;
    }
    platform::SetProgramName("vistrel");
    LoadNetConfig();
    RegisterShellPages();
    RegisterHomePages();
    RegisterMediaPages();
    CreateVideoRegistries();
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    platform::InstallSdlBackends();
    BenchHost host(processStart, startupOnly);
    const int ended = TabletMain({"/IP:127.0.0.1", "/PORT:" + port}, host);
    DestroyVideoRegistries();
    std::printf("driver %s\n", host.Driver().c_str());
    for (const auto& [name, value] : host.Figures()) std::printf("%s %.3f\n", name.c_str(), value);
    for (const auto& [reason, count] : host.Wakes())
        std::printf("%s%s %.3f\n", kWakePrefix, WakeName(reason.c_str()).c_str(), count * 60 / kIdleSeconds);
    std::filesystem::remove_all(folder);
    return ended;
}

// Starts a sample gateway, then runs this program again as the measuring child on a video driver
// against it; the child's figures by name.
std::map<std::string, std::string> RunOnDriver(const char* self, const char* driver, bool startupOnly) {
    const SampleGateway gateway;
    if (gateway.Port() == 0) {
        std::fprintf(stderr, "idle_bench: the sample gateway did not start\n");
        return {};
    }
    const std::string port = std::to_string(gateway.Port());
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, startupOnly ? "--run-startup" : "--run", port.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    std::map<std::string, std::string> figures;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const size_t space = line.find(' '); space != std::string::npos)
            figures[line.substr(0, space)] = line.substr(space + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return figures;
}

// The runs of one driver that ran on it.
using Runs = std::vector<std::map<std::string, std::string>>;

// One figure over the runs: the median, beside its aim as a ratio when it
// has one, and its spread.
void Report(const Runs& runs, const char* name, const char* label, double aim) {
    std::vector<double> values;
    for (const auto& figures : runs)
        if (const auto found = figures.find(name); found != figures.end())
            values.push_back(std::strtod(found->second.c_str(), nullptr) / (aim > 0 ? aim : 1));
    if (values.empty()) {
        std::printf("  %-40s  (not measured)\n", label);
        return;
    }
    const bench::Spread spread = bench::SpreadOf(values);
    if (aim > 0)
        std::printf("  %-40s %9.2f   aim %6.2f   ratio %.2f %-6s   %s\n", label, spread.figure * aim, aim,
                    spread.figure, bench::MissedMark(spread.figure, 1), bench::SpreadText(spread).c_str());
    else
        std::printf("  %-40s %9.2f %29s\n", label, spread.figure, bench::SpreadText(spread).c_str());
}

// Each wake at rest, per minute over the runs (a run without it counts none), by what ended it.
void ReportWakes(const Runs& runs) {
    std::map<std::string, std::vector<double>> wakes;
    for (const auto& figures : runs)
        for (const auto& [name, value] : figures)
            if (name.rfind(kWakePrefix, 0) == 0) wakes[name.substr(std::strlen(kWakePrefix))];
    std::printf("  wakes at rest, per minute, by what ended them (median of the runs):\n");
    if (wakes.empty()) std::printf("    none\n");
    for (auto& [name, counts] : wakes) {
        for (const auto& figures : runs) {
            const auto found = figures.find(kWakePrefix + name);
            counts.push_back(found == figures.end() ? 0 : std::strtod(found->second.c_str(), nullptr));
        }
        std::printf("    %-50s %7.1f\n", name.c_str(), bench::Median(counts));
    }
}

void ReportEachRun(const Runs& runs) {
    std::printf("  each run's own figures, raw, to diagnose a run (they move with the load; compare the ratios):\n");
    for (size_t i = 0; i < runs.size(); ++i) {
        std::printf("    run %zu:", i + 1);
        for (const auto& [name, value] : runs[i])
            if (name != "driver") std::printf(" %s %s", name.c_str(), value.c_str());
        std::printf("\n");
    }
}

// Whether a run ran on the driver and reached the sample house's menu. A run
// whose menu held no more than the home entry when its visits began did not
// show the house: it opened one page, rested and filled less memory than one
// showing the house, and would pull the medians down.
bool ReachedTheHouse(const std::map<std::string, std::string>& figures, const char* driver, bool startupOnly) {
    const auto shown = figures.find("driver");
    const auto pages = figures.find(startupOnly ? "startup_menu_entries" : "pages_opened");
    return shown != figures.end() && shown->second == driver && pages != figures.end() &&
           std::strtod(pages->second.c_str(), nullptr) > 1;
}

// A figure as each run's are printed.
std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The value of an option --name=value among the arguments, or fallback.
std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string argument = argv[i]; argument.compare(0, prefix.size(), prefix) == 0)
            return argument.substr(prefix.size());
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point processStart = Clock::now();
    if (argc > 2 && std::string(argv[1]) == "--run") return RunTablet(processStart, argv[2], false);
    if (argc > 2 && std::string(argv[1]) == "--run-startup") return RunTablet(processStart, argv[2], true);
    if (argc > 1 && std::string(argv[1]) == "--reference") return RunReference();
    const bool startupOnly = Option(argc, argv, "startup_only", "false") == "true";
    const int repetitions =
        std::max(1, std::atoi(Option(argc, argv, "benchmark_repetitions", startupOnly ? "15" : "5").c_str()));
    const bool eachRun = Option(argc, argv, "benchmark_report_aggregates_only", "false") != "true";
    std::vector<const char*> drivers{"dummy"};
    if (getenv("DISPLAY")) drivers.push_back("x11");
    bool measured = true;
    for (const char* driver : drivers) {
        Runs runs;
        for (int i = 0; i < repetitions; ++i) {
            const double referenceMs = ReferenceCpuMs();
            std::map<std::string, std::string> figures = RunOnDriver("/proc/self/exe", driver, startupOnly);
            if (!ReachedTheHouse(figures, driver, startupOnly)) continue;
            if (referenceMs > 0) {
                const double startup = std::strtod(figures["startup_cpu_ms"].c_str(), nullptr);
                figures["reference_cpu_ms"] = Figure(referenceMs);
                figures["startup_per_reference"] = Figure(startup / referenceMs);
            }
            runs.push_back(std::move(figures));
        }
        std::printf("%s video driver: %zu of %d runs reached the house's menu, medians\n", driver, runs.size(),
                    repetitions);
        Report(runs, "startup_cpu_ms", "start-up to the first page (ms of CPU)", kStartupCpuAim);
        Report(runs, "startup_ms", "start-up to the first page (ms passed)", 0);
        Report(runs, "reference_cpu_ms", "reference start-up (ms of CPU)", 0);
        Report(runs, "startup_per_reference", "start-up in reference start-ups (CPU)", 0);
        Report(runs, "idle_cpu_percent", "home page at rest (% of a core)", kIdleCpuAim);
        ReportWakes(runs);
        Report(runs, "rss_start_mb", "resident once started (MB)", kStartMemoryAim);
        Report(runs, "rss_pages_mb", "resident after every page (MB)", kPagesMemoryAim);
        Report(runs, "rss_peak_mb", "resident at its peak (MB)", kPagesMemoryAim);
        std::printf(
            "  between runs, compare the start-up in reference start-ups: it cancels the machine's load;\n"
            "  the aims judge the medians as they are, and those, each run's own figures above all,\n"
            "  move with the load\n");
        if (eachRun) ReportEachRun(runs);
        std::fflush(stdout);
        if (runs.empty()) measured = false;
    }
    return measured ? 0 : 1;
}
