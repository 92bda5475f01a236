/*
 * Keeps a button's light in step with the gateway, for a scene or for one keypad button. A touch
 * sends a command and starts m_sent; an answer or change notice then passes through OnMessage to
 * ShowLastWord, which keeps the state and ends the wait. If none comes in time, OnIdle puts
 * m_lastWord back. A keypad item must first learn its keypad and button index from the binding
 * answer, since both the LED request and the press message need them.
 */
#include "vistrel/home/lighting/scenebutton.h"

#include <algorithm>
#include <memory>

#include "core/messages/lightingmessages.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "vistrel/home/lighting/sceneconfigpage.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

// m_lastFlash is declared before m_pressTime, so it already has its value when m_pressTime copies
// it; keep that order in the class.
CSceneButton::CSceneButton(CZVWindow* parent, CZVRect rect, CZVServer& server, const CZVString& text, int fontSize,
                           COLORREF textColour, COLORREF faceColour, int type, int objectId)
    : CZVCheckButton(parent, rect, kClickId, kClassMediumButton),
      CSocketSink(server),
      m_type(type),
      m_objectId(objectId),
      m_lastFlash(platform::GetTickCount()),
      m_pressTime(m_lastFlash),
      m_sent(server, [this] { AskLastWord(); }) {
    SetTextFormat(kTextCentred);
    // Zero means "keep the style's own value" for the face colour and the font size, so a black
    // face (0) cannot be asked for here. The text colour has no such exception.
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) SetFontSize(fontSize);
    CZVWindow::SetText(text, false);
    SetTextColor(textColour);
    SetStaysChecked(1);
    // Registered before the first request goes out, so that the answer finds this sink.
    server.RegisterSink(this);
    AskLastWord();
}

void CSceneButton::AskLastWord() {
    CZVServer* server = GetServer();
    if (!server) return;
    if (m_type == kSceneType) {
        CZVMSG ask(GetId(), ZVM_SCENES_GETSCENEQ);
        ask.WriteInt(m_objectId);
        server->Send(&ask);
    } else if (m_keypadId == kUnbound) {
        // Without a keypad id there are no LEDs to ask for; the binding answer leads on to AskLeds
        // by itself.
        RequestBinding();
    } else {
        AskLeds();
    }
}

void CSceneButton::AskLeds() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_LIGHTS_GETKEYPADLEDSQ);
    ask.WriteInt(m_keypadId);
    server->Send(&ask);
}

CSceneButton::~CSceneButton() {
    // The server holds a plain pointer to this sink, which must be withdrawn before the object
    // goes.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CSceneButton::RequestBinding() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG ask(GetId(), ZVM_LIGHTS_GETBUTTONBINDINGQ);
    ask.WriteInt(m_objectId);
    ask.WriteInt(GetId());
    server->Send(&ask);
}

// A new connection makes a keypad item look up its binding again, and the answer in turn refreshes
// the LED.
void CSceneButton::OnConnect(bool connected) {
    if (connected && m_type == kKeypadItemType) RequestBinding();
}

void CSceneButton::OnMessage(CZVMSG* message) {
    if (!message) return;
    const uint16_t id = message->GetId();
    int32_t first = 0, second = 0;
    if (m_type == kSceneType) {
        // Both messages carry a scene id and its state; the id test drops news about other scenes.
        if ((id == ZVM_SCENES_GETSCENEA || id == ZVM_LIGHTS_SCENECHANGED) && ReadTwoValues(*message, &first, &second) &&
            first == m_objectId)
            ShowLastWord(second != 0);
        return;
    }
    if (id == ZVM_LIGHTS_GETBUTTONBINDINGA) {
        if (!ReadTwoValues(*message, &first, &second)) return;
        m_keypadId = first;
        m_buttonIndex = second;
        AskLeds();
    } else if (id == ZVM_LIGHTS_GETKEYPADLEDSA || id == ZVM_LIGHTS_KEYPADLEDSCHANGED) {
        message->ResetPosition();
        std::vector<int32_t> states;
        ReadKeypadLeds(*message, &states);
        // An unbound item or an index outside the list leaves the light as it is: with 8 LEDs,
        // indexes 0 to 7 pass.
        if (m_keypadId == kUnbound || m_buttonIndex < 0 || m_buttonIndex >= static_cast<int32_t>(states.size())) return;
        ShowLastWord(states[static_cast<size_t>(m_buttonIndex)] != 0);
    }
}

