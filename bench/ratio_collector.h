#pragma once
// The console report of a Google Benchmark run that also keeps each repeat's time per iteration
// (nanoseconds) in the processor time of the benchmark's thread (in the time that passed where it
// uses real time), from which a benchmark prints its ratios (see repeats.h). Unless the command line says otherwise,
// every benchmark runs kDefaultRepeats times and the repeats of all benchmarks run in a random order, so that a subject
// and its reference meet the same load; the report shows each benchmark's median and its variation rather than every
// repeat; a ratio is that of the two benchmarks' medians, with the ratio of their fastest quarters beside it. The
// benchmarks' thread moves from processor to processor meanwhile (processor_rotation.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "processor_rotation.h"
#include "repeats.h"

namespace bench {

constexpr int kDefaultRepeats = 15;
// Short repeats, and many of them: a repeat long enough to time well, and enough of them to
// spread over the changes of the machine's load.
constexpr char kDefaultRepeatSeconds[] = "0.1";

class Collector : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override {
        // The library warns when it was built with its checks on, which matters only for the
        // code it runs itself: the timed loops are compiled here, with this build's flags.
        std::ostringstream context_text;
        std::ostream& err = GetErrorStream();
        SetErrorStream(&context_text);
        const bool reported = ConsoleReporter::ReportContext(context);
        SetErrorStream(&err);
        std::istringstream lines(context_text.str());
        for (std::string line; std::getline(lines, line);)
            if (line.find("Library was built as DEBUG") == std::string::npos) err << line << '\n';
        return reported;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median" || run.aggregate_name == "cv") shown.push_back(run);
                continue;
            }
            // A benchmark is known by its name without the repeats its command line asks for.
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            // A benchmark that waits on another thread or process (a round trip) is timed in
            // the time that passed, as it asks; the others in their thread's processor time.
            const double time = name.time_type == "real_time" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            repeats[name.str()].push_back(time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
            if (run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    std::map<std::string, std::vector<double>> repeats;
};

// Runs the benchmarks the command line selects, with the defaults above where it sets none;
// each one's repeats, as above.
inline std::map<std::string, std::vector<double>> RunCollected(int argc, char** argv) {
    std::string repeatsFlag = "--benchmark_repetitions=" + std::to_string(kDefaultRepeats);
    std::string secondsFlag = std::string("--benchmark_min_time=") + kDefaultRepeatSeconds;
    std::string interleaveFlag = "--benchmark_enable_random_interleaving=true";
    // The defaults come first, so that the same flag given on the command line wins.
    std::vector<char*> arguments{argv[0], repeatsFlag.data(), secondsFlag.data(), interleaveFlag.data()};
    for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Collector collector;
    {
        const ProcessorRotation rotation;
        benchmark::RunSpecifiedBenchmarks(&collector);
    }
    return std::move(collector.repeats);
}

// One line of a benchmark's report: a ratio's median, what it is counted in, its aim with
// "MISSED" when the median is over it (no aim when it is 0), then its fastest quarter and its
// spread over the repeats.
inline void PrintRatio(const std::string& name, const Spread& ratio, const std::string& unit, double aim) {
    std::printf("%-36s median %10.4g %-22s", name.c_str(), ratio.figure, unit.c_str());
    char judged[40] = "";
    if (aim > 0) std::snprintf(judged, sizeof judged, "(aim %g) %s", aim, MissedMark(ratio.figure, aim));
    std::printf(" %-18s %s\n", judged, SpreadText(ratio).c_str());
}

// The ratio of the repeats of `subject` to those of `reference`, each collected above, printed
// as PrintRatio does; nothing where either did not run.
inline void PrintRatioOf(const std::map<std::string, std::vector<double>>& repeats, const std::string& subject,
                         const std::string& reference, const std::string& unit, double aim) {
    const auto s = repeats.find(subject), r = repeats.find(reference);
    if (s == repeats.end() || r == repeats.end()) return;
    PrintRatio(subject, RatioOf(s->second, r->second), unit, aim);
}

// The repeats of `subject`, each divided by `divisor` nanoseconds, printed as PrintRatio does;
// nothing where it did not run.
inline void PrintScaled(const std::map<std::string, std::vector<double>>& repeats, const std::string& subject,
                        double divisor, const std::string& unit, double aim) {
    const auto s = repeats.find(subject);
    if (s == repeats.end()) return;
    std::vector<double> scaled;
    for (double ns : s->second) scaled.push_back(ns / divisor);
    PrintRatio(subject, SpreadOf(scaled), unit, aim);
}

}  // namespace bench
