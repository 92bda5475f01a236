#pragma once
// A gateway page button (type 121) whose touch goes straight to the gateway.
#include "widgets/buttons/zv3dbutton.h"

class CGatewayButton : public CZV3DButton {
public:
    // A parameter other than 0 shows that icon kind instead of the text
    // (kind 22: the gateway icon named by iconName).
    CGatewayButton(CZVWindow* parent, CZVRect rect, int commandId, int type, const CZVString& text, int fontSize,
                   COLORREF textColour, COLORREF faceColour, int parameter, const CZVString& iconName);

    int OnCommand(int id) override;

protected:
    int m_commandId;
    int m_type;
};
