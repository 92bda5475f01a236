/*
 * Turns changes to irrigation data into gateway requests and keeps the monthly percentages in step
 * with the answers. Changed zones and rules become requests paired with a pointer to their dirty
 * flag, and the writer sends them in one pass that clears the flags. Program start times and
 * seasonal percentages go out through the blocking query instead. The percentages first arrive
 * through the socket sink, so they are usable after its message handler has run.
 */
#include "vistrel/home/irrigation/irrigationmodel.h"

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "platform/clock.h"

int IrrigationQuery(CZVServer& server, uint16_t id, std::initializer_list<int32_t> values) {
    CZVQuery query(server, 0);
    CZVMSG request(0, id);
    for (int32_t value : values) request.WriteInt(value);
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request) ? 1 : 0;
}

// The write points at the zone's own flag, so the zone must stay in place until the pass is over.
// Zone 7 with pairs (1, 600) and (2, 300) is sent as 7, 2, 1, 600, 2, 300.
CIrrigationWrite ZoneWrite(CIrrigationZone& zone) {
    auto request = std::make_unique<CZVMSG>(0, ZVM_IRRIGATION_SETGROUPZONESQ);
    request->WriteInt(zone.id);
    request->WriteInt(static_cast<int32_t>(zone.runTimes.size()));
    for (const CZoneTimePair& pair : zone.runTimes) {
        request->WriteInt(pair.programId);
        request->WriteInt(pair.seconds);
    }
    return {std::move(request), &zone.dirty};
}

CIrrigationWrite RuleWrite(CPlantGroup& group) {
    auto request = std::make_unique<CZVMSG>(0, ZVM_IRRIGATION_SETWATERDAYSQ);
    request->WriteInt(group.id);
    request->WriteInt(group.rule);
    return {std::move(request), &group.dirty};
}

int CIrrigationWriter::IsWaitingOut() const {
    return m_unanswered && platform::TicksSince(m_unansweredAt) < kSilentWait;
}

int CIrrigationWriter::Write(std::vector<CIrrigationWrite> writes, int leaving) {
    if (!m_server || writes.empty()) return 0;
    size_t next = 0;
    int answered = 0;
    if (!IsWaitingOut()) {
        CZVQuery query(*m_server, 0);
        CZVMSG* answer = nullptr;
        answered = query.Query(&answer, writes[0].request.get()) ? 1 : 0;
        m_unanswered = !answered;
        m_unansweredAt = platform::GetTickCount();
        if (answered) *writes[0].dirty = 0;
        // While waiting out silence this stays 0, so a leaving pass sends the first write too.
        next = 1;  // sent, answered or not
    }
    if (!answered && !leaving) return 0;
    for (; next < writes.size(); ++next) {
        m_server->Send(writes[next].request.get());
        *writes[next].dirty = 0;
    }
    return answered;
}

void CIrrigationProgram::Commit() {
    if (!m_server) return;
    QACacheClear(*m_server);
    IrrigationQuery(*m_server, ZVM_IRRIGATION_SETSTARTTIMEQ, {m_id, m_timeType, m_timeValue});
}

CSeasonalAdjust::CSeasonalAdjust(CZVServer& server) : CSocketSink(server) {
    // Registered before the request goes out, so the answer finds a listener.
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_IRRIGATION_GETSEASONALQ);
    server.Send(&request);
}

CSeasonalAdjust::~CSeasonalAdjust() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CSeasonalAdjust::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_IRRIGATION_GETSEASONALA) return;
    message->ResetPosition();
    if (ReadSeasonalPercents(*message, &m_percents)) m_loaded = true;
}

int CSeasonalAdjust::WaitLoaded() {
    CZVServer* server = GetServer();
    const uint32_t start = platform::GetTickCount();
    while (!m_loaded && server && platform::TicksSince(start) < kLoadTimeout) {
        // Polling lets OnMessage run and set m_loaded inside this loop.
        server->PollAll();
        platform::Sleep(kLoadPause);
    }
    return m_loaded;
}

int CSeasonalAdjust::GetPercent(int month) const {
    return IsMonth(month) ? m_percents[static_cast<size_t>(month - 1)] : 0;
}

int CSeasonalAdjust::SetPercent(int month, int percent) {
    CZVServer* server = GetServer();
    if (!IsMonth(month) || !server) return 0;
    if (!IrrigationQuery(*server, ZVM_IRRIGATION_SETSEASONALQ, {month, percent})) return 0;
    m_percents[static_cast<size_t>(month - 1)] = static_cast<uint8_t>(percent);
    return 1;
}
