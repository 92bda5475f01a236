#pragma once
// CThermostatZone: one zone (a thermostat or a humidistat) with its capabilities, live status,
// set-point limits and weekly programs. Nothing here draws. The loads and saves are blocking
// queries: they hold the main loop up to the query's time-out.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/zvstring.h"
#include "vistrel/home/climate/climatemodel.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/lists/statuslist.h"

// An extra series of the history graph.
struct CZoneSeries {
    CZVString text;
    COLORREF colour = 0;
};

// The live values of a zone.
struct CZoneStatus {
    int heatSetPoint = kNoClimateValue;  // a humidistat's low set point
    int coolSetPoint = kNoClimateValue;  // a humidistat's high set point
    int roomValue = kNoClimateValue;
    int systemMode = kModeOff;
    int fanMode = 0;
    int holdMode = 0;
    int holdSeconds = 0;
    int heatActive = 0;
    int coolActive = 0;
    int fanActive = 0;
    int outsideTemperature = kNoClimateValue;
    int spareValue = kNoClimateValue;
    std::string statusText;
    int syncState = 1;  // the zone is in sync while this is 0
};

struct CZoneLimits {
    int heatMin = 0;
    int heatMax = 100;
    int coolMin = 0;
    int coolMax = 100;
};

class CThermostatZone : public CStatusRecord {
public:
    // server may be null for a zone that only carries a row's values.
    CThermostatZone(CZVServer* server, int zoneId, const CZVString& name, bool humidistat, bool extended);

    // Asks the zone's information (the answer cache may answer); 1 or 0.
    int LoadInfo();
    // Reads a ZVM_HVAC_GETZONESTATUSA (or, for an extended zone,
    // ZVM_HVAC_GETZONEEXTA) payload; the series lists only when themed.
    int ReadInfo(CZVMSG* answer, bool themed);
    // A ZVM_HVAC_GETTHERMOSTATA payload; 0, nothing changed, for another zone.
    int ParseStatus(CZVMSG* message);
    // Replaces the programs with the gateway's; 1 or 0 (what was read stays).
    int LoadSchedules();
    int ReadSchedules(CZVMSG* answer);
    // Sends every program; 1 when the gateway answered.
    int SaveSchedules();
    int FollowSharedSchedule(int scheduleId);
    int LeaveSharedSchedule(int scheduleId);

    // Null for a zone that only carries a row's values.
    CZVServer* GetServer() const { return m_server; }
    int GetZoneId() const { return m_zoneId; }
    CZVString GetName() const { return m_name; }
    bool IsHumidistat() const { return m_humidistat; }
    bool IsExtended() const { return m_extended; }
    bool IsLoaded() const { return m_loaded; }
    bool IsPanelZone() const { return m_panelZone; }
    void SetPanelZone(bool on) { m_panelZone = on; }
    const CZoneStatus& GetStatus() const { return m_status; }
    const CZoneLimits& GetLimits() const { return m_limits; }
    int GetCapabilities() const { return m_capabilities; }

    int GetProgramCount() const { return static_cast<int>(m_programs.size()); }
    // Null outside the list.
    CZoneProgram* GetProgram(int index) const;

    // These load the information first while it is not loaded.
    int GetSeriesCount();
    int GetBandCount();
    bool HasHeat();
    bool HasCool();
    bool HasFan();
    bool HasAutoMode();
    bool HasEmergencyHeat();
    int GetSharedScheduleId();
    // Null outside the lists; they load nothing.
    const CZoneSeries* GetSeries(int index) const;
    const CZoneSeries* GetBand(int index) const;

private:
    void EnsureLoaded();
    int ReadSeriesLists(CZVMSG* answer);
    // A request about this zone: {zone id}.
    std::unique_ptr<CZVMSG> ZoneRequest(uint16_t id) const;
    std::vector<std::unique_ptr<CZVMSG>> ZoneRequests(std::initializer_list<uint16_t> ids) const;
    // Follows or leaves a shared schedule; the zone's cached status and schedule go with it.
    int AskSharedSchedule(uint16_t request, int scheduleId);

    CZVServer* m_server;
    CZoneStatus m_status;
    CZoneLimits m_limits;
    std::vector<CZoneSeries> m_series;
    std::vector<CZoneSeries> m_bands;
    int m_zoneId;
    CZVString m_name;
    bool m_hasHeat = false;
    bool m_hasCool = false;
    bool m_hasFan = false;
    bool m_humidistat;
    bool m_extended;
    int m_capabilities = 0;
    int m_sharedScheduleId = -1;
    bool m_loaded = false;
    std::vector<std::unique_ptr<CZoneProgram>> m_programs;
    int m_infoValues[2] = {};
    std::string m_infoTexts[2];
    bool m_panelZone = false;
};
