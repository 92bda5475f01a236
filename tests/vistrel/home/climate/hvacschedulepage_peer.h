#pragma once
// CHvacSchedulePageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/thermostatschedulewnd.h"

struct CHvacSchedulePageTestPeer {
    static CThermostatScheduleWnd* Chooser(const CHvacSchedulePage& x) { return x.m_chooser; }
};
