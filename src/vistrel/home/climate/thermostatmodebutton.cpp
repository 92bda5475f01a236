#include "vistrel/home/climate/thermostatmodebutton.h"

#include <cstdlib>

#include "gfx/colour.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

// Lightness of a colour, 0..255, weighted as the eye sees the three parts.
int Lightness(COLORREF colour) {
    return (299 * ColorRed(colour) + 587 * ColorGreen(colour) + 114 * ColorBlue(colour)) / 1000;
}

// Text reads on a face when the two differ this much in lightness.
constexpr int kReadableLightness = 64;

}  // namespace

CThermostatModeButton::CThermostatModeButton(CZVWindow* parent, CZVRect rect, const CZVString& caption, COLORREF lamp)
    : CZVCheckButton(parent, rect, kNoCommand, kClassSmallButton) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVWindow::SetText(caption, false);
    SetCheckedColor(lamp);
    const int raised = CSetServer::CurrentStyle(kClassPanel, 5) / 2;
    SetRaisedLevel(raised > 1 ? raised : 2);
    SetBevel(0);
    SetFontSize(CSetServer::CurrentStyle(kClassPanel, 7));
    if (CSetServer* style = CSetServer::Get()) SetTextColor(style->GetStyleColor(kClassPanel, 1));
    SetLocked(1);
}

COLORREF CThermostatModeButton::GetPressedTextColor() {
    const COLORREF styled = CZVCheckButton::GetPressedTextColor();
    const int lamp = Lightness(GetCheckedColor());
    if (std::abs(Lightness(styled) - lamp) >= kReadableLightness) return styled;
    return lamp >= 128 ? 0x000000 : 0xFFFFFF;
}
