/*
 * Exchanges one zone's data with the gateway and keeps the result for the climate pages. Each load
 * builds a request from the zone id, runs a query and hands the answer to a reader that takes the
 * fields strictly in wire order. Capability getters load the information on first use, whereas
 * status arrives separately through ParseStatus and programs through LoadSchedules. Saving,
 * following or leaving a schedule also names the zone requests whose answers the change affects.
 */
#include "vistrel/home/climate/thermostatzone.h"

#include <algorithm>

#include "core/messages/climatemessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "widgets/style/setserver.h"

namespace {

// The smallest program of a schedule answer: id, P and D.
constexpr int kProgramHeadBytes = 12;
// The smallest series entry: the dropped i32, an empty text and a colour.
constexpr int kSeriesEntryBytes = 20;

// Zero, negative values and 0x7FFF all mean the zone lacks the function; 1 means it has it.
bool Capable(int32_t value) { return value > 0 && value != 0x7FFF; }

}  // namespace

CThermostatZone::CThermostatZone(CZVServer* server, int zoneId, const CZVString& name, bool humidistat, bool extended)
    : m_server(server), m_zoneId(zoneId), m_name(name), m_humidistat(humidistat), m_extended(extended) {}

int CThermostatZone::LoadInfo() {
    if (!m_server) return 0;
    const std::unique_ptr<CZVMSG> request = ZoneRequest(m_extended ? ZVM_HVAC_GETZONEEXTQ : ZVM_HVAC_GETZONESTATUSQ);
    CZVQuery query(*m_server, true);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, request.get())) return 0;
    CSetServer* style = CSetServer::Get();
    return ReadInfo(answer, style && style->IsThemed());
}

// An extended answer carries only a number and a name here, so heat, cool and fan stay 0 and the
// zone reports none of them. A plain answer must hold at least its first five numbers; if it is
// shorter, 0 is returned before m_loaded is set.
int CThermostatZone::ReadInfo(CZVMSG* answer, bool themed) {
    int32_t heat = 0, cool = 0, fan = 0;
    if (m_extended) {
        int32_t spare = 0;
        std::string name;
        if (answer->ReadInt(spare) && answer->ReadString(name)) m_name = name.c_str();
    } else {
        m_sharedScheduleId = 0;
        int32_t capabilities = 0, shared = 0;
        if (!answer->ReadInt(heat) || !answer->ReadInt(cool) || !answer->ReadInt(fan) ||
            !answer->ReadInt(capabilities) || !answer->ReadInt(shared))
            return 0;
        m_capabilities = capabilities;
        m_sharedScheduleId = shared;
        int32_t dropped = 0;
        // Prefilled with the present values, so when the answer ends early the limits and values
        // not reached keep what they had.
        int32_t values[6] = {m_limits.heatMin, m_limits.heatMax, m_limits.coolMin,
                             m_limits.coolMax, m_infoValues[0],  m_infoValues[1]};
        if (answer->ReadInt(dropped) && answer->ReadInt(dropped)) {
            for (int32_t& value : values)
                if (!answer->ReadInt(value)) break;
        }
        m_limits = {values[0], values[1], values[2], values[3]};
        m_infoValues[0] = values[4];
        m_infoValues[1] = values[5];
        for (std::string& text : m_infoTexts)
            if (!answer->ReadString(text)) break;
    }
    // The result is ignored: a broken series list costs the graph some entries but does not fail
    // the load.
    if (themed) ReadSeriesLists(answer);
    m_hasHeat = Capable(heat);
    m_hasCool = Capable(cool);
    m_hasFan = Capable(fan);
    m_loaded = true;
    return 1;
}

int CThermostatZone::ReadSeriesLists(CZVMSG* answer) {
    // Pointers handed out by GetSeries and GetBand do not survive this.
    m_series.clear();
    m_bands.clear();
    for (std::vector<CZoneSeries>* list : {&m_series, &m_bands}) {
        int32_t count = 0;
        if (!answer->ReadInt(count)) return 0;
        const CBoundCount bound = BoundCount(count, *answer, kSeriesEntryBytes);
        // A cut count gives up at once. The second list starts where the first ends, so it could
        // not be found after a partial read.
        if (bound.cut) return 0;
        for (int i = 0; i < bound.count; ++i) {
            int32_t dropped = 0;
            std::string text;
            uint32_t colour = 0;
            if (!answer->ReadInt(dropped) || !answer->ReadString(text) || !answer->ReadColor(colour)) return 0;
            list->push_back({CZVString(text.c_str()), colour});
        }
    }
    return 1;
}

int CThermostatZone::ParseStatus(CZVMSG* message) {
    int32_t zone = 0;
    if (!message->ReadInt(zone) || zone != m_zoneId) return 0;
    CZoneStatus& s = m_status;
    // This is the order on the wire, not that of the struct; changing it would put values in the
    // wrong fields.
    int32_t* const values[] = {&s.systemMode,   &s.fanMode,    &s.holdMode,   &s.roomValue, &s.heatSetPoint,
                               &s.coolSetPoint, &s.heatActive, &s.coolActive, &s.fanActive, &s.outsideTemperature,
                               &s.spareValue,   &s.holdSeconds};
    // A message for this zone that ends early still counts as taken: the fields read so far are
    // new, the rest are old, and the result is 1.
    for (int32_t* value : values)
        if (!message->ReadInt(*value)) return 1;
    if (message->ReadString(s.statusText)) message->ReadInt(s.syncState);
    return 1;
}

