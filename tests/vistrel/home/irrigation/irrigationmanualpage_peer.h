#pragma once
// CIrrigationManualPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/irrigation/irrigationmanual.h"

struct CIrrigationManualPageTestPeer {
    static const std::vector<CManualZone>& Zones(const CIrrigationManualPage& x) { return x.m_zones; }
    static CZV3DButton* StartButton(const CIrrigationManualPage& x) { return x.m_start; }
};
