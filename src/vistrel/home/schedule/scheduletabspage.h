#pragma once
// CScheduleTabsPage: the lighting schedules as tabs, the shown one's events below; it takes the
// picked commands for the shown event.
#include <cstdint>

#include "core/zvserver.h"
#include "vistrel/home/schedule/lightcommandwnd.h"
#include "widgets/tabs/trregion.h"

class CScheduleEventsPanel;
class IHouseModeNames;

// The schedules as tabs; it takes the picked commands for the shown event.
class CScheduleTabsPage : public CTRRegion, public ILightCommandOwner {
public:
    static constexpr int kFirstScheduleId = 3000;

    CScheduleTabsPage(CZVWindow* parent, CZVRect rect, COLORREF colour, CZVServer& server,
                      const IHouseModeNames* modes);

    int OnCommand(int id) override;
    int AddKeypadCommand(int32_t item) override;
    int AddSwitchCommand(int32_t x, int32_t y) override;

private:
    friend struct CScheduleTabsPageTestPeer;

    int Load();
    void ShowSchedule(int id, bool redraw);

    CZVServer& m_server;
    const IHouseModeNames* m_modes;
    int m_count = 0;
    CScheduleEventsPanel* m_panel = nullptr;
};
