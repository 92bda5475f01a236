#pragma once
// CHostedViewWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hostedviewwnd.h"
#include "vistrel/home/climate/hvachistorygraph.h"

struct CHostedViewWndTestPeer {
    static CHvacHistoryGraph* Graph(const CHostedViewWnd& x) { return x.m_graph; }
};
