/*
 * Runs a check button whose state belongs to the gateway. A release inside the button flips the
 * check at once, sends the new state and starts the wait in m_sent; a matching report ends that
 * wait and sets the check to what the gateway says. When the wait runs out, OnIdle goes back to
 * the last reported state.
 */
#include "vistrel/shell/gatewaycheckbutton.h"

#include "core/messages/shellmessages.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/style/setserver.h"

CGatewayCheckButton::CGatewayCheckButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text,
                                         int fontSize, COLORREF textColour, COLORREF faceColour, int objectId,
                                         bool readOnly, int type)
    : CZVCheckButton(parent, rect, kNoCommand, kClassLargeButton),
      CSocketSink(server),
      m_objectId(objectId),
      m_readOnly(readOnly),
      m_type(type),
      m_sent(server, [this] { AskState(); }) {
    // Registered before the first question goes out, so that the button is already a sink when the
    // answer comes.
    server.RegisterSink(this);
    SetTextFormat(kTextCentred);
    CZVWindow::SetText(text, false);
    SetTextColor(textColour);
    // Zero stands for "not given" here, for the colour and the font size alike; a face colour of 0
    // (black) therefore leaves the face as it is.
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    AskState();
    if (type == kDeviceStateShown) SetLocked(1);
}

void CGatewayCheckButton::AskState() {
    CZVServer* server = GetServer();
    if (!server) return;
    const uint16_t question = m_type == kCheckState    ? ZVM_UI_GETCHECKSTATEQ
                              : m_type == kDeviceState ? ZVM_DEVICE_GETSTATEQ
                                                       : ZVM_DEVICE_GETSTATEEXQ;
    CZVMSG ask(GetId(), question);
    ask.WriteInt(m_objectId);
    server->Send(&ask);
}

CGatewayCheckButton::~CGatewayCheckButton() {
    // The server must not keep a pointer to a button that is gone.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CGatewayCheckButton::OnLButtonDown(int x, int y, int keys) {
    // A read-only box takes no press: the touch goes on to its children only.
    if (m_readOnly) return CZVWindow::OnLButtonDown(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
    return CZVCheckButton::OnLButtonDown(x, y, keys);
}

int CGatewayCheckButton::OnLButtonUp(int x, int y, int /*keys*/) {
    if (IsHeld() || !m_pressed) {
        if (m_pressed) DropPress();
        return 0;
    }
    DropPress();
    // A release outside the button ends the press without changing or sending anything.
    if (!HitTest(x, y)) return 1;
    const int checked = !GetCheck();
    ReleaseHighlight();
    SetCheck(checked, false);
    Redraw();
    CZVServer* server = GetServer();
    if (server && (m_type == kCheckState || m_type == kDeviceState)) {
        // A check state travels under the button's own id, a device state under id 0; in both, the
        // object id and then the new state (0 or 1) follow.
        CZVMSG message(m_type == kCheckState ? GetId() : 0,
                       m_type == kCheckState ? ZVM_UI_SETCHECKSTATE : ZVM_DEVICE_SETSTATE);
        message.WriteInt(m_objectId);
        message.WriteInt(checked);
        server->Send(&message);
        m_sent.Start();
    }
    if ((CSetServer::CurrentFlags() & kStyleClickFlash) && GetStyleClass() != kClassTabRow &&
        GetStyleClass() != kClassPanel)
        StartHighlight();
    return 1;
}

int CGatewayCheckButton::Takes(uint16_t id) const {
    if (m_type == kCheckState) return id == ZVM_UI_SETCHECKSTATE || id == ZVM_UI_GETCHECKSTATEA;
    // Both device types accept all four ids, whichever question they asked.
    return id == ZVM_DEVICE_STATECHANGED || id == ZVM_DEVICE_STATECHANGEDEX || id == ZVM_DEVICE_GETSTATEA ||
           id == ZVM_DEVICE_GETSTATEEXA;
}

void CGatewayCheckButton::OnMessage(CZVMSG* message) {
    if (!message || !Takes(message->GetId())) return;
    message->ResetPosition();
    int32_t object = 0, state = 0;
    // A message too short for both numbers, or one about another object, changes nothing.
    if (!message->ReadInt(object) || !message->ReadInt(state) || object != m_objectId) return;
    if (m_pressed) DropPress();
    m_reported = state != 0;
    m_sent.Confirm();
    SetCheck(m_reported, true);
}

IdleResult CGatewayCheckButton::OnIdle(bool busy) {
    // Before any report m_reported is false, so an unanswered first click falls back to unchecked.
    if (m_sent.TakeExpired()) SetCheck(m_reported, true);
    return CZVCheckButton::OnIdle(busy);
}
