#pragma once
// CZVDCTestPeer: what the tests read of a drawing context that the program never asks it.
#include <cstddef>

#include "gfx/zvdc.h"

struct CZVDCTestPeer {
    // How far above the y given to TextOut the font's line cell starts.
    static int LineOffset(const CZVDC& dc) { return dc.m_measure.GetLineOffset(); }
    // How many texts wait to be drawn on the surface.
    static size_t WaitingTexts(const CZVDC& dc) { return dc.m_deferred.size(); }
};