void CSceneButton::ShowLastWord(bool on) {
    m_lastWord = on;
    // Ends the wait begun by a touch, so that OnIdle does not set the light back later.
    m_sent.Confirm();
    SetCheck(on, true);
}

int CSceneButton::OnCommand(int id) {
    if (id != kClickId) return CZVCheckButton::OnCommand(id);
    CZVServer* server = GetServer();
    if (!server) return 1;
    if (m_type == kSceneType) {
        CZVMSG activate(0, ZVM_SCENES_ACTIVATE);
        activate.WriteInt(m_objectId);
        server->Send(&activate);
        // From here the touched light is provisional until ShowLastWord confirms it or OnIdle
        // takes it back. The binding request below starts no such wait, as it presses nothing.
        m_sent.Start();
    } else if (m_keypadId == kUnbound) {
        // No keypad button to press yet: ask again which it is.
        RequestBinding();
    } else {
        CZVMSG press(GetId(), ZVM_LIGHTS_KEYPADPRESS);
        press.WriteInt(m_keypadId);
        press.WriteInt(m_buttonIndex);
        server->Send(&press);
        m_sent.Start();
    }
    return 1;
}

int CSceneButton::OnLButtonDown(int x, int y, int keys) {
    const int handled = CZVCheckButton::OnLButtonDown(x, y, keys);
    if (IsPressed()) {
        m_pressTime = platform::GetTickCount();
        // Flash inverts this before drawing, so the first flash shows the opposite of the current
        // light.
        m_flashState = GetCheck();
    }
    return handled;
}

IdleResult CSceneButton::OnIdle(bool busy) {
    if (m_sent.TakeExpired()) SetCheck(m_lastWord, true);
    if (m_type != kSceneType || !IsPressed()) return CZVCheckButton::OnIdle(busy);
    const uint32_t now = platform::GetTickCount();
    // Unsigned differences stay right when the tick count wraps: pressed at 0xFFFFFF00 and now
    // 0x300 gives 0x400, or 1024 ms, which is past kFlashAfter. The interval is exclusive, so
    // flashes are at least 25 ms apart.
    if (now - m_pressTime < kFlashAfter || now - m_lastFlash <= kFlashInterval) return CZVCheckButton::OnIdle(busy);
    Flash();
    m_lastFlash = now;
    // Tested only after a flash, so the page opens with the first flash later than 1500 ms into
    // the press.
    if (now - m_pressTime > kConfigAfter) OpenConfiguration();
    return IdleResult::kWorked;
}

// Draws the inverted state and then puts the real check back, so that GetCheck still tells the
// truth between flashes; the blink itself lives on in m_flashState.
void CSceneButton::Flash() {
    const int real = GetCheck();
    m_flashState = !m_flashState;
    SetCheckAtEnd(m_flashState);
    Redraw();
    SetCheckAtEnd(real);
}

void CSceneButton::OpenConfiguration() {
    // The last flash may have left the inverted light on the screen; this draws the real one.
    Redraw();
    // The release that follows is no click.
    DropPress();
    CWindowHost* host = GetHost();
    CZVServer* server = GetServer();
    if (!host || !server) return;
    CZVWindow& main = host->GetRootWindow();
    const int m = std::min(main.GetWidth(), main.GetHeight());
    // The largest centred square: a main window of 800 x 480 gives m = 480 at x = 400 - 240 = 160
    // and y = 0.
    const CZVRect rect(main.GetWidth() / 2 - m / 2, main.GetHeight() / 2 - m / 2, m, m);
    // An overlay stays outside the main window's children; the main window owns it once shown.
    host->ShowOverlay(std::make_unique<CSceneConfigPage>(&main, rect, *server, m_objectId), rect, ToRootX(m_width / 2),
                      ToRootY(m_height / 2), true);
}
