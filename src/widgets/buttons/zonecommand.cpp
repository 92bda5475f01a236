/*
 * Dresses buttons from their gateway definitions and sends their commands.
 */
#include "widgets/buttons/zonecommand.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/window/gateway.h"

void DressGatewayButton(CZVButton* button, int iconKind, const CZVString& caption, int fontSize, COLORREF iconColour,
                        COLORREF faceColour, const CZVString& iconName) {
    // Zero means not given, so the button keeps its own font size or face colour.
    if (fontSize) button->SetFontSize(fontSize);
    if (faceColour) button->SetFaceColor(faceColour);
    if (iconKind)
        button->SetIcon(CZVIconChoice{iconKind, &iconColour, iconName});
    else
        button->SetText(caption, false);
}

int SendZoneCommand(CZVWindow& sender, int code) {
    const CGatewayFace& gateway = GatewayOf(&sender);
    // The audio zone is read at the moment of sending, so a click follows the current zone.
    gateway.Send(ZVM_UI_COMMANDBUTTON, {code, gateway.GetAudioZone()});
    return 1;
}
