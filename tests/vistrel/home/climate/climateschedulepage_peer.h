#pragma once
// CClimateSchedulePageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/climateschedulepage.h"

struct CClimateSchedulePageTestPeer {
    // The shared schedule of the tab shown; -1 for none.
    static int ShownSchedule(const CClimateSchedulePage& x) { return x.m_shownSchedule; }
};
