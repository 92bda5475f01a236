/*
 * Answers clients' requests about a sample alarm whose partitions, zones and subscribers live in
 * memory. ServeSecurity maps message ids to SecurityService methods, which read the payload and
 * pass the values to the one Alarm, whose mutex guards the partitions; a request too short for its
 * values gets no frames back. Arming, disarming and bypassing go through Alarm::Change, which
 * edits a partition, answers the sender and tells that partition's subscribers. The history is not
 * recorded: it is computed from a fixed daily timetable for the range asked for, so arming or
 * bypassing leaves no trace in it.
 */
#include "samplegateway/home/security.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/dayminutes.h"
#include "core/messages/securitymessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/subscriptions.h"
#include "samplegateway/common/times.h"

namespace samplegateway {

namespace {

// Bits of a partition's status word; when armed, the mode's value sits above them, from bit 16.
constexpr int32_t kArmed = 0x01;
constexpr int32_t kReady = 0x04;
constexpr int32_t kReadyToBypass = 0x08;
constexpr int32_t kAlarm = 0x10;
// Bits of a zone's state. They reuse values of the status bits above (0x01, 0x04), so the two sets
// must not be mixed in one word.
constexpr int32_t kCanBypass = 0x01;
constexpr int32_t kBypassed = 0x02;
constexpr int32_t kFaulted = 0x04;
constexpr int32_t kCanUnbypass = 0x10;

struct Mode {
    uint8_t value;
    uint8_t shown;
    uint8_t withoutCode;
    uint8_t codeLength;
    const char* name;
};

struct Zone {
    int32_t id;
    const char* name;
    bool open;      // not secure, whatever its bypass
    // SetZone overwrites this while the program runs, and Status sends it as it then stands.
    int32_t state;  // the state bits it starts with
};

struct Partition {
    const char* name;
    int32_t id;
    int32_t area;
    int32_t keypad;
    int32_t bypass;
    std::vector<Mode> modes;
    std::vector<Zone> zones;
    std::vector<std::string> faults;
    int32_t status;
};

// The starting words must agree with what Disarmed and SetZone compute later. House starts as
// kReadyToBypass because Back Door is faulted and not bypassed; Garage has no faulted zone and
// starts as kReady.
std::vector<Partition> SampleAlarm() {
    return {
        {"House",
         1,
         1,
         1,
         1,
         {{0, 1, 0, 4, "Disarm"},
          {1, 1, 0, 4, "Stay"},
          {2, 1, 0, 4, "Away"},
          {3, 1, 1, 0, "Instant"},
          {4, 0, 0, 4, "Maximum"}},
         {{1, "Front Door", false, 0},
          {2, "Back Door", true, kCanBypass | kFaulted},
          {3, "Kitchen Window", false, 0},
          {4, "Hall Motion", false, 0},
          {5, "Garage Entry", false, kBypassed | kCanUnbypass}},
         {"Low Battery: Hall Motion"},
         kReadyToBypass},
        {"Garage",
         2,
         2,
         1,
         0,
         {{0, 1, 0, 4, "Disarm"}, {1, 1, 0, 4, "Arm"}},
         {{6, "Side Door", false, 0}, {7, "Overhead Door", false, 0}},
         {},
         kReady},
    };
}

// Each day of the history: the nights armed Away, the doors opening.
struct Opening {
    int32_t zone;
    int from;  // minutes of the day
    int to;
};
constexpr int kArmAt = 22 * 60;
constexpr int kDisarmAt = 6 * 60 + 30;
// The order counts: a row's index is its place in History's zone lists and the fallback place in
// OwnZone. The alarm's row comes after these.
constexpr Opening kOpenings[] = {
    {1, 7 * 60 + 45, 7 * 60 + 47}, {2, 18 * 60, 18 * 60 + 5}, {5, 17 * 60 + 30, 17 * 60 + 32}};
// The short alarm, in the night before the newest day: Hall Motion.
constexpr int kAlarmAt = 2 * 60 + 10;
constexpr int kAlarmMinutes = 4;
constexpr int32_t kAlarmZone = 4;
constexpr int32_t kAwayValue = 2;

// Each list is preceded by its count. The partition belongs to the Alarm, so callers hold its
// mutex while this reads.
void WritePartition(PayloadWriter& out, const Partition& p) {
    out.String(p.name).Int(p.id).Int(p.area).Int(0).Int(p.keypad).Int(p.bypass);
    out.Int(static_cast<int32_t>(p.modes.size()));
    for (const Mode& mode : p.modes)
        out.Byte(mode.value).Byte(mode.shown).Byte(mode.withoutCode).Byte(mode.codeLength).String(mode.name);
    out.Int(static_cast<int32_t>(p.zones.size()));
    for (const Zone& zone : p.zones) out.Int(zone.id).String(zone.name).Int(0);
}

// Methods that touch the partitions lock m_mutex themselves. It is not recursive, so none of them
// may call another; shared lookups go through Find, which takes no lock.
class Alarm {
public:
    std::vector<Frame> Summary(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(1).Int(static_cast<int32_t>(m_partitions.size()));
        for (const Partition& p : m_partitions) WritePartition(out, p);
        return {{request.sender, ZVM_SECURITY_GETSUMMARYA, out}};
    }
    std::vector<Frame> One(const Frame& request, int32_t id) {
        std::lock_guard lock(m_mutex);
        const Partition* p = Find(id);
        // An unknown partition gives no frames at all, not an empty answer.
        if (!p) return {};
        PayloadWriter out;
        WritePartition(out, *p);
        return {{request.sender, ZVM_SECURITY_GETPARTITIONA, out}};
    }
    std::vector<Frame> Names(const Frame& request, int32_t area) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(0);
        // Gathered first because the count goes out before the zones. The pointers lead into
        // m_partitions and hold only under the lock. An area no partition has is still answered,
        // with a count of 0.
        std::vector<const Zone*> zones;
        for (const Partition& p : m_partitions)
            if (p.area == area)
                for (const Zone& zone : p.zones) zones.push_back(&zone);
        out.Int(static_cast<int32_t>(zones.size()));
        for (const Zone* zone : zones) out.Int(zone->id).String(zone->name);
        return {{request.sender, ZVM_SECURITY_GETLISTSA, out}};
    }
    std::vector<Frame> Status(uint16_t to, int32_t id) {
        std::lock_guard lock(m_mutex);
        const Partition* p = Find(id);
        if (!p) return {};
        PayloadWriter out;
        out.Int(static_cast<int32_t>(p->faults.size()));
        for (const std::string& line : p->faults) out.String(line);
        out.Int(static_cast<int32_t>(p->zones.size()));
        for (const Zone& zone : p->zones) out.Int(zone.id).Int(zone.state);
        out.Int(p->status);
        return {{to, ZVM_SECURITY_GETSTATUSA, out}};
    }
    // Copies the ids out, so that History can run without the lock. An unknown partition gives an
    // empty list.
    std::vector<int32_t> ZoneIds(int32_t id) {
        std::lock_guard lock(m_mutex);
        std::vector<int32_t> ids;
        if (const Partition* p = Find(id))
            for (const Zone& zone : p->zones) ids.push_back(zone.id);
        return ids;
    }
    // Refused for a partition the alarm does not have, and beyond the connection's most
    // subscriptions.
    void Subscribe(const ClientSink& sink, int32_t id) {
        std::lock_guard lock(m_mutex);
        if (Find(id)) m_subscribers.Subscribe(sink, id);
    }
    // The sink hears no partition's changes.
    void Unsubscribe(const ClientSink& sink) {
        std::lock_guard lock(m_mutex);
        // Subscriptions are kept by partition but the request names only the sink, so each
        // partition is tried.
        for (const Partition& p : m_partitions) m_subscribers.Unsubscribe(sink, p.id);
    }
    void Closed(ConnectionId connection) { m_subscribers.Closed(connection); }
    // Changes the partition and answers the request, telling its subscribers.
    template <class Edit>
    std::vector<Frame> Change(const Frame& request, int32_t id, Edit change) {
        std::lock_guard lock(m_mutex);
        Partition* p = Find(id);
        if (!p) return {};
        change(*p);
        // The answer is empty and takes the id after the question's, so a request may come through
        // here only if its answer has the next id.
        std::vector<Frame> frames{{request.sender, static_cast<uint16_t>(request.id + 1), {}}};
        // The notice carries no payload: a subscriber learns the new state by asking for the
        // status. The lock is still held, so no other edit comes between this change and the
        // building of its notices.
        for (const ClientSink& sink : m_subscribers.SinksOf(id))
            frames.push_back(ToSink(sink, ZVM_SECURITY_STATUSCHANGED, {}));
        return frames;
    }

private:
    // Call with m_mutex held. The pointer stays valid because partitions are never added or
    // removed after construction.
    Partition* Find(int32_t id) {
        auto found =
            std::find_if(m_partitions.begin(), m_partitions.end(), [id](const Partition& p) { return p.id == id; });
        return found == m_partitions.end() ? nullptr : &*found;
    }

