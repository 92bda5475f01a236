#pragma once
// CPoolHistoryPageTestPeer: the history the page read from the gateway's answer, which it only
// draws; the tests check what was read, and what a cut answer leaves.
#include "vistrel/home/pool/poolhistory.h"

struct CPoolHistoryPageTestPeer {
    static const CPoolHistory& History(const CPoolHistoryPage& x) { return x.m_history; }
};
