#pragma once
// CThermostatPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/thermostatpage.h"

struct CThermostatPageTestPeer {
    static CZVLabel* FanLabel(const CThermostatPage& x) { return x.m_fan; }
    // Null where the row or its rocker is not there.
    static CZVLabel* TimeLabel(const CThermostatPage& x) { return x.m_time; }
};
