/*
 * Runs a radio-style button for one house mode. A press sends the mode and starts m_press; the
 * gateway's word, arriving in OnMessage, confirms the press and sets the check, while OnIdle falls
 * back to the last reported mode if none comes in time.
 */
#include "vistrel/home/house/housemodebutton.h"

#include "core/messages/shellmessages.h"
#include "vistrel/home/house/housemode.h"
#include "widgets/window/styleclass.h"

CHouseModeButton::CHouseModeButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text,
                                   int fontSize, COLORREF textColour, COLORREF faceColour, int mode)
    : CZVCheckButton(parent, rect, mode, kClassLargeButton),
      CSocketSink(server),
      m_mode(mode),
      m_press(server, [this, &server] { AskHouseMode(server, GetId()); }) {
    SetTextFormat(kTextCentred);
    SetStaysChecked(1);
    CZVWindow::SetText(text, false);
    SetTextColor(textColour);
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    // Registered before asking, so that the sink is already known when the answer arrives.
    server.RegisterSink(this);
    AskHouseMode(server, GetId());
}

CHouseModeButton::~CHouseModeButton() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CHouseModeButton::OnCommand(int id) {
    // The constructor passes the mode as the button's id, so its own command carries m_mode.
    if (id != m_mode) return CZVCheckButton::OnCommand(id);
    if (CZVServer* server = GetServer()) {
        CZVMSG message(0, ZVM_HOUSE_SETMODE);
        message.WriteInt(m_mode);
        server->Send(&message);
    }
    m_press.Start();
    return 1;
}

IdleResult CHouseModeButton::OnIdle(bool busy) {
    const IdleResult result = CZVCheckButton::OnIdle(busy);
    // The window no longer exists after this result, so no member may be touched.
    if (result == IdleResult::kWindowGone) return result;
    // Before the first report m_reportedMode is -1, which unchecks the button.
    if (m_press.TakeExpired()) ShowHouseMode(m_reportedMode, m_reportedBlink);
    return result;
}

void CHouseModeButton::OnMessage(CZVMSG* message) {
    int32_t mode = 0, blink = 0;
    if (!ReadHouseMode(*this, message, &mode, &blink)) return;
    m_reportedMode = mode;
    m_reportedBlink = blink;
    m_press.Confirm();
    ShowHouseMode(mode, blink);
}

void CHouseModeButton::ShowHouseMode(int32_t mode, int32_t blink) {
    const int redraw = RepaintsNow(this);
    if (mode == m_mode) {
        SetCheck(true, redraw);
        SetBlink(blink);
    } else {
        SetBlink(0);
        SetCheck(false, redraw);
    }
}
