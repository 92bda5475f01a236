#pragma once
// CPoolAdvSchedWndTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/pooladvschedwnd.h"

struct CPoolAdvSchedWndTestPeer {
    static int OtherCount(const CPoolAdvSchedWnd& x) { return x.m_otherCount; }
};
