#pragma once
// CPoolHeatPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolheat.h"

struct CPoolHeatPageTestPeer {
    static CZVLabel* SetPointLabel(const CPoolHeatPage& x) { return x.m_setPointLabel; }
    static const CCircuitButtons& CircuitButtons(const CPoolHeatPage& x) { return x.m_circuits; }
    // Off, Heater, Solar (null without solar or heat pump).
    static CZVLabel* Indicator(const CPoolHeatPage& x, int index) { return x.m_indicators[static_cast<size_t>(index)]; }
    static int SetPoint(const CPoolHeatPage& x) { return x.m_setPoint; }
    static CZVLabel* TemperatureLabel(const CPoolHeatPage& x) { return x.m_temperatureLabel; }
};
