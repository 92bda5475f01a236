#pragma once
// CHvacOptionFrame: the options of a zone's main page, a tabbed panel between the dial and the
// equipment lamps: "Schedule" (CHvacHoldPage), "Fan" (CHvacFanPage) and "Mode" (CHvacModePage).
// Each tab is a strip of radio options that sends the user's choice to the gateway and follows
// the zone's status. On a page too low for the dial above the options, the dial is the frame's
// first tab, "Set Points".
#include <vector>

#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/tabs/trregion.h"

class CHvacOptionPage;
class CThermostatDial;

class CHvacOptionFrame : public CTRRegion {
public:
    enum : int { kScheduleTab = 1012, kFanTab = 1013, kModeTab = 1014, kSetPointsTab = 1015 };

    // The strip of options below the tab row that a frame needs at the least.
    static constexpr int kLeastOptionsHeight = 30;

    // withDial: the zone's dial is a tab of the frame.
    CHvacOptionFrame(CZVWindow* parent, CZVRect rect, int styleClass, CThermostatZone& zone, bool withDial = false);

    // The least height of a frame of the panel class: its tab row and kLeastOptionsHeight.
    static int LeastHeight();
    ~CHvacOptionFrame() override;

    // Replaces the page by the tab's (other ids do nothing).
    void ShowOption(int tabId, bool repaint);
    // The page or the dial follows the zone; the tabs are disabled while the thermostat
    // is not ready.
    void Update(bool animate);
    int OnCommand(int id) override;

private:
    friend struct CHvacOptionFrameTestPeer;

    // The tab shown last, which every frame made after opens on, as long as the program runs.
    static inline int s_lastTab = kScheduleTab;

    static bool IsOptionTab(int id) { return id >= kScheduleTab && id <= kSetPointsTab; }

    CThermostatZone& m_zone;
    std::vector<int> m_tabIds;  // the tabs' ids, in the row's order
    // What the selected tab shows: an option page, or the dial.
    CHvacOptionPage* m_page = nullptr;
    CThermostatDial* m_dial = nullptr;
};
