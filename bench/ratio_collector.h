#pragma once
// The console report of a benchmark run that also keeps each run's time per iteration
// (nanoseconds), from which a benchmark prints its ratios. With repetitions
// a benchmark's time is the median of its runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Which of a run's times is kept: the time that passed, or the processor time of the thread that
// ran it, which the machine's other work does not lengthen.
enum class Timed { kRealTime, kCpuTime };

class Collector : public benchmark::ConsoleReporter {
public:
    explicit Collector(Timed timed) : m_timed(timed) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // A benchmark is known by its name without the repetitions its registration may ask
            // for; the median follows its repetitions, so it replaces the last one's time.
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            const double time = m_timed == Timed::kCpuTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            times[name.str()] = time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;

private:
    Timed m_timed;
};

// Runs the benchmarks the command line selects; each one's time per iteration, as above.
inline std::map<std::string, double> RunCollected(int& argc, char** argv, Timed timed = Timed::kRealTime) {
    benchmark::Initialize(&argc, argv);
    Collector collector(timed);
    benchmark::RunSpecifiedBenchmarks(&collector);
    return std::move(collector.times);
}

// One line of a benchmark's report: a figure, what it is counted in, and its aim with "MISSED"
// when the figure is over it (no aim when it is 0).
inline void PrintRatio(const std::string& name, double ratio, const std::string& unit, double aim) {
    std::printf("%-36s %10.4g %s", name.c_str(), ratio, unit.c_str());
    if (aim > 0) std::printf("  (aim %g)%s", aim, ratio <= aim ? "" : "  MISSED");
    std::printf("\n");
}
