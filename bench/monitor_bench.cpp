// The remote monitor at a service company's scale: 1,000 and 10,000 systems.
//
// Figures, each at both counts, and the ratio of the large count to the small one:
// - save and load of CONFIG.DAT; the load as the program makes it at start, in a fresh
//   process of its own, where no memory freed by the earlier figures is there to be reused;
//   the save without its sync to disk, which is given apart (see TimeSave);
// - memory per system: the resident size that loading adds there, divided by the count;
// - the main window as the program starts it on CONFIG.DAT, until its list has painted: the
//   configuration loaded, the list's Qt view made (which measures the titles), the rows filled
//   and their widths measured in the view's fonts, sorted by name and shown; and a sort by each
//   sortable column as a click on a title makes it, until the list has painted again;
// - the sort of the system list alone by each sortable column;
// - CPU time per refresh against in-process fake gateways, with 1, 4 and 16 threads, and
//   the refreshes per second. The aim holds the refreshing threads' own CPU time; the
//   process's whole time, the fake gateways' side included, is printed beside it.
// Aims: 10,000 systems cost at most 12 times 1,000 (sorting at most 15 times); at 10,000
// the window shows its list within 500 ms and a sort with its view takes under 50 ms; a refresh
// costs under 2 ms of CPU; the throughput grows with the threads until the connection
// pacing limits it (one connection start per 900 ms), and the bench says which limit held.
// Each figure at the two counts is measured by turns, and each ratio is printed with its spread
// over the turns (see repeats.h), so that the ratios repeat between runs on a busy machine.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>

#include "repeats.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/servehouse.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemlist.h"
#include "sentinax/views/sentinaxwindow.h"
#include "sentinax/views/sortlistwidget.h"
#include "sentinax/views/zvheaderview.h"
#include "support/fake_gateway.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::ThreadCpuSeconds;
using bench::ThreadCpuSecondsOf;

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr double kGrowthAim = 12.0;
constexpr double kSortGrowthAim = 15.0;
constexpr double kRefreshCpuAimMs = 2.0;
constexpr double kWindowStartAimMs = 500.0;
constexpr double kViewSortAimMs = 50.0;
constexpr char kPassword[] = "secret";
// Every figure is the processor time of the one thread that does the work: on a busy machine
// the wall clock also counts the time the thread waited for a processor, which a task of ten
// times the rows meets far more often than one short enough to finish within its time slice.
// The two counts are measured by turns, so that both meet the same load, this many times
// each; a ratio is the median of the turns' own, an absolute figure the median turn (see
// repeats.h). A sort of the list alone starts each time from a fresh shuffle, and each turn
// sorts by every column, so that a phase of the machine's load falls on all the columns alike.
//
// A turn's figures vary by a third and more with the machine's load: a save's fsync and
// rename, a fresh process's first touch of its memory, a start's hundred milliseconds among
// other programs cost up to twice as much in one turn as in the next. A median of 15 or 21
// such turns moved by up to a third between runs; these counts keep each turn's figures and
// take about twice as many of them, for some seconds more. The load's turns, and the sorts' of
// the list alone, still spread by a third to a half under a load of 15, and 41 and 31 of them
// moved by up to 18 % between runs: those take twice and three times as many, which costs the
// loads half a minute more and the sorts a few seconds.
constexpr int kModelSortRuns = 101;
// A sort with the window's view, alternately ascending and descending.
constexpr int kSortRuns = 21;
constexpr int kWindowRuns = 31;
// Each load of CONFIG.DAT runs in a fresh process.
constexpr int kLoadRuns = 81;
constexpr int kSaveRuns = 41;
// A turn of a save, or of a sort of the list alone, handles this many systems at either
// count, repeating the work at the small count, and counts the mean of its repeats: work of
// a fraction of a millisecond alone is at the mercy of each switch to another program.
constexpr int kSystemsPerTurn = kLarge;

// The mean of the seconds the measure takes, over the repeats a turn makes at the count.
double TurnOf(int count, const std::function<double()>& measure) {
    const int repeats = std::max(1, kSystemsPerTurn / count);
    double seconds = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) seconds += measure();
    return seconds / repeats;
}

// The processor time this thread has spent in fsync (see fsync below).
thread_local double t_syncSeconds = 0;

double SecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

constexpr char kFreshLoadOption[] = "--load-in-a-fresh-process";

// A load of CONFIG.DAT as the program makes it at start, in a process that has done
// nothing else: its time, and what it adds to the resident size. No memory freed by
// earlier figures is there to be reused, at either count.
struct FreshLoad {
    double seconds = 0;
    double residentBytes = 0;
};

FreshLoad LoadHere(const std::string& path) {
    CEmailServer email;
    const long before = ResidentBytes();
    CMonitorConfig loaded;
    FreshLoad load;
    load.seconds = ThreadCpuSecondsOf([&] { LoadConfig(path, loaded, email); });
    load.residentBytes = static_cast<double>(ResidentBytes() - before);
    return load;
}

// Runs LoadHere in a fresh copy of this program and reads its answer.
FreshLoad LoadInFreshProcess(const std::string& path) {
    FreshLoad load;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return load;
    const std::string command = std::string("'") + self + "' " + kFreshLoadOption + " '" + path + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return load;
    if (std::fscanf(child, "%lf %lf", &load.seconds, &load.residentBytes) != 2) load = {};
    pclose(child);
    return load;
}

// Systems with varied, reproducible values in every sortable field.
std::vector<SystemPtr> MakeSystems(int count) {
    std::vector<SystemPtr> systems;
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; };
    for (int i = 0; i < count; ++i) {
        auto system = std::make_shared<CSystem>();
        {
            CGuardLock lock(system->Mutex());
            CSystemRecord& record = system->Record();
            record.name = "Customer " + std::to_string(next()) + " " + std::to_string(i);
            record.adapterName = "Brenvik: " + std::to_string(i);
            record.address = std::to_string(next()) + " Main Street";
            record.city = "Town " + std::to_string(next() % 50);
            record.zip = std::to_string(10000 + next());
            record.phone = "555-" + std::to_string(next());
            record.status = static_cast<int>(next() % 19) + 1;
            record.poolTemperature = static_cast<int32_t>(next() % 100);
            record.spaTemperature = static_cast<int32_t>(next() % 110);
            record.airTemperature = static_cast<int32_t>(next() % 120);
            record.saltLevel = static_cast<int32_t>(next() % 90);
            record.modelName = next() % 2 ? "Corvanta m9+3" : "Orlenza Pool/Spa";
            record.adapterVersion = "5.2 Build " + std::to_string(next());
        }
        systems.push_back(std::move(system));
    }
    return systems;
}

