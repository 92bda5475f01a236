/*
 * Holds the arithmetic behind a history graph: mapping between times and pixel columns, placing
 * bands and grid lines, and working out value ranges and scroll easing. A window is described by
 * its end and its span, so positions are measured leftwards from the right edge. The functions
 * keep no state between calls. TimeToX and XToTime switch from fine to whole-minute precision at
 * the same span of one day, and should be changed together.
 */
#include "widgets/timeline/timemath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/dayminutes.h"
#include "core/zvtimespan.h"

namespace {

constexpr int kFineSteps[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 240};

// Puts the sign back on a span's total, so that a time five minutes earlier gives -5.
int64_t Signed(const CZVTimeSpan& span, int64_t magnitude) { return span.IsNegative() ? -magnitude : magnitude; }

}  // namespace

int64_t MillisecondsBetween(const CZVTime& from, const CZVTime& to) {
    const CZVTimeSpan span = to - from;
    return Signed(span, span.GetTotalMilliseconds());
}

int64_t MinutesBetween(const CZVTime& from, const CZVTime& to) {
    const CZVTimeSpan span = to - from;
    return Signed(span, span.GetTotalMinutes());
}

int TimeToX(const CTimeScale& scale, const CZVTime& time) {
    // At least 1, so that an empty span does not divide by zero.
    const double span = std::max(scale.spanMinutes, 1);
    if (time >= scale.end) {
        const double minutes = static_cast<double>(MinutesBetween(scale.end, time));
        return scale.rightEdge + static_cast<int>(std::trunc(scale.graphWidth * minutes / span + 0.5));
    }
    double fraction = 0;
    if (scale.spanMinutes <= kMinutesPerDay)
        fraction = static_cast<double>(MillisecondsBetween(time, scale.end)) / (span * 60000.0);
    else
        fraction = static_cast<double>(MinutesBetween(time, scale.end)) / span;
    // Adding 0.5 before truncating rounds to the nearest column. With a width and right edge of
    // 600 and a span of 60, a time 15 minutes before the end gives 150 and so column 450.
    return scale.rightEdge - static_cast<int>(std::trunc(scale.graphWidth * fraction + 0.5));
}

CZVTime XToTime(const CTimeScale& scale, int x) {
    if (scale.graphWidth < 1) return scale.end;
    // Columns right of the edge make this negative and so give times after the end.
    const double fraction = static_cast<double>(scale.rightEdge - x) / scale.graphWidth;
    if (scale.spanMinutes > kMinutesPerDay)
        return PlusMinutes(scale.end, -static_cast<int64_t>(std::trunc(scale.spanMinutes * fraction)));
    return PlusSeconds(scale.end, -static_cast<int64_t>(std::trunc(scale.spanMinutes * 60.0 * fraction)));
}

CTimeRanges DayBands(const CZVTime& end, int spanMinutes) {
    CTimeRanges bands;
    const CZVTime start = PlusMinutes(end, -spanMinutes);
    if (spanMinutes < kMinutesPerDay && start.GetDay() == end.GetDay()) return bands;
    CTimeRange band(Midnight(end), end);
    // The day number of the end alone decides the phase. For an end on the 18th the first band is
    // on the 19th, after the end, and the next covers the 17th.
    if (end.GetDay() % 2 == 0)
        band = CTimeRange(PlusMinutes(band.start, kMinutesPerDay), PlusMinutes(end, kMinutesPerDay));
    while (band.end >= start) {
        bands.push_back(band);
        // Steps two days back from the band's own midnight. From here on bands cover whole days,
        // and the last may begin before the window does.
        const CZVTime dayStart = PlusMinutes(Midnight(band.start), -2 * kMinutesPerDay);
        band = CTimeRange(dayStart, PlusMinutes(dayStart, kMinutesPerDay));
    }
    return bands;
}

