/*
 * Keeps a list of intercom stations in step with the gateway and turns touches on the row buttons
 * into talk and listen commands. Each row has its own talk window, which m_rows owns and the list
 * row points to, and both are kept in the same order. A connection or a configuration change asks
 * for the stations, and the answer replaces rows and windows together. A press goes to the
 * selected row's window, a release to them all, and the windows report back through OnRowLevel to
 * have their rows repainted.
 */
#include "vistrel/media/intercom/intercomlist.h"

#include <algorithm>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/zvdc.h"
#include "vistrel/media/intercom/talklisten.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/lists/listrowbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr int kTextInset = 5;

}  // namespace

CIntercomButton::CIntercomButton(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize, COLORREF textColour,
                                 COLORREF faceColour)
    : CTextList(parent, rect, kNoCommand), CSocketSink(server) {
    if (fontSize > 0) SetFontSize(fontSize);
    if (textColour) {
        SetTextColor(textColour);
        // Kept separately for DrawRow, which writes the text of active rows itself.
        m_rowTextColour = textColour;
    }
    if (faceColour) SetFaceColor(faceColour);
    // Registered before the request goes out, so that the answer finds a sink.
    server.RegisterSink(this);
    RequestStations();
}

CIntercomButton::~CIntercomButton() {
    // Unregistering comes first, so no station answer can arrive while the rows are torn down. The
    // windows are then freed while the list, their parent and row owner, is still whole.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    m_rows.clear();
}

void CIntercomButton::RequestStations() {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG request(GetId(), ZVM_INTERCOM_GETSTATIONQ);
    server->Send(&request);
}

void CIntercomButton::OnConnect(bool connected) {
    if (connected) RequestStations();
}

void CIntercomButton::OnMessage(CZVMSG* message) {
    switch (message->GetId()) {
    case ZVM_SYSCONFIG_INTERCOMCHANGED: RequestStations(); return;
    case ZVM_INTERCOM_GETSTATIONA:
        message->ResetPosition();
        ReadStations(message);
        return;
    default: return;
    }
}

void CIntercomButton::MakeRowButtons() {
    // One and a half times the font size, but at least 40: a font of 20 gives 30 and is raised to
    // 40, a font of 30 gives 45.
    const int height = std::max(GetFontSize() * 15 / 10, kMinRowHeight);
    SetRowHeight(height);
    SetSelectedRowHeight(height);
    // The buttons click with the release command; the press is told apart in
    // OnLButtonDown. Placed from the right edge: Talk shows left of Listen.
    AddRowButton("", 1, "Listen", CTalkListenWnd::kListenReleased, false, RowButtonLayout::kSideBySide, 1);
    AddRowButton("", 1, "Talk", CTalkListenWnd::kTalkReleased, false, RowButtonLayout::kSideBySide, 1);
}

void CIntercomButton::ReadStations(CZVMSG* message) {
    // The row buttons are added only with the first answer, or each new station list would add
    // another pair. This has to precede the rows, because AddStation sizes its windows by the row
    // height set there.
    if (m_firstAnswer) {
        m_firstAnswer = false;
        MakeRowButtons();
    }
    // The list rows go before the windows, since they hold plain pointers to them.
    RemoveAll(false);
    m_rows.clear();
    int32_t sent = 0;
    message->ReadInt(sent);
    // The count sent is held to what the message has room for at 8 bytes a station, so a wrong
    // count cannot drive the loop.
    const int32_t count = BoundCount(sent, *message, kMinStationBytes).count;
    if (count > 1) AddStation(kAllRow, CTalkListenWnd::kAllStations);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t station = 0;
        std::string name;
        // A station cut short ends the reading, and the rows added so far stay.
        if (!CMsgReader(*message).UInt(station).String(name)) break;
        AddStation(name.c_str(), static_cast<int>(station));
    }
    Redraw();
}

void CIntercomButton::AddStation(const char* name, int station) {
    CZVServer* server = GetServer();
    if (!server) return;
    auto window = std::make_unique<CTalkListenWnd>(this, this, CZVRect(0, 0, m_width, GetRowHeight()), *server, station,
                                                   0, 0, 0, 0, GetFontSize(), name, CTalkListenWnd::kRowType);
    // The list gets the plain pointer and m_rows the ownership. Adding to both in step keeps their
    // indexes equal, which OnRowLevel relies on.
    AddString(name, window.get());
    m_rows.push_back(std::move(window));
}

// ---- commands

int CIntercomButton::OnCommand(int id) {
    switch (id) {
    case CTalkListenWnd::kTalkPressed:
    case CTalkListenWnd::kListenPressed:
        // With no row selected there is no window, and the press is dropped but still counts as
        // handled.
        if (auto* window = static_cast<CTalkListenWnd*>(GetSelectedData())) window->OnCommand(id);
        return 1;
    case CTalkListenWnd::kTalkReleased:
    case CTalkListenWnd::kListenReleased:
        // A release ends whatever any row began.
        m_releaseSent = true;
        for (const auto& window : m_rows) window->OnCommand(id);
        return 1;
    default: return CTextList::OnCommand(id);
    }
}

