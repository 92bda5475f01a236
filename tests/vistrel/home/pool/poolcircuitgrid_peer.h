#pragma once
// CPoolCircuitGridTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolcircuitgrid.h"

struct CPoolCircuitGridTestPeer {
    static int LabelCount(const CPoolCircuitGrid& x) { return static_cast<int>(x.m_labels.size()); }
};
