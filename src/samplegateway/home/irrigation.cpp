/*
 * Answers irrigation requests from an in-memory copy of the house's groups, programs, zones,
 * percentages and status. The copy is filled once, by asking the house the same questions a client
 * would ask, and from then on edits change only the copy. One mutex guards it, and each handler
 * holds it while reading or changing that state. Replies go to the requester alone; nothing is
 * pushed to other clients. Run history is not recorded but computed from the requested dates and
 * the zone order.
 */
#include "samplegateway/home/irrigation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/irrigationmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/common/times.h"

namespace samplegateway {

namespace {

constexpr int32_t kManualRunTime = 300;           // seconds, every zone's at start
constexpr int64_t kMorningRun = int64_t{6} * 60;  // minutes after midnight
constexpr int64_t kZoneRun = 15;                  // minutes each zone waters

struct Group {
    std::string name;
    int32_t id = 0;
    int32_t rule = 0;
};
struct Program {
    int32_t id = 0;
    std::string name;
    int32_t type = 0;
    int32_t value = 0;
};
struct Zone {
    int32_t id = 0;
    std::string name;
    std::vector<std::pair<int32_t, int32_t>> pairs;  // {program id, base seconds}
    int32_t manualTime = kManualRunTime;
    int32_t toRun = 0;
};
struct Status {
    int32_t mode = kIrrigationRunProgram;
    int32_t spare = 0;
    int32_t remaining = 0;
    int32_t rain = 0;
    std::string zone;
};

// Puts a question to the house as if a client with sender 0 had sent it, and returns the first
// answer's payload. No answer gives empty bytes, which the constructor then parses like any short
// payload.
Bytes HouseAnswer(const House& house, uint16_t id, std::initializer_list<int32_t> values = {}) {
    PayloadWriter request;
    for (int32_t value : values) request.Int(value);
    const auto answers = house.Respond({0, id, request});
    return answers.empty() ? Bytes{} : answers.front().payload;
}

class IrrigationState {
public:
    // Takes no lock, since no handler can reach the object before it is built. The house is not
    // kept, so it is needed only during this call.
    explicit IrrigationState(const House& house) {
        Bytes groups = HouseAnswer(house, ZVM_IRRIGATION_GETGROUPSQ);
        PayloadReader in(groups);
        int32_t count = 0;
        for (in.Int(&count); count-- > 0;) {
            // A record cut short ends the loop and is dropped, while the groups read before it
            // stay. A zero or negative count reads none.
            Group g;
            if (!in.String(&g.name) || !in.Int(&g.id) || !in.Int(&g.rule)) break;
            m_groups.push_back(g);
        }
        // Programs must be read before zones: a zone record carries one pair per program and no
        // pair count, so ReadZones takes the number from m_programs. With the order swapped it
        // would read no pairs and mistake them for the next zone.
        ReadPrograms(HouseAnswer(house, ZVM_IRRIGATION_GETSUMMARYQ));
        for (const Group& g : m_groups) ReadZones(g.id, HouseAnswer(house, ZVM_IRRIGATION_GETGROUPQ, {g.id}));
        Bytes seasonal = HouseAnswer(house, ZVM_IRRIGATION_GETSEASONALQ);
        PayloadReader percents(seasonal);
        percents.Raw(m_percents.data(), m_percents.size());
        Bytes status = HouseAnswer(house, ZVM_IRRIGATION_GETSTATUSQ);
        PayloadReader st(status);
        // The chain stops at the first field that cannot be read, so the fields after it keep
        // their defaults.
        st.Int(&m_status.mode) && st.Int(&m_status.spare) && st.Int(&m_status.remaining) && st.Int(&m_status.rain) &&
            st.String(&m_status.zone);
    }

