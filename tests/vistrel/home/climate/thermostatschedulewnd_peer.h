#pragma once
// CThermostatScheduleWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/thermostatschedulewnd.h"

struct CThermostatScheduleWndTestPeer {
    static CZVLabel* NameLabel(const CThermostatScheduleWnd& x) { return x.m_name; }
    static CZVButton* SaveButton(const CThermostatScheduleWnd& x) { return x.m_save; }
};
