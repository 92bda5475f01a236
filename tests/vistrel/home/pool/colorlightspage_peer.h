#pragma once
// CColorLightsPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/colorlightspage.h"

struct CColorLightsPageTestPeer {
    static CRRegion* Lower(const CColorLightsPage& x) { return x.m_lower; }
    static CTRRegion* Upper(const CColorLightsPage& x) { return x.m_upper; }
};
