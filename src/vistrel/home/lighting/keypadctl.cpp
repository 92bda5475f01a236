/*
 * Shows a lighting keypad fetched from the gateway and reports touches on it. BuildButtons queries
 * the description and makes the buttons; OnCommand and OnIdle together turn presses and releases
 * into click, hold and release messages, and SendTouch asks for the LEDs after each. The control
 * is in one of two modes, told apart by m_editor: with it null the buttons exist and LED messages
 * are taken, with it set the buttons are gone and entry messages are taken instead. m_buttons and
 * m_kinds run in parallel, and a button's index there is also its number in the messages to the
 * gateway.
 */
#include "vistrel/home/lighting/keypadctl.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/messages/lightingmessages.h"
#include "core/zvquery.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "platform/clock.h"
#include "platform/tablet/keys.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/regions/rregion.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/mainwnd.h"

namespace {

// A font size below this, 0 included, means that the captions are fitted to the buttons instead.
constexpr int kSmallestGivenFont = 8;
constexpr int kEditorMargin = 10;
constexpr int kEditorButtonsHeight = 90;

// The caption's first five characters, in capitals.
bool StartsWithWord(const std::string& caption, const char* word) {
    // The loop reads five characters of both strings, so the word must have at least five too.
    if (caption.size() < 5) return false;
    for (size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(caption[i])) != word[i]) return false;
    return true;
}

}  // namespace

// Shrinks one side of the area and centres the result. An outline of 200 x 100 in an area of 400 x
// 400 is the wider one, so the height becomes 400 * 100 / 200 = 200 and the top moves down by 100.
CZVRect KeypadTargetRect(CZVRect area, int outlineWidth, int outlineHeight, bool keepAspect) {
    if (!keepAspect || outlineWidth <= 0 || outlineHeight <= 0) return area;
    CZVRect target = area;
    if (int64_t{outlineWidth} * area.h > int64_t{outlineHeight} * area.w)
        target.h = static_cast<int>(int64_t{area.w} * outlineHeight / outlineWidth);
    else
        target.w = static_cast<int>(int64_t{area.h} * outlineWidth / outlineHeight);
    target.x = area.x + (area.w - target.w) / 2;
    target.y = area.y + (area.h - target.h) / 2;
    return target;
}

// With an outline from 100 to 300 and an area 400 wide starting at 10, a button at 150 that is 50
// wide goes to 10 + 50 * 400 / 200 = 110 and becomes 100 wide. The products are 64-bit because two
// large 32-bit values would overflow an int.
CZVRect ScaleKeypadButton(const CKeypadButtonRecord& b, const CKeypadRecord& outline, CZVRect area) {
    const int64_t w = int64_t{outline.right} - outline.left;
    const int64_t h = int64_t{outline.bottom} - outline.top;
    return CZVRect(area.x + static_cast<int>((int64_t{b.x} - outline.left) * area.w / w),
                   area.y + static_cast<int>((int64_t{b.y} - outline.top) * area.h / h),
                   static_cast<int>(int64_t{b.width} * area.w / w), static_cast<int>(int64_t{b.height} * area.h / h));
}

CKeypadCtl::CKeypadCtl(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, int keypadId, bool framed,
                       int fontSize, COLORREF textColour, bool keepAspect)
    : CZVWindow(parent, rect, styleClass),
      CSocketSink(server),
      m_keypadId(keypadId),
      m_framed(framed),
      m_keepAspect(keepAspect),
      m_fontSize(fontSize),
      m_captionColour(textColour),
      m_pressTime(platform::GetTickCount()),
      m_sent(server, [this] { AskLeds(); }) {
    // Registered as a sink before anything is asked, so that the answers reach OnMessage.
    server.RegisterSink(this);
    if (CInputHost* input = InputHostOf(this)) input->SetFocusWindow(this);
    if (parent) SetFaceColor(parent->GetFaceColor());
    // The buttons must exist before the LEDs are asked for, since TakeLeds drops states whose
    // number differs from the number of buttons.
    BuildButtons(0);
    SendPair(ZVM_LIGHTS_REGISTERKEYPADQ, GetId(), 0);
    AskLeds();
}

