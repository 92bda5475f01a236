/*
 * Gives the library's tab pages their common ground: it answers which source their lists browse,
 * passes play commands to the owning source page, tracks the first load of each list and runs the
 * genre pop-up. The window host's overlay owns that pop-up, while the page keeps a shown flag and
 * a pointer it only compares. The genre button's command toggles the pop-up, and the overlay's
 * closed command clears the state and refreshes the lists. The anchor has to be set before the
 * pop-up opens, which happens when the button is added.
 */
#include "vistrel/media/music/musicbrowse.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/formatted.h"
#include "vistrel/media/audio/audiovalues.h"
#include "vistrel/media/music/genreselectwnd.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/compose/overlayhost.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

// The cast is unchecked: the rows of any list passed in must be CLBAudioItem objects.
CLBAudioItem* CurrentRow(CAudioLibListBase* list) {
    return list ? static_cast<CLBAudioItem*>(list->GetSelected()) : nullptr;
}

CLBAudioItem* LoadedRow(CAudioLibListBase* list) {
    CLBAudioItem* row = CurrentRow(list);
    return row && row->IsLoaded() ? row : nullptr;
}

CMusicBrowsePage::CMusicBrowsePage(CZVWindow* parent, CAudioSourcePage* owner, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, parent ? parent->GetStyleClass() : kClassDefault),
      m_libraryServer(server),
      m_owner(owner) {
    if (parent) SetFaceColor(parent->GetFaceColor());
}

// Takes an open pop-up down with the page, so no overlay is left whose closing the page can no
// longer handle.
CMusicBrowsePage::~CMusicBrowsePage() { ShowGenrePopup(false); }

int CMusicBrowsePage::GetSelectedAudioItem() { return GatewayOf(this).GetAudioSource(); }

int CMusicBrowsePage::GetSourceFeatures() { return SourceFeaturesOf(GatewayOf(this).GetSourceKindWord()); }

bool CMusicBrowsePage::IsGenreSelectMode() { return (GetSourceFeatures() & kSourceGenreSelect) != 0; }

int CMusicBrowsePage::GetHeadingHeight() { return IsGenreSelectMode() ? kGenreModeHeadingHeight : kHeadingHeight; }

bool CMusicBrowsePage::IsSmallScreen() {
    CWindowHost* host = GetHost();
    return host && host->GetRootWindow().GetHeight() < kSmallScreen;
}

MusicListArgs CMusicBrowsePage::ListArgs(CZVRect rect, int selection, int loaded) {
    return MusicListArgs{rect, selection, loaded, m_libraryServer, this};
}

// The format receives one string, so it may hold a single %s: "Tracks by %s" and a row "Blue" give
// "Tracks by Blue".
void CMusicBrowsePage::Retitle(CZVLabel* heading, const char* format, CLBAudioItem* row) {
    if (!heading || !row || IsGenreSelectMode()) return;
    heading->SetText(Formatted(format, row->GetFullText().c_str()).c_str(), true);
}

// Answers true once for each index from 0 to 3 until ClearFirstLoads; an index outside that range
// gets false.
bool CMusicBrowsePage::TakeFirstLoad(int list) {
    if (list < 0 || list >= kLists || m_firstLoaded[list]) return false;
    m_firstLoaded[list] = true;
    return true;
}

void CMusicBrowsePage::ClearFirstLoads() { std::fill(std::begin(m_firstLoaded), std::end(m_firstLoaded), false); }

void CMusicBrowsePage::SelectFirstRow(CAudioLibListBase* list) {
    if (list && list->GetCount() > 0) list->SelectIndex(0, IsShown());
}

int CMusicBrowsePage::SendPlay(int kind, int a, int b, int position, int play) {
    return m_owner ? m_owner->SendPlayCommand(kind, a, b, position, play) : 0;
}

void CMusicBrowsePage::AddGenreButton() {
    if (!IsGenreSelectMode()) return;
    CZVRect client;
    GetClientRect(&client);
    const CZVRect rect(client.x + client.w - kGenreButtonWidth, client.y, kGenreButtonWidth, kGenreButtonHeight);
    CZV3DButton* button = Add3DButtonDefault(this, rect, kSelectGenresCommand, kClassMediumButton, "Select Genres...");
    button->SetFontSize(kButtonFontSize);
    button->SetStyleBit(k3DBaseSurface, true);
    SetPopupAnchor(button);
}

// The middle is stored in root coordinates and not followed afterwards, so a button that moves
// needs another call.
void CMusicBrowsePage::SetPopupAnchor(CZVWindow* button) {
    m_anchorX = button->ToRootX(button->GetWidth() / 2);
    m_anchorY = button->ToRootY(button->GetHeight() / 2);
}

std::unique_ptr<CZVWindow> CMusicBrowsePage::CreateGenrePopup(CZVWindow* main, CZVRect rect) {
    return std::make_unique<CGenreSelectWnd>(main, rect, GetStyleClass(), m_libraryServer);
}

void CMusicBrowsePage::ShowGenrePopup(bool show) {
    if (show == m_popupShown) return;
    // Changed before the overlay is touched: a closed command that arrives during CloseOverlay
    // then finds the flag false and causes no refresh.
    m_popupShown = show;
    CWindowHost* host = GetHost();
    if (!host) {
        m_popupShown = false;
        return;
    }
    if (!show) {
        // Only our own pop-up: another window's overlay stays open.
        if (host->GetOverlayWindow() == m_popup) host->CloseOverlay();
        // Dropped even if another window's overlay was left open, so a later comparison never
        // meets a stale pointer.
        m_popup = nullptr;
        return;
    }
    CZVWindow& main = host->GetRootWindow();
    int w = main.GetWidth();
    int h = main.GetHeight();
    // For a main window of 640 by 480, the first branch gives 480 by 480 at x 80, the second 640
    // by 360 at y 60.
    if (IsSmallScreen())
        w = w * 3 / 4;
    else
        h = h * 3 / 4;
    const CZVRect rect(main.GetWidth() / 2 - w / 2, main.GetHeight() / 2 - h / 2, w, h);
    std::unique_ptr<CZVWindow> popup = CreateGenrePopup(&main, rect);
    // Taken before the move below, which leaves the unique_ptr empty.
    m_popup = popup.get();
    host->ShowOverlay(std::move(popup), rect, m_anchorX, m_anchorY, true);
}

int CMusicBrowsePage::OnCommand(int id) {
    if (id == kSelectGenresCommand) {
        ShowGenrePopup(!m_popupShown);
        return 1;
    }
    if (id == kCommandOverlayClosedId && m_popupShown) {
        m_popupShown = false;
        m_popup = nullptr;
        Refresh(1);
    }
    return 1;
}

// Showing closes the pop-up as well as hiding, so the page never changes visibility with it open.
void CMusicBrowsePage::OnShow(bool show) {
    ShowGenrePopup(false);
    CZVWindow::OnShow(show);
}
