#pragma once
// CHvacHistoryGraphTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hvachistorygraph.h"

struct CHvacHistoryGraphTestPeer {
    static const CClimateSummary& Summary(const CHvacHistoryGraph& x) { return x.m_summary; }
    static const CClimateHistory& History(const CHvacHistoryGraph& x) { return x.m_history; }
};