int CIntercomButton::OnLButtonDown(int x, int y, int keys) {
    // The base handles the touch first, because the loop below reads the pressed state of the
    // buttons that results from it.
    const int handled = CTextList::OnLButtonDown(x, y, keys);
    for (int i = 0; i < GetRowButtonCount(); ++i) {
        CListRowButton* button = GetRowButton(i);
        // Relies on each press id being one below its release id; OnLButtonUp adds the 1 back.
        const int pressId = button->GetCommandId() - 1;
        // A button already noted as held is skipped, so another touch before the release does not
        // send its press twice.
        if (!button->IsPressed() ||
            std::find(m_heldRowButtons.begin(), m_heldRowButtons.end(), pressId) != m_heldRowButtons.end())
            continue;
        m_heldRowButtons.push_back(pressId);
        OnCommand(pressId);
    }
    return handled;
}

int CIntercomButton::OnLButtonUp(int x, int y, int keys) {
    // The held ids are taken out and the flag is reset before the base runs. If the base clicks a
    // button, OnCommand sets the flag and the fallback below stays silent; otherwise each held
    // button gets its release there.
    const std::vector<int> held = std::move(m_heldRowButtons);
    m_heldRowButtons.clear();
    m_releaseSent = false;
    const int handled = CTextList::OnLButtonUp(x, y, keys);
    // Released outside its button: the release still goes out.
    if (!m_releaseSent)
        for (int pressId : held) OnCommand(pressId + 1);
    return handled || !held.empty();
}

IdleResult CIntercomButton::OnIdle(bool busy) {
    IdleResult result = CTextList::OnIdle(busy);
    // Returns before m_rows is touched, since the list itself may be gone. The row windows are not
    // shown, so the list passes idle time on to them.
    if (result == IdleResult::kWindowGone) return result;
    for (size_t i = 0; i < m_rows.size(); ++i) result = CombineIdle(result, m_rows[i]->OnIdle(busy));
    return result;
}

// ---- the rows' levels

int CIntercomButton::IndexOfWindow(const CTalkListenWnd* window) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == window) return static_cast<int>(i);
    return -1;
}

void CIntercomButton::OnRowLevel(CTalkListenWnd* window) {
    const int index = IndexOfWindow(window);
    // A window that reports before AddStation has stored it is not found and is ignored.
    if (index < 0) return;
    CZVRect row;
    GetItemRectAt(&row, index);
    RedrawRange(row.y, row.y + row.h);
}

// With a width of 300, a bevel of 2 and row buttons 96 wide, 200 pixels remain, and level 50 gives
// a bar of 100. Levels outside 0 to 100 are clamped, and a row too narrow gives 0. The row must
// have a window, which DrawRow makes sure of.
int CIntercomButton::BarWidth(CListItem* row, int level) {
    int width = m_width - 2 * GetBevel();
    auto* window = static_cast<CTalkListenWnd*>(row->m_data);
    if (IsSelected(row) && window->GetStation() != CTalkListenWnd::kAllStations && row->m_showsRowButtons) {
        CZVRect buttons;
        GetRowButtonsRect(&buttons);
        width -= buttons.w;
    }
    return std::max(width, 0) * std::clamp(level, 0, 100) / 100;
}

void CIntercomButton::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    auto* window = static_cast<CTalkListenWnd*>(row->m_data);
    // A row without a window counts as idle, so the list's own drawing takes it and the code below
    // can use the window freely.
    const int state = window ? window->GetState() : CTalkListenWnd::kIdle;
    const bool talking = state == CTalkListenWnd::kTalking;
    // The row for all stations shows a bar only for talking; while listening it is drawn as a
    // plain row.
    const bool listening = state == CTalkListenWnd::kListening && window->GetStation() != CTalkListenWnd::kAllStations;
    if (!talking && !listening) {
        CTextList::DrawRow(dc, row, top, bottom);
        return;
    }
    const int bevel = GetBevel();
    const int inner = m_width - 2 * bevel;
    const int bar = BarWidth(row, window->GetLevel());
    dc->FillRect(talking ? kTalkingColor : kListeningColor, bevel, top, bar, bottom - top, false);
    // Filling the rest with the face colour wipes the longer bar left by a higher level. The
    // buttons and the text come after both fills, which would otherwise cover them.
    dc->FillRect(GetFaceColor(), bevel + bar, top, inner - bar, bottom - top, false);
    if (IsSelected(row) && row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
    SelectTextFont(dc);
    dc->SetColor(m_rowTextColour);
    dc->TextOutString(static_cast<CTextItem*>(row)->GetText(), bevel + kTextInset,
                      (GetTextOffset() + top + bottom) / 2);
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeIntercomList(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    return std::make_unique<CIntercomButton>(args.parent, args.rect, *server, args.fontSize, args.textColor,
                                             args.faceColor);
}

// The main window's answer to an incoming call: a row-type window for the
// station, Talk pressed.
std::unique_ptr<CZVWindow> AnswerIntercomCall(CZVWindow* parent, int station) {
    CZVServer* server = GatewayOf(parent).GetServer();
    if (!server) return nullptr;
    // No list stands behind this window, so its row owner is null, and ownership passes to the
    // caller. Without a server there is no window and the caller gets null.
    auto window = std::make_unique<CTalkListenWnd>(parent, nullptr, CZVRect(0, 0, 0, 0), *server, station, 0, 0, 0, 0,
                                                   0, "", CTalkListenWnd::kRowType);
    window->OnCommand(CTalkListenWnd::kTalkPressed);
    return window;
}

void RegisterIntercomControls() {
    RegisterIntercomCallMaker(AnswerIntercomCall);
    // Static, so the table outlives this call.
    static constexpr CControlMakerRow kControls[] = {
        {CTalkListenWnd::kControlType, MakeTalkListen, kSkipCommon},
        {CIntercomButton::kType, MakeIntercomList, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
