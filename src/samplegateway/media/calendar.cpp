/*
 * Keeps handwritten notes by date and answers a tablet's calendar requests from them. The
 * service's handlers read a time from the request and pass it to one Calendar, which holds the
 * stored notes in a map behind a mutex. A date missing from the map falls back on SampleNote, so
 * the built-in drawings are made on demand and are not entries themselves. A stored note goes back
 * to the tablet as the bytes it came in.
 */
#include "samplegateway/media/calendar.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/times.h"

namespace samplegateway {
namespace {

using Point = std::pair<uint16_t, uint16_t>;
using Stroke = std::vector<Point>;
using DayKey = std::tuple<int, int, int>;

// Day 3's two lines of 5 and 2 points take 4 + (4 + 20) + (4 + 8) = 40 bytes. No strokes at all
// still give the four zero bytes of the count, which MonthMask reads as an empty note.
Bytes WriteStrokes(const std::vector<Stroke>& strokes) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(strokes.size()));
    for (const Stroke& stroke : strokes) {
        out.Int(static_cast<int32_t>(stroke.size()));
        for (auto [x, y] : stroke) out.Short(x).Short(y);
    }
    return out;
}

// A box with a cross, a zigzag, or a rising line, by day.
std::vector<Stroke> NoteStrokes(int day) {
    // The cases have to match kNotedDays: a day listed there without a case here would be marked
    // in the month but open empty.
    switch (day) {
    case 3: return {{{300, 300}, {1700, 300}, {1700, 1700}, {300, 1700}, {300, 300}}, {{300, 300}, {1700, 1700}}};
    case 14: return {{{200, 1000}, {600, 400}, {1000, 1000}, {1400, 400}, {1800, 1000}}};
    case 15: return {{{200, 1800}, {1800, 200}}, {{1000, 1000}}};
    default: return {};
    }
}

bool IsNotedDay(int day) {
    return std::find(std::begin(kNotedDays), std::end(kNotedDays), day) != std::end(kNotedDays);
}

class Calendar {
public:
    Bytes Note(const CZVTime& day) {
        std::lock_guard lock(mutex_);
        const auto stored = notes_.find(KeyOf(day));
        return stored != notes_.end() ? stored->second : SampleNote(day.GetDay());
    }
    // An empty note is stored like any other rather than erased, since a missing entry would bring
    // the built-in drawing back.
    void Store(const CZVTime& day, Bytes strokes) {
        std::lock_guard lock(mutex_);
        notes_[KeyOf(day)] = std::move(strokes);
    }
    uint32_t MonthMask(const CZVTime& month) {
        std::lock_guard lock(mutex_);
        uint32_t mask = 0;
        // Bit day - 1 stands for the day, so the built-in days 3, 14 and 15 set bits 2, 13 and 14:
        // 0x6004.
        for (int day : kNotedDays) mask |= 1u << (day - 1);
        // The stored notes come after the built-in days so that they win: an empty one stored for
        // the 14th clears bit 13 and leaves 0x4004.
        for (const auto& [key, strokes] : notes_) {
            const auto [year, number, day] = key;
            if (year != month.GetYear() || number != month.GetMonth()) continue;
            // An empty list (its count 0) is no note.
            const bool empty = std::all_of(strokes.begin(), std::min(strokes.begin() + 4, strokes.end()),
                                           [](uint8_t b) { return b == 0; });
            if (empty)
                mask &= ~(1u << (day - 1));
            else
                mask |= 1u << (day - 1);
        }
        return mask;
    }

private:
    // The time of day is left out, so all times of one date reach the same note.
    static DayKey KeyOf(const CZVTime& day) { return {day.GetYear(), day.GetMonth(), day.GetDay()}; }

    std::mutex mutex_;
    std::map<DayKey, Bytes> notes_;
};

}  // namespace

Bytes SampleNote(int day) { return WriteStrokes(IsNotedDay(day) ? NoteStrokes(day) : std::vector<Stroke>{}); }

namespace {

// The month calendar's requests: the noted days of a month, a day's note, and a note stored.
class CalendarService {
public:
    std::vector<Frame> Month(const Frame& request) {
        PayloadReader in(request.payload);
        const std::optional<CZVTime> month = ReadTime(in);
        // A request without a readable time gets no answer at all; Day does the same.
        if (!month) return {};
        PayloadWriter out;
        WriteTime(out, *month);
        out.Int(static_cast<int32_t>(m_calendar.MonthMask(*month)));
        return {{request.sender, ZVM_CALENDAR_GETMONTHA, out}};
    }
    std::vector<Frame> Day(const Frame& request) {
        PayloadReader in(request.payload);
        const std::optional<CZVTime> day = ReadTime(in);
        if (!day) return {};
        return {{request.sender, ZVM_CALENDAR_GETDAYA, m_calendar.Note(*day)}};
    }
    std::vector<Frame> CloseDay(const Frame& request) {
        PayloadReader in(request.payload);
        const std::optional<CZVTime> day = ReadTime(in);
        if (!day) return {};
        // The strokes follow the 16 bytes of the time and are kept without being parsed.
        m_calendar.Store(*day, Bytes(request.payload.begin() + 16, request.payload.end()));
        return {};
    }

private:
    Calendar m_calendar;
};

}  // namespace

void ServeCalendar(Gateway& gateway) {
    const Served<CalendarService> table[] = {
        {ZVM_CALENDAR_GETMONTHQ, &CalendarService::Month},
        {ZVM_CALENDAR_GETDAYQ, &CalendarService::Day},
        {ZVM_CALENDAR_CLOSEDAY, &CalendarService::CloseDay},
    };
    ServeTable(gateway, std::make_shared<CalendarService>(), table);
}

}  // namespace samplegateway
