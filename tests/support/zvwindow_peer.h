#pragma once
// CZVWindowTestPeer: what the tests reach of the window base that the program never asks it.
#include <vector>

#include "widgets/window/zvwindow.h"

struct CZVWindowTestPeer {
    // The background's split of the regions around the rectangles that opaque children cover.
    static void SubtractHoles(std::vector<CZVRect>& regions, const std::vector<CZVRect>& holes) {
        CZVWindow::SubtractHoles(regions, holes);
    }
    // The level that the highlight's next step shows; below 0 once the highlight has ended (-1 when
    // it was stopped, or never started).
    static int HighlightCountdown(const CZVWindow& window) { return window.m_highlight.Countdown(); }
    // The caption is laid out again on the next paint: a new text, or one no fitter has sized.
    static bool IsTextChanged(const CZVWindow& window) { return window.IsTextChanged(); }
};
