/*
 * Calls the added steps with the time and sleeps between runs until the earliest due time they
 * report. RunInRealTime alternates between Run, which calls the steps, and WaitUntil, which sleeps
 * until that time, a nudge or a stop. One mutex guards the step list, the clock fields and the
 * flags, but the steps themselves are called without it.
 */
#include "samplegateway/common/pacer.h"

#include <algorithm>
#include <chrono>

namespace samplegateway {

Pacer::Due EarlierDue(Pacer::Due a, Pacer::Due b, uint32_t now_ms) {
    if (!a || !b) return a ? a : b;
    // The signed distance from now orders times across the 32-bit wrap: at now 0xFFFFFFF0, a due
    // time of 0x10 is 32 ms ahead and loses to 0xFFFFFFF8, 8 ms ahead.
    return static_cast<int32_t>(*a - now_ms) <= static_cast<int32_t>(*b - now_ms) ? a : b;
}

uint32_t NextOnGrid(uint32_t due_ms, uint32_t period_ms, uint32_t now_ms) {
    if (static_cast<int32_t>(now_ms - due_ms) < 0) return due_ms;
    // Due 100, period 50 and now 200 give 100 + (2 + 1) * 50 = 250, strictly after now. The period
    // must not be 0.
    return due_ms + ((now_ms - due_ms) / period_ms + 1) * period_ms;
}

void Pacer::Add(std::string cause, Step step) {
    std::lock_guard lock(m_mutex);
    m_steps.push_back({std::move(cause), std::move(step)});
}

Pacer::Due Pacer::Run(uint32_t now_ms) {
    std::vector<NamedStep> steps;
    {
        std::lock_guard lock(m_mutex);
        // Steps run from a copy without the lock, so a step may itself call Now, Nudge or Add; one
        // added meanwhile waits for the next run.
        steps = m_steps;
        m_lastMs = now_ms;
    }
    Due earliest;
    const std::string* cause = nullptr;
    for (const NamedStep& named : steps) {
        const Due due = named.step(now_ms);
        // This holds on a tie too, so of equal due times the later step in the list gives the
        // cause.
        if (due && EarlierDue(earliest, due, now_ms) == due) {
            earliest = due;
            cause = &named.cause;
        }
    }
    std::lock_guard lock(m_mutex);
    m_dueCause = cause ? *cause : std::string();
    return earliest;
}

uint32_t Pacer::Now() const {
    std::lock_guard lock(m_mutex);
    if (!m_realStart) return m_lastMs;
    return m_realFromMs +
           static_cast<uint32_t>(
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *m_realStart).count());
}

std::map<std::string, uint64_t> Pacer::Wakes() const {
    std::lock_guard lock(m_mutex);
    return m_wakes;
}

void Pacer::Nudge() {
    std::lock_guard lock(m_mutex);
    m_nudge = true;
    m_nudged.notify_all();
}

void Pacer::Stop() {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_nudged.notify_all();
}

bool Pacer::WaitUntil(std::optional<Clock::time_point> until) {
    std::unique_lock lock(m_mutex);
    // Testing the flags also catches a nudge raised while the steps were running, before this wait
    // began.
    const auto woken = [this] { return m_nudge || m_stopping; };
    if (until)
        m_nudged.wait_until(lock, *until, woken);
    else
        m_nudged.wait(lock, woken);
    if (!m_stopping) ++m_wakes[m_nudge ? kNudgeCause : m_dueCause];
    m_nudge = false;
    if (m_stopping) m_realStart.reset();
    return !m_stopping;
}

void Pacer::RunInRealTime(uint32_t gap_ms, uint32_t from_ms) {
    const Clock::time_point start = Clock::now();
    {
        std::lock_guard lock(m_mutex);
        m_realStart = start;
        m_realFromMs = from_ms;
    }
    std::optional<Clock::time_point> next;
    do {
        const auto elapsed =
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        const uint32_t stepped = from_ms + elapsed;
        const Due due = Run(stepped);
        next.reset();
        if (due) {
            // A due time already past gives a negative difference, which becomes 0 and leaves
            // gap_ms to set the wait.
            const auto wait = static_cast<uint32_t>(std::max(0, static_cast<int32_t>(*due - stepped)));
            next = start + std::chrono::milliseconds(elapsed) + std::chrono::milliseconds(std::max(gap_ms, wait));
        }
    } while (WaitUntil(next));
}

}  // namespace samplegateway
