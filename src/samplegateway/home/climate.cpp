#include "samplegateway/home/climate.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/requestvalues.h"
#include "samplegateway/common/style.h"
#include "samplegateway/common/times.h"
#include "samplegateway/home/poolhistory.h"

namespace samplegateway {

namespace {

// The numbers of a zone's status, in the order of the answer after the zone id.
enum Field : size_t { kMode, kFan, kHold, kRoom, kHeat, kCool, kHeatOn, kCoolOn, kFanOn, kOutside, kSpare, kSeconds };
constexpr size_t kFields = 12;
constexpr int32_t kFirstZone = 1;
constexpr int32_t kLastZone = 16;

// A thermostat's row of the lists (home page, Sensors): room, heat and cool set points, status
// (bit 7 override, bit 6 alert, 0x20 heating, 0x10 cooling, the low bits the mode), fan, hold,
// two spare bytes, then the shared schedule.
enum RowByte : size_t { kRowRoom, kRowHeat, kRowCool, kRowStatus, kRowFan, kRowHold };
constexpr size_t kRowBytes = 8;
constexpr uint8_t kRowHeating = 0x20;
constexpr uint8_t kRowCooling = 0x10;
constexpr uint8_t kRowFlags = 0xC0;
constexpr uint8_t kRowMode = 0x0F;

// The row's schedule when the zone runs a program of its own.
constexpr int32_t kOwnProgram = 0;

struct ThermostatRow {
    int32_t zone = 0;
    std::array<uint8_t, kRowBytes> bytes{};
    int32_t schedule = 0;
};

// The house's rows, each with the zone of the thermostat list at its place.
std::vector<ThermostatRow> ThermostatRows(const House& house) {
    std::vector<ThermostatRow> rows;
    const Bytes payload = house.Payload(ZVM_HVAC_GETTHERMOSTATSQ);
    const auto thermostats = house.Records("climate_thermostats");
    PayloadReader in(payload);
    int32_t count = 0;
    if (!thermostats || !in.Int(&count)) return rows;
    for (int32_t i = 0; i < count && static_cast<size_t>(i) < thermostats->size(); ++i) {
        ThermostatRow row;
        const int64_t* zone = std::get_if<int64_t>(&(*thermostats)[static_cast<size_t>(i)].back());
        if (!zone || !in.Raw(row.bytes.data(), row.bytes.size()) || !in.Int(&row.schedule)) break;
        row.zone = static_cast<int32_t>(*zone);
        rows.push_back(row);
    }
    return rows;
}

struct ZoneStatus {
    std::array<int32_t, kFields> values{};
    std::string text;
    int32_t sync = 0;
};

// A zone's day, in the answer's order: room, outside, heat and cool set points; fan, heating
// and cooling running times.
constexpr std::optional<DailyCurve> kZoneCurves[] = {DailyCurve{72, 2, 16}, DailyCurve{75, 10, 15},
                                                     DailyCurve{68, 2, 18}, DailyCurve{77, 1, 14}};
constexpr DailyRun kZoneRuns[] = {{6 * 60, 22 * 60}, {6 * 60, 7 * 60 + 30}, {13 * 60, 16 * 60 + 5}};
// A themed zone's own curves and bands, taken in turn for as many as its information announces.
constexpr std::optional<DailyCurve> kExtraCurves[] = {DailyCurve{45, 8, 15}, DailyCurve{60, 5, 9}};
constexpr DailyRun kExtraRuns[] = {{18 * 60, 20 * 60 + 30}, {2 * 60, 4 * 60}};

// The extra series and bands a zone's information announces to a themed client.
struct ExtraCounts {
    int32_t series = 0;
    int32_t bands = 0;
};
// Per zone, for a themed client; none for a plain one.
using ZoneExtras = std::optional<std::map<int32_t, ExtraCounts>>;

// A list of the information's entries (a spare value, a name, a colour of three values): its count.
std::optional<int32_t> EntryCount(PayloadReader& in) {
    int32_t count = 0;
    if (!in.Int(&count) || count < 0) return std::nullopt;
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        std::string name;
        if (!in.Int(&value) || !in.String(&name) || !in.Int(&value) || !in.Int(&value) || !in.Int(&value))
            return std::nullopt;
    }
    return count;
}

// The counts that each zone's information of request `id` announces after its leading values
// and texts.
ZoneExtras AnnouncedExtras(const House& house, uint16_t id, int values, int texts) {
    if (!ThemesTheTablet(house)) return std::nullopt;
    std::map<int32_t, ExtraCounts> extras;
    for (int32_t zone = kFirstZone; zone <= kLastZone; ++zone) {
        const auto answers = house.Respond({0, id, PayloadWriter().Int(zone)});
        if (answers.empty()) continue;
        PayloadReader in(answers.front().payload);
        int32_t value = 0;
        std::string text;
        bool read = true;
        for (int i = 0; i < values; ++i) read = read && in.Int(&value);
        for (int i = 0; i < texts; ++i) read = read && in.String(&text);
        const std::optional<int32_t> series = read ? EntryCount(in) : std::nullopt;
        const std::optional<int32_t> bands = series ? EntryCount(in) : std::nullopt;
        if (bands) extras[zone] = {*series, *bands};
    }
    return extras;
}

// {zone, start, end, sink}: the history of the range, to the sink; for a themed client the
// zone's extra curves and bands follow, as many as its information announces.
std::vector<Frame> History(const Frame& request, const ZoneExtras& extras) {
    PayloadReader in(request.payload);
    int32_t zone = 0, sink = 0;
    if (!in.Int(&zone)) return {};
    const std::optional<CZVTime> start = ReadTime(in), end = ReadTime(in);
    if (!start || !end || !in.Int(&sink)) return {};
    Bytes history = DailyHistory(*start, *end, kZoneCurves, kZoneRuns);
    if (extras) {
        const auto found = extras->find(zone);
        const ExtraCounts counts = found != extras->end() ? found->second : ExtraCounts{};
        auto append = [&](const Bytes& bytes) { history.insert(history.end(), bytes.begin(), bytes.end()); };
        append(PayloadWriter().Int(counts.series));
        for (int32_t i = 0; i < counts.series; ++i)
            append(DailyHistory(*start, *end, std::span(kExtraCurves).subspan(i % std::size(kExtraCurves), 1), {}));
        append(PayloadWriter().Int(counts.bands));
        for (int32_t i = 0; i < counts.bands; ++i)
            append(DailyHistory(*start, *end, {}, std::span(kExtraRuns).subspan(i % std::size(kExtraRuns), 1)));
    }
    return {{static_cast<uint16_t>(sink), ZVM_HVAC_HISTORYDATA, std::move(history)}};
}

// {zone, start, end, sink}: the summary of the window, to the sink.
std::vector<Frame> Summary(const Frame& request) {
    std::array<int32_t, 1> zone{};
    PayloadReader in(request.payload);
    int32_t sink = 0;
    if (!in.Int(&zone[0]) || !ReadTime(in) || !ReadTime(in) || !in.Int(&sink)) return {};
    return {{static_cast<uint16_t>(sink), ZVM_HVAC_HISTORYLABELS,
             PayloadWriter().String("Heating: 3 h 20 min").String("Cooling: 1 h 05 min")}};
}

class ClimateState {
public:
    // A zone's information: 13 values and 2 texts; an extended zone's: a value and its name.
    explicit ClimateState(const House& house)
        : m_zoneExtras(AnnouncedExtras(house, ZVM_HVAC_GETZONESTATUSQ, 13, 2)),
          m_extendedExtras(AnnouncedExtras(house, ZVM_HVAC_GETZONEEXTQ, 1, 1)),
          m_rows(ThermostatRows(house)) {
        for (int32_t zone = kFirstZone; zone <= kLastZone; ++zone) {
            const auto answers = house.Respond({0, ZVM_HVAC_GETTHERMOSTATQ, PayloadWriter().Int(zone)});
            if (answers.empty()) continue;
            PayloadReader in(answers.front().payload);
            int32_t id = 0;
            ZoneStatus status;
            if (!in.Int(&id) || id != zone) continue;
            for (int32_t& value : status.values)
                if (!in.Int(&value)) return;
            in.String(&status.text);
            in.Int(&status.sync);
            m_zones[zone] = status;
        }
    }

