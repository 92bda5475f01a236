#pragma once
// CTimeWindowTestPeer: what the tests read of a time window that the program never asks it.
#include "widgets/timeline/timewindow.h"

struct CTimeWindowTestPeer {
    // How many windows zooming in may go back to.
    static int ZoomOutDepth(const CTimeWindow& window) { return static_cast<int>(window.m_outStack.size()); }
};
