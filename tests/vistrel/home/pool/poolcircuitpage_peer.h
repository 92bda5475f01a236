#pragma once
// CPoolCircuitPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolcircuitpage.h"

struct CPoolCircuitPageTestPeer {
    static int FirstIndex(const CPoolCircuitPage& x) { return x.m_first; }
    static CZV3DButton* Previous(const CPoolCircuitPage& x) { return x.m_previous; }
};
