#pragma once
// CHvacOptionFrame: the options of a zone's main page, a tabbed panel between the dial and the
// equipment lamps: "Schedule" (CHvacHoldPage), "Fan" (CHvacFanPage) and "Mode" (CHvacModePage).
// Each tab is a strip of radio options that sends the user's choice to the gateway and follows
// the zone's status.
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/tabs/trregion.h"

class CHvacOptionPage;

class CHvacOptionFrame : public CTRRegion {
public:
    enum : int { kScheduleTab = 1012, kFanTab = 1013, kModeTab = 1014 };

    // The strip of options below the tab row that a frame needs at the least.
    static constexpr int kLeastOptionsHeight = 30;

    CHvacOptionFrame(CZVWindow* parent, CZVRect rect, int styleClass, CThermostatZone& zone);

    // The least height of a frame of the panel class: its tab row and kLeastOptionsHeight.
    static int LeastHeight();
    ~CHvacOptionFrame() override;

    // Replaces the page by the tab's (other ids do nothing).
    void ShowOption(int tabId, int repaint);
    // The page follows the zone; the tabs are disabled while the thermostat
    // is not ready.
    void Update(int animate);
    int OnCommand(int id) override;

private:
    friend struct CHvacOptionFrameTestPeer;

    // The tab shown last, which every frame made after opens on, as long as the program runs.
    static inline int s_lastTab = kScheduleTab;

    CThermostatZone& m_zone;
    CHvacOptionPage* m_page = nullptr;
};
