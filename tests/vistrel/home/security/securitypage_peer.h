#pragma once
// CSecurityPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitypage.h"

struct CSecurityPageTestPeer {
    static CSecurityKeypadWnd* Keypad(const CSecurityPage& x) { return x.m_keypad; }
};
