#pragma once
// An indicator lamp of a climate zone's main page: a check button lit in its
// lamp colour.
#include "widgets/buttons/zvchkbutton.h"

// A check button used as an indicator lamp, lit in its lamp colour.
class CThermostatModeButton : public CZVCheckButton {
public:
    CThermostatModeButton(CZVWindow* parent, CZVRect rect, const CZVString& caption, COLORREF lamp);

    // The text keeps its colour when the lamp is disabled.
    COLORREF GetDisabledTextColor() override { return GetTextColor(); }
    // The lit lamp's text: the style's, or black or white where that would not read on the lamp.
    COLORREF GetPressedTextColor() override;
};
