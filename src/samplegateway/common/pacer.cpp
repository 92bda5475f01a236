#include "samplegateway/common/pacer.h"

#include <algorithm>
#include <chrono>

namespace samplegateway {

Pacer::Due EarlierDue(Pacer::Due a, Pacer::Due b, uint32_t now_ms) {
    if (!a || !b) return a ? a : b;
    return static_cast<int32_t>(*a - now_ms) <= static_cast<int32_t>(*b - now_ms) ? a : b;
}

void Pacer::Add(Step step) {
    std::lock_guard lock(m_mutex);
    m_steps.push_back(std::move(step));
}

Pacer::Due Pacer::Run(uint32_t now_ms) {
    std::vector<Step> steps;
    {
        std::lock_guard lock(m_mutex);
        steps = m_steps;
    }
    Due earliest;
    for (const Step& step : steps) earliest = EarlierDue(earliest, step(now_ms), now_ms);
    return earliest;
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

bool Pacer::WaitUntil(std::optional<std::chrono::steady_clock::time_point> until) {
    std::unique_lock lock(m_mutex);
    const auto woken = [this] { return m_nudge || m_stopping; };
    if (until)
        m_nudged.wait_until(lock, *until, woken);
    else
        m_nudged.wait(lock, woken);
    m_nudge = false;
    return !m_stopping;
}

void Pacer::RunInRealTime(uint32_t gap_ms, uint32_t from_ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> next;
    do {
        const auto elapsed =
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        const uint32_t stepped = from_ms + elapsed;
        const Due due = Run(stepped);
        next.reset();
        if (due) {
            const auto wait = static_cast<uint32_t>(std::max(0, static_cast<int32_t>(*due - stepped)));
            next = start + std::chrono::milliseconds(elapsed) + std::chrono::milliseconds(std::max(gap_ms, wait));
        }
    } while (WaitUntil(next));
}

}  // namespace samplegateway
