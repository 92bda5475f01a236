/*
 * A push button that reports its own command id to the gateway when touched and leaves other
 * commands to its base class.
 */
#include "vistrel/home/lighting/gatewaybutton.h"

#include "core/messages/toolkitmessages.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CGatewayButton::CGatewayButton(CZVWindow* parent, CZVRect rect, int commandId, int type, const CZVString& text,
                               int fontSize, COLORREF textColour, COLORREF faceColour, int parameter,
                               const CZVString& iconName)
    : CZV3DButton(parent, rect, commandId, kClassLargeButton), m_commandId(commandId), m_type(type) {
    // For the face colour and the font size 0 means not given, so the button keeps its defaults;
    // the text colour is set even when it is 0, which is black.
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    SetTextColor(textColour);
    CZVWindow::SetText(text, false);
    if (parameter) {
        CZVIconChoice icon;
        icon.kind = parameter;
        if (parameter == kNamedIconKind) icon.name = iconName;
        SetIcon(icon);
    }
}

int CGatewayButton::OnCommand(int id) {
    if (id != m_commandId) return CZV3DButton::OnCommand(id);
    GatewayOf(this).Send(ZVM_UI_BUTTONPRESS, {0, m_commandId});
    return 1;
}