CKeypadCtl::~CKeypadCtl() {
    // The server may already be gone, and then there is nobody left to sign off from.
    if (CZVServer* server = GetServer()) {
        server->UnregisterSink(this);
        SendPair(ZVM_LIGHTS_UNREGISTERKEYPAD, GetId(), 0);
    }
    RemoveEditor();
    DeleteButtons();
}

// Sends the keypad id and one more number; without a server the message is dropped. The
// constructor, the destructor and SendTouch share it, with the second number being this window's
// id or a button's index.
void CKeypadCtl::SendPair(uint16_t id, int32_t second, uint16_t sender) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(sender, id);
    message.WriteInt(m_keypadId);
    message.WriteInt(second);
    server->Send(&message);
}

void CKeypadCtl::AskLeds() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), ZVM_LIGHTS_GETKEYPADLEDSQ);
    message.WriteInt(m_keypadId);
    server->Send(&message);
}

// Reports a touch and asks for the LEDs at once. m_sent then waits for them: TakeLeds confirms the
// touch, and if the wait runs out OnIdle shows the last known LEDs again.
void CKeypadCtl::SendTouch(uint16_t id, int button) {
    SendPair(id, button, GetId());
    AskLeds();
    m_sent.Start();
}

// ---- building

void CKeypadCtl::DeleteButtons() {
    // The buttons belong either to this control or to the panel, so each is destroyed through its
    // own parent. This comes before the panel goes, which would otherwise leave these pointers
    // dangling.
    for (CZV3DButton* button : m_buttons) button->GetParent()->DestroyChild(button);
    m_buttons.clear();
    m_kinds.clear();
    // A press still held must not be reported later against a button of the next build.
    m_heldButton = -1;
    DestroyChild(std::exchange(m_panel, nullptr));
}

// Drops the old buttons first, so that a failed query or an unusable description leaves the keypad
// empty.
void CKeypadCtl::BuildButtons(bool redraw) {
    DeleteButtons();
    CZVServer* server = GetServer();
    if (!server) return;
    CZVQuery query(*server, true);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_LIGHTS_GETKEYPADQ);
    request.WriteInt(m_keypadId);
    CKeypadRecord keypad;
    if (!query.Query(&answer, &request) || !ReadKeypad(*answer, &keypad)) return;
    // Without a frame the margins around the buttons are dropped: the outline shrinks to the box
    // around them. Buttons at x 20, 30 wide, and at x 60, 40 wide, give an outline from 20 to 100.
    if (!m_framed && !keypad.buttons.empty()) {
        keypad.left = keypad.top = INT32_MAX;
        keypad.right = keypad.bottom = INT32_MIN;
        for (const CKeypadButtonRecord& b : keypad.buttons) {
            keypad.left = std::min(keypad.left, b.x);
            keypad.top = std::min(keypad.top, b.y);
            keypad.right = static_cast<int32_t>(std::max<int64_t>(keypad.right, int64_t{b.x} + b.width));
            keypad.bottom = static_cast<int32_t>(std::max<int64_t>(keypad.bottom, int64_t{b.y} + b.height));
        }
    }
    // An empty or inverted outline has nothing to scale by.
    const int64_t outlineWidth = int64_t{keypad.right} - keypad.left;
    const int64_t outlineHeight = int64_t{keypad.bottom} - keypad.top;
    // Passing this check also keeps ScaleKeypadButton from dividing by zero and lets both sizes
    // fit the int casts below.
    if (outlineWidth <= 0 || outlineHeight <= 0 || outlineWidth > INT32_MAX || outlineHeight > INT32_MAX) return;
    CZVRect client;
    GetClientRect(&client);
    const CZVRect target =
        KeypadTargetRect(client, static_cast<int>(outlineWidth), static_cast<int>(outlineHeight), m_keepAspect);
    CZVWindow* host = this;
    CZVRect area = target;
    // With a frame the buttons become children of the panel and are scaled into its content
    // rectangle, inside the bevel. Corner and bevel grow with the control: at a height of 550 they
    // are 30 and 15.
    if (m_framed) {
        m_panel = &AddChild<CRRegion>(target, kClassPanel);
        if (CSetServer::CurrentFlags() & kStyleTextures) m_panel->SetTexture(true);
        m_panel->SetCornerRadius(m_height * 30 / 550);
        m_panel->SetBevel(m_height * 30 / 1100);
        m_panel->GetContentRect(&area);
        host = m_panel;
    }
    for (size_t k = 0; k < keypad.buttons.size(); ++k) {
        const CKeypadButtonRecord& desc = keypad.buttons[k];
        CZV3DButton* button = MakeButton(host, desc, ScaleKeypadButton(desc, keypad, area), static_cast<int>(k),
                                         static_cast<int>(outlineWidth));
        m_buttons.push_back(button);
        m_kinds.push_back(desc.kind);
    }
    // Captions are styled once all buttons are there, because the fitter works on the host's
    // children together.
    StyleCaptions(host);
    if (redraw) Redraw();
}

