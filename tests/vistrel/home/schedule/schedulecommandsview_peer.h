#pragma once
// CScheduleCommandsViewTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/schedule/schedulecommands.h"

struct CScheduleCommandsViewTestPeer {
    static CScheduleTabsPage* TabsPage(const CScheduleCommandsView& x) { return x.m_tabs; }
};
