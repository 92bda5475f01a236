/*
 * Checks calendar arithmetic, comparison, clock reading and text output of times and spans. Most
 * cases build a known moment with MakeTime, change it through the tested calls and compare it with
 * a second MakeTime value, so they rely on normalising as much as on the call under test. The long
 * walks instead take their expected fields from the C library through UtcParts. Report hook,
 * captured stderr and clock offset are shared by the whole process, so the tests using them undo
 * their changes before they end.
 */
#include "core/zvtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include "core/formatted.h"
#include "core/zvtimespan.h"
#include "platform/report.h"
#include "support/virtual_clock.h"

namespace {

// Passes 0 as the day of week and leaves it to Normalize to work out the real one. The result 1
// means the date exists; an impossible date fails the expectation but is still returned, so tests
// wanting such a date call Set directly or change a valid one.
CZVTime MakeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    CZVTime time;
    time.Set(year, month, 0, day, hour, minute, second, ms);
    EXPECT_EQ(time.Normalize(), 1);
    return time;
}

// Splits the seconds in UTC, so the time zone and daylight rules of the test machine cannot shift
// the expected fields. The walks reach far outside 32-bit seconds in both directions, which needs
// a 64-bit time_t.
tm UtcParts(int64_t seconds) {
    time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    return parts;
}

// A date and time with its day of week (Monday 0): year, month, day, hour, minute, second, weekday.
using Fields = std::array<int, 7>;

