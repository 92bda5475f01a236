/*
 * Shows which equipment of a zone is running. The constructor makes a lamp for each piece the zone
 * has and stores it through its slot pointer; a missing piece leaves its member null, and Update
 * skips nulls when it turns the status flags into the lamps' check states.
 */
#include "vistrel/home/climate/equipmentpanel.h"

#include <utility>

#include "vistrel/home/climate/thermostatmodebutton.h"
#include "widgets/window/styleclass.h"

CEquipmentPanel::CEquipmentPanel(CZVWindow* parent, CZVRect rect, CThermostatZone& zone)
    : CZVWindow(parent, rect, kClassPanel) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    zone.HasHeat();  // the capabilities below are the loaded ones
    struct Lamp {
        bool present;
        const char* caption;
        COLORREF colour;
        CThermostatModeButton** slot;
    };
    const Lamp lamps[] = {
        {(zone.GetCapabilities() & kZoneSync) != 0, "Sync", kSyncColour, &m_sync},
        {zone.HasFan() != 0, "Fan", kFanColour, &m_fan},
        {zone.HasHeat() != 0, "Heat", kHeatColour, &m_heat},
        {zone.HasCool() != 0, "Cool", kCoolColour, &m_cool},
    };
    const int count =
        static_cast<int>(std::count_if(std::begin(lamps), std::end(lamps), [](const Lamp& l) { return l.present; }));
    if (count == 0) return;
    // Integer division leaves its remainder as a gap on the left: three lamps in a width of 100
    // get 33 each, at x 67, 34 and 1. The return above keeps a zero count out of the division.
    const int share = rect.w / count;
    int right = rect.w;
    for (const Lamp& lamp : lamps) {
        if (!lamp.present) continue;
        auto* button =
            &AddChild<CThermostatModeButton>(CZVRect(right - share, 0, share, rect.h), lamp.caption, lamp.colour);
        *lamp.slot = button;
        right -= share;
    }
}

void CEquipmentPanel::Update(const CThermostatZone& zone, bool redraw) {
    const CZoneStatus& s = zone.GetStatus();
    const std::pair<CThermostatModeButton*, int> states[] = {
        {m_heat, s.heatActive}, {m_cool, s.coolActive}, {m_fan, s.fanActive}, {m_sync, s.syncState == 0}};
    for (const auto& [lamp, on] : states)
        if (lamp) lamp->SetCheck(on != 0, redraw);
}
