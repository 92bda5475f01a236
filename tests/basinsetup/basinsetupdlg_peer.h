#pragma once
// The model the main dialog holds, for the tests: whether the gateway's
// configuration is loaded or was dropped, and the model the wizard's steps
// run on, which the tests open their steps over; and whether its status
// question still waits, which the tests wait for before they look.
#include <memory>

#include "basinsetup/model/basinsetupdlg.h"
#include "core/basinsetup.h"

struct CBasinSetupDlgTestPeer {
    static std::shared_ptr<CBasinSetup> Model(const CBasinSetupDlg& dialog) { return dialog.m_model; }
    static bool Asking(const CBasinSetupDlg& dialog) { return dialog.m_status.IsWaiting(); }
};
