/*
 * Turns the press and the release of one button into an "on" and an "off" message for the gateway;
 * the button's type picks which of two messages carries the state, and any other type sends
 * nothing.
 */
#include "vistrel/home/lighting/onoffbutton.h"

#include "core/messages/lightingmessages.h"
#include "core/messages/shellmessages.h"
#include "widgets/window/gateway.h"

COnOffButton::COnOffButton(CZVWindow* parent, CZVRect rect, int commandId, int type, const CZVString& text,
                           int fontSize, COLORREF textColour, COLORREF faceColour, int parameter,
                           const CZVString& iconName)
    : CGatewayButton(parent, rect, commandId, type, text, fontSize, textColour, faceColour, parameter, iconName) {
    // The press and release ids set below carry the whole action, so the button has no separate
    // click command.
    m_clickId = kNoCommand;
    SetPressIds(kPressId, kReleaseId);
}

int COnOffButton::OnCommand(int id) {
    if (id != kPressId && id != kReleaseId) return 1;
    const int32_t on = id == kPressId ? 1 : 0;
    if (m_type == kUiType)
        GatewayOf(this).Send(ZVM_UI_SETONOFF, {0, m_commandId, on});
    else if (m_type == kDeviceType)
        GatewayOf(this).Send(ZVM_DEVICE_SETSTATE, {m_commandId, on});
    return 1;
}
