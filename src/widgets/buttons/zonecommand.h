#pragma once
// What the buttons that the gateway places on its pages share: how a button
// is dressed from its definition, and the command a click sends with the
// current audio zone.
#include "gfx/colour.h"
#include "gfx/zvstring.h"

class CZVButton;
class CZVWindow;

// Gives a gateway button its icon, or its caption when the icon kind is 0
// (kind 22: the named gateway icon, else a built-in icon in the colour),
// and the font size and face colour when they are not 0.
void DressGatewayButton(CZVButton* button, int iconKind, const CZVString& caption, int fontSize, COLORREF iconColour,
                        COLORREF faceColour, const CZVString& iconName);

// Sends the command code to the gateway of the sender's tree with its audio zone; 1.
int SendZoneCommand(CZVWindow& sender, int code);
