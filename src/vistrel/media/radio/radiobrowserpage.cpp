/*
 * Keeps one station page under two tabs and swaps it on each tab command. The constructor sets up
 * the tabs and opens the first page without drawing; later tab ids reach OnCommand, which has
 * ShowStationPage destroy the old page and build the new one with a redraw.
 */
#include "vistrel/media/radio/radiobrowserpage.h"

#include <utility>

#include "vistrel/media/radio/radiostationlistpage.h"
#include "widgets/window/gateway.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kTabsPerRow = 2;

}  // namespace

CRadioBrowserPage::CRadioBrowserPage(CZVWindow* parent, CAudioSourcePage* sourcePage, CAudioZonesPage* zones,
                                     CZVRect rect, COLORREF face, int kindWord)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : face, face),
      m_sourcePage(sourcePage),
      m_zones(zones),
      m_kindWord(kindWord) {
    SetTabCount(kTabsPerRow, false,
                {{"All Radio Stations", kAllStationsTab}, {"Favorite Radio Stations", kFavouritesTab}});
    GetTabs()->SetTabsPerRow(kTabsPerRow, kTabsPerRow);
    GetTabs()->Select(0, 0);
    ShowStationPage(kAllStationsTab, false);
}

void CRadioBrowserPage::ShowStationPage(int tabId, bool redraw) {
    // The member is cleared before the early return below, so with no server it is null, not a
    // pointer to a destroyed page; the next tab command tries again.
    DestroyChild(std::exchange(m_stationPage, nullptr));
    CZVServer* server = GatewayOf(this).GetServer();
    if (!server) return;
    CZVRect area;
    if (PickByScreenHeight(*this, kSmallScreen, 0, 1))
        GetContentRectTall(&area);
    else
        GetContentRectWide(&area);
    m_stationPage =
        &AddChild<CRadioStationListPage>(area, *server, m_sourcePage, m_zones, tabId == kFavouritesTab, m_kindWord);
    // The new page takes over this panel's visibility, so one built while the panel is hidden
    // stays hidden too.
    m_stationPage->Show(IsShown(), false);
    if (redraw) m_stationPage->Redraw();
}

int CRadioBrowserPage::OnCommand(int id) {
    if (id != kAllStationsTab && id != kFavouritesTab) return CTRRegion::OnCommand(id);
    ShowStationPage(id, true);
    return 1;
}
