#pragma once
// CIrrigationHistoryPageTestPeer: the history the page read from the gateway's answer, which it
// only draws; the tests check what was read, and what a cut answer leaves.
#include "vistrel/home/irrigation/irrigationhistory.h"

struct CIrrigationHistoryPageTestPeer {
    static const CIrrigationHistory& History(const CIrrigationHistoryPage& x) { return x.m_history; }
};
