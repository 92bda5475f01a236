/*
 * Carries shared schedules between gateway messages and CHvacZone objects: one function sends a
 * schedule's periods, the other rebuilds a whole list from a payload.
 */
#include "vistrel/home/climate/hvaczone.h"

#include <string>

#include "core/messages/climatemessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"

namespace {

// The smallest shared schedule: id, an empty name, program id, P and D.
constexpr int kSharedHeadBytes = 20;

}  // namespace

int CHvacZone::SaveSetPoints(CZVServer& server) const {
    CZVMSG request(0, ZVM_HVAC_SETZONESETPOINTSQ);
    request.WriteInt(m_scheduleId);
    request.WriteInt(GetCount());
    WriteDays(&request, false);
    CZVQuery query(server);
    CZVMSG* answer = nullptr;
    return query.Query(&answer, &request);
}

int ReadSharedSchedules(CZVMSG* message, CHvacZones* zones) {
    zones->clear();
    int32_t count = 0;
    if (!message->ReadInt(count)) return 0;
    // The bound uses the smallest size one schedule can have. A count that was cut makes the
    // result 0 even if each schedule taken was read whole.
    const CBoundCount bound = BoundCount(count, *message, kSharedHeadBytes);
    for (int i = 0; i < bound.count; ++i) {
        int32_t id = 0, programId = 0, periods = 0;
        std::string name;
        if (!message->ReadInt(id) || !message->ReadString(name) || !message->ReadInt(programId) ||
            !message->ReadInt(periods))
            return 0;
        zones->push_back(std::make_unique<CHvacZone>(programId, periods, id, CZVString(name.c_str())));
        // The schedule is in the list before its days are read, so a failure here leaves it as the
        // last item.
        if (!zones->back()->ReadDays(message, periods, false)) return 0;
    }
    return !bound.cut;
}
