#pragma once
// A gateway page button (types 150 and 174) that is on while pressed, its
// presses and releases sent straight to the gateway.
#include "vistrel/home/lighting/gatewaybutton.h"

class COnOffButton : public CGatewayButton {
public:
    enum : int { kPressId = 1000, kReleaseId = 1001 };
    static constexpr int kUiType = 150;
    static constexpr int kDeviceType = 174;

    COnOffButton(CZVWindow* parent, CZVRect rect, int commandId, int type, const CZVString& text, int fontSize,
                 COLORREF textColour, COLORREF faceColour, int parameter, const CZVString& iconName);

    int OnCommand(int id) override;
};
