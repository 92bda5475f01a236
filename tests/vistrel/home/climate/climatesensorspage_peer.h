#pragma once
// CClimateSensorsPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/climatesensorspage.h"

struct CClimateSensorsPageTestPeer {
    static CZVLabel* OutsideLabel(const CClimateSensorsPage& x) { return x.m_outside; }
};
