#pragma once
// CTabStripTestPeer: what the tests read of a tab strip that the program never asks it.
#include "widgets/tabs/tabstrip.h"

struct CTabStripTestPeer {
    // Pixels the row moves when it scrolls by one tab: how far a drag must go to scroll a tab.
    static int StepWidth(CTabStrip& strip) { return strip.GetStepWidth(); }
    // Whether the row is on its way, sliding after a drag or a page, to where it comes to rest.
    static bool IsSliding(const CTabStrip& strip) { return strip.m_slideSurface != nullptr; }
};
