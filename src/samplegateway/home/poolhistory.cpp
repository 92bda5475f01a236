/*
 * Computes a pool history for the range a client asks for: temperatures from cosine curves,
 * running times from fixed daily hours. The handler reads the range and passes it with the two
 * constant tables to DailyHistory, which limits it, then writes each curve's points and after them
 * each run's ranges. Nothing is kept between requests.
 */
#include "samplegateway/home/poolhistory.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/dayminutes.h"
#include "core/messages/coremessages.h"
#include "core/zvtime.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"

namespace samplegateway {

namespace {

// Must divide 60, because the first point is rounded down within its hour.
constexpr int kPointMinutes = 30;
constexpr double kPi = 3.14159265358979323846;

// In the answer's order: outside air, pool, (none), spa, (none).
constexpr std::optional<DailyCurve> kCurves[] = {DailyCurve{75, 10, 15}, DailyCurve{82, 2, 17}, std::nullopt,
                                                 DailyCurve{100, 2, 21}, std::nullopt};

// Each day's running times in the answer's order: pool pump, spa, heat pump, heater, lights.
constexpr DailyRun kRuns[] = {
    {8 * 60, 18 * 60}, {19 * 60, 20 * 60}, {12 * 60, 15 * 60}, {19 * 60, 19 * 60 + 30}, {20 * 60, 23 * 60}};

// The cosine is 1 at peakHour and -1 twelve hours away: {75, 10, 15} gives 85 at 15:00, 75 at 9:00
// and 65 at 3:00.
int ValueAt(const DailyCurve& curve, const CZVTime& time) {
    const double hour = time.GetHour() + time.GetMinute() / 60.0;
    return static_cast<int>(std::lround(curve.mean + curve.swing * std::cos(2 * kPi * (hour - curve.peakHour) / 24)));
}

}  // namespace

Bytes DailyHistory(CZVTime start, const CZVTime& end, std::span<const std::optional<DailyCurve>> curves,
                   std::span<const DailyRun> runs) {
    // A reversed range shrinks to the moment of end, and a long one loses its oldest part, which
    // bounds the answer's size.
    if (end < start) start = end;
    const CZVTime earliest = PlusMinutes(end, -int64_t{kMaxHistoryDays} * kMinutesPerDay);
    if (start < earliest) start = earliest;
    // The points: from the half hour before the start to the one after the end.
    CZVTime first = start;
    // For 10:47 to 12:10 the points run from 10:30 to 12:30, as the loop's limit is 12:40.
    first.SetMinute(start.GetMinute() - start.GetMinute() % kPointMinutes);
    first.SetSecond(0);
    first.SetMilliseconds(0);
    PayloadWriter out;
    for (const std::optional<DailyCurve>& curve : curves) {
        std::vector<CZVTime> times;
        if (curve)
            for (CZVTime t = first; t <= PlusMinutes(end, kPointMinutes); t = PlusMinutes(t, kPointMinutes))
                times.push_back(t);
        // A missing curve still writes its count, 0, so that the lists after it keep their places.
        out.Int(static_cast<int32_t>(times.size()));
        for (const CZVTime& t : times) {
            WriteTime(out, t);
            out.Int(ValueAt(*curve, t));
        }
    }
    for (const DailyRun& run : runs) {
        std::vector<std::pair<CZVTime, CZVTime>> ranges;
        // Begins a day early to find a run that starts before midnight and ends after it.
        for (CZVTime day = Midnight(PlusMinutes(start, -kMinutesPerDay)); day <= end;
             day = PlusMinutes(day, kMinutesPerDay)) {
            const CZVTime from = PlusMinutes(day, run.from), to = PlusMinutes(day, run.to);
            // A run that touches the window is listed whole: 9:00 to 12:30 gets 8:00 to 18:00
            // uncut.
            if (to >= start && from <= end) ranges.emplace_back(from, to);
        }
        out.Int(static_cast<int32_t>(ranges.size()));
        for (const auto& [from, to] : ranges) {
            WriteTime(out, from);
            WriteTime(out, to);
        }
    }
    return out;
}

namespace {

// The history is computed for whatever range is asked; nothing is kept.
struct PoolHistoryService {
    // {controller, start, end, listener}
    std::vector<Frame> History(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t controller = 0, listener = 0;
        if (!in.Int(&controller)) return {};
        const std::optional<CZVTime> start = ReadTime(in), end = ReadTime(in);
        if (!start || !end || !in.Int(&listener)) return {};
        // The answer goes to the listener named in the payload, not to the request's sender.
        return {{static_cast<uint16_t>(listener), ZVM_POOL_HISTORYDATA, DailyHistory(*start, *end, kCurves, kRuns)}};
    }
};

}  // namespace

void ServePoolHistory(Gateway& gateway) {
    const Served<PoolHistoryService> table[] = {
        {ZVM_POOL_GETHISTORYQ, &PoolHistoryService::History},
    };
    ServeTable(gateway, std::make_shared<PoolHistoryService>(), table);
}

}  // namespace samplegateway
