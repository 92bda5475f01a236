#pragma once
// The status list of every thermostat.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/hvaczonelist.h"

class CThermostatList : public CClimateStatusList {
public:
    // Control types of the factory: 120 adds the "Schedule" column.
    enum : int { kTypePlain = 119, kTypeWithSchedule = 120 };

    CThermostatList(CZVWindow* parent, CZVRect rect, CZVServer& server, int controlType, int fontSize);

    void OnMessage(CZVMSG* message) override;
    int OnCommand(int id) override;

protected:
    int PollsNow() override;

private:
    CZVString ScheduleName(int scheduleId) const;
    // The "Schedule" column from the rows' last shared schedule ids.
    void WriteScheduleNames();

    std::unique_ptr<CHvacZoneList> m_schedules;  // type 120 only
    std::vector<int> m_rowSchedules;
};
