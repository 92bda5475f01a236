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
#include <mutex>
#include <optional>
#include <vector>

namespace samplegateway {

class Pacer {
public:
    // When a step next has something to do, in the steps' time; none while it has nothing to do
    // until it is nudged. A time already past means as soon as the pacer steps again.
    using Due = std::optional<uint32_t>;
    // Given the time in milliseconds from any fixed start; never goes back.
    using Step = std::function<Due(uint32_t now_ms)>;

    void Add(Step step);
    // Runs every step with the time; the earliest of their due times.
    Due Run(uint32_t now_ms);

    // What a step looks at has changed: the real-time run steps at once.
    void Nudge();
    // Steps in real time from now until Stop, the steps' time going on from `from_ms`: whenever
    // a step falls due, but never sooner than `gap_ms` after the step before, or at once when
    // nudged.
    void RunInRealTime(uint32_t gap_ms, uint32_t from_ms = 0);
    void Stop();

private:
    // Waits until the time (none: for ever), a nudge or a stop; false on a stop.
    bool WaitUntil(std::optional<std::chrono::steady_clock::time_point> until);

    mutable std::mutex m_mutex;
    std::vector<Step> m_steps;
    std::condition_variable m_nudged;
    bool m_nudge = false;
    bool m_stopping = false;
};

// The earlier of two due times, as seen from now (the time wraps after 49 days).
Pacer::Due EarlierDue(Pacer::Due a, Pacer::Due b, uint32_t now_ms);

}  // namespace samplegateway
