#pragma once
// CSecuritySummaryPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/security/securitypages.h"

struct CSecuritySummaryPageTestPeer {
    static CSecurityPartition* Current(const CSecuritySummaryPage& x) { return x.m_current; }
};
