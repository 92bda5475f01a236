#pragma once
// CScheduleTypePageTestPeer: what the tests read of the page that the program never asks it.
#include "vistrel/home/pool/scheduletypepage.h"

struct CScheduleTypePageTestPeer {
    static CZVWindow* Inner(const CScheduleTypePage& x) { return x.m_inner; }
};
