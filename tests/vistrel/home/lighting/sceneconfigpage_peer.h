#pragma once
// CSceneConfigPageTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/sceneconfigpage.h"

struct CSceneConfigPageTestPeer {
    static CTextList* AllDevices(const CSceneConfigPage& x) { return x.m_devices; }
    static CScrollPanel* Rows(const CSceneConfigPage& x) { return x.m_rows; }
};
