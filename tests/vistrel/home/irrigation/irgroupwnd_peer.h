#pragma once
// CIrGroupWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/irrigation/irgroupwnd.h"

struct CIrGroupWndTestPeer {
    static CIrrigationZones& Zones(CIrGroupWnd& x) { return x.m_zones; }
    static CWateringDaysPage* DaysPage(const CIrGroupWnd& x) { return x.m_days; }
};
