/*
 * Builds a tabbed panel for a music source and makes each tab's page when that tab is first asked
 * for. The constructor fixes the number of tabs and then goes through SelectTab, which takes the
 * shown page back from the tab region, gets the new one from GetTabPage and lends it to the
 * region. Source messages go to the page at index 0 whichever tab is selected, after the source
 * kind in them has settled what that page holds.
 */
#include "vistrel/media/music/musicsourcepage.h"

#include <utility>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/music/audiolibbrowsewnd.h"
#include "vistrel/media/music/musiclibrarypage.h"
#include "vistrel/media/music/nowplayingpanel.h"
#include "vistrel/media/radio/radiobrowserpage.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/trregion.h"
#include "widgets/window/gateway.h"
#include "widgets/window/windowhost.h"

namespace {

// A root window of 599 still gets the wide content area; from 600 on it gets the tall one.
constexpr int kSourcePageTallScreen = 599;

std::unique_ptr<CZVWindow> EmptyPanel(CZVWindow* parent, CZVRect area) {
    return std::make_unique<CZVWindow>(parent, area, kClassPanel);
}

}  // namespace

// Mixing two nearly equal colours would give almost the same colour again, so a face near the
// panel colour gets the panel colour scaled by 0.8 instead.
COLORREF CMusicSourcePage::PanelColour(COLORREF face) {
    const COLORREF panel = CSetServer::CurrentStyleColor(kClassPanel, 0);
    return IsNearColor(face, panel) ? ScaleColor(0.8, panel) : MixColors(face, panel, 0.5);
}

CMusicSourcePage::CMusicSourcePage(CZVWindow* parent, CAudioZonesPage* owner, CZVRect rect, int styleClass,
                                   int kindWord, const CAudDataList& subSources)
    : CAudioSourcePage(parent, owner, rect, styleClass), m_zones(owner), m_kindWord(kindWord) {
    SetOpaque(0);
    m_subSources.CopyFrom(subSources);
    // Two fixed tabs plus the sub-sources: three sub-sources give five tabs with the ids 5000 to
    // 5004. GetTabCount reads this size, so it has to be set before the tabs are counted or one is
    // selected.
    m_pages.resize(static_cast<size_t>(m_subSources.GetCount()) + 2);
    const COLORREF panel = PanelColour(GetFaceColor());
    // The panel colour counts as a skin colour while the page is up.
    if (CSetServer* style = CSetServer::Get()) style->SetExtraReservedColor(panel);
    CZVRect client;
    GetClientRect(&client);
    m_region = &AddChild<CTRRegion>(client, kClassPanel, panel, GetFaceColor());
    m_region->SetTexture(true);
    std::vector<CTabDescriptor> tabs;
    tabs.push_back({"Now Playing", kNowPlayingTab});
    tabs.push_back({"Music Library", kLibraryTab});
    for (int i = 0; i < m_subSources.GetCount(); ++i)
        tabs.push_back({m_subSources.GetAt(i)->name, kFirstSubSourceTab + i});
    m_region->SetTabCount(GetTabCount(), false, tabs);
    SelectTab(kNowPlayingTab, false);
}

// The cast holds because MakeTabPage makes a CNowPlayingPanel for index 0. The constructor selects
// that tab, so later calls find the page already made.
CNowPlayingPanel* CMusicSourcePage::GetNowPlaying() { return static_cast<CNowPlayingPanel*>(GetTabPage(0)); }

CZVWindow* CMusicSourcePage::GetCurrentPage() const {
    return m_selected >= 0 ? m_pages[static_cast<size_t>(m_selected)].Get() : nullptr;
}

std::unique_ptr<CZVWindow> CMusicSourcePage::MakeLibraryPage(CZVRect area) {
    CZVServer* server = GatewayOf(m_region).GetServer();
    // A source that allows no way of browsing its library shows an empty panel.
    if (!server || !m_zones || m_zones->CountLibraryTabs() == 0) return EmptyPanel(m_region, area);
    return std::make_unique<CMusicLibraryPage>(m_region, area, *server);
}

std::unique_ptr<CZVWindow> CMusicSourcePage::MakeRadioBrowser(CZVRect area) {
    return std::make_unique<CRadioBrowserPage>(m_region, this, m_zones, area, m_region->GetFaceColor(), m_kindWord);
}

