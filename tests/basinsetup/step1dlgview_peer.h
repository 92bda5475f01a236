#pragma once
// Step 1's logic behind its window, for the tests that run its timer on the
// virtual clock: the window's own timer runs on the wall clock.
#include "basinsetup/model/step1dlg.h"
#include "basinsetup/views/step1dlgview.h"

struct CStep1DlgViewTestPeer {
    static CStep1Dlg& Logic(CStep1DlgView& view) { return view.m_logic; }
};
