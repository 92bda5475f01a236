/*
 * Builds windows whose content or state comes from the gateway, and an entry panel with a title
 * above a keypad. The gateway panel asks for its layout while it is being constructed and turns
 * the answer into child controls. The check button registers with the server, asks for its state,
 * and from then on follows the reports that arrive in OnMessage, while its own clicks are shown
 * first and then sent.
 */
#include "vistrel/shell/gatewaypanel.h"

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/shell/mainwnd.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvlabel.h"

// ---- CGatewayPanel

CGatewayPanel::CGatewayPanel(CZVWindow* parent, CZVRect rect, int styleClass, int panelId, int argument)
    : CZVWindow(parent, rect, styleClass) {
    m_opaque = 0;
    CMainWnd* main = GetTabletMainWnd();
    CZVServer* server = main ? main->GetServer() : nullptr;
    // With no panel id, no main window or no server, the panel stays empty.
    if (panelId == kNoPanel || !server) return;
    CZVMSG request(0, ZVM_LAYOUT_GETPANELQ);
    request.WriteInt(panelId);
    request.WriteInt(argument);
    // The request carries three numbers in this order: panel, argument, layout type.
    request.WriteInt(main->GetLayoutType());
    CZVQuery query(*server, 1);
    CZVMSG* answer = nullptr;
    // The controls are built while the query is still in scope; without an answer the panel is
    // left without controls.
    if (query.Query(&answer, &request)) LoadControls(answer);
}

void CGatewayPanel::LoadControls(CZVMSG* message) {
    // The list lives only for this call; the controls are built with this panel as their parent.
    CWindowList built;
    BuildPageControls(message, this, &built, PageScaling::kEachValue, m_fontOverride);
}

// ---- CEntryPanel

CEntryPanel::CEntryPanel(CZVWindow* parent, CZVRect rect, int styleClass, int titleHeight, int gap, int fontSize)
    : CZVWindow(parent, rect, styleClass) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int width = GetWidth();
    const int height = GetHeight();
    auto* band = &AddChild<CRRegion>(CZVRect(0, 0, width, titleHeight), kClassGroupPanel);
    CZVRect content;
    band->GetContentRect(&content);
    m_title = band->AddLabel(content, "", fontSize);
    CZV3DButton* keys[12];
    // The keypad starts one pixel inside the gap and reaches one pixel past the right and bottom
    // edges. For a panel of 200 x 300 with a title of 40 and a gap of 4 it starts at y 43 and is
    // 201 wide and 258 high, ending at 301.
    BuildKeypad(CZVRect(0, titleHeight + gap - 1, width + 1, height - titleHeight - gap + 2), gap, fontSize, kKeySound,
                3, keys, 0, kClassLargeButton);
}

void CEntryPanel::SetTitle(const CZVString& text, int redraw) { m_title->SetText(text, nullptr, redraw); }

// ---- CGatewayCheckButton

CGatewayCheckButton::CGatewayCheckButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text,
                                         int fontSize, COLORREF textColour, COLORREF faceColour, int objectId,
                                         int readOnly, int type)
    : CZVCheckButton(parent, rect, kNoCommand, kClassLargeButton),
      CSocketSink(server),
      m_objectId(objectId),
      m_readOnly(readOnly),
      m_type(type) {
    // The sink is registered before the question is sent, so the answer finds it in place.
    server.RegisterSink(this);
    SetTextFormat(kTextCentred);
    CZVWindow::SetText(text, nullptr, 0);
    SetTextColor(textColour);
    // A zero colour or font size means none was given, and the setting stays as it was.
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    // The question depends on the type: 123 asks for a check state, 173 for a device state, and
    // any other type for the extended device state.
    const uint16_t question = type == kCheckState    ? ZVM_UI_GETCHECKSTATEQ
                              : type == kDeviceState ? ZVM_DEVICE_GETSTATEQ
                                                     : ZVM_DEVICE_GETSTATEEXQ;
    CZVMSG ask(GetId(), question);
    ask.WriteInt(objectId);
    server.Send(&ask);
    // Type 175 only shows a state: it is locked, and OnLButtonUp sends nothing for it.
    if (type == kDeviceStateShown) SetLocked(1);
}

CGatewayCheckButton::~CGatewayCheckButton() {
    // Unregistering keeps the server from calling a destroyed button.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CGatewayCheckButton::OnLButtonDown(int x, int y, int keys) {
    // A read-only box takes no press: the touch goes on to its children only.
    if (m_readOnly > 0) return CZVWindow::OnLButtonDown(x, y, keys);  // NOLINT(bugprone-parent-virtual-call)
    return CZVCheckButton::OnLButtonDown(x, y, keys);
}

int CGatewayCheckButton::OnLButtonUp(int x, int y, int /*keys*/) {
    // A release while held, or without a press of this button, changes no state; a press still
    // open is dropped.
    if (IsHeld() || !m_pressed) {
        if (m_pressed) DropPress();
        return 0;
    }
    DropPress();
    if (!HitTest(x, y)) return 1;
    const int checked = !GetCheck();
    ReleaseHighlight();
    // The check changes before the gateway has answered, and a later report overrides it. The
    // redraw is left out while input to this button is blocked.
    SetCheck(checked, 0, 0);
    if (!CMainWndBase::InputBlockedFor(this)) RedrawBuffered();
    CZVServer* server = GetServer();
    if (server && (m_type == kCheckState || m_type == kDeviceState)) {
        // For type 123 the message bears the button's id, for 173 it bears 0; the object id in the
        // body tells the gateway which object is meant.
        CZVMSG message(m_type == kCheckState ? GetId() : 0,
                       m_type == kCheckState ? ZVM_UI_SETCHECKSTATE : ZVM_DEVICE_SETSTATE);
        message.WriteInt(m_objectId);
        message.WriteInt(checked);
        server->Send(&message);
    }
    if ((CSetServer::CurrentFlags() & kStyleClickFlash) && m_styleClass != kClassTabRow && m_styleClass != kClassPanel)
        StartHighlight();
    return 1;
}

int CGatewayCheckButton::Takes(uint16_t id) const {
    // An incoming set message counts as a report just as the answer to the question does.
    if (m_type == kCheckState) return id == ZVM_UI_SETCHECKSTATE || id == ZVM_UI_GETCHECKSTATEA;
    return id == ZVM_DEVICE_STATECHANGED || id == ZVM_DEVICE_STATECHANGEDEX || id == ZVM_DEVICE_GETSTATEA ||
           id == ZVM_DEVICE_GETSTATEEXA;
}

void CGatewayCheckButton::OnMessage(CZVMSG* message) {
    if (!message || !Takes(message->GetId())) return;
    // Reading starts from the beginning, wherever the message's position was left.
    message->ResetPosition();
    int32_t object = 0, state = 0;
    if (!message->ReadInt(object) || !message->ReadInt(state) || object != m_objectId) return;
    // A report ends a press in progress, so that the finger's release does not flip the state just
    // received.
    if (m_pressed) DropPress();
    // Any nonzero state counts as checked. The last argument is true only while the button is
    // shown and its input is not blocked; the state itself is taken over in either case.
    SetCheck(state != 0, 0, IsShown() && !CMainWndBase::InputBlockedFor(this));
}
