#pragma once
// CZVCheckButtonTestPeer: what the tests read of a check button that the program never asks it.
#include "widgets/buttons/zvchkbutton.h"

struct CZVCheckButtonTestPeer {
    static bool IsBlinking(const CZVCheckButton& button) { return button.m_blinking; }
    // The step of the check animation, 0 (unchecked) to kLevels (checked).
    static int AnimationLevel(const CZVCheckButton& button) { return button.m_level; }
    // 0 while no animation runs.
    static int AnimationDirection(const CZVCheckButton& button) { return button.m_direction; }
};