std::unique_ptr<CZVWindow> CMusicSourcePage::MakeBrowseTree(const CAudDataEntry& entry, CZVRect area) {
    CZVServer* server = GatewayOf(m_region).GetServer();
    if (!server) return EmptyPanel(m_region, area);
    return std::make_unique<CAudioLibBrowseWnd>(m_region, area, *server, entry.id);
}

// The pages are made under the region and join its children only while their tab is selected.
std::unique_ptr<CZVWindow> CMusicSourcePage::MakeTabPage(int index, CZVRect area) {
    if (index == 0)
        return std::make_unique<CNowPlayingPanel>(m_region, m_zones, area, m_region->GetFaceColor(),
                                                  SourcePageType(m_kindWord) == kInternetRadioType);
    if (index == 1) return MakeLibraryPage(area);
    // Tabs 0 and 1 are the fixed ones, so tab 3 shows sub-source 1.
    const CAudDataEntry* entry = m_subSources.GetAt(index - 2);
    if (!entry) return EmptyPanel(m_region, area);
    if (entry->kind == CAudDataEntry::kRadioDirectory) return MakeRadioBrowser(area);
    return MakeBrowseTree(*entry, area);
}

CZVWindow* CMusicSourcePage::GetTabPage(int index) {
    if (index < 0 || index >= GetTabCount()) return nullptr;
    CLendableChild<CZVWindow>& page = m_pages[static_cast<size_t>(index)];
    // A page made before is handed back as it is, with its state; the area is worked out only for
    // a new one.
    if (page.Get()) return page.Get();
    CZVRect area;
    CWindowHost* host = GetHost();
    if (host && host->GetRootWindow().GetHeight() > kSourcePageTallScreen)
        m_region->GetContentRectTall(&area);
    else
        m_region->GetContentRectWide(&area);
    CZVWindow& made = page.Keep(MakeTabPage(index, area));
    // A new page stays hidden until SelectTab has lent it to the region and shows it.
    made.Show(false, false);
    return &made;
}

// An id that belongs to no tab leaves the selection as it is, which lets OnCommand pass on
// whatever id it gets.
void CMusicSourcePage::SelectTab(int id, bool redraw) {
    const int index = id - kNowPlayingTab;
    if (index < 0 || index >= GetTabCount()) return;
    if (m_selected >= 0) {
        // m_selected is -1 from here until the new page is up, so GetCurrentPage gives null in
        // between. Choosing the selected tab again takes the same way: its page is taken back,
        // hidden, lent and shown.
        CLendableChild<CZVWindow>& shown = m_pages[static_cast<size_t>(std::exchange(m_selected, -1))];
        shown.TakeBack();
        shown.Get()->Show(false, false);
    }
    CZVWindow* page = GetTabPage(index);
    m_region->GetTabs()->Select(index, redraw);
    m_pages[static_cast<size_t>(index)].Lend();
    // The page is shown only if the source page itself is; otherwise selecting a tab on a hidden
    // page would bring up its contents.
    page->Show(IsShown(), false);
    m_selected = index;
    if (redraw) page->Redraw();
}

int CMusicSourcePage::OnCommand(int id) {
    SelectTab(id, true);
    return id;
}

void CMusicSourcePage::OnSourceMessage(CZVMSG* message, bool redraw) {
    if (!message) return;
    const uint16_t id = message->GetId();
    if (id == ZVM_AUDIO_ZONECHANGED || id == ZVM_AUDIO_GETZONEA) {
        message->ResetPosition();
        int32_t source = 0, kind = 0;
        // If the two integers cannot be read, the panel keeps the kind of page it has. The swap
        // may repaint only while the first tab is selected.
        if (CMsgReader(*message).Int(source).Int(kind))
            GetNowPlaying()->SetRadioMode(SourcePageType(kind) == kInternetRadioType, m_selected == 0);
    }
    GetNowPlaying()->OnSourceMessage(message, redraw);
}

namespace {

CAudioSourcePage* MakeMusicSourcePage(const CSourcePageArgs& a) {
    return &a.parent->AddChild<CMusicSourcePage>(a.zones, a.rect, a.styleClass, a.kindWord, a.path);
}

}  // namespace

void RegisterMusicSourcePages() {
    static const CSourcePageRow kRows[] = {{kMusicServerType, MakeMusicSourcePage},
                                           {kInternetRadioType, MakeMusicSourcePage}};
    RegisterSourcePages(kRows);
}
