#pragma once
// CALogoButton: a bevelled button whose face carries a gateway logo,
// recoloured and lit by the face's shading.
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/controlfields.h"

class CZVImage;

class CALogoButton : public CZV3DButton {
public:
    // Factory type 160; the caption names the logo.
    CALogoButton(CZVWindow* parent, const CControlFields& fields, const CZVString& caption);
    ~CALogoButton() override;

    int OnImageReady(CDibDC* picture) override;
    CDibDC* GetNormalImage() override;
    CDibDC* GetPressedImage() override;

private:
    friend struct CALogoButtonTestPeer;

    // Draws the gateway's logo onto the face in the logo colour.
    void ApplyGatewayLogo(CDibDC* face);
    CDibDC* DecoratedFace(bool pressed);

    CZVImage* m_picture = nullptr;
    bool m_normalDone = false;
    bool m_pressedDone = false;
    COLORREF m_logoColor;
};
