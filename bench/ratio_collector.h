#pragma once
// The console report of a Google Benchmark run that also keeps each repeat's time per iteration
// (nanoseconds) in the processor time of the benchmark's thread (in the time that passed where it
// uses real time), from which a benchmark prints its ratios (see repeats.h). Unless the command line says otherwise,
// every benchmark runs kDefaultRepeats times and the repeats of all benchmarks run in a random order, so that a subject
// and its reference meet the same load; the report shows each benchmark's median and its variation rather than every
// repeat; a ratio is that of the two benchmarks' medians, with the ratio of their fastest quarters beside it. The
// benchmarks' thread moves from processor to processor meanwhile (processor_rotation.h). A benchmark
// timed by turns with its reference within its own repeats (TimedByTurns) hands the collector both
// times with each repeat, and its ratio is the median of the repeats' own ratios instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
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

// The counters in which a benchmark timed by TimedByTurns hands the collector the time of one of
// its iterations and that of its reference's work beside it (nanoseconds).
constexpr char kSubjectCounter[] = "subject_ns";
constexpr char kReferenceCounter[] = "reference_ns";

// How long a turn of a benchmark's work, and then of its reference's, lasts in TimedByTurns: many
// times as long as either's first pass over memory the other has just used, so that each meets
// the caches as in repeats of its own; short beside a processor's turn (kProcessorTurn), so that
// both turns of a pair nearly always run on the same processor.
constexpr double kTurnSeconds = 0.005;
// About how many readings of the clock a turn of the reference takes, its work done in batches
// between them: reading the processor time of a thread is a call into the kernel, two
// microseconds on a busy virtual machine, as long as a tenth of a copy of a screen.
constexpr int kReadingsPerTurn = 8;

// The clock a benchmark is timed by turns on: the processor time of its thread, or the time that
// passed, for work that waits on another thread or process (a round trip).
enum class TurnClock { kThreadProcessor, kPassed };

// A benchmark's work and its reference's, timed by turns within its timed loop, both in the
// processor time of the thread (or both in the time that passed, as the TurnClock says): the work's iterations until
// they have taken kTurnSeconds, then the reference's work until it has taken as long, and so on, so that both meet the
// same processor, the same neighbours on it and the same phase of the machine's load. Each repeat hands the collector
// the time of one of each (kSubjectCounter, kReferenceCounter), and the benchmark's ratio is the median of the repeats'
// own. Timed in repeats of their own, the drawing and a copy of memory met different loads: on one processor a
// drawing's ratio to the copy of its bytes was a tenth higher than on another, and a repeat of a tenth of a second kept
// neither on one processor.
class TimedByTurns {
public:
    TimedByTurns(benchmark::State& state, std::function<void()> reference, double turnSeconds = kTurnSeconds,
                 TurnClock clock = TurnClock::kThreadProcessor)
        : m_state(state), m_reference(std::move(reference)), m_turnLength(turnSeconds), m_clock(clock) {}
    ~TimedByTurns() {
        // The last turn, cut short by the end of the repeat.
        if (m_stepStart) m_turnSeconds += Now() - *m_stepStart;
        if (m_turnWorks > 0) EndTurn();
        if (m_works == 0 || m_references == 0) return;
        m_state.counters[kSubjectCounter] = m_workSeconds * 1e9 / static_cast<double>(m_works);
        m_state.counters[kReferenceCounter] = m_referenceSeconds * 1e9 / static_cast<double>(m_references);
    }
    TimedByTurns(const TimedByTurns&) = delete;
    TimedByTurns& operator=(const TimedByTurns&) = delete;

    // The work of an iteration of a loop that does nothing else: the clock is read only as a turn
    // starts and ends, and whatever the loop does between two works counts with them.
    template <typename Work>
    void Step(Work&& work) {
        if (!m_stepStart) m_stepStart = Now();
        work();
        if (++m_turnWorks < m_worksPerTurn) return;
        const double seconds = Now() - *m_stepStart;
        m_stepStart.reset();
        m_worksPerTurn = Scaled(m_worksPerTurn, m_turnLength, seconds);
        m_turnSeconds += seconds;
        EndTurn();
    }