    std::vector<Frame> Groups(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(static_cast<int32_t>(m_groups.size()));
        for (const Group& g : m_groups) out.String(g.name).Int(g.id).Int(g.rule);
        return Answer(request, out);
    }
    std::vector<Frame> Programs(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(static_cast<int32_t>(m_programs.size()));
        for (const Program& p : m_programs) out.Int(p.id).String(p.name).Int(p.type).Int(p.value);
        return Answer(request, out);
    }
    std::vector<Frame> GroupZones(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        int32_t count = 0;
        // The count goes out ahead of the zones, so the matches are counted in a pass of their
        // own. A request without a group id gets a count of 0.
        for (const auto& [group, zone] : m_zones) count += !values.empty() && group == values[0];
        out.Int(count);
        for (const auto& [group, zone] : m_zones) {
            if (values.empty() || group != values[0]) continue;
            out.Int(zone.id).String(zone.name);
            for (const auto& [program, seconds] : zone.pairs) out.Int(program).Int(seconds);
        }
        return Answer(request, out);
    }
    // {zone, count, count x {program, seconds}}.
    std::vector<Frame> SetZone(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        if (values.size() >= 2)
            if (Zone* zone = ZoneOf(values[0])) {
                // The count sent is held to the pairs that really arrived, and a negative one
                // becomes 0 before the cast could turn it into a huge size. For {7, 3, 1, 600, 2,
                // 300} there are six values, so (6 - 2) / 2 = 2 pairs are stored although 3 were
                // announced. The size check above keeps the subtraction from wrapping.
                const size_t count =
                    std::min<size_t>(static_cast<size_t>(std::max(values[1], 0)), (values.size() - 2) / 2);
                zone->pairs.clear();
                for (size_t i = 0; i < count; ++i) zone->pairs.emplace_back(values[2 + 2 * i], values[3 + 2 * i]);
            }
        // An unknown zone or a short request changes nothing but is still answered, with the same
        // empty payload as a success.
        return Answer(request, {});
    }
    std::vector<Frame> SetDays(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        for (Group& g : m_groups)
            if (values.size() >= 2 && g.id == values[0]) g.rule = values[1];
        return Answer(request, {});
    }
    std::vector<Frame> SetStart(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        for (Program& p : m_programs)
            if (values.size() >= 3 && p.id == values[0]) {
                p.type = values[1];
                p.value = values[2];
            }
        return Answer(request, {});
    }
    std::vector<Frame> RunPrograms(const Frame&) { return SetMode(kIrrigationRunProgram); }
    std::vector<Frame> AllOff(const Frame&) { return SetMode(kIrrigationOff); }
    // {0, 0} selects manual mode; {zone, seconds} runs the zone, 0 stops it.
    std::vector<Frame> ManualRun(const Frame& request) {
        const auto values = IntsOf(request);
        if (values.size() < 2) return {};
        // SetMode takes m_mutex itself and the mutex is not recursive, so this branch has to come
        // before the lock below.
        if (values[0] == 0) return SetMode(kIrrigationManual);
        std::lock_guard lock(m_mutex);
        // Only the zone's own run time changes, not the mode, and a negative time counts as a
        // stop. {5, 120} makes zone 5 report 120 in ManualZones until another request replaces it;
        // nothing counts it down.
        if (Zone* zone = ZoneOf(values[0])) zone->toRun = std::max(values[1], 0);
        return {};
    }
    std::vector<Frame> ManualZones(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(m_status.mode).Int(static_cast<int32_t>(m_zones.size()));
        for (const auto& [group, zone] : m_zones)
            out.Int(zone.id).String(zone.name).Int(zone.toRun).Int(zone.manualTime);
        return Answer(request, out);
    }
    std::vector<Frame> SetManualTime(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        if (values.size() >= 2)
            if (Zone* zone = ZoneOf(values[0])) zone->manualTime = values[1];
        return {};
    }
    // The remaining time is the house's own, so that pictures never depend on when they are taken.
    std::vector<Frame> GetStatus(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(m_status.mode).Int(m_status.spare).Int(m_status.remaining).Int(m_status.rain).String(m_status.zone);
        return Answer(request, out);
    }
    std::vector<Frame> Seasonal(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        for (uint8_t percent : m_percents) out.Byte(percent);
        return Answer(request, out);
    }
    std::vector<Frame> SetSeasonal(const Frame& request) {
        const auto values = IntsOf(request);
        std::lock_guard lock(m_mutex);
        // Positions are 1 to 12 on the wire and 0 to 11 in the array, and others are ignored. The
        // value is clamped so that the cast to a byte cannot wrap: {3, 300} stores 255 at index 2,
        // where a bare cast would give 44.
        if (values.size() >= 2 && values[0] >= 1 && values[0] <= 12)
            m_percents[static_cast<size_t>(values[0] - 1)] = static_cast<uint8_t>(std::clamp(values[1], 0, 255));
        return Answer(request, {});
    }
    // {-1, from, to}: one controller timeline and every day's run of each zone and of the rain sensor.
    std::vector<Frame> History(const Frame& request) {
        PayloadReader in(request.payload);
        int32_t all = 0;
        // Read only to move the reader on to the two times; its value does not narrow the answer.
        in.Int(&all);
        const auto from = ReadTime(in);
        const auto to = ReadTime(in);
        if (!from || !to) return {};
        std::lock_guard lock(m_mutex);
        std::vector<CZVTime> days;
        // The first day counts from its midnight even if the range starts later, and the end is
        // exclusive. From the 3rd at 10:00 to the 5th at 00:00 gives the 3rd and the 4th.
        for (CZVTime day = Midnight(*from); day < *to; day = PlusMinutes(day, int64_t{24} * 60)) days.push_back(day);
        // A range that is too long loses its oldest days, so the answer keeps the latest ones.
        // This must come before any count is written, as the counts below are taken from this
        // list.
        if (days.size() > kMaxHistoryDays) days.erase(days.begin(), days.end() - kMaxHistoryDays);
        PayloadWriter out;
        // Two entries per day, matching the two Interval calls in the loop below; a further
        // interval there needs this factor changed too.
        out.Int(1).String("Controller").Int(static_cast<int32_t>(2 * days.size()));
        // Zones water one after another from 06:00, so four zones end at 360 + 4 * 15 = 420
        // minutes, or 07:00.
        const int64_t programEnd = kMorningRun + kZoneRun * static_cast<int64_t>(m_zones.size());
        for (const CZVTime& day : days) {
            Interval(out, PlusMinutes(day, 0), PlusMinutes(day, kMorningRun), kIrrigationOff);
            Interval(out, PlusMinutes(day, kMorningRun), PlusMinutes(day, programEnd), kIrrigationRunProgram);
        }
        // One more than the zones, for the rain sensor's entry that closes the payload.
        out.Int(static_cast<int32_t>(m_zones.size() + 1));
        int64_t start = kMorningRun;
        for (const auto& [group, zone] : m_zones) {
            out.String(zone.name).Int(static_cast<int32_t>(days.size()));
            for (const CZVTime& day : days) Range(out, PlusMinutes(day, start), PlusMinutes(day, start + kZoneRun));
            // Moves on once per zone, not per day, so a zone has the same slot every day: the
            // first 06:00 to 06:15, the second 06:15 to 06:30. The last slot ends at programEnd,
            // which keeps the zones in step with the controller timeline.
            start += kZoneRun;
        }
        // The rain sensor was wet on every third day's afternoon.
        std::vector<CZVTime> wet;
        // Counted from the first day kept, not from the calendar: seven days give indexes 0, 3 and
        // 6. The days are collected first because their number precedes them in the payload.
        for (size_t i = 0; i < days.size(); i += 3) wet.push_back(days[i]);
        out.String("Rain").Int(static_cast<int32_t>(wet.size()));
        for (const CZVTime& day : wet)
            Range(out, PlusMinutes(day, int64_t{14} * 60), PlusMinutes(day, int64_t{17} * 60));
        return {{request.sender, ZVM_IRRIGATION_GETHISTORYA, out}};
    }

private:
    // Relies on a reply's id being its request's id plus one, so it suits only messages numbered
    // in such pairs.
    static std::vector<Frame> Answer(const Frame& request, Bytes payload) {
        return {{request.sender, static_cast<uint16_t>(request.id + 1), std::move(payload)}};
    }
    static void Interval(PayloadWriter& out, const CZVTime& start, const CZVTime& end, int32_t mode) {
        WriteTime(out, start);
        WriteTime(out, end);
        out.Int(mode);
    }
    static void Range(PayloadWriter& out, const CZVTime& start, const CZVTime& end) {
        WriteTime(out, start);
        WriteTime(out, end);
    }
    // Locks for itself, so callers must not hold m_mutex. It returns no frames; a client sees the
    // new mode when it next asks for the status or the manual zones.
    std::vector<Frame> SetMode(int32_t mode) {
        std::lock_guard lock(m_mutex);
        m_status.mode = mode;
        return {};
    }
    void ReadPrograms(const Bytes& payload) {
        PayloadReader in(payload);
        int32_t count = 0;
        for (in.Int(&count); count-- > 0;) {
            Program p;
            if (!in.Int(&p.id) || !in.String(&p.name) || !in.Int(&p.type) || !in.Int(&p.value)) break;
            m_programs.push_back(p);
        }
    }
    // Appends one group's zones behind those already read. A record that ends early is dropped
    // whole, so every zone kept here has exactly one pair per program.
    void ReadZones(int32_t group, const Bytes& payload) {
        PayloadReader in(payload);
        int32_t count = 0;
        for (in.Int(&count); count-- > 0;) {
            Zone zone;
            if (!in.Int(&zone.id) || !in.String(&zone.name)) return;
            for (size_t p = 0; p < m_programs.size(); ++p) {
                std::pair<int32_t, int32_t> pair;
                if (!in.Int(&pair.first) || !in.Int(&pair.second)) return;
                zone.pairs.push_back(pair);
            }
            m_zones.emplace_back(group, zone);
        }
    }
    // Call with m_mutex held, and use the pointer only while holding it. An unknown id gives null,
    // and if an id occurs twice the first entry wins.
    Zone* ZoneOf(int32_t id) {
        for (auto& [group, zone] : m_zones)
            if (zone.id == id) return &zone;
        return nullptr;
    }

