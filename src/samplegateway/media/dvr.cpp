/*
 * Simulates a video recorder with a playing state, a position in time and a map of its recordings,
 * without storing any video. Open notes the window that gets the events, Play changes position and
 * state and reports them to that window, and Clips works out the map from the clock alone. One
 * Recorder serves all clients, so they share the window, the position and the state, which a mutex
 * guards.
 */
#include "samplegateway/media/dvr.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "core/dayminutes.h"
#include "core/messages/mediamessages.h"
#include "core/zvtimespan.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/gatewayclock.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"
#include "samplegateway/media/cameras.h"

namespace samplegateway {
namespace {

// Cell values of the clip map: a plain recording and one with motion.
constexpr uint8_t kRecordingCell = 2;
// Cells are packed two to a byte in Clips, so a cell value has to stay below 16.
constexpr uint8_t kMotionCell = 6;
constexpr int kMotionEvery = 3;  // hours
// Limits the work and the answer of one request: Clips returns at most 3 * 4096 cells, or 6144
// bytes.
constexpr int32_t kMaxColumns = 4096;
// Playback kinds the events report: stopped, playing.
constexpr int32_t kStopped = 0;
constexpr int32_t kPlaying = 2;
// From here on the kinds a request asks for. They are numbered apart from the two above: a request
// to stop is 3, a stopped state is 0.
constexpr int32_t kPlayFrom = 0;
constexpr int32_t kPlay = 1;
constexpr int32_t kStop = 3;
constexpr int32_t kSpeed = 4;
constexpr int32_t kNextClip = 5;
constexpr int32_t kPreviousClip = 6;
constexpr int32_t kSaveClip = 7;

int64_t MinutesFrom(const CZVTime& from, const CZVTime& to) {
    // The total is taken as a size without sign, and the minus is added when to lies before from.
    // CellAt and Clips both test for it.
    const CZVTimeSpan span = to - from;
    return span.IsNegative() ? -span.GetTotalMinutes() : span.GetTotalMinutes();
}

// The recordings' cell at the time: the first ten minutes of each hour of the last day.
uint8_t CellAt(const CZVTime& now, const CZVTime& time) {
    const int64_t age = MinutesFrom(time, now);
    // At 12:30, 09:05 is 205 minutes old and gives the motion cell, as 9 divides by 3; 10:05 gives
    // a plain one and 10:15 none. Times still to come have a negative age and give none either.
    if (age < 0 || age > kMinutesPerDay || time.GetMinute() >= kClipMinutes) return 0;
    return time.GetHour() % kMotionEvery == 0 ? kMotionCell : kRecordingCell;
}

class Recorder {
public:
    // Playback starts out an hour before now. The position is worked out through clock_, so clock_
    // must stay declared before position_, as members are set up in that order.
    explicit Recorder(std::shared_ptr<const GatewayClock> clock)
        : clock_(std::move(clock)), position_(PlusMinutes(clock_->PlacingNow(), -60)) {}

    // {window, recorder} -> the stream, whose events go to that window.
    std::vector<Frame> Open(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t window = 0, recorder = 0;
        reader.Int(&window) && reader.Int(&recorder);
        std::lock_guard lock(mutex_);
        // The latest window to open the stream takes the events over from an earlier one.
        window_ = static_cast<uint16_t>(window);
        return {{request.sender, ZVM_DVR_OPENSTREAMA, PayloadWriter().Int(kRecorderStream)}};
    }

    // {stream, kind, time} -> the answer and an event; {stream, 4, speed} -> nothing.
    std::vector<Frame> Play(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t stream = 0, kind = 0;
        // A speed request ends here because a speed, not a time, follows its kind.
        if (!reader.Int(&stream) || !reader.Int(&kind) || kind == kSpeed) return {};
        const std::optional<CZVTime> time = ReadTime(reader);
        std::lock_guard lock(mutex_);
        switch (kind) {
        case kPlayFrom:
            // Without a readable time, playback goes on from the position it had.
            if (time) position_ = *time;
            playing_ = true;
            break;
        case kPlay: playing_ = true; break;
        case kStop: playing_ = false; break;
        case kNextClip:
        case kPreviousClip:
            // From 14:25 the next clip is at 15:00 and the previous one at 13:00.
            if (time) position_ = ClipStart(*time, kind == kNextClip ? 60 : -60);
            playing_ = true;
            break;
        // Returns before the event is built, as saving a clip changes nothing in the playback.
        case kSaveClip: return {{request.sender, ZVM_DVR_PLAYA, {}}};
        default: break;
        }
        PayloadWriter event;
        event.Int(playing_ ? kPlaying : kStopped);
        WriteTime(event, position_);
        event.String(playing_ ? "Driveway camera" : "");
        return {{request.sender, ZVM_DVR_PLAYA, {}}, {window_, ZVM_VIDEO_EVENT, event}};
    }

