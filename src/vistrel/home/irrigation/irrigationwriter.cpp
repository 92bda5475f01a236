/*
 * Builds the gateway requests for changed items and sends them so that a silent gateway holds up a
 * pass for one answer at most. Each request travels with a pointer to its item's dirty flag, which
 * Write clears. The writer remembers an unanswered query, so later passes can skip the wait.
 */
#include "vistrel/home/irrigation/irrigationwriter.h"

#include "core/messages/irrigationmessages.h"
#include "core/zvquery.h"
#include "platform/clock.h"

int IrrigationQuery(CZVServer& server, uint16_t id, std::initializer_list<int32_t> values) {
    CZVQuery query(server, false);
    CZVMSG request(0, id);
    for (int32_t value : values) request.WriteInt(value);
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request) ? 1 : 0;
}

CIrrigationWrite ZoneWrite(CIrrigationZone& zone) {
    auto request = std::make_unique<CZVMSG>(0, ZVM_IRRIGATION_SETGROUPZONESQ);
    request->WriteInt(zone.id);
    // A zone with two pairs sends six integers: id, 2, then programId and seconds twice.
    request->WriteInt(static_cast<int32_t>(zone.runTimes.size()));
    for (const CZoneTimePair& pair : zone.runTimes) {
        request->WriteInt(pair.programId);
        request->WriteInt(pair.seconds);
    }
    // The flag is borrowed, so the zone must stay in place until the write is done.
    return {std::move(request), &zone.dirty};
}

CIrrigationWrite RuleWrite(CPlantGroup& group) {
    auto request = std::make_unique<CZVMSG>(0, ZVM_IRRIGATION_SETWATERDAYSQ);
    request->WriteInt(group.id);
    request->WriteInt(group.rule);
    return {std::move(request), &group.dirty};
}

std::vector<CIrrigationWrite> DirtyZoneWrites(CIrrigationZones& zones) {
    std::vector<CIrrigationWrite> writes;
    for (CIrrigationZone& zone : zones)
        if (zone.dirty) writes.push_back(ZoneWrite(zone));
    return writes;
}

bool CIrrigationWriter::IsWaitingOut() const {
    if (!m_unanswered) return false;
    return (m_server && m_server->IsSilent()) || platform::TicksSince(m_unansweredAt) < kSilentWait;
}

int CIrrigationWriter::Write(std::vector<CIrrigationWrite> writes, bool leaving) {
    if (!m_server || writes.empty()) return 0;
    size_t next = 0;
    int answered = 0;
    // While waiting out, next stays 0: a leaving pass then sends the first write along with the
    // rest, and a tick's pass sends none.
    if (!IsWaitingOut()) {
        CZVQuery query(*m_server, false);
        CZVMSG* answer = nullptr;
        answered = query.Query(&answer, writes[0].request.get()) ? 1 : 0;
        m_unanswered = !answered;
        m_unansweredAt = platform::GetTickCount();
        if (answered) *writes[0].dirty = 0;
        next = 1;  // sent, answered or not
    }
    if (!answered && !leaving) return 0;
    for (; next < writes.size(); ++next) {
        m_server->Send(writes[next].request.get());
        *writes[next].dirty = 0;
    }
    return answered;
}
