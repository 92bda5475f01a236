#pragma once
// CALogoButtonTestPeer: what the tests read of the logo button that the program never asks it.
#include "widgets/buttons/alogobutton.h"

struct CALogoButtonTestPeer {
    static COLORREF LogoColor(const CALogoButton& button) { return button.m_logoColor; }
};
