#pragma once
// CScheduleTabsPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/schedule/scheduletabspage.h"

struct CScheduleTabsPageTestPeer {
    static int ScheduleCount(const CScheduleTabsPage& x) { return x.m_count; }
};
