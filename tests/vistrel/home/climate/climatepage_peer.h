#pragma once
// CClimatePageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/climatepage.h"

struct CClimatePageTestPeer {
    static int ContentState(const CClimatePage& x) { return x.m_contentState; }
};
