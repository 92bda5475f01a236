#pragma once
// CTabContainerTestPeer: what the tests read of a tab container that the program never asks it.
#include "widgets/tabs/tabcontainer.h"

struct CTabContainerTestPeer {
    // How the row's right end meets what lies beside it (2: it gives way to a side list).
    static int RightEndStyle(const CTabContainer& container) { return container.m_rightEnd; }
};
