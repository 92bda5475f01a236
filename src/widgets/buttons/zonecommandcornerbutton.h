#pragma once
// The gateway's command button on a corner piece of a remote keypad's pad
// circle: a click sends one gateway command.
#include "widgets/buttons/cornerbtn.h"

class CZoneCommandCornerButton : public CCornerButton {
public:
    // As the command button (CZoneCommandButton), on a corner piece of a keypad's pad circle.
    CZoneCommandCornerButton(CZVWindow* parent, CZVRect rect, int styleClass, int iconKind, const CZVString& caption,
                             int fontSize, COLORREF iconColour, COLORREF faceColour, const CZVString& iconName,
                             int commandCode, int cornerKind, int circleRadius, int centreX, int centreY);

    int OnCommand(int id) override;

private:
    int m_commandCode;
};