// Chooses the button by its kind. The two momentary kinds have no click command and report press
// and release separately; the other kinds report one click. The index is added to the base of each
// range, so button 3 sends 2103 and 2203, or 2003. The bases lie 100 apart, which keeps the ranges
// distinct for up to 100 buttons.
CZV3DButton* CKeypadCtl::MakeButton(CZVWindow* host, const CKeypadButtonRecord& desc, CZVRect rect, int index,
                                    int outlineWidth) {
    CZV3DButton* button = nullptr;
    if (desc.kind == kMomentary)
        button = &host->AddChild<CZV3DButton>(rect, kNoCommand, kClassLargeButton);
    else if (desc.kind == kMomentaryWithLed)
        button = &host->AddChild<CZVCheckButton>(rect, kNoCommand, kClassLargeButton);
    else
        button = &host->AddChild<CZVCheckButton>(rect, kClickBase + index, kClassLargeButton);
    if (desc.kind == kMomentary || desc.kind == kMomentaryWithLed)
        button->SetPressIds(kPressBase + index, kReleaseBase + index);
    button->SetFaceColor(desc.face);
    // Twice the corner as a percentage of the outline's width, at most 100: a corner of 10 in an
    // outline of 400 gives 5.
    button->SetCornerRadius(static_cast<int>(std::min<int64_t>(100, int64_t{2} * desc.corner * 100 / outlineWidth)));
    if (!m_framed && GetParent()) button->SetBackColor(GetParent()->GetFaceColor());
    // Captions starting with these words get an arrow icon and no text.
    if (StartsWithWord(desc.caption, "RAISE"))
        button->SetIconKind(kStockUp, nullptr);
    else if (StartsWithWord(desc.caption, "LOWER"))
        button->SetIconKind(kStockDown, nullptr);
    else
        button->CZVWindow::SetText(CZVString(desc.caption.c_str()), 0);
    // Buttons that look alike share their faces.
    const bool withLed = button->AsCheckButton() != nullptr;
    // The new button is not in m_buttons yet, so it cannot become its own source. Buttons with and
    // without an LED are kept apart even if they look the same.
    for (CZV3DButton* earlier : m_buttons) {
        if ((earlier->AsCheckButton() != nullptr) == withLed && earlier->IsSameLook(button)) {
            button->SetLookSource(earlier);
            break;
        }
    }
    return button;
}

void CKeypadCtl::StyleCaptions(CZVWindow* host) {
    for (size_t k = 0; k < m_buttons.size(); ++k) {
        CZV3DButton* button = m_buttons[k];
        COLORREF colour = m_captionColour;
        // A caption colour of 0 means none was given; the caption then takes a shade of its own
        // button's face.
        if (!colour) {
            const bool large = GetParent() && GetParent()->GetStyleClass() == kClassVideo;
            colour = ScaleColor(large ? 0.35 : 0.25, button->GetFaceColor());
        }
        button->SetTextColor(colour);
        if (m_fontSize >= kSmallestGivenFont) button->SetFontSize(m_fontSize);
    }
    if (m_fontSize < kSmallestGivenFont) {
        CCaptionFitter fitter(host);
        fitter.AddChildren(host, kClassLargeButton, -1);
    }
}

// ---- touches

