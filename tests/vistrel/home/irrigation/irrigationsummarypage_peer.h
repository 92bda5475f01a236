#pragma once
// CIrrigationSummaryPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/irrigation/irrigationsummary.h"

struct CIrrigationSummaryPageTestPeer {
    static CZVRadio* ModeRadio(const CIrrigationSummaryPage& x) { return x.m_modeRadio; }
    static const std::vector<std::unique_ptr<CIrrigationProgram>>& Programs(const CIrrigationSummaryPage& x) {
        return x.m_programs;
    }
    static CSeasonalAdjust& Seasonal(CIrrigationSummaryPage& x) { return x.m_seasonal; }
    static CZVLabel* StatusLabel(const CIrrigationSummaryPage& x) { return x.m_statusLabel; }
};