    std::vector<Frame> Status(const Frame& request) {
        const auto zone = LeadingInts<1>(request);
        std::lock_guard lock(m_mutex);
        if (!zone || !m_zones.count((*zone)[0])) return {};
        return {{request.sender, ZVM_HVAC_GETTHERMOSTATA, Payload((*zone)[0])}};
    }
    std::vector<Frame> Subscribe(const Frame& request) {
        const auto sink = LeadingInts<1>(request);
        if (!sink) return {};
        std::lock_guard lock(m_mutex);
        m_sinks.insert(SinkOf(request, (*sink)[0]));
        return {{request.sender, ZVM_HVAC_SUBSCRIBEA, {}}};
    }
    std::vector<Frame> Unsubscribe(const Frame& request) {
        const auto sink = LeadingInts<1>(request);
        if (!sink) return {};
        std::lock_guard lock(m_mutex);
        m_sinks.erase(SinkOf(request, (*sink)[0]));
        return {};
    }
    void Closed(ConnectionId connection) {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_sinks, [connection](const ClientSink& sink) { return sink.connection == connection; });
    }
    std::vector<Frame> SetHeat(const Frame& request) { return SetOne(request, kHeat); }
    std::vector<Frame> SetCool(const Frame& request) { return SetOne(request, kCool); }
    // {zone, system mode, fan mode}.
    std::vector<Frame> SetMode(const Frame& request) {
        const auto values = LeadingInts<3>(request);
        if (!values) return {};
        return Change((*values)[0], [&](ZoneStatus& zone) {
            zone.values[kMode] = (*values)[1];
            zone.values[kFan] = (*values)[2];
        });
    }
    // {zone, hold mode}: -1 leaves the hold as it is.
    std::vector<Frame> SetHold(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values || (*values)[1] < 0 || (*values)[1] > 3) return {};
        return Change((*values)[0], [&](ZoneStatus& zone) { zone.values[kHold] = (*values)[1]; });
    }
    // {zone, seconds}: a timed hold of that long.
    std::vector<Frame> SetTimedHold(const Frame& request) {
        const auto values = LeadingInts<2>(request);
        if (!values) return {};
        return Change((*values)[0], [&](ZoneStatus& zone) {
            zone.values[kHold] = 3;
            zone.values[kSeconds] = std::max((*values)[1], 0);
        });
    }
    // The thermostats' rows as their zones stand now.
    std::vector<Frame> Rows(const Frame& request) {
        std::lock_guard lock(m_mutex);
        PayloadWriter out;
        out.Int(static_cast<int32_t>(m_rows.size()));
        for (ThermostatRow row : m_rows) {
            const auto zone = m_zones.find(row.zone);
            if (zone != m_zones.end()) Follow(row.bytes, zone->second);
            out.Raw(row.bytes.data(), row.bytes.size()).Int(row.schedule);
        }
        return {{request.sender, ZVM_HVAC_GETTHERMOSTATSA, out}};
    }
    // {zone, shared id}: the zone's row names the shared schedule it follows from now on, or
    // none (0) once it leaves it for a program of its own; the schedules, served before, answer
    // the request.
    std::vector<Frame> FollowShared(const Frame& request) { return RowSchedule(request, true); }
    std::vector<Frame> LeaveShared(const Frame& request) { return RowSchedule(request, false); }
    std::vector<Frame> ZoneHistory(const Frame& request) { return History(request, m_zoneExtras); }
    std::vector<Frame> ExtendedHistory(const Frame& request) { return History(request, m_extendedExtras); }
    std::vector<Frame> Graph(const Frame& request) { return Summary(request); }

