#pragma once
// CSetPointScaleTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/setpointscale.h"

struct CSetPointScaleTestPeer {
    static int Cool(const CSetPointScale& x) { return x.m_cool; }
    static int Heat(const CSetPointScale& x) { return x.m_heat; }
};
