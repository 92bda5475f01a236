#pragma once
// CIrrigationManualPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/irrigation/irrigationmanual.h"

struct CIrrigationManualPageTestPeer {
    static const std::vector<CManualZone>& Zones(const CIrrigationManualPage& x) { return x.m_zones; }
    static int32_t Mode(const CIrrigationManualPage& x) { return x.m_mode; }
    static CZV3DButton* StartButton(const CIrrigationManualPage& x) { return x.m_start; }
};