    std::mutex m_mutex;
    std::vector<Partition> m_partitions = SampleAlarm();
    Subscriptions m_subscribers;  // by partition
};

// Disarmed: ready, unless a zone is open and not bypassed.
int32_t Disarmed(const Partition& p) {
    const bool open = std::any_of(p.zones.begin(), p.zones.end(), [](const Zone& zone) {
        return (zone.state & kFaulted) && !(zone.state & kBypassed);
    });
    return open ? kReadyToBypass : kReady;
}

// Acts only on a zone whose state has a bit of needs; otherwise the zone stays as it is, though
// Change still answers and notifies. Back Door starts as 0x05 (can bypass, faulted); bypassing
// makes it 0x12 (bypassed, can unbypass), and unbypassing brings back 0x05 because the zone is
// open.
void SetZone(Partition& p, int32_t id, int32_t needs, bool bypass) {
    for (Zone& zone : p.zones) {
        if (zone.id != id || !(zone.state & needs)) continue;
        zone.state = bypass ? kBypassed | kCanUnbypass : kCanBypass | (zone.open ? kFaulted : 0);
    }
    // An armed partition keeps its armed word and mode; the zones' effect shows when it is
    // disarmed and Disarmed reads them afresh.
    if (!(p.status & kArmed)) p.status = Disarmed(p);
}

// The zone of the partition that a row of the history with that zone takes: the zone itself when
// the partition has it, else the partition's zone at the row's place; none past its zones.
std::optional<int32_t> OwnZone(const std::vector<int32_t>& own, int32_t zone, size_t row) {
    // House has zones 1, 2, 5 and 4, so its rows keep their own. Garage has only 6 and 7: row 0
    // becomes 6, row 1 becomes 7, and rows 2 and 3 give nothing.
    if (std::find(own.begin(), own.end(), zone) != own.end()) return zone;
    if (row < own.size()) return own[row];
    return std::nullopt;
}

// The history of a partition with these zones.
Bytes History(CZVTime start, const CZVTime& end, const std::vector<int32_t>& own) {
    // A reversed range shrinks to the single moment of its end. With the limit below, this keeps
    // start no later than end and bounds the days the loop builds.
    if (end < start) start = end;
    const CZVTime earliest = PlusMinutes(end, -int64_t{kMaxHistoryDays} * kMinutesPerDay);
    if (start < earliest) start = earliest;
    // The alarm falls in the newest night that the range holds whole.
    const CZVTime alarmDay = Midnight(PlusMinutes(end, -(kAlarmAt + kAlarmMinutes)));
    struct State {
        CZVTime time;
        int32_t word;
    };
    std::vector<State> states;
    // One list for each opening and a last one for the alarm's zone.
    std::vector<std::vector<std::pair<CZVTime, CZVTime>>> zones(std::size(kOpenings) + 1);
    // Begins a day before the start, so that some state precedes it. For a start at 03:00 the
    // state in force is the previous evening's arming at 22:00.
    for (CZVTime day = Midnight(PlusMinutes(start, -kMinutesPerDay)); day <= end;
         day = PlusMinutes(day, kMinutesPerDay)) {
        const int32_t away = kArmed | kAwayValue << 16;
        states.push_back({PlusMinutes(day, kDisarmAt), kReady});
        // With an end at 02:14 or later the alarm falls on the end's own day; at 02:13 it falls on
        // the day before. Its two states go in ahead of the 06:30 disarming just added, since the
        // search below needs the states in time order.
        if (day == alarmDay) {
            // Hall Motion sets off the alarm for a few minutes.
            states.insert(states.end() - 1, {{PlusMinutes(day, kAlarmAt), away | kAlarm},
                                             {PlusMinutes(day, kAlarmAt + kAlarmMinutes), away}});
            zones.back().emplace_back(PlusMinutes(day, kAlarmAt), PlusMinutes(day, kAlarmAt + 1));
        }
        for (size_t i = 0; i < std::size(kOpenings); ++i)
            zones[i].emplace_back(PlusMinutes(day, kOpenings[i].from), PlusMinutes(day, kOpenings[i].to));
        states.push_back({PlusMinutes(day, kArmAt), away});
    }
    // The state in force at the start comes first, at the start.
    auto first = std::find_if(states.begin(), states.end(), [&](const State& s) { return !(s.time < start); });
    if (first != states.begin()) {
        // Moves the last state before the start up to the start. As start is never after end, this
        // one survives both erasures and the list is not empty.
        std::prev(first)->time = start;
        --first;
    }
    states.erase(states.begin(), first);
    std::erase_if(states, [&](const State& s) { return end < s.time; });
    PayloadWriter out;
    out.Int(static_cast<int32_t>(states.size()));
    for (const State& s : states) {
        WritePackedTime(out, s.time);
        // Only the low 16 bits go out, so the mode is left behind: 0x20011, armed Away with the
        // alarm, is sent as 0x0011.
        out.Short(static_cast<uint16_t>(s.word));
    }
    out.Int(1);  // one event, which the tablet keeps but never draws
    WritePackedTime(out, start);
    out.Short(1).String("History requested");
    // Written apart because the number of rows must come before them and is known only once the
    // rows without a zone are skipped.
    PayloadWriter rows;
    int32_t count = 0;
    for (size_t i = 0; i < zones.size(); ++i) {
        const std::optional<int32_t> zone = OwnZone(own, i < std::size(kOpenings) ? kOpenings[i].zone : kAlarmZone, i);
        if (!zone) continue;
        ++count;
        // Keeps ranges that overlap or touch the one asked for, with their full times, not cut to
        // it. A row left with no ranges is still sent, with a count of 0.
        std::erase_if(zones[i], [&](const auto& range) { return range.second < start || end < range.first; });
        rows.Int(*zone);
        rows.Int(static_cast<int32_t>(zones[i].size()));
        for (const auto& [from, to] : zones[i]) {
            WritePackedTime(rows, from);
            WritePackedTime(rows, to);
        }
    }
    out.Int(count);
    Bytes history = out;
    const Bytes& tail = rows.Data();
    history.insert(history.end(), tail.begin(), tail.end());
    return history;
}

// The request's first value; nothing when it is short.
std::optional<int32_t> First(const Frame& request) {
    PayloadReader in(request.payload);
    int32_t value = 0;
    if (!in.Int(&value)) return std::nullopt;
    return value;
}

// The requests of the alarm system, read and answered by the alarm.
class SecurityService {
public:
    std::vector<Frame> Summary(const Frame& request) { return m_alarm.Summary(request); }
    std::vector<Frame> OnePartition(const Frame& request) {
        const auto id = First(request);
        return id ? m_alarm.One(request, *id) : std::vector<Frame>{};
    }
    std::vector<Frame> Lists(const Frame& request) {
        const auto area = First(request);
        return area ? m_alarm.Names(request, *area) : std::vector<Frame>{};
    }
    std::vector<Frame> Status(const Frame& request) {
        const auto id = First(request);
        return id ? m_alarm.Status(request.sender, *id) : std::vector<Frame>{};
    }
    // {sink, partition}
    std::vector<Frame> Subscribe(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t sink = 0, id = 0;
        // Too short a request is dropped silently; no answer is sent in either case.
        if (in.Int(&sink) && in.Int(&id)) m_alarm.Subscribe(SinkOf(request, sink), id);
        return {};
    }
    std::vector<Frame> Unsubscribe(const Frame& request) {
        if (const auto sink = First(request)) m_alarm.Unsubscribe(SinkOf(request, *sink));
        return {};
    }
    void Closed(ConnectionId connection) { m_alarm.Closed(connection); }
    // {partition, mode value, code}: any code will do.
    std::vector<Frame> ArmOrDisarm(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t partition = 0, value = 0;
        if (!in.Int(&partition) || !in.Int(&value)) return {};
        // Arming and disarming share this handler, so the request's id tells them apart. Arming
        // with mode 2 sets the status to 0x20001, replacing the whole word; the mode value is read
        // for disarming too, but not used.
        const bool arm = request.id == ZVM_SECURITY_ARMQ;
        return m_alarm.Change(request, partition,
                              [&](Partition& p) { p.status = arm ? kArmed | value << 16 : Disarmed(p); });
    }
    // {partition, zone}
    std::vector<Frame> BypassOrUnbypass(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t partition = 0, zone = 0;
        if (!in.Int(&partition) || !in.Int(&zone)) return {};
        const bool bypass = request.id == ZVM_SECURITY_BYPASSZONEQ;
        // Bypassing requires kCanBypass in the zone's state, unbypassing kCanUnbypass.
        return m_alarm.Change(request, partition,
                              [&](Partition& p) { SetZone(p, zone, bypass ? kCanBypass : kCanUnbypass, bypass); });
    }
    // {partition, from, to}, answered to the asking sink
    std::vector<Frame> Events(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t partition = 0;
        if (!in.Int(&partition)) return {};
        // The declarators are evaluated left to right, so start is read from the payload before
        // end.
        const std::optional<CZVTime> start = ReadTime(in), end = ReadTime(in);
        if (!start || !end) return {};
        // An unknown partition is still answered: the states are the same, but there are no zone
        // rows.
        return {{request.sender, ZVM_SECURITY_GETHISTORYA, History(*start, *end, m_alarm.ZoneIds(partition))}};
    }

private:
    Alarm m_alarm;
};

}  // namespace