std::string Describe(const Fields& f) {
    return Formatted("%04d-%02d-%02d %02d:%02d:%02d (weekday %d)", f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
}

// The C library's calendar is the reference: walks forward from a start date in fixed strides and
// compares every field, the day of week and the span; the first step that differs fails.
testing::AssertionResult FollowsCalendar(int64_t startSeconds, int64_t strideSeconds, int steps) {
    tm start = UtcParts(startSeconds);
    // The C library counts years from 1900 and months from 0, hence the two corrections here and
    // in the expected fields below.
    CZVTime first =
        MakeTime(start.tm_year + 1900, start.tm_mon + 1, start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec);
    CZVTime time = first;
    for (int i = 1; i <= steps; ++i) {
        // The tested time moves on from its own last value, while the expected one is computed
        // afresh from the start. An error therefore cannot cancel out unseen: it shows at the step
        // that makes it.
        if (time.AddSeconds(strideSeconds) != 1) return testing::AssertionFailure() << "step " << i << " not added";
        const int64_t seconds = startSeconds + strideSeconds * i;
        const tm e = UtcParts(seconds);
        const Fields got{time.GetYear(),   time.GetMonth(),  time.GetDay(),      time.GetHour(),
                         time.GetMinute(), time.GetSecond(), time.GetDayOfWeek()};
        // tm_wday counts from Sunday 0, so adding 6 modulo 7 turns Sunday into 6 and Monday (1)
        // into 0.
        const Fields want{e.tm_year + 1900, e.tm_mon + 1, e.tm_mday,          e.tm_hour,
                          e.tm_min,         e.tm_sec,     (e.tm_wday + 6) % 7};
        if (got != want)
            return testing::AssertionFailure()
                   << "step " << i << " reads " << Describe(got) << ", not " << Describe(want);
        // A span's total carries no sign, so the comparison with the first time is what proves the
        // direction. This also means that the stride must be positive.
        if ((time - first).GetTotalSeconds() != seconds - startSeconds || !(first < time))
            return testing::AssertionFailure()
                   << "step " << i << " is not " << seconds - startSeconds << " s after the start";
    }
    return testing::AssertionSuccess();
}

constexpr int64_t kDay = 86400;
constexpr int64_t kJan1_1601 = -11'644'473'600;  // seconds from 1970

TEST(CZVTime, FollowsTheCalendarDayByDayOverTwoCenturies) {
    // The 73,200 daily steps end on 1 June 2100. They pass 1900 and 2100, which have no leap day
    // although divisible by 4, and 2000, which has one.
    EXPECT_TRUE(FollowsCalendar(-2'208'988'800 /* 1 Jan 1900 */, kDay, 200 * 366));
}

TEST(CZVTime, FollowsTheCalendarInOddStridesFrom1601To30000) {
    // The stride of 997 days, 13:07:11 moves the time of day as well as the date, and 10,300 of
    // them reach the year 29732.
    EXPECT_TRUE(FollowsCalendar(kJan1_1601, 997 * kDay + 13 * 3600 + 7 * 60 + 11, 10'300));
}

TEST(CZVTime, RebuildsTheDayOfWeekWhenNormalised) {
    CZVTime time = MakeTime(2024, 6, 2);  // a Sunday
    platform::LocalTime record;
    time.GetSystemTime(record);
    // The system record counts weekdays from Sunday 0, the class from Monday 0, so the same Sunday
    // reads 0 here and 6 below.
    EXPECT_EQ(record.dayOfWeek, 0);
    EXPECT_EQ(time.GetDayOfWeek(), 6);
    EXPECT_EQ(time.GetDayName(), "Sunday");
    EXPECT_EQ(time.GetDayNameShort(), "Sun");
    // Stores Monday although the date is still a Sunday: this setter does not check against the
    // date. SetDay below normalises and so replaces the false weekday.
    time.SetDayOfWeek(0);
    time.GetSystemTime(record);
    EXPECT_EQ(record.dayOfWeek, 1);
    EXPECT_EQ(time.SetDay(5), 1);  // Wednesday
    EXPECT_EQ(time.GetDayName(), "Wednesday");
    EXPECT_EQ(time.GetMonthName(), "June");
    EXPECT_EQ(time.GetMonthNameShort(), "Jun");
}

TEST(CZVTime, AddsAcrossTheLeapDay) {
    CZVTime time = MakeTime(2004, 3, 1, 10);
    EXPECT_EQ(time.AddDays(-1), 1);
    EXPECT_EQ(time, MakeTime(2004, 2, 29, 10));
    // From 29 February 2004, 366 days lead to 1 March 2005: one day to leave February, then a full
    // year of 365.
    EXPECT_EQ(time.AddHours(24 * 366), 1);
    EXPECT_EQ(time, MakeTime(2005, 3, 1, 10));
    EXPECT_EQ(time.AddMinutes(-61), 1);
    EXPECT_EQ(time, MakeTime(2005, 3, 1, 8, 59));
    EXPECT_EQ(time.AddMilliseconds(1500), 1);
    EXPECT_EQ(time, MakeTime(2005, 3, 1, 8, 59, 1, 500));
    EXPECT_EQ(time.AddSeconds(0), 1);
    EXPECT_EQ(time, MakeTime(2005, 3, 1, 8, 59, 1, 500));
}

TEST(CZVTime, AnImpossibleDateStaysStoredAndComparesFalse) {
    CZVTime time = MakeTime(2005, 1, 31);
    EXPECT_EQ(time.SetMonth(2), 0);
    EXPECT_EQ(time.GetMonth(), 2);
    EXPECT_EQ(time.GetDay(), 31);
    CZVTime other = MakeTime(2005, 1, 1);
    // With an impossible date on either side all four orderings are false, so a false "less than"
    // must not be read as "greater or equal". The difference is a zero span, which looks the same
    // as that of two equal times.
    EXPECT_FALSE(time < other);
    EXPECT_FALSE(time <= other);
    EXPECT_FALSE(time > other);
    EXPECT_FALSE(time >= other);
    EXPECT_FALSE(other < time);
    EXPECT_EQ((time - other).GetValue(), 0u);
    EXPECT_EQ(time.AddDays(1), 0);
    EXPECT_EQ(time.GetDay(), 31);
    // Setting the day first is the way round it.
    EXPECT_EQ(time.SetDay(28), 1);
    EXPECT_EQ(time, MakeTime(2005, 2, 28));
}

TEST(CZVTime, FailuresAreReportedAsChecks) {
    std::vector<std::string> reports;
    // The hook keeps a reference to the local list, so it has to be removed before the list goes
    // out of scope.
    ASSERT_TRUE(platform::InstallReportHook(
        [&reports](platform::ReportKind, const std::string& text) { reports.push_back(text); }));
    CZVTime bad;
    // April has 30 days. Set stores the 31st without complaint, and the failure appears only when
    // the value is used.
    bad.Set(2005, 4, 0, 31, 0, 0, 0, 0);
    const CZVTime good = MakeTime(2005, 4, 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bad >= good);
    EXPECT_FALSE(good >= bad);
    EXPECT_FALSE(bad <= bad);
    EXPECT_FALSE(good > bad);
    EXPECT_FALSE(bad < good);
    EXPECT_EQ(bad.AddHours(1), 0);
    CZVTime last = MakeTime(30827, 12, 31, 23);
    EXPECT_EQ(last.AddHours(1), 0);
    testing::internal::GetCapturedStderr();
    platform::RemoveReportHook();
    std::vector<std::string> lines;
    for (const std::string& text : reports) lines.push_back(text.substr(0, text.find(':')));
    // Order matters here as well as content. Seven operations fail but eight reports are expected,
    // so at least one operation reports more than once.
    EXPECT_THAT(lines,
                testing::ElementsAre("zvtime(line 516", "zvtime(line 521", "zvtime(line 553", "zvtime(line 558",
                                     "zvtime(line 595", "zvtime(line 627", "zvtime(line 695", "zvtime(line 702"));
}

TEST(CZVTime, AdditionsOutsideTheCalendarFailAndChangeNothing) {
    const CZVTime last = MakeTime(30827, 12, 31, 23, 59, 59, 999);
    CZVTime time = last;
    EXPECT_EQ(time.AddMilliseconds(1), 0);
    EXPECT_EQ(time.AddSeconds(std::numeric_limits<int64_t>::max()), 0);
    EXPECT_EQ(time, last);
    const CZVTime first = MakeTime(1601, 1, 1);
    time = first;
    EXPECT_EQ(time.AddMilliseconds(-1), 0);
    // The largest negative day count whose seconds still fit into 64 bits; converting it to any
    // finer unit would overflow, and that too must end as a plain failure.
    EXPECT_EQ(time.AddDays(std::numeric_limits<int64_t>::min() / 86400), 0);
    EXPECT_EQ(time, first);
    // A long stride that would overflow 32-bit seconds works.
    EXPECT_EQ(time.AddDays(100'000), 1);
    EXPECT_EQ(time, MakeTime(1874, 10, 17));
}

TEST(CZVTime, ComparesOnTheTimeLine) {
    CZVTime early = MakeTime(2010, 5, 1, 23, 59, 59, 999);
    CZVTime late = MakeTime(2010, 5, 2);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(early <= late);
    EXPECT_FALSE(early > late);
    EXPECT_FALSE(early >= late);
    EXPECT_TRUE(late >= late);
    EXPECT_TRUE(late <= late);
    CZVTimeSpan span = early - late;
    EXPECT_TRUE(span.IsNegative());
    // The total is the magnitude, 1 and not -1; the direction is found only in IsNegative.
    EXPECT_EQ(span.GetTotalMilliseconds(), 1);
    span = late - early;
    EXPECT_FALSE(span.IsNegative());
    // One millisecond is 10,000 units, so the raw value counts steps of 100 ns.
    EXPECT_EQ(span.GetValue(), 10'000u);
}

TEST(CZVTime, TwelveHourClockTexts) {
    struct Case {
        int hour, minute, second;
        int hour12;
        const char* time;
        const char* seconds;
    };
    const Case cases[] = {
        {0, 30, 5, 12, "12:30 AM", "12:30:05 AM"},   {1, 5, 0, 1, "1:05 AM", "1:05:00 AM"},
        {11, 59, 59, 11, "11:59 AM", "11:59:59 AM"}, {12, 0, 0, 12, "12:00 PM", "12:00:00 PM"},
        {13, 7, 9, 1, "1:07 PM", "1:07:09 PM"},      {23, 0, 0, 11, "11:00 PM", "11:00:00 PM"},
    };
    for (const Case& c : cases) {
        CZVTime time = MakeTime(2020, 1, 1, c.hour, c.minute, c.second);
        EXPECT_EQ(time.GetHour12(), c.hour12) << c.time;
        EXPECT_EQ(time.FormatTime(), c.time);
        EXPECT_EQ(time.FormatTimeSeconds(), c.seconds);
    }
}

// A clock showing seconds or minutes changes at the next whole second or minute, never "now".
TEST(CZVTime, TimeToTheNextWholeSecondAndMinute) {
    struct Case {
        int second, ms;
        uint32_t toSecond, toMinute;
    };
    // At 9.400 s the next second is 1000 - 400 = 600 ms away and the next minute 60,000 - 9,400 =
    // 50,600 ms. Exactly on a boundary the full 1000 or 60,000 is returned, so a timer set from it
    // never gets 0.
    const Case cases[] = {
        {0, 0, 1000, 60000}, {0, 1, 999, 59999}, {9, 400, 600, 50600}, {50, 0, 1000, 10000}, {59, 999, 1, 1},
    };
    for (const Case& c : cases) {
        const CZVTime time = MakeTime(2021, 12, 31, 23, 59, c.second, c.ms);
        EXPECT_EQ(MsToNextSecond(time), c.toSecond) << c.second << "." << c.ms;
        EXPECT_EQ(MsToNextMinute(time), c.toMinute) << c.second << "." << c.ms;
    }
}

TEST(CZVTime, NowFollowsTheLocalClockAndTheGatewayOffset) {
    testsupport::VirtualClock clock;
    clock.SetLocalTime({.year = 2021, .month = 12, .day = 31, .hour = 23, .minute = 50});
    clock.Advance(90'000);
    CZVTime now;
    EXPECT_EQ(now, MakeTime(2021, 12, 31, 23, 51, 30));
    // A default-constructed time adds this offset to the local clock, here carrying 23:51:30 into
    // the next year. SetNow(0) leaves it out even while the global is still 15. It goes back to 0
    // below because later tests read the same global.
    g_nClockOffsetMinutes = 15;
    CZVTime gateway;
    EXPECT_EQ(gateway, MakeTime(2022, 1, 1, 0, 6, 30));
    gateway.SetNow(0);
    EXPECT_EQ(gateway, now);
    g_nClockOffsetMinutes = 0;
    clock.SetDaylightTime(true);
    EXPECT_TRUE(CZVTime::IsDaylightTime());
}

TEST(CZVTimeSpan, ComponentsAndTotals) {
    CZVTimeSpan span(8, 3, 0, 0, 0);
    EXPECT_FALSE(span.IsNegative());
    // Days are what remains after whole weeks, so 8 days give 1 here and 8 only in the total.
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetTotalDays(), 8);
    EXPECT_EQ(span.GetTotalHours(), 195);
    // Oversized parts carry upwards: 1003 ms give 1 s and 3 ms, 63 s give 1 min and 3 s, 62 min
    // give 1 h and 2 min, and 27 h give 1 day and 3 h. The texts do not carry their leading unit,
    // so they show 27 hours or 27 * 60 + 2 = 1622 minutes.
    span.Set(0, 26, 61, 62, 1003);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 2);
    EXPECT_EQ(span.GetSeconds(), 3);
    EXPECT_EQ(span.GetMilliseconds(), 3);
    EXPECT_EQ(span.GetTotalSeconds(), 26 * 3600 + 61 * 60 + 63);
    EXPECT_EQ(span.FormatHourMinSec(), "27:02:03");
    EXPECT_EQ(span.FormatHourMin(), "27:02");
    EXPECT_EQ(span.FormatMinSec(), "1622:03");
}

TEST(CZVTimeSpan, SignIsKeptApartFromTheMagnitude) {
    CZVTimeSpan span;
    span.SetValue(-25'000);
    EXPECT_TRUE(span.IsNegative());
    EXPECT_EQ(span.GetValue(), 25'000u);
    span.Set(0, 0, 1, 5, 0);  // the flag stays
    EXPECT_TRUE(span.IsNegative());
    EXPECT_EQ(span.FormatMinSec(), "1:05");
    // The magnitude of the smallest signed value is 2^63, which fits only the unsigned result.
    span.SetValue(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(span.GetValue(), uint64_t{1} << 63);
    span.SetValue(7);
    EXPECT_FALSE(span.IsNegative());
    // A negative sum of parts is a negative span, not a huge one.
    span.Set(0, 0, 0, -2, 0);
    EXPECT_TRUE(span.IsNegative());
    EXPECT_EQ(span.GetTotalSeconds(), 2);
}

TEST(ZVTimeText, NamesOutsideTheirRangeAreUnknown) {
    // Days are numbered from 0 and months from 1, so 0 is a valid day but an unknown month.
    EXPECT_EQ(GetDayName(0), "Monday");
    EXPECT_EQ(GetDayName(7), "Unknown");
    EXPECT_EQ(GetDayNameShort(-1), "???");
    EXPECT_EQ(GetMonthName(12), "December");
    EXPECT_EQ(GetMonthName(0), "Unknown");
    EXPECT_EQ(GetMonthNameShort(1), "Jan");
    EXPECT_EQ(GetMonthNameShort(13), "???");
}

TEST(ZVTimeText, Durations) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The largest unit present chooses the form: it is spelled out with singular or plural, and
    // smaller units follow abbreviated even when zero, as in 120 s. Negative durations read as
    // zero.
    const Case cases[] = {
        {3661, "1 Hour, 1 Min, 1 Sec"},
        {7384, "2 Hours, 3 Min, 4 Sec"},
        {59, "59 Seconds"},
        {120, "2 Minutes, 0 Sec"},
        {65, "1 Minute, 5 Sec"},
        {1, "1 Second"},
        {0, "0 Seconds"},
        {-5, "0 Seconds"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text);
    EXPECT_EQ(FormatDurationMs(61'250), "1 Minute, 1 Sec, 250 msec");
}

TEST(ZVTimeText, MinutesOfTheDay) {
    struct Case {
        int minute;
        const char* text;
        const char* shortText;
    };
    // Minutes outside 0 to 1439 wrap round the day: 1440 is midnight again and -1 is the last
    // minute, 11:59 PM. The long form has two spaces before AM or PM.
    const Case cases[] = {
        {0, "12:00  AM", "12:00a"},  {59, "12:59  AM", "12:59a"},   {720, "12:00  PM", "12:00p"},
        {780, "1:00  PM", "1:00p"},  {1439, "11:59  PM", "11:59p"}, {1440, "12:00  AM", "12:00a"},
        {-1, "11:59  PM", "11:59p"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHourMinute(c.minute), c.text);
        EXPECT_EQ(FormatHourMinuteShort(c.minute), c.shortText);
    }
}

}  // namespace
