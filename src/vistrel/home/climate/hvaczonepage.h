#pragma once
// One climate zone shown with a row of tabs: its main page, its history and
// one schedule per program.
#include <memory>

#include "core/zvserver.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/home/climate/thermostatdial.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/tabs/trregion.h"

class CTimeWindow;

class CHvacZonePage : public CTRRegion {
public:
    // Tab ids.
    enum : int { kTabMain = 3000, kTabHistory = 3001, kTabFirstSchedule = 3002, kTabLastSchedule = 3099 };

    // Without a list the page makes and owns its own. The history tab shows
    // the time window given, kept by the caller across tabs and zones;
    // without one each history tab starts on a day ending now.
    CHvacZonePage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, COLORREF faceColour,
                  CHvacZoneList* schedules, bool history, CTimeWindow* historyWindow = nullptr);
    ~CHvacZonePage() override;

    // The zone (not owned): tabs anew, then the current tab.
    void SetZoneModel(CThermostatZone* zone, bool repaint);
    // A zone of its own, loaded from the gateway.
    void SetZone(int zoneId);
    void ShowTab(int id, bool repaint);
    int OnCommand(int id) override;

    CThermostatZone* GetZone() const { return m_zone; }

private:
    friend struct CHvacZonePageTestPeer;

    // The tabs of the zone; selects the tab of keepId (or the nearest) and
    // returns its id.
    int BuildZoneTabs(int keepId);
    CZVString ScheduleTabText(const CZoneProgram& program) const;

    CZVServer& m_server;
    std::unique_ptr<CThermostatZone> m_ownZone;
    CThermostatZone* m_zone = nullptr;
    std::unique_ptr<CHvacZoneList> m_ownSchedules;
    CHvacZoneList* m_schedules;
    bool m_history;
    CTimeWindow* m_historyWindow;
    int m_currentTab = kTabMain;
    CZVWindow* m_content = nullptr;
    std::vector<int> m_tabIds;
};
