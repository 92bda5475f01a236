#pragma once
// CHvacZone: one shared schedule of the gateway, a weekly program that several zones can follow.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "gfx/zvstring.h"
#include "vistrel/home/climate/zoneprogram.h"

class CHvacZone : public CZoneProgram {
public:
    CHvacZone(int programId, int periods, int scheduleId, const CZVString& name)
        : CZoneProgram(programId, periods), m_scheduleId(scheduleId), m_name(name) {}

    int GetScheduleId() const { return m_scheduleId; }
    CZVString GetName() const { return m_name; }
    // ZVM_HVAC_SETZONESETPOINTSQ with the records' periods; 1 when answered.
    int SaveSetPoints(CZVServer& server) const;

private:
    int m_scheduleId;
    CZVString m_name;
};

using CHvacZones = std::vector<std::unique_ptr<CHvacZone>>;

// Reads a ZVM_HVAC_SUBSCRIBEZONESA payload into zones (which it empties
// first); times are kept as sent. 0 at the first failed read; what was
// read stays.
int ReadSharedSchedules(CZVMSG* message, CHvacZones* zones);