std::string Folder() {
    char pattern[] = "/tmp/monitor_bench.XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

// The systems of one count: CONFIG.DAT as the bench saves and loads it, and the file a window
// starts on, the same systems in a window of 1400 x 900 with the default widths.
struct Scale {
    Scale(int systemCount, const std::string& folder)
        : count(systemCount),
          path(folder + "/CONFIG-" + std::to_string(count) + ".DAT"),
          windowPath(folder + "/WINDOW-" + std::to_string(count) + ".DAT") {
        config.systems = MakeSystems(count);
        CMonitorConfig placed = config;
        placed.placementRead = true;
        placed.width = 1400;
        placed.height = 900;
        CEmailServer email;
        SaveConfig(windowPath, placed, email);
        SaveConfig(path, config, email);
    }

    int count;
    std::string path, windowPath;
    CMonitorConfig config;
};

// Each figure at the large count (the subject) and at the small one (its reference).
struct Figures {
    bench::Paired save, load, memoryPerSystem;
    // Each save's sync to disk, at the large count and at the small one.
    bench::Paired saveSync;
    std::vector<std::pair<std::string, bench::Paired>> sorts;
    bench::Paired windowStart, slowestViewSort;
};

// Counts the paints of a widget: a step that changes what the window shows is over once the
// widget has painted again.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int Paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

// Handles the window's events until the widget has painted once more than `before`.
void WaitForPaint(const PaintCount& count, int before) {
    while (count.Paints() <= before) QApplication::processEvents(QEventLoop::AllEvents);
}

// The main window as the program starts it on CONFIG.DAT, shown until its list has painted. The
// poll threads refresh nothing, so that only the window's own work counts. It is never closed,
// which would save CONFIG.DAT with its widths: every start starts from the same file.
struct ShownWindow {
    ShownWindow(CEmailServer& email, CConnectGates& gates)
        : window(email, gates, [](CSystem&, const CRefreshContext&) {}),
          list(*window.findChild<CSortListWidget*>()),
          paints(*list.viewport()) {
        window.Start();
        window.show();
        WaitForPaint(paints, 0);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    CSentinaxDlgWindow window;
    CSortListWidget& list;
    PaintCount paints;
};

// The program's CONFIG.DAT made the window file of the scale, for the next window to start on.
void StartOn(const Scale& scale) {
    std::filesystem::copy_file(scale.windowPath, GetConfigPath(), std::filesystem::copy_options::overwrite_existing);
}

// A window started on the scale's systems, as the sorts with its view need it.
std::unique_ptr<ShownWindow> ShowOn(const Scale& scale, CEmailServer& email, CConnectGates& gates) {
    StartOn(scale);
    return std::make_unique<ShownWindow>(email, gates);
}

// A sort by the column as a click on its title makes it, until the list has painted again; the
// order alternates between ascending and descending from one call to the next.
double TimeViewSort(ShownWindow& shown, int column, int& runs) {
    const int before = shown.paints.Paints();
    const int order = runs++ % 2 ? CZVHeaderView::ID_SORT_DESCENDING : CZVHeaderView::ID_SORT_ASCENDING;
    return ThreadCpuSecondsOf([&] {
        shown.list.Header()->RunCommand(order, column);
        WaitForPaint(shown.paints, before);
    });
}

// The slowest of the columns in each turn.
std::vector<double> SlowestOfEachTurn(const std::vector<std::vector<double>>& columns) {
    std::vector<double> slowest;
    for (const std::vector<double>& column : columns) {
        slowest.resize(std::max(slowest.size(), column.size()));
        for (size_t turn = 0; turn < column.size(); ++turn) slowest[turn] = std::max(slowest[turn], column[turn]);
    }
    return slowest;
}

// The window's start (the configuration loaded, the list filled, its widths measured in the
// view's fonts, sorted by name and painted): the main thread's processor time, kWindowRuns
// starts at each count. Then, in a window of each count, a sort by each sortable column as a
// click on a title makes it, until the list has painted again, kSortRuns times: the slowest
// column of each turn.
void MeasureWindow(const Scale& small, const Scale& large, Figures& figures) {
    CEmailServer email;
    CConnectGates gates;
    const auto timeStart = [&](const Scale& scale) {
        StartOn(scale);
        const double start = ThreadCpuSeconds();
        const ShownWindow shown(email, gates);
        return ThreadCpuSeconds() - start;
    };
    figures.windowStart = bench::TimeByTurns(
        kWindowRuns, [&] { return timeStart(large); }, [&] { return timeStart(small); });

    const std::unique_ptr<ShownWindow> smallShown = ShowOn(small, email, gates);
    const std::unique_ptr<ShownWindow> largeShown = ShowOn(large, email, gates);
    std::vector<std::vector<double>> smallSorts, largeSorts;
    CSystemList columns(nullptr, false);
    int smallRuns = 0, largeRuns = 0;
    for (int column = 0; column < columns.GetColumnCount(); ++column) {
        if (!columns.IsSortableColumn(column)) continue;
        const bench::Paired sorts = bench::TimeByTurns(
            kSortRuns, [&] { return TimeViewSort(*largeShown, column, largeRuns); },
            [&] { return TimeViewSort(*smallShown, column, smallRuns); });
        largeSorts.push_back(sorts.subject);
        smallSorts.push_back(sorts.reference);
    }
    figures.slowestViewSort = {SlowestOfEachTurn(largeSorts), SlowestOfEachTurn(smallSorts)};
}

// The system list alone, filled with the rows of a loaded CONFIG.DAT, as the sorts of the model
// need it.
struct SortedList {
    explicit SortedList(const Scale& scale) : count(scale.count), shuffle(static_cast<unsigned>(scale.count)) {
        CEmailServer email;
        LoadConfig(scale.path, loaded, email);
        for (const SystemPtr& system : loaded.systems) rows.push_back(system.get());
    }
    // A turn of sorts of the rows by the column, each shuffled afresh, alternately ascending and
    // descending.
    double TimeSorts(int column) {
        list.SetSortColumn(column);
        return TurnOf(count, [this] {
            std::shuffle(rows.begin(), rows.end(), shuffle);
            list.Fill(rows);
            list.SetSortDescending(runs++ % 2 != 0);
            return ThreadCpuSecondsOf([&] { list.Sort(); });
        });
    }

    int count;
    CMonitorConfig loaded;
    std::vector<CSystem*> rows;
    CSystemList list{nullptr, false};
    std::mt19937 shuffle;
    int runs = 0;
};

// A save of the scale's CONFIG.DAT as the program makes it: the processor time of its work without
// its sync to disk, the sync's own added to `syncs`. A sync hardly grows with the count (0.4 ms at
// 1,000 systems, 0.9 ms at 10,000) and swings with the other programs that write to the disk; a
// turn at the small count pays it ten times, at the large one once, and with the sync in it the
// ratio of the two counts went from 4.8 to 11.2 between runs. Without it, the ratio says how the
// save's work grows with the systems.
double TimeSave(const Scale& scale, const CEmailServer& email, std::vector<double>& syncs) {
    const double syncBefore = t_syncSeconds;
    const double seconds = ThreadCpuSecondsOf([&] { SaveConfig(scale.path, scale.config, email); });
    syncs.push_back(t_syncSeconds - syncBefore);
    return seconds - syncs.back();
}

Figures Measure(const Scale& small, const Scale& large) {
    Figures figures;
    CEmailServer email;
    const auto timeSave = [&](const Scale& scale, std::vector<double>& syncs) {
        return TurnOf(scale.count, [&] { return TimeSave(scale, email, syncs); });
    };
    figures.save = bench::TimeByTurns(
        kSaveRuns, [&] { return timeSave(large, figures.saveSync.subject); },
        [&] { return timeSave(small, figures.saveSync.reference); });

    const auto timeLoad = [](const Scale& scale, std::vector<double>& perSystem) {
        const FreshLoad load = LoadInFreshProcess(scale.path);
        perSystem.push_back(load.residentBytes / scale.count);
        return load.seconds;
    };
    figures.load = bench::TimeByTurns(
        kLoadRuns, [&] { return timeLoad(large, figures.memoryPerSystem.subject); },
        [&] { return timeLoad(small, figures.memoryPerSystem.reference); });
    MeasureWindow(small, large, figures);

    SortedList smallList(small), largeList(large);
    std::vector<int> sortable;
    std::vector<bench::Measures> sorts;
    for (int column = 0; column < smallList.list.GetColumnCount(); ++column) {
        if (!smallList.list.IsSortableColumn(column)) continue;
        sortable.push_back(column);
        sorts.push_back(
            {[&, column] { return largeList.TimeSorts(column); }, [&, column] { return smallList.TimeSorts(column); }});
    }
    const std::vector<bench::Paired> sorted = bench::TimeAllByTurns(kModelSortRuns, sorts);
    for (size_t i = 0; i < sortable.size(); ++i)
        figures.sorts.emplace_back(CSystemList::GetColumnName(smallList.list.GetKindOfColumn(sortable[i])), sorted[i]);
    return figures;
}

// A figure at both counts, their median turns (seconds printed in milliseconds, other units as
// they are), and the ratio of the large count to the small one, with its fastest quarter and
// its spread.
void Report(const char* what, const bench::Paired& figure, double aim, const char* unit = "ms") {
    const double shown = std::string(unit) == "ms" ? 1000 : 1;
    const bench::Spread ratio = figure.Ratio();
    std::printf("%-34s %10.3f %-2s  %10.3f %-2s  ratio %6.2f (aim <= %.0f) %-6s  %s\n", what,
                bench::Median(figure.reference) * shown, unit, bench::Median(figure.subject) * shown, unit,
                ratio.figure, aim, bench::MissedMark(ratio.figure, aim), bench::SpreadText(ratio).c_str());
}

// A figure at the large count, in milliseconds: its median judged against the aim, and its
// fastest quarter beside it.
void ReportAtLarge(const char* what, const std::vector<double>& seconds, double aimMs) {
    const bench::Spread ms = bench::SpreadOf(seconds);
    std::printf("at 10,000: %-30s median %7.1f ms (aim <= %.0f) %-6s  fastest quarter %.1f ms\n", what,
                ms.figure * 1000, aimMs, bench::MissedMark(ms.figure * 1000, aimMs), ms.fastestQuarter * 1000);
}

// One fake gateway per thread, each serving the sample installation with an adapter of 5.2
// under a name of its own. Each thread refreshes one system again and again, as a poll thread
// of the program, which lives as long as the program, comes back to its systems. Its first
// refresh, which also starts the thread's memory and writes the system's history whole, is
// reported on its own; the figures are those of the refreshes after it.
struct RefreshRun {
    double firstCpuMs = 0;              // a thread's first refresh
    double cpuPerRefreshMs = 0;         // the refreshing threads' own
    double processCpuPerRefreshMs = 0;  // the fake gateways' side included
    double perSecond = 0;
};

std::string BenchAdapterName(int thread) { return "Brenvik: bench " + std::to_string(thread); }

// None, with the reason told, where the sample house cannot be served as the bench needs it: a
// figure measured without what the bench sets would measure something else.
std::optional<RefreshRun> RunRefreshes(int threads, int perThread) {
    testsupport::FakeGateway::Options options;
    options.password = kPassword;
    std::string error;
    std::optional<samplegateway::House> loaded = samplegateway::House::Load(ZV_SAMPLE_HOUSE, &error);
    if (!loaded) {
        std::fprintf(stderr, "monitor_bench: no sample house: %s\n", error.c_str());
        return std::nullopt;
    }
    std::vector<std::unique_ptr<testsupport::FakeGateway>> gateways;
    for (int i = 0; i < threads; ++i) {
        samplegateway::House house = *loaded;
        for (const auto& [name, set] : std::initializer_list<std::pair<const char*, bool>>{
                 {"adapter_name", house.Set("adapter_name", BenchAdapterName(i))},
                 {"adapter_version", house.Set("adapter_version", std::string("5.2 Build 738.0 Rel"))},
                 {"layout4", house.SetSwitch("layout4", true)}}) {
            if (set) continue;
            std::fprintf(stderr, "monitor_bench: the sample house has no value %s to set\n", name);
            return std::nullopt;
        }
        gateways.push_back(std::make_unique<testsupport::FakeGateway>(options));
        samplegateway::Serve(gateways.back()->Engine(), house);
        gateways.back()->Answer(0x311C, testsupport::PayloadWriter().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0));
        gateways.back()->Answer(0x3126, testsupport::PayloadWriter().Int(0).Int(0).Int(0).Int(0).Int(0).Int(0));
    }
    CConnectGates gates;
    // Every start of the run, the first refreshes too, falls in the first round of the pacing.
    gates.SetSystemCount(threads * (perThread + 1));
    CRefreshContext context;
    context.gates = &gates;
    std::atomic<int> connected{0};
    std::vector<double> firstCpu(static_cast<size_t>(threads));
    std::vector<double> threadCpu(static_cast<size_t>(threads));
    std::barrier started(threads + 1);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const double first = ThreadCpuSeconds();
            CSystem system;
            {
                CGuardLock lock(system.Mutex());
                CSystemRecord& record = system.Record();
                record.adapterName = BenchAdapterName(t);
                record.password = kPassword;
                record.majorVersion = 5;
                record.cachedAddress = "127.0.0.1";
                record.cachedPort = gateways[static_cast<size_t>(t)]->Port();
            }
            system.Update(context);
            firstCpu[static_cast<size_t>(t)] = ThreadCpuSeconds() - first;
            started.arrive_and_wait();
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < perThread; ++i) {
                system.Update(context);
                CGuardLock lock(system.Mutex());
                if (IsConnectedStatus(system.Record().status)) ++connected;
            }
            threadCpu[static_cast<size_t>(t)] = ThreadCpuSeconds() - start;
        });
    }
    started.arrive_and_wait();
    const double cpuBefore = CpuSeconds();
    const double seconds = SecondsOf([&] {
        for (std::thread& worker : workers) worker.join();
    });
    const int refreshes = threads * perThread;
    RefreshRun run;
    run.firstCpuMs = std::accumulate(firstCpu.begin(), firstCpu.end(), 0.0) * 1000 / threads;
    run.processCpuPerRefreshMs = (CpuSeconds() - cpuBefore) * 1000 / refreshes;
    run.cpuPerRefreshMs = std::accumulate(threadCpu.begin(), threadCpu.end(), 0.0) * 1000 / refreshes;
    run.perSecond = refreshes / seconds;
    if (connected != refreshes) std::printf("  (%d of %d refreshes failed)\n", refreshes - connected.load(), refreshes);
    return run;
}

