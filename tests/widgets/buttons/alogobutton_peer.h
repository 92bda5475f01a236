#pragma once
// CALogoButtonTestPeer: what the tests read of the logo button that the program never asks it.
#include "widgets/buttons/alogobutton.h"

struct CALogoButtonTestPeer {
    static COLORREF LogoColor(const CALogoButton& button) { return button.m_logoColor; }
    // The logo drawn onto a face of the test's own, as the button draws it onto its faces.
    static void ApplyGatewayLogo(CALogoButton& button, CDibDC* face) { button.ApplyGatewayLogo(face); }
};