void ServeSecurity(Gateway& gateway) {
    const Served<SecurityService> table[] = {
        {ZVM_SECURITY_GETSUMMARYQ, &SecurityService::Summary},
        {ZVM_SECURITY_GETPARTITIONQ, &SecurityService::OnePartition},
        {ZVM_SECURITY_GETLISTSQ, &SecurityService::Lists},
        {ZVM_SECURITY_GETSTATUSQ, &SecurityService::Status},
        {ZVM_SECURITY_SUBSCRIBE, &SecurityService::Subscribe},
        {ZVM_SECURITY_UNSUBSCRIBE, &SecurityService::Unsubscribe},
        {ZVM_SECURITY_ARMQ, &SecurityService::ArmOrDisarm},
        {ZVM_SECURITY_DISARMQ, &SecurityService::ArmOrDisarm},
        {ZVM_SECURITY_BYPASSZONEQ, &SecurityService::BypassOrUnbypass},
        {ZVM_SECURITY_UNBYPASSZONEQ, &SecurityService::BypassOrUnbypass},
        {ZVM_SECURITY_GETHISTORYQ, &SecurityService::Events},
    };
    // Both calls below get the same service, so they work on one alarm and one set of
    // subscriptions.
    const auto security = std::make_shared<SecurityService>();
    ServeTable(gateway, security, table);
    ForgetClosed(gateway, security);
}

}  // namespace samplegateway
