#pragma once
// The console report of a benchmark run that also keeps each run's time per iteration
// (nanoseconds), from which a benchmark prints its ratios. With repetitions
// a benchmark's time is the median of its runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The median follows its repetitions, so it replaces the last one's time.
            times[median ? run.run_name.str() : run.benchmark_name()] =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Runs the benchmarks the command line selects; each one's time per iteration, as above.
inline std::map<std::string, double> RunCollected(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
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
