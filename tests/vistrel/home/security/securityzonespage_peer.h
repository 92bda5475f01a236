#pragma once
// CSecurityZonesPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/security/securityzones.h"

struct CSecurityZonesPageTestPeer {
    static CSecurityKeypadWnd* Keypad(const CSecurityZonesPage& x) { return x.m_keypad; }
    static CTextList* Bypassed(const CSecurityZonesPage& x) { return x.m_bypassed; }
    static CTextList* SystemFaults(const CSecurityZonesPage& x) { return x.m_faults; }
    static CTextList* ZoneFaults(const CSecurityZonesPage& x) { return x.m_zoneFaults; }
    // The label over the lists that shows: the alarm's, or else the status word's.
    static CZVLabel* ShownLabel(const CSecurityZonesPage& x) { return x.GetShownLabel(); }
    static bool IsAlarmShown(const CSecurityZonesPage& x) { return x.m_alarmShown; }
};
