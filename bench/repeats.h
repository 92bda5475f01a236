#pragma once
// Figures that repeat between runs on a machine with other work. A figure is the processor time
// of the thread that does the work, which the time it waits for a processor does not lengthen;
// a subject and the reference it is compared with are timed alike, in repeats that take turns,
// so that both meet the same load. A ratio is the median of the repeats' own ratios where each
// repeat times the two side by side (Paired), else that of the two sides' medians; it is printed
// with the middle half of the repeats' own ratios as its spread and, beside it, the ratio of the
// two sides' fastest quarters (see kFastestShare). While the repeats run, the timing thread moves
// from processor to processor (processor_rotation.h), so that a run does not hang on which
// processor it landed on.
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "processor_rotation.h"

namespace bench {

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline double ThreadCpuSecondsOf(const std::function<void()>& work) {
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// The value at `share` (0 to 1) of the way through the sorted values, between two neighbours
// where it falls between them; 0 for none.
inline double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

inline double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

// Where the fastest quarter of a timed work's repeats ends. The machine's other work only ever
// adds to a repeat's processor time (a switch to another program, the caches it emptied, a core
// it shares), in phases that can fill half a run or none of it: the median moves with that
// share, the fastest quarter far less. It is printed beside the median, which the aims judge,
// so that a run under load can be told from a slower program.
constexpr double kFastestShare = 0.25;

inline double FastestQuarter(const std::vector<double>& values) { return Quantile(values, kFastestShare); }

// A figure of some repeats: their median, which an aim judges; where their fastest quarter
// ends; and the middle half of them.
struct Spread {
    double figure = 0;
    double fastestQuarter = 0;
    double lower = 0;  // a quarter of the repeats lie below
    double upper = 0;  // a quarter of the repeats lie above

    // The middle half's width beside the figure, in percent.
    double Percent() const { return figure > 0 ? 100 * (upper - lower) / figure : 0; }
};

// The median of the values, where their fastest quarter ends, and their middle half.
inline Spread SpreadOf(const std::vector<double>& values) {
    return {Median(values), FastestQuarter(values), Quantile(values, 0.25), Quantile(values, 0.75)};
}

// How every bench marks a figure judged against its aim: "MISSED" when the figure is over it,
// nothing when it meets it (at most the aim).
inline const char* MissedMark(double figure, double aim) { return figure <= aim ? "" : "MISSED"; }

// The ratios of the repeats of a subject to those of its reference, repeat by repeat; a repeat
// either side lacks or whose reference took no time counts for none.
inline std::vector<double> RepeatRatios(const std::vector<double>& subject, const std::vector<double>& reference) {
    std::vector<double> ratios;
    for (size_t i = 0; i < subject.size() && i < reference.size(); ++i)
        if (reference[i] > 0) ratios.push_back(subject[i] / reference[i]);
    return ratios;
}

// The ratio of the medians of a subject and of its reference, and the middle half of the
// repeats' own ratios; beside them, the ratio of the two sides' fastest quarters.
inline Spread RatioOf(const std::vector<double>& subject, const std::vector<double>& reference) {
    const std::vector<double> ratios = RepeatRatios(subject, reference);
    const auto of = [&](double (*figure)(const std::vector<double>&)) {
        const double base = figure(reference);
        return base > 0 ? figure(subject) / base : 0;
    };
    return {of(Median), of(FastestQuarter), Quantile(ratios, 0.25), Quantile(ratios, 0.75)};
}

// "fastest quarter 1.01, spread 7.5% (1.02 to 1.10)": what a figure's median is printed with.
inline std::string SpreadText(const Spread& spread) {
    char text[120];
    std::snprintf(text, sizeof text, "fastest quarter %.4g, spread %4.1f%% (%.3g to %.3g)", spread.fastestQuarter,
                  spread.Percent(), spread.lower, spread.upper);
    return text;
}

// The median of the repeats' own ratios, each of a subject and of the reference timed right
// beside it, and their middle half; beside them, the ratio of the two sides' fastest quarters.
// A phase of the machine's load that outlasts a repeat falls on both sides of it and cancels in
// its ratio, where the median of each side taken apart can come from a different phase: the
// two sides' medians put an idle second's ratio at 0.86 in one run and 1.11 in the next, each
// time outside the middle half of the repeats' own ratios.
inline Spread PairedRatioOf(const std::vector<double>& subject, const std::vector<double>& reference) {
    const std::vector<double> ratios = RepeatRatios(subject, reference);
    const double base = FastestQuarter(reference);
    return {Median(ratios), base > 0 ? FastestQuarter(subject) / base : 0, Quantile(ratios, 0.25),
            Quantile(ratios, 0.75)};
}

// The times of a subject and of its reference, taken `repeats` times by turns: each repeat
// times both, the first of the two alternating, so that a load that rises or falls over the
// run meets both alike, and on every processor in turn. Each measure does its own set-up and
// returns the seconds it timed. Their ratio is that of each repeat's pair (PairedRatioOf).
struct Paired {
    std::vector<double> subject, reference;

    Spread Ratio() const { return PairedRatioOf(subject, reference); }
};

// A subject and its reference, each a measure as TimeByTurns takes them.
struct Measures {
    std::function<double()> subject, reference;
};

// The times of several subjects and their references, as TimeByTurns takes them, all in each
// repeat: a phase of the machine's load, which can last seconds, then falls on every pair alike
// rather than on whichever pair was being timed.
inline std::vector<Paired> TimeAllByTurns(int repeats, const std::vector<Measures>& pairs) {
    const ProcessorRotation rotation;
    std::vector<Paired> paired(pairs.size());
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (size_t pair = 0; pair < pairs.size(); ++pair) {
            if (repeat % 2 == 0) {
                paired[pair].subject.push_back(pairs[pair].subject());
                paired[pair].reference.push_back(pairs[pair].reference());
            } else {
                paired[pair].reference.push_back(pairs[pair].reference());
                paired[pair].subject.push_back(pairs[pair].subject());
            }
        }
    }
    return paired;
}

inline Paired TimeByTurns(int repeats, const std::function<double()>& subject,
                          const std::function<double()>& reference) {
    return TimeAllByTurns(repeats, {{subject, reference}}).front();
}

}  // namespace bench
