#pragma once
// The console report of a benchmark run that also keeps each run's time per iteration
// (nanoseconds), from which a benchmark prints its ratios. With repetitions
// a benchmark's time is the median of its runs.
#include <benchmark/benchmark.h>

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
