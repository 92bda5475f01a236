#pragma once
// CDayPartSelector: the day editor of a thermostat program: one panel per
// period of the day (CThermostatPage) over a graph of the day's periods and
// set points (CHvacPgmGraph). The editor changes the day record it is given
// in place and marks itself changed; the schedule page writes the program
// back.
#include <vector>

#include "core/zvserver.h"
#include "gfx/zvrect.h"
#include "vistrel/home/climate/dayperiods.h"
#include "vistrel/home/climate/zoneprogram.h"
#include "widgets/window/zvwindow.h"

class CHvacPgmGraph;
class CThermostatPage;

class CDayPartSelector : public CZVWindow {
public:
    static constexpr int kStripHeight = 125;
    static constexpr int kStripHeightWithFan = 160;
    static constexpr int kPanelGap = 5;
    static constexpr int kGraphGap = 10;

    CDayPartSelector(CZVWindow* parent, CZVRect rect, CMaskRecord& day, int periods, const CPeriodOptions& options);

    int OnCommand(int id) override;

    CMaskRecord& GetDay() const { return m_day; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    friend struct CDayPartSelectorTestPeer;

    CMaskRecord& m_day;
    std::vector<CThermostatPage*> m_panels;
    CHvacPgmGraph* m_graph = nullptr;  // none where the panels leave no room
    bool m_changed = false;
};
