#pragma once
// CZVButtonTestPeer: what the tests read of a button that the program never asks it.
#include "widgets/buttons/zvbutton.h"

struct CZVButtonTestPeer {
    static CSoundClip* PressSound(const CZVButton& button) { return button.m_pressSound; }
    static CSoundClip* ClickSound(const CZVButton& button) { return button.m_clickSound; }
    // The interval of the next repeat while the button is held, in ms.
    static int RepeatInterval(const CZVButton& button) { return button.m_currentInterval; }
    static int IconLayout(const CZVButton& button) { return button.m_iconLayout; }
};
