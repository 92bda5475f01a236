#pragma once
// The bevelled button that the gateway places on its pages and that turns a
// click into one gateway command.
#include "widgets/buttons/zv3dbutton.h"

class CZoneCommandButton : public CZV3DButton {
public:
    // The button's command is the command code itself (factory types 124 and 159).
    CZoneCommandButton(CZVWindow* parent, CZVRect rect, int styleClass, int iconKind, const CZVString& caption,
                       int fontSize, COLORREF iconColour, COLORREF faceColour, const CZVString& iconName,
                       int commandCode);

    // The command code goes to the gateway with the audio zone, and no further.
    int OnCommand(int id) override;

private:
    int m_commandCode;
};
