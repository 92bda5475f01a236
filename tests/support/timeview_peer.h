#pragma once
// CTimeViewTestPeer: what the tests read of a history graph that the program never asks it.
#include "widgets/timeline/timeview.h"

struct CTimeViewTestPeer {
    static int SeriesCount(const CTimeView& view) { return view.m_seriesCount; }
    // The value at the top of the graph.
    static int ValueMax(const CTimeView& view) { return view.m_valueMax; }
    // Waiting for the data of the window shown.
    static bool IsLoading(const CTimeView& view) { return view.IsLoading(); }
    // The colours of the day bands and of the marked hours.
    static COLORREF BandColour(CTimeView& view) { return view.GetBandColour(); }
    static COLORREF HighlightColour(CTimeView& view) { return view.GetHighlightColour(); }
    // The share of the window that the ranges cover, in percent, as an interval row shows it.
    static int PercentOfWindow(CTimeView& view, const CTimeRanges& ranges) { return view.PercentOfWindow(ranges); }
};
