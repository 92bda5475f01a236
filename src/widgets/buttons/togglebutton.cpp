/*
 * Flips a check button at once and tells the gateway, then waits for a notice to confirm it.
 * Clicks start the wait in m_sent, OnMessage ends it and records the reported state, and OnIdle
 * falls back to that state when the wait runs out.
 */
#include "widgets/buttons/togglebutton.h"

#include "core/messages/toolkitmessages.h"
#include "widgets/buttons/zonecommand.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

CToggleButton::CToggleButton(CZVWindow* parent, CZVRect rect, int iconKind, const CZVString& caption, int fontSize,
                             COLORREF iconColour, COLORREF faceColour, int objectId)
    : CZVCheckButton(parent, rect, kNoCommand, kClassLargeButton),
      CSocketSink(*GatewayOf(parent).GetServer()),
      m_objectId(objectId),
      m_sent(*GetServer(), [this] { AskState(); }) {
    SetTextFormat(kTextCentred);
    // Registered before the first question, so that the answer finds its receiver.
    GetServer()->RegisterSink(this);
    DressGatewayButton(this, iconKind, caption, fontSize, iconColour, faceColour, "");
    AskState();
}

void CToggleButton::AskState() { GatewayOf(this).Send(ZVM_UI_GETTOGGLEQ, {m_objectId}, GetId()); }

int CToggleButton::OnLButtonUp(int x, int y, int) {
    if (!m_pressed) return 0;
    DropPress();
    if (IsHeld()) return 0;
    // A release outside the button has already ended the press above and changes nothing more.
    if (!IsEnabled() || !HitTest(x, y)) return 1;
    SetCheckAtEnd(!GetCheck());
    if (IsShown()) Redraw();
    const CGatewayFace& gateway = GatewayOf(this);
    gateway.Send(ZVM_UI_SETTOGGLESTATE, {m_objectId, gateway.GetAudioZone(), GetCheck()}, GetId());
    m_sent.Start();
    return 1;
}

IdleResult CToggleButton::OnIdle(bool busy) {
    // Until a first report has come, the state fallen back to is 0.
    if (m_sent.TakeExpired()) SetCheck(m_reported, IsShown());
    return CZVCheckButton::OnIdle(busy);
}

void CToggleButton::OnMessage(CZVMSG* message) {
    const uint16_t id = message->GetId();
    if (id != ZVM_UI_SETTOGGLESTATE && id != ZVM_UI_GETTOGGLEA) return;
    int32_t object = 0, state = 0;
    // Short messages and those for other objects are ignored.
    if (!message->ReadInt(object) || !message->ReadInt(state) || object != m_objectId) return;
    m_reported = state;
    m_sent.Confirm();
    SetCheck(state, true);
}
