#pragma once
// CKeypadCtlTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/keypadctl.h"

struct CKeypadCtlTestPeer {
    static int KeypadId(const CKeypadCtl& x) { return x.m_keypadId; }
    static const std::vector<CKeypadEntryRecord>& EditorEntries(const CKeypadCtl& x) { return x.m_entries; }
};
