#pragma once
// CZoomBarTestPeer: what the tests read of a graph's zoom bar that the program never asks it.
#include "widgets/timeline/zoombar.h"

struct CZoomBarTestPeer {
    // The rows of cells: the coarse one and the fine one under it.
    static CTimeAxis* Axis(const CZoomBar& bar) { return bar.m_axis; }
    static CTimeAxis* FineAxis(const CZoomBar& bar) { return bar.m_fineAxis; }
    static CZVWindow* ZoomInButton(const CZoomBar& bar) { return bar.m_zoomInButton; }
    // How far the running movement has moved the graph, in pixels (left when negative).
    static int Offset(const CZoomBar& bar) { return bar.m_offset; }
};