private:
    std::vector<Frame> RowSchedule(const Frame& request, bool follow) {
        const auto values = LeadingInts<2>(request);
        if (!values) return {};
        std::lock_guard lock(m_mutex);
        for (ThermostatRow& row : m_rows)
            if (row.zone == (*values)[0]) row.schedule = follow ? (*values)[1] : kOwnProgram;
        return {};
    }
    // {zone, value}: the field takes the value.
    std::vector<Frame> SetOne(const Frame& request, Field field) {
        const auto values = LeadingInts<2>(request);
        if (!values) return {};
        return Change((*values)[0], [&](ZoneStatus& zone) { zone.values[field] = (*values)[1]; });
    }
    static void Follow(std::array<uint8_t, kRowBytes>& row, const ZoneStatus& zone) {
        auto byte = [](int32_t value) { return static_cast<uint8_t>(value); };
        row[kRowRoom] = byte(zone.values[kRoom]);
        row[kRowHeat] = byte(zone.values[kHeat]);
        row[kRowCool] = byte(zone.values[kCool]);
        row[kRowStatus] =
            static_cast<uint8_t>((row[kRowStatus] & kRowFlags) | (zone.values[kHeatOn] ? kRowHeating : 0) |
                                 (zone.values[kCoolOn] ? kRowCooling : 0) | (zone.values[kMode] & kRowMode));
        row[kRowFan] = byte(zone.values[kFanOn]);
        row[kRowHold] = byte(zone.values[kHold]);
    }
    Bytes Payload(int32_t zone) const {
        const ZoneStatus& status = m_zones.at(zone);
        PayloadWriter out;
        out.Int(zone);
        for (int32_t value : status.values) out.Int(value);
        out.String(status.text).Int(status.sync);
        return out;
    }
    template <class Set>
    std::vector<Frame> Change(int32_t zone, Set set) {
        std::lock_guard lock(m_mutex);
        auto found = m_zones.find(zone);
        if (found == m_zones.end()) return {};
        set(found->second);
        std::vector<Frame> pushes;
        for (const ClientSink& sink : m_sinks) pushes.push_back(ToSink(sink, ZVM_HVAC_GETTHERMOSTATA, Payload(zone)));
        return pushes;
    }

    const ZoneExtras m_zoneExtras;
    const ZoneExtras m_extendedExtras;
    std::vector<ThermostatRow> m_rows;  // the house's, followed by the zones when answered
    std::mutex m_mutex;
    std::map<int32_t, ZoneStatus> m_zones;
    std::set<ClientSink> m_sinks;
};

}  // namespace

