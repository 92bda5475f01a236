#pragma once
// CHvacZonePageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hvaczonepage.h"

struct CHvacZonePageTestPeer {
    static int CurrentTab(const CHvacZonePage& x) { return x.m_currentTab; }
};
