#pragma once
// CSecurityKeypadWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/security/securitykeypad.h"

struct CSecurityKeypadWndTestPeer {
    static const std::string& Code(const CSecurityKeypadWnd& x) { return x.m_code; }
};
