#pragma once
// The equipment lamps of a climate zone's main page: one per piece of
// equipment the zone has, from the right: Sync, Fan, Heat, Cool.
#include "vistrel/home/climate/thermostatzone.h"
#include "widgets/window/zvwindow.h"

// One lamp per piece of equipment the zone has, from the right: Sync, Fan,
// Heat, Cool.
class CThermostatModeButton;

class CEquipmentPanel : public CZVWindow {
public:
    static constexpr COLORREF kSyncColour = 0xFF00FF;
    static constexpr COLORREF kFanColour = 0x00FF00;
    static constexpr COLORREF kHeatColour = 0x0000FF;
    static constexpr COLORREF kCoolColour = 0xFF0000;

    CEquipmentPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone);

    // The lamps from the zone's status; animated when redraw is set.
    void Update(const CThermostatZone& zone, bool redraw);

private:
    CThermostatModeButton* m_sync = nullptr;
    CThermostatModeButton* m_fan = nullptr;
    CThermostatModeButton* m_heat = nullptr;
    CThermostatModeButton* m_cool = nullptr;
};