    // The work of an iteration that also does what is not to be timed: the clock is read before
    // and after it. For work of a millisecond or so, beside which the readings cost next to
    // nothing.
    template <typename Work>
    void Time(Work&& work) {
        const double start = Now();
        work();
        m_turnSeconds += Now() - start;
        ++m_turnWorks;
        if (m_turnSeconds >= m_turnLength) EndTurn();
    }

private:
    double Now() const {
        if (m_clock == TurnClock::kThreadProcessor) return ThreadCpuSeconds();
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // How many of a work that took `seconds` `count` times fit in `target` seconds; at least one.
    static int64_t Scaled(int64_t count, double target, double seconds) {
        return seconds > 0 ? std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(count) * target / seconds))
                           : count * 2;
    }

    // The turn of the work over: the reference's work for as long, in batches between two readings
    // of the clock.
    void EndTurn() {
        const double start = Now();
        double now = start;
        while (now - start < m_turnSeconds) {
            const double batchStart = now;
            for (int64_t i = 0; i < m_referencesPerBatch; ++i) m_reference();
            m_references += m_referencesPerBatch;
            now = Now();
            m_referencesPerBatch = Scaled(m_referencesPerBatch, m_turnLength / kReadingsPerTurn, now - batchStart);
        }
        m_works += m_turnWorks;
        m_workSeconds += m_turnSeconds;
        m_referenceSeconds += now - start;
        m_turnWorks = 0;
        m_turnSeconds = 0;
    }

    benchmark::State& m_state;
    std::function<void()> m_reference;
    const double m_turnLength;
    const TurnClock m_clock;
    std::optional<double> m_stepStart;  // where Step's turn started
    double m_turnSeconds = 0, m_workSeconds = 0, m_referenceSeconds = 0;
    int64_t m_turnWorks = 0, m_worksPerTurn = 1, m_works = 0;
    int64_t m_referencesPerBatch = 1, m_references = 0;
};

// A benchmark's work timed by turns (TimedByTurns) with one operation of a reference it holds, the
// benchmark's choice (a fill or a copy of a screen's bytes, say).
template <class Reference>
class TimedAgainst {
public:
    TimedAgainst(benchmark::State& state, void (Reference::*operation)(), double turnSeconds = kTurnSeconds)
        : m_turns(
              state, [this, operation] { (m_reference.*operation)(); }, turnSeconds) {}

    // As TimedByTurns::Step and TimedByTurns::Time.
    template <typename Work>
    void Step(Work&& work) {
        m_turns.Step(work);
    }
    template <typename Work>
    void Time(Work&& work) {
        m_turns.Time(work);
    }

private:
    Reference m_reference;
    TimedByTurns m_turns;
};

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
            const auto subject = run.counters.find(kSubjectCounter);
            const auto reference = run.counters.find(kReferenceCounter);
            if (subject != run.counters.end() && reference != run.counters.end()) {
                repeats[name.str()].push_back(subject->second.value);
                referencesByTurns[name.str()].push_back(reference->second.value);
            } else {
                repeats[name.str()].push_back(time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
            }
            if (run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    std::map<std::string, std::vector<double>> repeats;
    // The reference's time beside each repeat, of the benchmarks timed by turns with one.
    std::map<std::string, std::vector<double>> referencesByTurns;
};

// Each benchmark's repeats, and the reference timed by turns with each, as the collector kept them.
struct Collected {
    std::map<std::string, std::vector<double>> repeats;
    std::map<std::string, std::vector<double>> referencesByTurns;
};

// Runs the benchmarks the command line selects, with the defaults above where it sets none;
// each one's repeats, as above.
inline Collected RunCollected(int argc, char** argv) {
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
    return {std::move(collector.repeats), std::move(collector.referencesByTurns)};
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

// The ratio of the repeats of `subject` to its reference, printed as PrintRatio does: the
// median of the repeats' own ratios where the subject was timed by turns with its reference
// (TimedByTurns), else the ratio of its repeats to those of the benchmark `reference`; nothing
// where that did not run.
inline void PrintRatioOf(const Collected& collected, const std::string& subject, const std::string& reference,
                         const std::string& unit, double aim) {
    const auto s = collected.repeats.find(subject);
    if (s == collected.repeats.end()) return;
    if (const auto byTurns = collected.referencesByTurns.find(subject); byTurns != collected.referencesByTurns.end()) {
        PrintRatio(subject, PairedRatioOf(s->second, byTurns->second), unit, aim);
        return;
    }
    const auto r = collected.repeats.find(reference);
    if (r == collected.repeats.end()) return;
    PrintRatio(subject, RatioOf(s->second, r->second), unit, aim);
}

// The repeats of `subject`, each divided by `divisor` nanoseconds, printed as PrintRatio does;
// nothing where it did not run.
inline void PrintScaled(const Collected& collected, const std::string& subject, double divisor, const std::string& unit,
                        double aim) {
    const auto s = collected.repeats.find(subject);
    if (s == collected.repeats.end()) return;
    std::vector<double> scaled;
    for (double ns : s->second) scaled.push_back(ns / divisor);
    PrintRatio(subject, SpreadOf(scaled), unit, aim);
}

}  // namespace bench
