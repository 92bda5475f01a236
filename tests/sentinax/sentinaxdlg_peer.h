#pragma once
// The roster behind the main window's list, for the tests: its systems in
// configuration order, which no window shows, and its poll threads.
#include "sentinax/model/sentinaxdlg.h"

struct CSentinaxDlgTestPeer {
    static CSystemRoster& Roster(CSentinaxDlg& dialog) { return dialog.m_roster; }
};
