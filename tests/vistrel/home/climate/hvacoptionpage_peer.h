#pragma once
// CHvacOptionPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hvacoptionpage.h"

struct CHvacOptionPageTestPeer {
    static CZVRadio* Radio(const CHvacOptionPage& x) { return x.m_radio; }
};
