#pragma once
// "Email Settings"' first tick, for the tests that run it at once: the
// window's own timer runs on the wall clock.
#include "basinsetup/views/emaildlgview.h"

struct CEmailDlgViewTestPeer {
    static void Tick(CEmailDlgView& view) { view.m_logic.OnTimer(); }
};
