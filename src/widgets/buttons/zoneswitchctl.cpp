/*
 * Sends the gateway one media switch message per click. The click arrives under the fixed id
 * kClickId, and m_type picks the message: two stored values, or the audio zone with one.
 */
#include "widgets/buttons/zoneswitchctl.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CZoneSwitchCtl::CZoneSwitchCtl(CZVWindow* parent, CZVRect rect, int type, int value, const CZVString& caption,
                               int fontSize, int parameter, COLORREF colour)
    : CZV3DButton(parent, rect, kClickId, kClassMediumButton), m_type(type), m_value(value), m_parameter(parameter) {
    SetText(caption, false);
    SetTextColor(colour);
    if (fontSize) SetFontSize(fontSize);
    // In the pair type the parameter is a value to send, so it must not be read as an icon kind
    // there.
    if (type == kZoneSwitchType && parameter) SetIconKind(parameter, &colour);
}

int CZoneSwitchCtl::OnCommand(int id) {
    if (id != kClickId) return CZV3DButton::OnCommand(id);
    const CGatewayFace& gateway = GatewayOf(this);
    if (m_type == kZoneSwitchPairType)
        gateway.Send(ZVM_MEDIA_SWITCHPRESSEX, {m_value, m_parameter});
    else
        gateway.Send(ZVM_MEDIA_SWITCHPRESS, {gateway.GetAudioZone(), m_value});
    return 1;
}
