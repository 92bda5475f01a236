#pragma once
// CSceneButtonTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/lighting/scenebutton.h"

struct CSceneButtonTestPeer {
    static int KeypadId(const CSceneButton& x) { return x.m_keypadId; }
    // The look the last flash of a long press showed.
    static int FlashState(const CSceneButton& x) { return x.m_flashState; }
};
