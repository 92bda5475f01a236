#pragma once
// CDayPartSelectorTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/daypartselector.h"

struct CDayPartSelectorTestPeer {
    static CHvacPgmGraph* Graph(const CDayPartSelector& x) { return x.m_graph; }
    static const std::vector<CThermostatPage*>& Panels(const CDayPartSelector& x) { return x.m_panels; }
};
