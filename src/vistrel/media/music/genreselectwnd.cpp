/*
 * Shows the genres as a grid of check buttons and sends the chosen set back as a whole. The
 * constructor requests the genres and the answer builds the buttons. A change only sets m_changed;
 * the selection goes out when the pop-up closes, before random play, or at the latest in the
 * destructor.
 */
#include "vistrel/media/music/genreselectwnd.h"

#include <algorithm>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kGenreGap = 2;
constexpr int kRoomyRow = 50;
constexpr int kLeastRow = 40;
constexpr COLORREF kOffTint = 0xFF6464;
constexpr COLORREF kRandomTint = 0x64FF64;
constexpr double kTintShare = 0.25;
constexpr COLORREF kRandomIconColour = 0x00FF00;
// A genre on the wire: u16 state, u16 id and a string of at least its count.
constexpr int kMinGenreSize = 8;

}  // namespace

GenreGrid LayOutGenres(int n, int height) {
    if (n < 1) return {1, 0};
    const int q = height / n;
    // Few genres get rows of 50 rather than stretched ones: 4 genres in a height of 400 give one
    // column of 8 rows, the last 4 left empty.
    if (q > kRoomyRow) return {1, height / kRoomyRow};
    if (q >= kLeastRow) return {1, n};
    int columns = 1;
    int rows = n;
    // Adds columns until a row is at least 40 high. 30 genres in a height of 400 go from 15 rows
    // of 26 in two columns to 10 rows of 40 in three.
    while (rows > 1 && columns < n && height / rows < kLeastRow) {
        ++columns;
        // Rounded up, so the last genres still have a cell when the columns do not come out even.
        rows = (n + columns - 1) / columns;
    }
    return {columns, rows};
}

CGenreSelectWnd::CGenreSelectWnd(CZVWindow* owner, CZVRect rect, int styleClass, CZVServer& server)
    : CPopupWnd(owner, rect, styleClass), CSocketSink(server) {
    // Registered before the request goes out, so that the answer finds its receiver.
    server.RegisterSink(this);
    CZVMSG request(GetId(), ZVM_AUDIO_GETGENRESQ);
    server.Send(&request);
    AddTitleBar("Select Genres", rect.w / 3);
    CZVRect client;
    GetClientRect(&client);
    const CZVRect strip = client.CutBottom(kButtonStripHeight, kButtonStripGap);
    const struct {
        const char* caption;
        int id;
        COLORREF tint;
    } buttons[] = {{"All On", kAllOnCommand, kOffTint},
                   {"All Off", kAllOffCommand, kOffTint},
                   {"Play Random", kPlayRandomCommand, kRandomTint}};
    for (int i = 0; i < 3; ++i) {
        CZV3DButton* button = Add3DButtonDefault(this, strip.Column(i, 3, kGenreGap), buttons[i].id, kClassMediumButton,
                                                 buttons[i].caption);
        button->SetFaceColor(MixColors(button->GetFaceColor(), buttons[i].tint, kTintShare));
        if (buttons[i].id == kPlayRandomCommand) {
            button->SetIconKind(kStockPlay, &kRandomIconColour);
            button->SetIconLayout(kIconRightNarrow);
        }
    }
}

CGenreSelectWnd::~CGenreSelectWnd() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
    // Covers the ways of closing that did not send already. The buttons must still exist here, as
    // their states are read from them.
    if (m_changed) SendSelection();
}

CZVRect CGenreSelectWnd::GridArea() {
    CZVRect area;
    GetClientRect(&area);
    // The same cut as in the constructor, which keeps the grid clear of the button strip.
    area.CutBottom(kButtonStripHeight, kButtonStripGap);
    return area;
}

void CGenreSelectWnd::DeleteGenreButtons() {
    for (Genre& genre : m_genres) DestroyChild(genre.button);
    m_genres.clear();
}

void CGenreSelectWnd::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_AUDIO_GETGENRESA) return;
    message->ResetPosition();
    ReadGenres(message);
}

void CGenreSelectWnd::ReadGenres(CZVMSG* message) {
    int32_t sent = 0;
    // An unreadable or empty answer leaves the present buttons in place.
    if (!message->ReadInt(sent) || sent < 1) return;
    const int n = BoundCount(sent, *message, kMinGenreSize).count;
    if (n < 1) return;
    // A second answer replaces the buttons of the first.
    DeleteGenreButtons();
    CZVRect area = GridArea();
    const GenreGrid grid = LayOutGenres(n, area.h);
    if (grid.columns == 1) area.w = std::min(area.w, kSingleColumnWidth);
    for (int i = 0; i < n; ++i) {
        uint16_t state = 0, id = 0;
        std::string name;
        // A genre that cannot be read ends the loop; those before it stay, in the grid laid out
        // for the full count.
        if (!message->ReadShort(state) || !message->ReadShort(id) || !message->ReadString(name)) break;
        // Cells fill column by column: with 10 rows, genre 12 lands in column 1, row 2, both
        // counted from 0. LayOutGenres gives at least one row for n of 1 or more, so the division
        // holds.
        const CZVRect cell =
            area.Column(i / grid.rows, grid.columns, kGenreGap).Row(i % grid.rows, grid.rows, kGenreGap);
        CZVCheckButton* button = AddCheckButton(this, cell, kGenreCommand, kClassMediumButton, name.c_str());
        button->SetCheck(state != 0, false);
        if (!m_genres.empty()) button->SetLookSource(m_genres.front().button);
        m_genres.push_back({button, id});
    }
    // Shown already, the pop-up is shown anew as a whole: painted over itself, its title and
    // frame would be drawn twice.
    if (IsPaintedOnce()) Redraw();
}

void CGenreSelectWnd::SendSelection() {
    CZVServer* server = CSocketSink::GetServer();
    if (!server) return;
    CZVMSG message(0, ZVM_AUDIO_SETGENRE);
    // Every genre is listed with its state, not just the changed ones.
    message.WriteInt(static_cast<int32_t>(m_genres.size()));
    for (const Genre& genre : m_genres) {
        message.WriteShort(static_cast<uint16_t>(genre.button->GetCheck() != 0));
        message.WriteShort(genre.id);
    }
    server->Send(&message);
}

void CGenreSelectWnd::SendBeforeClosing() {
    if (!m_changed) return;
    SendSelection();
    // Cleared so that the destructor does not send the same selection again.
    m_changed = false;
}

int CGenreSelectWnd::OnCommand(int id) {
    switch (id) {
    case kAllOnCommand:
    case kAllOffCommand:
        for (Genre& genre : m_genres) genre.button->SetCheck(id == kAllOnCommand, true);
        m_changed = true;
        break;
    case kPlayRandomCommand: {
        // The selection is sent ahead of the play request, so that the new choice is on its way
        // first.
        if (m_changed) SendSelection();
        const CGatewayFace& gateway = GatewayOf(this);
        gateway.Send(ZVM_AUDIO_PLAYRANDOM, {gateway.GetAudioZone()});
        break;
    }
    case kGenreCommand: m_changed = true; break;
    // The selection goes out before the base class handles the command below.
    case kCommandPopupDone: SendBeforeClosing(); break;
    default: break;
    }
    return CPopupWnd::OnCommand(id);
}

int CGenreSelectWnd::OnLButtonDown(int x, int y, int keys) {
    // A press outside the pop-up sends the selection before the base class acts on it; a press
    // inside changes nothing here.
    if (!HitTest(x, y)) SendBeforeClosing();
    return CPopupWnd::OnLButtonDown(x, y, keys);
}