int CThermostatZone::LoadSchedules() {
    // Cleared before the query, so a failed load leaves no programs, and pointers from GetProgram
    // end here in either case.
    m_programs.clear();
    if (!m_server) return 0;
    CZVQuery query(*m_server, true);
    CZVMSG* answer = nullptr;
    const std::unique_ptr<CZVMSG> request = ZoneRequest(ZVM_HVAC_GETSCHEDULEQ);
    if (!query.Query(&answer, request.get())) return 0;
    return ReadSchedules(answer);
}

int CThermostatZone::ReadSchedules(CZVMSG* answer) {
    m_programs.clear();
    int32_t count = 0;
    if (!answer->ReadInt(count)) return 0;
    const CBoundCount bound = BoundCount(count, *answer, kProgramHeadBytes);
    for (int i = 0; i < bound.count; ++i) {
        int32_t id = 0, periods = 0;
        if (!answer->ReadInt(id) || !answer->ReadInt(periods)) return 0;
        // Stored before its days are read, so a program whose days break off stays in the list
        // although the result is 0.
        m_programs.push_back(std::make_unique<CZoneProgram>(id, periods));
        if (!m_programs.back()->ReadDays(answer, periods, true)) return 0;
    }
    // With a cut count the programs that could be read are kept, but the caller is told that the
    // answer was not whole.
    return !bound.cut;
}

int CThermostatZone::SaveSchedules() {
    if (!m_server) return 0;
    CZVMSG request(0, ZVM_HVAC_SETSCHEDULEQ);
    request.WriteInt(m_zoneId);
    // The count must match the number of programs written below, because it tells the reader how
    // many follow.
    request.WriteInt(GetProgramCount());
    for (const auto& program : m_programs) {
        request.WriteInt(program->GetProgramId());
        request.WriteInt(program->GetPeriods());
        request.WriteInt(program->GetCount());
        program->WriteDays(&request, true);
    }
    CZVQuery query(*m_server);
    // Built like the request LoadSchedules sends, so the query knows which answer this save makes
    // out of date.
    query.SetChanges(ZoneRequests({ZVM_HVAC_GETSCHEDULEQ}));
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request);
}

std::unique_ptr<CZVMSG> CThermostatZone::ZoneRequest(uint16_t id) const {
    auto request = std::make_unique<CZVMSG>(0, id);
    request->WriteInt(m_zoneId);
    return request;
}

std::vector<std::unique_ptr<CZVMSG>> CThermostatZone::ZoneRequests(std::initializer_list<uint16_t> ids) const {
    std::vector<std::unique_ptr<CZVMSG>> requests;
    for (const uint16_t id : ids) requests.push_back(ZoneRequest(id));
    return requests;
}

int CThermostatZone::AskSharedSchedule(uint16_t request, int scheduleId) {
    if (!m_server) return 0;
    CZVQuery query(*m_server);
    // The zone's status names the schedule it follows, and its schedule is the one followed.
    query.SetChanges(ZoneRequests({ZVM_HVAC_GETZONESTATUSQ, ZVM_HVAC_GETSCHEDULEQ}));
    CZVMSG* answer = nullptr;
    return query.QueryAnswer2(&answer, request, m_zoneId, scheduleId);
}

int CThermostatZone::FollowSharedSchedule(int scheduleId) {
    if (!AskSharedSchedule(ZVM_HVAC_SETZONEVALUEQ, scheduleId)) return 0;
    // Changed only once the gateway has answered. The programs held are still the former ones
    // until LoadSchedules runs again.
    m_sharedScheduleId = scheduleId;
    return 1;
}

int CThermostatZone::LeaveSharedSchedule(int scheduleId) {
    if (!AskSharedSchedule(ZVM_HVAC_CLEARZONEVALUEQ, scheduleId)) return 0;
    m_sharedScheduleId = 0;
    return 1;
}

CZoneProgram* CThermostatZone::GetProgram(int index) const {
    return index >= 0 && index < GetProgramCount() ? m_programs[static_cast<size_t>(index)].get() : nullptr;
}

// A failed load leaves m_loaded false, so each later getter call tries again and may block again.
void CThermostatZone::EnsureLoaded() {
    if (!m_loaded) LoadInfo();
}

int CThermostatZone::GetSeriesCount() {
    EnsureLoaded();
    return static_cast<int>(m_series.size());
}

int CThermostatZone::GetBandCount() {
    EnsureLoaded();
    return static_cast<int>(m_bands.size());
}

bool CThermostatZone::HasHeat() {
    EnsureLoaded();
    // A humidistat never offers heat, whatever the gateway reports; cooling and fan are not masked
    // this way.
    return !m_humidistat && m_hasHeat;
}

bool CThermostatZone::HasCool() {
    EnsureLoaded();
    return m_hasCool;
}

bool CThermostatZone::HasFan() {
    EnsureLoaded();
    return m_hasFan;
}

bool CThermostatZone::HasAutoMode() {
    EnsureLoaded();
    return (m_capabilities & kZoneAutoMode) != 0;
}

bool CThermostatZone::HasEmergencyHeat() {
    EnsureLoaded();
    return !m_humidistat && (m_capabilities & kZoneEmergencyHeat) != 0;
}

int CThermostatZone::GetSharedScheduleId() {
    EnsureLoaded();
    return m_sharedScheduleId;
}

const CZoneSeries* CThermostatZone::GetSeries(int index) const {
    return index >= 0 && index < static_cast<int>(m_series.size()) ? &m_series[static_cast<size_t>(index)] : nullptr;
}

const CZoneSeries* CThermostatZone::GetBand(int index) const {
    return index >= 0 && index < static_cast<int>(m_bands.size()) ? &m_bands[static_cast<size_t>(index)] : nullptr;
}