std::vector<CZVTime> GridLines(const CZVTime& end, int spanMinutes) {
    std::vector<CZVTime> lines;
    const CZVTime start = PlusMinutes(end, -spanMinutes);
    if (spanMinutes > 1800) {
        const int step = spanMinutes > 10080 ? 7 * kMinutesPerDay : kMinutesPerDay;
        for (CZVTime line = Midnight(end); line >= start; line = PlusMinutes(line, -step)) lines.push_back(line);
        return lines;
    }
    if (spanMinutes > 240) {
        const int stepHours = spanMinutes <= 720 ? 1 : 4;
        // Lines count back from the end's own hour, not from multiples of four: an end of 15:20
        // gives 15:00, 11:00 and 7:00.
        CZVTime line = end;
        line.SetMinute(0);
        line.SetSecond(0);
        line.SetMilliseconds(0);
        // Only lines inside the graph: the start's column is its left edge.
        for (int back = 0; back <= spanMinutes / 60 && line > start; back += stepHours) {
            lines.push_back(line);
            line = PlusMinutes(line, -60 * stepHours);
        }
        return lines;
    }
    int step = 240;
    // Takes the first step that divides the span into ten parts or fewer. A span of 60 gives 12
    // parts at 5 minutes and 6 at 10, so the step is 10.
    for (int candidate : kFineSteps)
        if (spanMinutes / candidate <= 10) {
            step = candidate;
            break;
        }
    CZVTime line = end;
    line.SetMinute(0);
    line.SetSecond(0);
    line.SetMilliseconds(0);
    // The first line lies after the end, even when the end is on a step: with a step of 10, both
    // 14:30 and 14:37 give 14:40, and 14:55 gives 15:00.
    const int minute = (end.GetMinute() / step + 1) * step;
    line = PlusMinutes(line, minute >= 60 ? 60 : minute);
    for (int back = 0; back <= spanMinutes; back += step) {
        lines.push_back(line);
        line = PlusMinutes(line, -step);
    }
    return lines;
}

int ValueAxisStep(int valueMin, int valueMax, int height, int fontSize) {
    const int font = std::max(fontSize, 1);
    // Asks for labels at least a font size apart. For a range of 100 on 200 pixels with font 12,
    // step 5 reaches 83 and step 10 reaches 166, so 10 is returned. The 64-bit product avoids
    // overflow.
    for (int step : {5, 10, 20})
        if (static_cast<int64_t>(step) * height / font >= valueMax - valueMin) return step;
    return 20;
}

// Compares columns, not times, so a range shorter than a pixel can still be hit. The first match
// wins, and the pointer is valid only as long as the caller's ranges are.
const CTimeRange* RangeAtColumn(const CTimeScale& scale, const CTimeRanges& ranges, int x) {
    for (const CTimeRange& range : ranges)
        if (TimeToX(scale, range.start) <= x && x <= TimeToX(scale, range.end)) return &range;
    return nullptr;
}

int SumOverlapMinutes(const CTimeRanges& ranges, const CZVTime& start, const CZVTime& end) {
    int64_t seconds = 0;
    for (const CTimeRange& range : ranges) {
        const CZVTime& from = range.start > start ? range.start : start;
        const CZVTime& to = range.end < end ? range.end : end;
        const int64_t overlap = MillisecondsBetween(from, to) / 1000;
        // A range outside the window gives a negative overlap and is skipped. Seconds are summed
        // before dividing, so two overlaps of 90 seconds make 3 minutes, not 2.
        if (overlap > 0) seconds += overlap;
    }
    return static_cast<int>(seconds / 60);
}

// Negative values go through the other function: -37 becomes -RoundUpTen(37), which is -40.
int RoundDownTen(int value) { return value >= 0 ? 10 * (value / 10) : -RoundUpTen(-value); }

// A multiple of ten from zero up moves on to the next: 40 gives 50 and 0 gives 10.
int RoundUpTen(int value) { return value >= 0 ? 10 * (value / 10 + 1) : -RoundDownTen(-value); }

// While `found` is false, the old contents of min and max are ignored. Passing the result into the
// next call extends one range over several series.
bool ExtendValueRange(bool found, int* min, int* max, const CValuePoints& points) {
    for (const CValuePoint& point : points) {
        if (point.value < -29 || point.value > 199) continue;
        if (!found) {
            *min = *max = point.value;
            found = true;
        }
        *min = std::min(*min, point.value);
        *max = std::max(*max, point.value);
    }
    return found;
}

void ClampValues(int min, int max, CValuePoints* points) {
    // std::clamp requires min <= max; an inverted range leaves the points as they are.
    if (min > max) return;
    for (CValuePoint& point : *points) point.value = std::clamp(point.value, min, max);
}

int EasedOffset(int target, uint32_t t, uint32_t duration) {
    const int64_t e = std::abs(target);
    const int64_t d = duration;
    const int64_t rest = d - static_cast<int64_t>(t);
    // Slows towards the target: the rest shrinks with the square of the time left, scaled by
    // 200000 to stay in integers. For target 100 and duration 200, t = 100 gives 100 - 25 = 75.
    // The duration must be above zero and t no greater than it.
    const int64_t p = e - rest * rest * (e * 200000 / (d * d)) / 200000;
    return static_cast<int>(target < 0 ? -p : p);
}
