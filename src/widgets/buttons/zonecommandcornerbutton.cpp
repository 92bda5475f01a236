/*
 * Does on a corner piece what CZoneCommandButton does on a plain bevelled face: the command code
 * doubles as the click id, OnCommand passes it to SendZoneCommand, and other ids fall to
 * CCornerButton.
 */
#include "widgets/buttons/zonecommandcornerbutton.h"

#include "widgets/buttons/zonecommand.h"

CZoneCommandCornerButton::CZoneCommandCornerButton(CZVWindow* parent, CZVRect rect, int styleClass, int iconKind,
                                                   const CZVString& caption, int fontSize, COLORREF iconColour,
                                                   COLORREF faceColour, const CZVString& iconName, int commandCode,
                                                   int cornerKind, int circleRadius, int centreX, int centreY)
    : CCornerButton(parent, rect, commandCode, styleClass, cornerKind, circleRadius, centreX, centreY),
      m_commandCode(commandCode) {
    // Dressing works on the button itself, so it waits until the corner base is built.
    DressGatewayButton(this, iconKind, caption, fontSize, iconColour, faceColour, iconName);
}

int CZoneCommandCornerButton::OnCommand(int id) {
    return id == m_commandCode ? SendZoneCommand(*this, id) : CCornerButton::OnCommand(id);
}
