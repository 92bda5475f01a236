#pragma once
// CMusicSourcePage: the page of a music server or internet radio source in
// an audio zone. A tabbed panel: "Now Playing", "Music Library", then one tab
// per sub-source of the zone state (the radio directory, or a browse tree
// such as a media server). A tab's page is made when it is first chosen and
// kept until the source page goes: among the tab region's children while its
// tab is selected, held hidden by the source page the rest of the time.
#include <memory>
#include <vector>

#include "vistrel/media/audio/auddatalist.h"
#include "vistrel/pages/audiosourcepage.h"
#include "widgets/window/lendablechild.h"

class CAudioZonesPage;
class CNowPlayingPanel;
class CTRRegion;
struct CSourcePageArgs;

class CMusicSourcePage : public CAudioSourcePage {
public:
    enum : int { kNowPlayingTab = 5000, kLibraryTab = 5001, kFirstSubSourceTab = 5002 };

    CMusicSourcePage(CZVWindow* parent, CAudioZonesPage* owner, CZVRect rect, int styleClass, int kindWord,
                     const CAudDataList& subSources);

    int OnCommand(int id) override;
    void OnSourceMessage(CZVMSG* message, bool redraw) override;

    // The page of the tab, made on first use.
    CZVWindow* GetTabPage(int index);
    void SelectTab(int id, bool redraw);

    int GetTabCount() const { return static_cast<int>(m_pages.size()); }
    CZVWindow* GetCurrentPage() const;
    CNowPlayingPanel* GetNowPlaying();
    // The colour the panel mixes from the page's face and the style's panel colour.
    static COLORREF PanelColour(COLORREF face);

private:
    std::unique_ptr<CZVWindow> MakeTabPage(int index, CZVRect area);
    // The library's browse pages; an empty panel when no way of browsing is allowed.
    std::unique_ptr<CZVWindow> MakeLibraryPage(CZVRect area);
    // The internet radio directory (a sub-source of kind 1004).
    std::unique_ptr<CZVWindow> MakeRadioBrowser(CZVRect area);
    std::unique_ptr<CZVWindow> MakeBrowseTree(const CAudDataEntry& entry, CZVRect area);

    CAudioZonesPage* m_zones;
    CAudDataList m_subSources;
    int m_kindWord;
    CTRRegion* m_region = nullptr;
    // One per tab, made on first use; the selected tab's page is lent to the region.
    std::vector<CLendableChild<CZVWindow>> m_pages;
    int m_selected = -1;
};

// Registers the page for the music server and internet radio types.
void RegisterMusicSourcePages();
