#pragma once
// CTimeAxisTestPeer: what the tests read of a zoom bar's row that the program never asks it.
#include "widgets/timeline/timeaxis.h"

struct CTimeAxisTestPeer {
    // The unit of the row's cells, a CTimeWindow kind.
    static int Kind(const CTimeAxis& axis) { return axis.m_kind; }
};
