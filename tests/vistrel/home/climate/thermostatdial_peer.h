#pragma once
// CThermostatDialTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/setpointpanel.h"
#include "vistrel/home/climate/thermostatdial.h"

struct CThermostatDialTestPeer {
    static CSetPointPanel* CoolPanel(const CThermostatDial& x) { return x.m_cool.Get(); }
    static CZVLabel* RoomLabel(const CThermostatDial& x) { return x.m_roomLabel; }
    // Null when the zone has no such equipment.
    static CSetPointPanel* HeatPanel(const CThermostatDial& x) { return x.m_heat.Get(); }
};
