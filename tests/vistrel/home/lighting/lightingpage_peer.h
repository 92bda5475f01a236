#pragma once
// CLightingPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/lightingpage.h"

struct CLightingPageTestPeer {
    static int CurrentCommand(const CLightingPage& x) { return x.m_currentCommand; }
};
