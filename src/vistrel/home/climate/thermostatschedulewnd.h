#pragma once
// The chooser of a climate zone's schedule editor: "Active Schedule:" with
// the name of the shared schedule the zone follows, or "Individual", and
// Previous, Next and "Save as\nIndividual".
#include <vector>

#include "vistrel/home/climate/hvaczone.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/regions/rregion.h"

class CZVButton;
class CZVCheckButton;
class CZVLabel;

// "Active Schedule:" with the name of the shared schedule the zone follows,
// or "Individual", and Previous, Next and "Save as\nIndividual".
class CThermostatScheduleWnd : public CRRegion {
public:
    enum : int { kPreviousId = 1000, kNextId = 1001, kSaveId = 1002 };

    CThermostatScheduleWnd(CZVWindow* parent, CZVRect rect, const CHvacZoneList& list, CThermostatZone& zone,
                           int changeCommand, int saveCommand);

    int OnCommand(int id) override;
    // Shows the shared schedule the zone follows as the gateway took it (0: its own program).
    void ShowFollowed(int scheduleId);
    // 0: the zone's own program.
    int GetCurrentId() const { return m_ids[static_cast<size_t>(m_index)]; }

private:
    friend struct CThermostatScheduleWndTestPeer;

    // The chooser's place of the schedule; that of "Individual" for one it does not list.
    int IndexOf(int scheduleId) const;
    void ShowCurrent(bool animate);

    // Kept from the list as it was, whatever the gateway pushes later.
    std::vector<int> m_ids;  // 0, then the list's ids in order
    std::vector<CZVString> m_names;
    int m_index = 0;
    int m_changeCommand;
    int m_saveCommand;
    CZVLabel* m_name = nullptr;
    CZVButton* m_save = nullptr;
};
