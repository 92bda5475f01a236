// The arithmetic of the history time lines: columns and times, day bands,
// grid lines, the value axis, value ranges, and the time window's kinds,
// zoom steps and stacks.
#include "widgets/timeline/timemath.h"
#include "core/formatted.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/assert_counter.h"
#include "widgets/timeline/timeaxis_peer.h"
#include "widgets/timeline/timelimits.h"
#include "widgets/timeline/timewindow.h"
#include "widgets/timeline/timewindow_peer.h"

namespace {

// The third argument of Set lies between month and day and stays 0, so the day goes fourth.
// Nothing finer than a minute is given, which lets tests compare whole times with EXPECT_EQ.
CZVTime At(int year, int month, int day, int hour, int minute) {
    CZVTime time;
    time.Set(year, month, 0, day, hour, minute, 0, 0);
    time.Normalize();
    return time;
}

// Leaves out the year and anything below a minute, so two times that differ only there give the
// same text. Hours and minutes are padded, month and day are not: "12/5 09:50".
std::string Text(const CZVTime& t) {
    return Formatted("%d/%d %02d:%02d", t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute());
}

std::vector<std::string> Texts(const std::vector<CZVTime>& times) {
    std::vector<std::string> out;
    for (const CZVTime& t : times) out.push_back(Text(t));
    return out;
}

// Keeps the order of the ranges, so a comparison against the result checks the order as well as
// the times.
std::vector<std::string> Texts(const CTimeRanges& ranges) {
    std::vector<std::string> out;
    for (const CTimeRange& r : ranges) out.push_back(Text(r.start) + "-" + Text(r.end));
    return out;
}

TEST(TimeScale, ColumnsAndTimesRoundTripWithinOnePixel) {
    const CZVTime end = At(2026, 12, 5, 15, 37);
    // Spans with at least a second (up to a day) or a minute (above) per pixel.
    for (int span : {60, 360, 1440, 1441, 10080, 44640}) {
        // The graph is 699 columns wide and its right edge is column 769, so its left edge is 769
        // - 699 = 70, where the loop starts.
        const CTimeScale scale{end, span, 699, 769};
        for (int x = 70; x <= 769; x += 7) {
            const int back = TimeToX(scale, XToTime(scale, x));
            EXPECT_LE(std::abs(back - x), 1) << "span " << span << " x " << x;
        }
        EXPECT_EQ(TimeToX(scale, end), 769);
        // Going back exactly one span from the end must hit the left edge without the one pixel
        // tolerance allowed above.
        EXPECT_EQ(TimeToX(scale, PlusMinutes(end, -span)), 70);
        // Times outside the window lie outside the graph, unclamped.
        EXPECT_GT(TimeToX(scale, PlusMinutes(end, span)), 769 + 600) << span;
    }
}

TEST(TimeScale, AGraphWithoutWidthMapsEveryColumnToTheEnd) {
    const CZVTime end = At(2026, 12, 5, 15, 37);
    // With no usable width there is no time per column to work with. Both directions must still
    // answer: the end time for a column, and the right edge, 10, for a time.
    for (int width : {0, -5}) {
        const CTimeScale scale{end, 1440, width, 10};
        EXPECT_EQ(XToTime(scale, 3), end);
        EXPECT_EQ(TimeToX(scale, PlusMinutes(end, -100)), 10);
    }
}

// Bands fall on odd days and are listed newest first, two days apart. In the week case the window
// starts on 11/28 at 15:37; the next band back would end on 11/28 at 00:00, before that, so the
// list stops at 11/29. The last band keeps its midnight start even when the window starts later:
// in the case ending on the 6th the window starts on 12/5 at 15:37, yet the band runs from 12/5
// 00:00.
TEST(DayBands, EverySecondDayCountedFromTheEndsParity) {
    struct Case {
        CZVTime end;
        int span;
        std::vector<std::string> bands;
    } cases[] = {
        // A week ending on the odd 5th: the 5th up to the end, the 3rd, the
        // 1st, then on into November from the 1st.
        {At(2026, 12, 5, 15, 37),
         10080,
         {"12/5 00:00-12/5 15:37", "12/3 00:00-12/4 00:00", "12/1 00:00-12/2 00:00", "11/29 00:00-11/30 00:00"}},
        {At(2026, 12, 5, 15, 37), 1440, {"12/5 00:00-12/5 15:37"}},
        // Ending on the even 6th: its band lies right of the graph, the 5th
        // shows where it is inside the window.
        {At(2026, 12, 6, 15, 37), 1440, {"12/7 00:00-12/7 15:37", "12/5 00:00-12/6 00:00"}},
        // Within one day: no bands.
        {At(2026, 12, 5, 15, 37), 360, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(DayBands(c.end, c.span)), c.bands) << Text(c.end) << " " << c.span;
}

// Lines come newest first, at steps of 10 minutes, 30 minutes, 1 hour, 4 hours, 1 day and 7 days
// for the spans 60, 240, 360, 1440, 10080 and 44640. For the two minute steps the first line is
// rounded up and may lie past the end: 10:47 gives 10:50 or 11:00. For the others it is rounded
// down, to the hour or to midnight. The list stops at the window's start: for 1440 that is 12/4
// 15:37, so 19:00 is the last line.
TEST(GridLines, StepsByTheSpan) {
    struct Case {
        CZVTime end;
        int span;
        std::vector<std::string> lines;
    } cases[] = {
        {At(2026, 12, 5, 15, 37),
         1440,
         {"12/5 15:00", "12/5 11:00", "12/5 07:00", "12/5 03:00", "12/4 23:00", "12/4 19:00"}},
        {At(2026, 12, 5, 10, 47),
         60,
         {"12/5 10:50", "12/5 10:40", "12/5 10:30", "12/5 10:20", "12/5 10:10", "12/5 10:00", "12/5 09:50"}},
        {At(2026, 12, 5, 10, 47),
         240,
         {"12/5 11:00", "12/5 10:30", "12/5 10:00", "12/5 09:30", "12/5 09:00", "12/5 08:30", "12/5 08:00",
          "12/5 07:30", "12/5 07:00"}},
        {At(2026, 12, 5, 15, 37),
         360,
         {"12/5 15:00", "12/5 14:00", "12/5 13:00", "12/5 12:00", "12/5 11:00", "12/5 10:00"}},
        {At(2026, 12, 5, 15, 37),
         10080,
         {"12/5 00:00", "12/4 00:00", "12/3 00:00", "12/2 00:00", "12/1 00:00", "11/30 00:00", "11/29 00:00"}},
        {At(2026, 12, 31, 8, 0), 44640, {"12/31 00:00", "12/24 00:00", "12/17 00:00", "12/10 00:00", "12/3 00:00"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(GridLines(c.end, c.span)), c.lines) << Text(c.end) << " " << c.span;
}

// Worked for 70 to 110 with font 12: on 60 px a step of 5 makes 8 intervals of 7.5 px, too tight,
// while 10 makes 4 of 15 px. On 30 px a step of 10 again leaves 7.5 px, so 20 is taken. When no
// step fits, the largest, 20, is the answer.
TEST(ValueAxis, StepIsTheFirstThatLeavesRoomForTheLabels) {
    struct Case {
        int min, max, height, font, step;
    } cases[] = {
        {70, 100, 200, 12, 5}, {70, 110, 60, 12, 10}, {70, 110, 30, 12, 20}, {0, 1000, 10, 12, 20},  // none fits
        {70, 110, 30, 0, 5},  // a font size of 0 counts as 1
        {70, 110, 30, -4, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueAxisStep(c.min, c.max, c.height, c.font), c.step) << c.height << " px, font " << c.font;
}

// In each row the upper value is the lower one plus ten, so a value already on a ten still gets a
// range with some height: 90 gives 90 to 100. Negative values go one ten below the truncated
// value, so -5 gives -10 to 0 and -10 gives -20 to -10.
TEST(ValueRange, RoundsToTens) {
    struct Case {
        int value, down, up;
    } cases[] = {{90, 90, 100}, {79, 70, 80}, {-5, -10, 0}, {0, 0, 10}, {-10, -20, -10}, {199, 190, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundDownTen(c.value), c.down) << c.value;
        EXPECT_EQ(RoundUpTen(c.value), c.up) << c.value;
    }
}

TEST(ValueRange, ExtendsOnlyByPlausibleValuesAndClamps) {
    const CZVTime t = At(2026, 12, 5, 12, 0);
    CValuePoints points = {{t, 78}, {t, 96}, {t, 250}, {t, -40}, {t, 85}};
    int min = 0, max = 0;
    // With false for "already found", the zeros in min and max must not count as values, or min
    // would stay 0 instead of becoming 78. The points 250 and -40 are passed over.
    EXPECT_TRUE(ExtendValueRange(false, &min, &max, points));
    EXPECT_EQ(min, 78);
    EXPECT_EQ(max, 96);
    // Already found: only widened.
    CValuePoints cooler = {{t, 60}};
    EXPECT_TRUE(ExtendValueRange(true, &min, &max, cooler));
    EXPECT_EQ(min, 60);
    int untouchedMin = 5, untouchedMax = 6;
    // If no point is plausible the result is false and the caller's numbers are left as they were.
    EXPECT_FALSE(ExtendValueRange(false, &untouchedMin, &untouchedMax, {{t, 300}}));
    EXPECT_EQ(untouchedMin, 5);
    // Clamping works in place and drops nothing: 250 becomes 100 and -40 becomes 70, with the
    // count and order of the points unchanged.
    ClampValues(70, 100, &points);
    std::vector<int> values;
    for (const CValuePoint& p : points) values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<int>{78, 96, 100, 70, 85}));
}

TEST(SumOverlapMinutes, CountsOnlyWhatLiesInsideTheWindow) {
    const CTimeRanges ranges = {
        {At(2026, 12, 5, 11, 0), At(2026, 12, 5, 12, 30)},   // 30 inside
        {At(2026, 12, 5, 13, 0), At(2026, 12, 5, 13, 30)},   // wholly inside
        {At(2026, 12, 5, 15, 0), At(2026, 12, 5, 16, 0)},    // after
        {At(2026, 12, 5, 10, 0), At(2026, 12, 5, 11, 0)},    // before
        {At(2026, 12, 5, 13, 50), At(2026, 12, 5, 13, 40)},  // backwards
    };
    // The first two ranges give 30 minutes each. The backwards range must add 0; counted as -10 it
    // would bring the sum down to 50.
    EXPECT_EQ(SumOverlapMinutes(ranges, At(2026, 12, 5, 12, 0), At(2026, 12, 5, 14, 0)), 60);
    EXPECT_EQ(SumOverlapMinutes({}, At(2026, 12, 5, 12, 0), At(2026, 12, 5, 14, 0)), 0);
}

TEST(RangeAtColumn, TheFirstRangeWhoseColumnsEncloseTheColumn) {
    // Two hours over 120 columns, from column 10: a column a minute.
    const CTimeScale scale{At(2026, 12, 5, 14, 0), 120, 120, 130};
    // A time's column is 10 plus its minutes after 12:00. The two ranges share columns 25 to 30,
    // and there the earlier one in the list wins, as column 27 shows. Both edge columns belong to
    // a range: 20 and 30 hit the first, 60 the second.
    const CTimeRanges ranges = {
        {At(2026, 12, 5, 12, 10), At(2026, 12, 5, 12, 20)},  // columns 20..30
        {At(2026, 12, 5, 12, 15), At(2026, 12, 5, 12, 50)},  // 25..60
    };
    struct Case {
        int column;
        int range;  // -1: none
    };
    for (const Case& c :
         {Case{19, -1}, Case{20, 0}, Case{27, 0}, Case{30, 0}, Case{31, 1}, Case{60, 1}, Case{61, -1}}) {
        const CTimeRange* found = RangeAtColumn(scale, ranges, c.column);
        // The result points into the caller's ranges, so subtracting data() gives the index. It is
        // null when no range encloses the column.
        EXPECT_EQ(found ? static_cast<int>(found - ranges.data()) : -1, c.range) << c.column;
    }
    EXPECT_EQ(RangeAtColumn(scale, {}, 20), nullptr);
}

// ---- the time window

class FixedLimits : public ITimeLimits {
public:
    // The limits ignore the kind they are asked for. The minimum lies 2000 days before the
    // maximum, far earlier than the windows in these tests, so only the maximum can come into
    // play.
    explicit FixedLimits(const CZVTime& max) : m_max(max) {}
    CZVTime GetMaxTime(int) const override { return m_max; }
    CZVTime GetMinTime(int) const override { return PlusMinutes(m_max, -2000 * 1440); }

private:
    CZVTime m_max;
};

TEST(TimeWindow, KindsSpanTheirMinutesAndBadOnesAreReported) {
    // Indexed by kind, from 31 days down to one minute. For these kinds the third constructor
    // argument is not the span; it counts only for kind 6.
    const int spans[] = {44640, 10080, 1440, 360, 60, 1};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(CTimeWindow(kind, CZVTime(), 0).GetSpanMinutes(), spans[kind]) << kind;
    EXPECT_EQ(CTimeWindow(6, CZVTime(), 75).GetSpanMinutes(), 75);
    // Must exist before the bad windows are built, since it is asked afterwards what they
    // reported. The source name and line numbers are part of the expected result: 162 for an
    // unknown kind, which falls back to one minute, and 179 for a custom span of 0, which keeps
    // its kind.
    testsupport::AssertCounter asserts;
    EXPECT_EQ(CTimeWindow(7, CZVTime(), 0).GetSpanMinutes(), 1);
    EXPECT_EQ(asserts.LastSource(), "timezoom");
    EXPECT_EQ(asserts.LastLine(), 162);
    CTimeWindow custom(6, CZVTime(), 0);
    EXPECT_EQ(asserts.LastLine(), 179);
    EXPECT_EQ(custom.GetKind(), 6);
}

// The limits are 21 days, 5 days, 18 hours and 3 hours, and a span exactly on a limit goes to the
// shorter kind. Even 5 minutes counts as an hour, kind 4, not as kind 5.
TEST(TimeWindow, NearestKindOfCustomSpans) {
    struct Case {
        int span, kind;
    } cases[] = {{30241, 0}, {30240, 1}, {7201, 1}, {7200, 2}, {1081, 2}, {1080, 3}, {181, 3}, {180, 4}, {5, 4}};
    for (const Case& c : cases) EXPECT_EQ(CTimeWindow(6, CZVTime(), c.span).GetNearestKind(), c.kind) << c.span;
    EXPECT_EQ(CTimeWindow(1, CZVTime(), 0).GetNearestKind(), 1);
}

TEST(TimeWindow, ZoomingInFromAnHourEndsOnFiveMinutesAndOutGoesToSixHours) {
    const CZVTime end = At(2026, 12, 5, 15, 0);
    CTimeWindow window(CTimeWindow::kHour, end, 0);
    window.ZoomInStep();
    EXPECT_EQ(window.GetKind(), CTimeWindow::kCustom);
    EXPECT_EQ(window.GetSpanMinutes(), 5);
    EXPECT_EQ(Text(window.GetEnd()), "12/5 14:32");  // centred on 14:30
    // Nothing was pushed, so the step is worked out from the nearest kind. An hour ending at 14:32
    // has its middle at 14:02, and half of six hours later is 17:02.
    window.ZoomOut(FixedLimits(At(2026, 12, 6, 0, 0)));
    EXPECT_EQ(window.GetKind(), CTimeWindow::kSixHours);
    // Centred on the middle of the hour it is nearest to.
    EXPECT_EQ(Text(window.GetEnd()), "12/5 17:02");
}

TEST(TimeWindow, ZoomingOutEndsNoLaterThanTheLimit) {
    CTimeWindow window(CTimeWindow::kHour, At(2026, 12, 5, 15, 0), 0);
    // Six hours centred on 14:30 would end at 17:30, so the limit of 16:00 takes over. A month is
    // already the widest kind, and zooming it out leaves the end alone too.
    window.ZoomOut(FixedLimits(At(2026, 12, 5, 16, 0)));
    EXPECT_EQ(window.GetKind(), CTimeWindow::kSixHours);
    EXPECT_EQ(Text(window.GetEnd()), "12/5 16:00");
    CTimeWindow month(CTimeWindow::kMonth, At(2026, 12, 5, 15, 0), 0);
    month.ZoomOut(FixedLimits(At(2026, 12, 5, 16, 0)));
    EXPECT_EQ(month.GetKind(), CTimeWindow::kMonth);
    EXPECT_EQ(Text(month.GetEnd()), "12/5 15:00");
}

TEST(TimeWindow, InInOutOutRetracesItsStepsAndCopiesLeaveTheStacks) {
    const FixedLimits limits(At(2027, 1, 1, 0, 0));
    CTimeWindow window(CTimeWindow::kCustom, At(2026, 12, 5, 15, 37), 2000);
    for (int i = 0; i < 2; ++i) {
        // The window has to be pushed before each step. ZoomOut then restores the saved kind, span
        // and end; without the push it would move to a fixed kind centred anew and never get back
        // to 2000 minutes. As 2000 is nearest to a day, the two steps in lead to six hours and
        // then an hour.
        window.PushZoomOut();
        window.ZoomInStep();
    }
    EXPECT_EQ(window.GetKind(), CTimeWindow::kHour);
    const CTimeWindow copy(window);
    EXPECT_EQ(CTimeWindowTestPeer::ZoomOutDepth(copy), 0);
    EXPECT_EQ(CTimeWindowTestPeer::ZoomOutDepth(window), 2);
    for (int i = 0; i < 2; ++i) {
        window.PushZoomIn();
        window.ZoomOut(limits);
    }
    EXPECT_EQ(window.GetKind(), CTimeWindow::kCustom);
    EXPECT_EQ(window.GetSpanMinutes(), 2000);
    EXPECT_EQ(Text(window.GetEnd()), "12/5 15:37");
    // And in again retraces the way back down.
    window.ZoomInStep();
    EXPECT_EQ(window.GetKind(), CTimeWindow::kSixHours);
}

TEST(TimeAxisCells, UnitsMakeCellsAtLeastFiftyPixelsWide) {
    struct Case {
        int kind, span, width, units;
    } cases[] = {
        {4, 1440, 700, 2}, {4, 1440, 300, 4}, {4, 1440, 100, 12}, {4, 360, 700, 1},
        {4, 30, 700, 1},   {5, 60, 700, 5},   {5, 5, 700, 1},     {5, 1440, 100, 60},  // no step reaches 50 px: an hour
        {2, 1440, 700, 1},
    };
    // Kind 4 counts in hours and kind 5 in minutes. A day on 300 px gives 12.5 px an hour, so 4
    // hours make exactly 50 px, which is enough. On 700 px an hour is about 29 px and 2 are
    // needed.
    for (const Case& c : cases)
        EXPECT_EQ(CTimeAxisTestPeer::CellUnits(c.kind, c.span, c.width), c.units)
            << c.kind << " " << c.span << " " << c.width;
}

TEST(ZoomBarAnimation, EasesFromZeroToTheTarget) {
    for (int target : {-120, 350}) {
        EXPECT_EQ(EasedOffset(target, 0, 250), 0);
        EXPECT_EQ(EasedOffset(target, 250, 250), target);
        int previous = 0;
        for (uint32_t t = 0; t <= 250; t += 10) {
            const int p = EasedOffset(target, t, 250);
            // Compares magnitudes so that one check serves both directions. As the size never
            // shrinks and the last sample is the target itself, no sample can overshoot it.
            EXPECT_GE(std::abs(p), std::abs(previous));
            previous = p;
        }
    }
}

}  // namespace
