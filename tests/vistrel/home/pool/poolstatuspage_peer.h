#pragma once
// CPoolStatusPageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/poolstatuspage.h"

struct CPoolStatusPageTestPeer {
    static int RowKey(const CPoolStatusPage& x, int index) { return x.m_rows[static_cast<size_t>(index)].key; }
};
