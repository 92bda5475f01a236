#pragma once
// CHouseModeButtonTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/house/housemodebutton.h"

struct CHouseModeButtonTestPeer {
    static int Mode(const CHouseModeButton& x) { return x.m_mode; }
    // The mode the gateway last reported; -1 before it has.
    static int32_t ReportedMode(const CHouseModeButton& x) { return x.m_reportedMode; }
};
