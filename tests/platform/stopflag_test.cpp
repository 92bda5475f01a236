#include "platform/stopflag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "support/virtual_clock.h"

namespace {

using std::chrono::steady_clock;

// Far longer than any wait the test allows itself: a sleep that ran it out
// was not ended by the raise.
constexpr uint32_t kLongSleepMs = 60000;

TEST(StopFlag, ARaiseEndsASleepOnTheSystemClock) {
    platform::StopFlag flag;
    const auto start = steady_clock::now();
    std::future<bool> sleeper =
        std::async(std::launch::async, [&flag] { return flag.SleepUnlessRaised(kLongSleepMs); });
    flag.Raise();
    EXPECT_TRUE(sleeper.get());
    EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(kLongSleepMs / 2));
    // Raised, it sleeps no more; lowered, a sleep runs its time out.
    EXPECT_TRUE(flag.SleepUnlessRaised(kLongSleepMs));
    flag.Clear();
    EXPECT_FALSE(flag.SleepUnlessRaised(1));
}

TEST(StopFlag, UnderAnInstalledClockTheSleepIsThatClocks) {
    testsupport::VirtualClock clock(1000);
    platform::StopFlag flag;
    EXPECT_FALSE(flag.SleepUnlessRaised(3000));
    EXPECT_EQ(clock.TickCount(), 4000u);
    flag.Raise();
    EXPECT_TRUE(flag.SleepUnlessRaised(3000));
    EXPECT_EQ(clock.TickCount(), 4000u);
}

}  // namespace
