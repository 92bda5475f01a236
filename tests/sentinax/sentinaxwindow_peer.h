#pragma once
// The main window's logic, for the tests that put systems into it as
// refreshes would, or start it without the window's idle timer: no window
// shows a way to do either.
#include "sentinax/model/sentinaxdlg.h"
#include "sentinax/views/sentinaxwindow.h"

struct CSentinaxDlgWindowTestPeer {
    static CSentinaxDlg& Dialog(CSentinaxDlgWindow& window) { return *window.m_logic; }
};
