#pragma once
// CPoolMainPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolcircuitpage.h"
#include "vistrel/home/pool/poolmainpage.h"

struct CPoolMainPageTestPeer {
    // Body 0 or 1; null when the body has no panel.
    static CPoolHeatPage* HeatPanel(const CPoolMainPage& x, int body) { return x.m_heat[body]; }
    static CPoolCircuitPage* FeaturePage(const CPoolMainPage& x) { return x.m_features; }
};
