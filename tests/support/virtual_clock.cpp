#include "support/virtual_clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testsupport {
namespace {

// A hold that lasts this long in real time waits for a peer that has stopped answering.
constexpr std::chrono::seconds kLongestHold{60};

}  // namespace

VirtualClock::VirtualClock(uint32_t start) : m_now(start), m_previous(platform::InstallClock(this)) {
    SetLocalTime({.year = 2010, .month = 1, .day = 1});
}

VirtualClock::~VirtualClock() { platform::InstallClock(m_previous); }

void VirtualClock::HoldWhile(std::function<bool()> condition) {
    std::lock_guard lock(m_holdMutex);
    m_hold = std::move(condition);
}

void VirtualClock::Sleep(uint32_t milliseconds) {
    {
        std::lock_guard lock(m_holdMutex);
        if (m_hold) {
            const auto limit = std::chrono::steady_clock::now() + kLongestHold;
            while (m_hold()) {
                if (std::chrono::steady_clock::now() >= limit) {
                    std::fprintf(stderr, "VirtualClock: the hold condition stayed true for %lld s of real time\n",
                                 static_cast<long long>(kLongestHold.count()));
                    std::abort();  // a peer that stopped answering: a broken test, not a time-out to run on
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        } else if (milliseconds == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    m_now.fetch_add(milliseconds);
    m_slept.fetch_add(milliseconds);
    std::this_thread::yield();
}

void VirtualClock::SetLocalTime(const platform::LocalTime& time) {
    uint64_t value = 0;
    if (!platform::LocalTimeToValue(time, value)) std::abort();  // a broken test, not a case to run on
    std::lock_guard lock(m_localMutex);
    m_localBase = value;
    m_localBaseTicks = m_now.load();
}

platform::LocalTime VirtualClock::Now() {
    uint64_t value = 0;
    {
        std::lock_guard lock(m_localMutex);
        value = m_localBase + uint64_t{static_cast<uint32_t>(m_now.load() - m_localBaseTicks)} * 10'000;
    }
    platform::LocalTime time;
    platform::ValueToLocalTime(value, time);
    return time;
}

}  // namespace testsupport
