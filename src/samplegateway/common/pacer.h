#pragma once
// What the sample gateway sends of its own accord as time passes (streams, announcements,
// answers that come late): each module that sends so adds a step, and every step is given the
// time. The program runs the pacer on a thread in real time; tests step it on the virtual clock.
//
// Each step tells when it next has something to do, so that the program's thread sleeps until
// then: at rest, with nothing due, it sleeps until a request, a login or a cue changes what a
// step has to do, and whatever changes it nudges the pacer.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace samplegateway {

// Held by a shared pointer, it gives the services it steps its time (Now) for as long as it lives.
class Pacer : public std::enable_shared_from_this<Pacer> {
public:
    // When a step next has something to do, in the steps' time; none while it has nothing to do
    // until it is nudged. A time already past means as soon as the pacer steps again.
    using Due = std::optional<uint32_t>;
    // Given the time in milliseconds from any fixed start; never goes back.
    using Step = std::function<Due(uint32_t now_ms)>;

    // The cause names the step where the real-time run counts the wakes it causes (Wakes).
    void Add(std::string cause, Step step);
    // Runs every step with the time; the earliest of their due times.
    Due Run(uint32_t now_ms);
    // The steps' time now: in a run in real time, the time that run has reached; else the time
    // of the last step.
    uint32_t Now() const;

    // What a step looks at has changed: the real-time run steps at once.
    void Nudge();
    // Steps in real time from now until Stop, the steps' time going on from `from_ms`: whenever
    // a step falls due, but never sooner than `gap_ms` after the step before, or at once when
    // nudged.
    void RunInRealTime(uint32_t gap_ms, uint32_t from_ms = 0);
    void Stop();

    // The real-time run's wakes so far by their cause: the step whose due time it woke for, or
    // kNudgeCause.
    static constexpr const char* kNudgeCause = "nudge (a request, a login or a cue)";
    std::map<std::string, uint64_t> Wakes() const;

private:
    using Clock = std::chrono::steady_clock;
    struct NamedStep {
        std::string cause;
        Step step;
    };
    // Waits until the time (none: for ever), a nudge or a stop and counts the wake by its cause;
    // false on a stop.
    bool WaitUntil(std::optional<Clock::time_point> until);

    mutable std::mutex m_mutex;
    std::vector<NamedStep> m_steps;
    // The cause of the earliest due time the last run of the steps gave.
    std::string m_dueCause;
    uint32_t m_lastMs = 0;
    // While a run in real time goes on: when it started, and its time then.
    std::optional<Clock::time_point> m_realStart;
    uint32_t m_realFromMs = 0;
    std::map<std::string, uint64_t> m_wakes;
    std::condition_variable m_nudged;
    bool m_nudge = false;
    bool m_stopping = false;
};

// The earlier of two due times, as seen from now (the time wraps after 49 days).
Pacer::Due EarlierDue(Pacer::Due a, Pacer::Due b, uint32_t now_ms);
// The first time after now on the grid of times a whole number of periods from the due time: where
// something due once a period that let its times pass unused, having no one to tell, is next due.
uint32_t NextOnGrid(uint32_t due_ms, uint32_t period_ms, uint32_t now_ms);

}  // namespace samplegateway
