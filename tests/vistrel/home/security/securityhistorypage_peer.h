#pragma once
// CSecurityHistoryPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/security/securityhistory.h"

struct CSecurityHistoryPageTestPeer {
    static const CSecurityStateBands& Bands(const CSecurityHistoryPage& x) { return x.m_bands; }
    static const CSecurityHistory& History(const CSecurityHistoryPage& x) { return x.m_history; }
};
