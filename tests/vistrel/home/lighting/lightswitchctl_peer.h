#pragma once
// CLightSwitchCtlTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/lightswitch.h"

struct CLightSwitchCtlTestPeer {
    static CZVLevelBar* LevelControl(const CLightSwitchCtl& x) { return x.m_level; }
    static int32_t Options(const CLightSwitchCtl& x) { return x.m_options; }
};
