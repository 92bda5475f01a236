#pragma once
// CHvacZoneMainPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/equipmentpanel.h"
#include "vistrel/home/climate/hvaczonemainpage.h"
#include "vistrel/home/climate/thermostatmodebutton.h"

struct CHvacZoneMainPageTestPeer {
    static CThermostatDial* Dial(const CHvacZoneMainPage& x) { return x.m_dial; }
    static CEquipmentPanel* Equipment(const CHvacZoneMainPage& x) { return x.m_equipment; }
    static CThermostatModeButton* OutsideDisplay(const CHvacZoneMainPage& x) { return x.m_outside; }
    static CHvacOptionFrame* Options(const CHvacZoneMainPage& x) { return x.m_options; }
};