    std::mutex m_mutex;
    std::vector<Group> m_groups;
    std::vector<Program> m_programs;
    // Kept in the order the groups were read, which also sets each zone's watering slot in
    // History. Its size is fixed after construction.
    std::vector<std::pair<int32_t, Zone>> m_zones;  // {group id, zone}
    std::array<uint8_t, 12> m_percents{};
    Status m_status;
};

}  // namespace

void ServeIrrigation(Gateway& gateway, const House& house) {
    auto state = std::make_shared<IrrigationState>(house);
    const Served<IrrigationState> table[] = {
        {ZVM_IRRIGATION_GETGROUPSQ, &IrrigationState::Groups},
        {ZVM_IRRIGATION_GETSUMMARYQ, &IrrigationState::Programs},
        {ZVM_IRRIGATION_GETGROUPQ, &IrrigationState::GroupZones},
        {ZVM_IRRIGATION_SETGROUPZONESQ, &IrrigationState::SetZone},
        {ZVM_IRRIGATION_SETWATERDAYSQ, &IrrigationState::SetDays},
        {ZVM_IRRIGATION_SETSTARTTIMEQ, &IrrigationState::SetStart},
        {ZVM_IRRIGATION_RUNPROGRAMS, &IrrigationState::RunPrograms},
        {ZVM_IRRIGATION_ALLOFF, &IrrigationState::AllOff},
        {ZVM_IRRIGATION_MANUALRUN, &IrrigationState::ManualRun},
        {ZVM_IRRIGATION_GETMANUALZONESQ, &IrrigationState::ManualZones},
        {ZVM_IRRIGATION_SETMANUALTIME, &IrrigationState::SetManualTime},
        {ZVM_IRRIGATION_GETHISTORYQ, &IrrigationState::History},
        {ZVM_IRRIGATION_GETSTATUSQ, &IrrigationState::GetStatus},
        {ZVM_IRRIGATION_GETSEASONALQ, &IrrigationState::Seasonal},
        {ZVM_IRRIGATION_SETSEASONALQ, &IrrigationState::SetSeasonal},
    };
    ServeTable(gateway, state, table);
}

}  // namespace samplegateway
