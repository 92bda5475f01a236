/*
 * Checks when a timer comes due, with tick counts passed in as plain numbers. Time runs from when
 * the timer was made, last ticked or restarted, and more than the interval must pass; an interval
 * of 0 means not running.
 */
#include <gtest/gtest.h>

#include "widgets/window/windowtimer.h"

namespace {

// A timer made at `made`, set to `interval` (0: never set), and asked at `now`.
TEST(WindowTimer, IsDueOnceMoreThanItsIntervalHasPassed) {
    struct Case {
        const char* name;
        uint32_t made;
        uint32_t interval;
        uint32_t now;
        bool due;
    };
    // Across the wrap, unsigned subtraction gives 0x20 at 0x10, just the interval, and 0x22 at
    // 0x12.
    const Case cases[] = {
        {"never set", 1000, 0, 90000, false},
        {"at the interval", 1000, 100, 1100, false},
        {"past the interval", 1000, 100, 1101, true},
        {"long past", 1000, 100, 50000, true},
        {"before the wrap", 0xFFFFFF00u, 0x80, 0xFFFFFF81u, true},
        {"across the wrap, one short", 0xFFFFFFF0u, 0x20, 0x10, false},
        {"across the wrap, past it", 0xFFFFFFF0u, 0x20, 0x12, true},
    };
    for (const Case& c : cases) {
        CWindowTimer timer(c.made);
        timer.SetInterval(c.interval);
        EXPECT_EQ(timer.IsRunning(), c.interval != 0) << c.name;
        EXPECT_EQ(timer.IsDue(c.now), c.due) << c.name;
    }
}

TEST(WindowTimer, CountsFromItsLastTick) {
    CWindowTimer timer(1000);
    timer.SetInterval(100);
    ASSERT_TRUE(timer.IsDue(1500)) << "set long after it was made, it ticks at once";
    timer.Ticked(1500);
    EXPECT_FALSE(timer.IsDue(1600));
    // 1500 + 100 + 1, since exactly 100 elapsed is not enough.
    EXPECT_EQ(timer.NextDue(), 1601u);
    EXPECT_TRUE(timer.IsDue(1601));
    timer.SetInterval(300);
    EXPECT_FALSE(timer.IsDue(1800)) << "a new interval counts from the last tick";
    EXPECT_EQ(timer.NextDue(), 1801u);
}

TEST(WindowTimer, ARestartCountsFromNow) {
    CWindowTimer timer(1000);
    // Counted from 1000 the timer would already be due at 5100; from 5000 only 100 have passed.
    timer.Restart(100, 5000);
    EXPECT_FALSE(timer.IsDue(5100));
    EXPECT_TRUE(timer.IsDue(5101));
}

TEST(WindowTimer, AStoppedTimerIsNeverDue) {
    CWindowTimer timer(1000);
    timer.SetInterval(100);
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsDue(90000));
}

}  // namespace