QtMessageHandler g_qtMessages = nullptr;

// The offscreen platform says, at every window the bench shows, that it cannot hand size hints
// to a window system it does not have; the bench's windows need none. Every other message is
// printed as Qt prints it.
void PassOnAllButSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints")) return;
    if (g_qtMessages) g_qtMessages(type, context, message);
}

}  // namespace

// Every fsync of this program: the system call, as the C library makes it, with its processor
// time added to t_syncSeconds, so that a save's figure can give its sync to disk apart. The save
// still syncs: its durability belongs to what the program does.
extern "C" int fsync(int fd) {
    const double start = ThreadCpuSeconds();
    const int synced = static_cast<int>(syscall(SYS_fsync, fd));
    t_syncSeconds += ThreadCpuSeconds() - start;
    return synced;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kFreshLoadOption) {
        const FreshLoad load = LoadHere(argv[2]);
        std::printf("%.9f %.0f\n", load.seconds, load.residentBytes);
        return 0;
    }
    const std::string folder = Folder();
    setenv("ZAVORO_DATA_DIR", folder.c_str(), 1);
    // The list's view measures in the fonts it draws with, on no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder and says so where the session has none: the bench's own.
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    g_qtMessages = qInstallMessageHandler(PassOnAllButSizeHints);
    QApplication application(argc, argv);

    const Figures figures = Measure(Scale(kSmall, folder), Scale(kLarge, folder));
    std::printf("%-34s %13s  %13s\n", "figure", "1,000", "10,000");
    Report("save CONFIG.DAT, its sync apart", figures.save, kGrowthAim);
    std::printf("%-34s %10.3f ms  %10.3f ms  moves with other programs' disk writes; not judged\n",
                "  the save's sync to disk", bench::Median(figures.saveSync.reference) * 1000,
                bench::Median(figures.saveSync.subject) * 1000);
    Report("load CONFIG.DAT", figures.load, kGrowthAim);
    Report("resident memory per system", figures.memoryPerSystem, kGrowthAim, "B");
    for (const auto& [column, sort] : figures.sorts) Report(("sort: " + column).c_str(), sort, kSortGrowthAim);
    Report("window's list at start", figures.windowStart, kGrowthAim);
    Report("slowest sort with the view", figures.slowestViewSort, kSortGrowthAim);
    ReportAtLarge("the window's list starts in", figures.windowStart.subject, kWindowStartAimMs);
    ReportAtLarge("the slowest sort with its view", figures.slowestViewSort.subject, kViewSortAimMs);

    // The pacing lets one connection start through per pause; more threads only wait.
    const double pacedPerSecond = 1000.0 / CConnectGates::kFirstRoundPauseMs;
    std::printf("\n%-10s %16s %16s %22s %16s\n", "threads", "first refresh", "CPU per refresh",
                "with the fake gateways", "refreshes/s");
    double previous = 0;
    for (const int threads : {1, 4, 16}) {
        const std::optional<RefreshRun> measured = RunRefreshes(threads, threads == 1 ? 8 : 2);
        if (!measured) {
            std::filesystem::remove_all(folder);
            return 1;
        }
        const RefreshRun& run = *measured;
        const bool paced = run.perSecond >= pacedPerSecond * 0.8;
        std::printf("%-10d %13.3f ms %13.3f ms %19.3f ms %16.2f  limit: %s; CPU aim (<= %.0f ms) %s\n", threads,
                    run.firstCpuMs, run.cpuPerRefreshMs, run.processCpuPerRefreshMs, run.perSecond,
                    paced ? "the connection pacing" : "the refresh itself", kRefreshCpuAimMs,
                    bench::MissedMark(run.cpuPerRefreshMs, kRefreshCpuAimMs));
        if (previous > 0 && run.perSecond < previous * 0.8 && !paced)
            std::printf("           throughput fell with more threads\n");
        previous = run.perSecond;
    }
    std::filesystem::remove_all(folder);
    return 0;
}