void ServeClimate(Gateway& gateway, const House& house) {
    const Served<ClimateState> table[] = {
        {ZVM_HVAC_GETTHERMOSTATQ, &ClimateState::Status},
        {ZVM_HVAC_SUBSCRIBEQ, &ClimateState::Subscribe},
        {ZVM_HVAC_UNSUBSCRIBE, &ClimateState::Unsubscribe},
        {ZVM_HVAC_SETHEATSETPOINT, &ClimateState::SetHeat},
        {ZVM_HVAC_SETCOOLSETPOINT, &ClimateState::SetCool},
        {ZVM_HVAC_SETMODE, &ClimateState::SetMode},
        {ZVM_HVAC_SETHOLD, &ClimateState::SetHold},
        {ZVM_HVAC_SETTIMEDHOLD, &ClimateState::SetTimedHold},
        {ZVM_HVAC_GETHISTORYQ, &ClimateState::ZoneHistory},
        {ZVM_HVAC_GETHISTORYEXTQ, &ClimateState::ExtendedHistory},
        {ZVM_HVAC_GETGRAPHQ, &ClimateState::Graph},
        {ZVM_HVAC_GETTHERMOSTATSQ, &ClimateState::Rows},
        {ZVM_HVAC_SETZONEVALUEQ, &ClimateState::FollowShared, true},
        {ZVM_HVAC_CLEARZONEVALUEQ, &ClimateState::LeaveShared, true},
    };
    const auto climate = std::make_shared<ClimateState>(house);
    ServeTable(gateway, climate, table);
    ForgetClosed(gateway, climate);
}

}  // namespace samplegateway