    // {recorder, columns, span, from, to} -> earliest, kept, map start, one cell a column.
    std::vector<Frame> Clips(const Frame& request) {
        PayloadReader reader(request.payload);
        int32_t recorder = 0, columns = 0, span = 0;
        if (!reader.Int(&recorder) || !reader.Int(&columns) || !reader.Int(&span)) return {};
        const std::optional<CZVTime> from = ReadTime(reader);
        const std::optional<CZVTime> to = ReadTime(reader);
        if (!from || !to || columns < 1) return {};
        columns = std::min(columns, kMaxColumns);
        // Read once, so all cells are measured against the same now. No lock is needed, as nothing
        // that changes is used here.
        const CZVTime now = clock_->PlacingNow();
        const int64_t minutes = std::max<int64_t>(MinutesFrom(*from, *to), 0);
        // The span is the minutes that the asked columns cover, and the map may run over several
        // spans: 1440 minutes with 96 columns to 480 minutes give 288 cells. A to before from
        // gives none, and a span below 1 counts as 1 so as not to divide by zero.
        const int32_t cells =
            static_cast<int32_t>(std::min<int64_t>(minutes * columns / std::max(span, 1), 3 * kMaxColumns));
        Bytes map(static_cast<size_t>((cells + 1) / 2));
        for (int32_t i = 0; i < cells; ++i) {
            // Worked out from the start for each cell, so rounding doesn't add up along the map.
            // In the example above a cell is i * 480 / 96 = 5 * i minutes after from.
            const CZVTime at = PlusMinutes(*from, int64_t{i} * span / columns);
            // Even cells go into the low four bits and odd ones into the high: a 6 followed by a 2
            // makes 0x26.
            map[static_cast<size_t>(i / 2)] |= static_cast<uint8_t>(CellAt(now, at) << (4 * (i % 2)));
        }
        PayloadWriter out;
        WriteTime(out, PlusMinutes(now, -kMinutesPerDay));
        WriteTime(out, now);
        WriteTime(out, *from);
        out.Int(cells).Int(static_cast<int32_t>(map.size())).Raw(map.data(), map.size());
        return {{request.sender, ZVM_DVR_GETCLIPSA, out}};
    }
    // A stream ends by itself; its stop needs nothing.
    std::vector<Frame> StopStream(const Frame&) { return {}; }

private:
    // The step is in minutes. Cutting off the minutes afterwards lands on the full hour, where the
    // clips begin.
    static CZVTime ClipStart(CZVTime time, int step) {
        time = PlusMinutes(time, step);
        time.SetMinute(0);
        time.SetSecond(0);
        time.SetMilliseconds(0);
        return time;
    }

    const std::shared_ptr<const GatewayClock> clock_;
    std::mutex mutex_;
    uint16_t window_ = 0;
    CZVTime position_;
    bool playing_ = false;
};

}  // namespace

void ServeDvr(Gateway& gateway, const std::shared_ptr<const GatewayClock>& clock) {
    const Served<Recorder> table[] = {
        {ZVM_DVR_OPENSTREAMQ, &Recorder::Open},
        {ZVM_DVR_PLAYQ, &Recorder::Play},
        {ZVM_DVR_GETCLIPSQ, &Recorder::Clips},
        {ZVM_DVR_STOPSTREAM, &Recorder::StopStream},
    };
    ServeTable(gateway, std::make_shared<Recorder>(clock), table);
}

}  // namespace samplegateway
