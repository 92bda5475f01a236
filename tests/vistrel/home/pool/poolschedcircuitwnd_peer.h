#pragma once
// CPoolSchedCircuitWndTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolschedcircuitwnd.h"

struct CPoolSchedCircuitWndTestPeer {
    static CZVLabel* StartLabel(const CPoolSchedCircuitWnd& x) { return x.m_start; }
    static CZVLabel* StopLabel(const CPoolSchedCircuitWnd& x) { return x.m_stop; }
    static int IsHeatShown(const CPoolSchedCircuitWnd& x) { return x.m_heatRows.IsAttached(); }
    static int IsSetPointShown(const CPoolSchedCircuitWnd& x) { return x.m_setPointRow.IsAttached(); }
    static int IsSmartStartShown(const CPoolSchedCircuitWnd& x) { return x.m_smartStartRow.IsAttached(); }
};