int CKeypadCtl::OnCommand(int id) {
    const int count = GetButtonCount();
    if (id >= kClickBase && id < kClickBase + count) {
        SendTouch(ZVM_LIGHTS_KEYPADPRESS, id - kClickBase);
        return 1;
    }
    if (id >= kPressBase && id < kPressBase + count) {
        // A press is only noted here. Whether it becomes a click or a hold is decided by what
        // comes first, the release or OnIdle finding the hold time over.
        m_heldButton = id - kPressBase;
        m_pressTime = platform::GetTickCount();
        return 1;
    }
    if (id >= kReleaseBase && id < kReleaseBase + count) {
        const int button = id - kReleaseBase;
        // Still noted as held means that no hold was sent, so the touch was a click. Pressed at
        // 1000 and released at 1030 it sends a click; if OnIdle ran at 1050 it has sent the hold
        // and cleared m_heldButton, and the release is sent as such.
        if (button == m_heldButton) {
            m_heldButton = -1;
            SendTouch(ZVM_LIGHTS_KEYPADCLICK, button);
        } else {
            SendTouch(ZVM_LIGHTS_KEYPADRELEASE, button);
        }
        return 1;
    }
    if (id == kSaveId && m_editor) {
        SaveEditor();
        return 1;
    }
    if (id == kCancelId && m_editor) {
        CloseEditor();
        return 1;
    }
    return CZVWindow::OnCommand(id);
}

IdleResult CKeypadCtl::OnIdle(bool busy) {
    if (m_heldButton >= 0 && platform::GetTickCount() - m_pressTime >= kHoldTime) {
        const int button = m_heldButton;
        // Cleared so that the hold goes out once and the coming release is not taken for a click.
        m_heldButton = -1;
        SendTouch(ZVM_LIGHTS_KEYPADHOLD, button);
    }
    // TakeExpired is asked first, so an expired wait is used up even while the editor is open and
    // there are no buttons to show LEDs on.
    if (m_sent.TakeExpired() && !m_editor) ShowLeds(m_leds);
    return CZVWindow::OnIdle(busy);
}

// ---- LEDs

void CKeypadCtl::OnMessage(CZVMSG* message) {
    if (!message) return;
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_LIGHTS_GETKEYPADLEDSA:
    case ZVM_LIGHTS_KEYPADLEDSCHANGED:
        // While the editor is open there are no buttons to light.
        if (!m_editor) TakeLeds(*message);
        break;
    case ZVM_LIGHTS_KEYPADENTRYCHANGED:
        // TakeEntry adds rows to the editor's list, so it needs the editor to exist.
        if (m_editor) TakeEntry(*message);
        break;
    default: break;
    }
}

void CKeypadCtl::TakeLeds(CZVMSG& message) {
    std::vector<int32_t> states;
    // States that do not match the buttons one for one are dropped, and they do not confirm a
    // touch either.
    if (!ReadKeypadLeds(message, &states) || static_cast<int>(states.size()) != GetButtonCount()) return;
    m_leds = states;
    m_sent.Confirm();
    ShowLeds(states);
}

void CKeypadCtl::ShowLeds(const std::vector<int32_t>& states) {
    // Before the gateway's first word every LED is dark.
    for (size_t k = 0; k < m_buttons.size(); ++k) {
        CZVCheckButton* check = HasLed(m_kinds[k]) ? m_buttons[k]->AsCheckButton() : nullptr;
        const int on = k < states.size() && states[k] != 0;
        if (check && check->GetCheck() != on) check->SetCheck(on, true);
    }
}

// On a new connection registers the keypad again with the same two numbers as the constructor, but
// as a query. The outcome is not looked at.
void CKeypadCtl::OnConnect(bool connected) {
    CZVServer* server = GetServer();
    if (!connected || !server || m_keypadId == -1 || IsInputBlockedInTree()) return;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_LIGHTS_REGISTERKEYPADQ);
    request.WriteInt(m_keypadId);
    request.WriteInt(GetId());
    query.Query(&answer, &request);
}

// ---- programming editor

void CKeypadCtl::OnKeyDown(int key, int) {
    if (key != platform::VK_RIGHT || m_editor) return;
    for (size_t k = 0; k < m_buttons.size(); ++k) {
        // The first held button with an LED wins; plain momentary buttons have no editor.
        if (HasLed(m_kinds[k]) && m_buttons[k]->IsPressed()) {
            OpenEditor(static_cast<int>(k));
            return;
        }
    }
}

