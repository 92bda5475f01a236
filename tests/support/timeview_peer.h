#pragma once
// CTimeViewTestPeer: what the tests read of a history graph that the program never asks it.
#include "widgets/timeline/timeview.h"

struct CTimeViewTestPeer {
    static int SeriesCount(const CTimeView& view) { return view.m_seriesCount; }
    // The value at the top of the graph.
    static int ValueMax(const CTimeView& view) { return view.m_valueMax; }
};
