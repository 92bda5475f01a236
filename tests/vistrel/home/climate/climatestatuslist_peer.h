#pragma once
// CClimateStatusListTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/climatestatuslist.h"

struct CClimateStatusListTestPeer {
    static bool BlinkPhase(const CClimateStatusList& x) { return x.m_blink; }
};
