/*
 * Keeps a mode button and a line of text in step with the house mode. Both register as sinks, ask
 * for the mode once when made and then take answers and change notices through ReadHouseMode. The
 * button also sets the mode: a press starts m_press, a report confirms it, and an expired wait
 * puts back the last reported state.
 */
#include "vistrel/home/house/housemodecontrols.h"

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kStatusTextColour = 0xFFFFFF;

void AskHouseMode(CZVServer& server, int sink) {
    CZVMSG ask(sink, ZVM_HOUSE_GETMODEQ);
    server.Send(&ask);
}

// A change is drawn at once only where the window was drawn before and
// input reaches the tree.
int RepaintsNow(CZVWindow* window) { return window->IsPaintedOnce() && !CMainWndBase::InputBlockedFor(window); }

}  // namespace

bool ReadHouseMode(CZVMSG* message, int32_t* mode, int32_t* blink) {
    if (!message || (message->GetId() != ZVM_HOUSE_MODECHANGED && message->GetId() != ZVM_HOUSE_GETMODEA)) return false;
    // Reading starts from the beginning of the message, wherever an earlier reader left the
    // position.
    message->ResetPosition();
    return static_cast<bool>(CMsgReader(*message).Int(*mode).Int(*blink));
}

// ---- CHouseModeButton

CHouseModeButton::CHouseModeButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text,
                                   int fontSize, COLORREF textColour, COLORREF faceColour, int mode)
    : CZVCheckButton(parent, rect, mode, kClassLargeButton), CSocketSink(server), m_mode(mode) {
    SetTextFormat(kTextCentred);
    SetStaysChecked(1);
    CZVWindow::SetText(text, nullptr, 0);
    SetTextColor(textColour);
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    server.RegisterSink(this);
    AskHouseMode(server, GetId());
}

CHouseModeButton::~CHouseModeButton() {
    // The sink is unregistered before the base classes are destroyed, so that the server is not
    // left with a pointer to a dead button.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CHouseModeButton::OnCommand(int id) {
    if (id != m_mode) return CZVCheckButton::OnCommand(id);
    if (CZVServer* server = GetServer()) {
        CZVMSG message(0, ZVM_HOUSE_SETMODE);
        message.WriteInt(m_mode);
        server->Send(&message);
    }
    m_press.Start();
    return 1;
}

int CHouseModeButton::OnIdle(int busy) {
    busy = CZVCheckButton::OnIdle(busy);
    // No report came in time, so the button shows the last reported mode again. If there has been
    // none, the -1 differs from the button's mode and the check is cleared.
    if (m_press.TakeExpired()) ShowHouseMode(m_reportedMode, m_reportedBlink);
    return busy;
}

void CHouseModeButton::OnMessage(CZVMSG* message) {
    int32_t mode = 0, blink = 0;
    if (!ReadHouseMode(message, &mode, &blink)) return;
    // The report is kept even when it names another mode, since OnIdle falls back to it.
    m_reportedMode = mode;
    m_reportedBlink = blink;
    m_press.Confirm();
    ShowHouseMode(mode, blink);
}

void CHouseModeButton::ShowHouseMode(int32_t mode, int32_t blink) {
    const int redraw = RepaintsNow(this);
    if (mode == m_mode) {
        SetCheck(1, 0, redraw);
        SetBlink(blink);
    } else {
        // A report of another mode unchecks this button, which is how the buttons of a page act as
        // a group without knowing each other.
        SetBlink(0);
        SetCheck(0, 0, redraw);
    }
}

// ---- CHouseModeWnd

CHouseModeWnd::CHouseModeWnd(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVLabel(parent, rect, "", kClassPage), CSocketSink(server) {
    if (parent) SetBackColor(parent->GetFaceColor());
    SetTextColor(kStatusTextColour);
    server.RegisterSink(this);
    AskHouseMode(server, GetId());
}

CHouseModeWnd::~CHouseModeWnd() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CHouseModeWnd::OnMessage(CZVMSG* message) {
    int32_t mode = 0, blink = 0;
    // Other messages, and those too short to hold both values, leave the text as it was.
    if (!ReadHouseMode(message, &mode, &blink)) return;
    const IPageHost* host = PageHostOf(this);
    CZVString text;
    // Without a page host there are no mode names to look up, and the line reads "House is in
    // Error Mode".
    text.Format("House is in %s Mode", host ? host->GetHouseModes().GetName(mode).GetAnsi() : "Error");
    SetText(text, nullptr, RepaintsNow(this));
}
