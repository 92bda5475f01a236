/*
 * Takes one command code as the button's click id and, when that id comes back through OnCommand,
 * hands it to SendZoneCommand; other ids go on to the bevelled button underneath.
 */
#include "widgets/buttons/zonecommandbutton.h"

#include "widgets/buttons/zonecommand.h"

CZoneCommandButton::CZoneCommandButton(CZVWindow* parent, CZVRect rect, int styleClass, int iconKind,
                                       const CZVString& caption, int fontSize, COLORREF iconColour, COLORREF faceColour,
                                       const CZVString& iconName, int commandCode)
    : CZV3DButton(parent, rect, commandCode, styleClass), m_commandCode(commandCode) {
    DressGatewayButton(this, iconKind, caption, fontSize, iconColour, faceColour, iconName);
}

int CZoneCommandButton::OnCommand(int id) {
    return id == m_commandCode ? SendZoneCommand(*this, id) : CZV3DButton::OnCommand(id);
}
