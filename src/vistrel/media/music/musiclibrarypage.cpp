/*
 * Fills a tabbed panel with the library views that the zones page enables and keeps at most one
 * browse page, that of the chosen tab. A tab command or a changed library replaces this child with
 * a newly built one. Library changes arrive as server messages and set a flag, which is acted on
 * at once or, while a press or the genre pop-up is in the way, in a later idle step.
 */
#include "vistrel/media/music/musiclibrarypage.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "platform/report.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/music/librarytabpage.h"
#include "vistrel/media/music/playlistpage.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"
#include "widgets/window/windowhost.h"

namespace {

constexpr int kUnknownTabLine = 169;

// The bit asks the zones page whether the tab is enabled; the id is the tab's command and also
// picks the page class in AddBrowsePage.
struct LibraryTab {
    int bit;
    const char* caption;
    int id;
};
// Tabs appear in table order, not bit order. A new id needs a case in AddBrowsePage and must lie
// between kFirstTab and kLastTab.
constexpr LibraryTab kTabs[] = {
    {1, "Artist", 6000}, {2, "Album", 6001},     {8, "Artist / Album", 6002},
    {4, "Track", 6003},  {16, "Playlist", 6004}, {32, "Genre", 6005},
};

CAudioSourcePage* FindSourcePage(CZVWindow* window) {
    for (; window; window = window->GetParent())
        if (auto* page = dynamic_cast<CAudioSourcePage*>(window)) return page;
    return nullptr;
}

}  // namespace

CMusicLibraryPage::CMusicLibraryPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : 0),
      CSocketSink(server),
      m_sourcePage(FindSourcePage(parent)) {
    const auto* zones = m_sourcePage ? dynamic_cast<const CAudioZonesPage*>(m_sourcePage->GetOwner()) : nullptr;
    AddTabs(zones);
    // Comes after the tabs and the first browse page are built, so a message finds the panel
    // complete.
    server.RegisterSink(this);
}

CMusicLibraryPage::~CMusicLibraryPage() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
}

// Without a zones page the count is 0 and no tab is added. The first argument below stays at 2 or
// more: one tab gives 2 and 1, five give 5 and 5.
void CMusicLibraryPage::AddTabs(const CAudioZonesPage* zones) {
    const int count = zones ? zones->CountLibraryTabs() : 0;
    CTabContainer* tabs = GetTabs();
    tabs->SetTabsPerRow(std::max(count, 2), count);
    for (const LibraryTab& tab : kTabs)
        if (zones && zones->IsLibraryTabEnabled(tab.bit)) tabs->AddTab(tab.caption, tab.id);
    // Without a tab the panel stays empty.
    if (tabs->GetTabCount() == 0) return;
    tabs->Select(0, 0);
    ShowBrowsePage(SelectedTabId(), false);
}

int CMusicLibraryPage::SelectedTabId() {
    auto* tab = dynamic_cast<CZVButton*>(GetTabs()->GetSelectedTab());
    return tab ? tab->GetCommandId() : -1;
}

// The new page becomes a child of this panel, which DestroyChild later removes. An unknown id is
// reported and yields null, which ShowBrowsePage accepts.
CMusicBrowsePage* CMusicLibraryPage::AddBrowsePage(int tabId, CZVRect rect) {
    CZVServer& server = *CSocketSink::GetServer();
    switch (tabId) {
    case 6000: return &AddChild<CTracksByArtistPage>(m_sourcePage, rect, server);
    case 6001: return &AddChild<CAlbumTracksPage>(m_sourcePage, rect, server);
    case 6002: return &AddChild<CArtistAlbumPage>(m_sourcePage, rect, server);
    case 6003: return &AddChild<CTrackListPage>(m_sourcePage, rect, server);
    case 6004: return &AddChild<CPlaylistPage>(m_sourcePage, rect, server);
    case 6005: return &AddChild<CGenreAlbumsPage>(m_sourcePage, rect, server);
    default: ReportAssert("taudiolibmain", kUnknownTabLine, AssertReach::kGateway); return nullptr;
    }
}

void CMusicLibraryPage::ShowBrowsePage(int tabId, bool redraw) {
    if (!CSocketSink::GetServer()) return;
    CZVRect rect;
    CWindowHost* host = GetHost();
    if (host && host->GetRootWindow().GetHeight() >= kSmallScreen)
        GetContentRectTall(&rect);
    else
        GetContentRectWide(&rect);
    // The old page outlives the building of the new one so that KeepPlaceOf can still read it. The
    // place carries over only within the same tab, hence m_browseTabId is updated after the
    // comparison.
    CMusicBrowsePage* before = m_browsePage;
    m_browsePage = AddBrowsePage(tabId, rect);
    if (before) {
        if (m_browsePage && tabId == m_browseTabId) m_browsePage->KeepPlaceOf(*before);
        DestroyChild(before);
    }
    m_browseTabId = tabId;
    if (!m_browsePage) return;
    // Follows the panel's own state, so a page built while the panel is hidden stays hidden too.
    m_browsePage->Show(IsShown(), false);
    if (redraw) m_browsePage->Redraw();
}

int CMusicLibraryPage::OnCommand(int id) {
    if (id >= kFirstTab && id <= kLastTab) {
        ShowBrowsePage(id, true);
        return 1;
    }
    return CTRRegion::OnCommand(id);
}

IdleResult CMusicLibraryPage::OnIdle(bool busy) {
    // Before the children's idle steps: the browse page it replaces is one of them.
    TakeLibraryChange();
    return CTRRegion::OnIdle(busy);
}

void CMusicLibraryPage::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_AUDIO_LIBRARYCHANGED) return;
    m_libraryChanged = true;
    TakeLibraryChange();
}

// Waits while a press is held or the pop-up is open, because the rebuild destroys the browse page
// and closes its pop-up with it. Several changes during the wait end in one rebuild.
void CMusicLibraryPage::TakeLibraryChange() {
    if (!m_libraryChanged) return;
    const CInputHost* input = InputHostOf(this);
    if ((input && input->IsPressHeld()) || (m_browsePage && m_browsePage->IsPopupShown())) return;
    // Cleared before the rebuild, so a change reported while it runs is kept for the next idle
    // step.
    m_libraryChanged = false;
    const int tabId = SelectedTabId();
    if (tabId < 0) return;
    ShowBrowsePage(tabId, true);
}
