#pragma once
// CZV3DButtonTestPeer: what the tests read of a bevelled button that the program never asks it.
#include "widgets/buttons/zv3dbutton.h"

struct CZV3DButtonTestPeer {
    // The button whose faces this one shares, null when it renders its own.
    static CZV3DButton* LookSource(const CZV3DButton& button) { return button.m_lookSource; }
};
