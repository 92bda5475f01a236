#pragma once
// CHvacOptionFrameTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/climate/hvacoptions.h"

struct CHvacOptionFrameTestPeer {
    static CHvacOptionPage* OptionPage(const CHvacOptionFrame& x) { return x.m_page; }
    // The tab a frame opens on, as when the program starts.
    static void ForgetTheLastTab() { CHvacOptionFrame::s_lastTab = CHvacOptionFrame::kScheduleTab; }
};
