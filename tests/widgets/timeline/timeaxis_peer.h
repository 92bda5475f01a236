#pragma once
// CTimeAxisTestPeer: what the tests read of a zoom bar's row that the program never asks it.
#include "widgets/timeline/timeaxis.h"

struct CTimeAxisTestPeer {
    // The unit of the row's cells, a CTimeWindow kind.
    static int Kind(const CTimeAxis& axis) { return axis.m_kind; }
    // Units of time per cell on an axis of the kind and width showing the span.
    static int CellUnits(int kind, int spanMinutes, int width) {
        return CTimeAxis::CellUnits(kind, spanMinutes, width);
    }
};