// Replaces the buttons by a list with Save and Cancel beneath it. If the gateway does not answer
// the request to start, CloseEditor brings the keypad back.
void CKeypadCtl::OpenEditor(int button) {
    CZVServer* server = GetServer();
    if (!server) return;
    m_editorButton = button;
    DeleteButtons();
    const CZVRect r(kEditorMargin, kEditorMargin, m_width - 19,
                    m_height - CSetServer::CurrentStyle(kClassTabRow, 1) - 19);
    m_editor = &AddChild<CColumnListWnd>(CZVRect(r.x, r.y, r.w, r.h - 100), 3, kNoCommand);
    m_editor->SetColumnTitle(0, "Controller");
    m_editor->SetColumnTitle(1, "Device/Scene");
    m_editor->SetColumnTitle(2, "Action");
    // In a control 419 wide r.w is 400 and half is 190: Save spans 10 to 200 and Cancel starts at
    // 220, which leaves two margins between them.
    const int half = r.w / 2 - kEditorMargin;
    const int top = r.y + r.h - kEditorButtonsHeight;
    m_save =
        Add3DButtonDefault(this, CZVRect(r.x, top, half, kEditorButtonsHeight), kSaveId, kClassSmallButton, "Save");
    m_cancel = Add3DButtonDefault(this, CZVRect(r.x + r.w - half, top, half, kEditorButtonsHeight), kCancelId,
                                  kClassSmallButton, "Cancel");
    // The list has to exist by now, because OnMessage ignores entries while m_editor is null.
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_LIGHTS_SAVECOMMANDQ);
    request.WriteInt(GetId());
    if (!query.Query(&answer, &request)) {
        CloseEditor();
        return;
    }
    Redraw();
}

// Adds an entry, or replaces the one that has the same a and b; a replaced entry moves to the end.
// List rows and m_entries must stay in the same order, since one index serves both.
void CKeypadCtl::TakeEntry(CZVMSG& message) {
    CKeypadEntryRecord entry;
    if (!ReadKeypadEntry(message, &entry)) return;
    // Runs backwards so that removing a row does not shift those still to be checked.
    for (int i = static_cast<int>(m_entries.size()) - 1; i >= 0; --i) {
        const CKeypadEntryRecord& row = m_entries[static_cast<size_t>(i)];
        if (row.a != entry.a || row.b != entry.b) continue;
        m_editor->RemoveItemAt(i);
        m_entries.erase(m_entries.begin() + i);
    }
    CColumnListItem* row = m_editor->AddRow();
    for (int column = 0; column < 3; ++column) row->SetText(column, CZVString(entry.texts[column].c_str()));
    m_entries.push_back(std::move(entry));
    if (IsShown()) m_editor->Redraw();
}

void CKeypadCtl::SaveEditor() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(0, ZVM_LIGHTS_SETKEYPADENTRIESQ);
    request.WriteInt(m_keypadId);
    request.WriteInt(m_editorButton);
    // The number of rows goes ahead of them, then three numbers for each; the texts are for
    // display and are not sent.
    request.WriteInt(static_cast<int32_t>(m_entries.size()));
    for (const CKeypadEntryRecord& row : m_entries) {
        request.WriteInt(row.a);
        request.WriteInt(row.b);
        request.WriteInt(row.c);
    }
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    // Unanswered, the editor stays open so that nothing is lost.
    if (query.Query(&answer, &request)) CloseEditor();
}

// Each pointer is cleared as its window goes, and with m_editor null OnMessage turns from entries
// back to LEDs.
void CKeypadCtl::RemoveEditor() {
    DestroyChild(std::exchange(m_editor, nullptr));
    DestroyChild(std::exchange(m_save, nullptr));
    DestroyChild(std::exchange(m_cancel, nullptr));
    m_entries.clear();
    m_editorButton = -1;
}

// Serves Cancel, a finished save and a failed opening. The editor goes first, so that entries
// arriving from now on are ignored, and the keypad is fetched anew before a single redraw of the
// whole control.
void CKeypadCtl::CloseEditor() {
    RemoveEditor();
    if (CZVServer* server = GetServer()) {
        CZVQuery query(*server);
        CZVMSG* answer = nullptr;
        CZVMSG request(0, ZVM_LIGHTS_GETKEYPADENTRIESQ);
        query.Query(&answer, &request);
    }
    BuildButtons(0);
    Redraw();
}
