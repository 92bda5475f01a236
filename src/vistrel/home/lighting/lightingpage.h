#pragma once
// CLightingPage: the main-menu page of the home's lighting. One tab per
// lighting area shows the area's keypad or, for a panel area, its gateway
// panel; the side entry "Schedules" shows the lighting schedule editor in
// the same place. The last area chosen is remembered for the whole run. A page
// built anew in its place (its content came after all) shows what the user
// looked at: the schedules, or the same area while the gateway still has it.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "vistrel/shell/pbase.h"

// Registers the lighting page and the lighting controls of gateway pages.
void RegisterLightingPages();

class CLightingPage : public CPageBase {
public:
    static constexpr int kPageId = 5005;
    static constexpr int kFirstTab = 1000;
    static constexpr int kLastTab = 1999;
    static constexpr int kSchedulesId = 2000;
    static constexpr int kTabVariable = 5;
    static constexpr int kPanelFlag = 0x40;
    static constexpr int kPanelId = 1;

    CLightingPage(CZVWindow* parent, CZVRect rect, CZVServer& server);

    int OnCommand(int id) override;
    void OnShow(bool show) override;
    void Rebuild() override;
    void KeepViewForRebuild() override;

    int GetAreaCount() const { return static_cast<int>(m_areas.size()); }

private:
    friend struct CLightingPageTestPeer;

    // What the user looks at: the schedules, or an area by its id.
    struct View {
        bool schedules = false;
        int32_t areaId = 0;
    };

    void BuildTabs();
    // What the user looks at; nothing while the page shows no area.
    std::optional<View> CurrentView() const;
    // Takes the view a page built before this one kept for it: the schedules are shown when the
    // page offers them, an area is remembered while the page has it.
    void TakeKeptView();
    // The remembered tab held to the tabs there are, and remembered so.
    int ClampRememberedTab();
    void ShowTab(int command, bool redraw);
    // Replaces the content with a T made with the arguments after this page.
    template <class T, class... Args>
    void SetContent(bool redraw, Args&&... args);
    void RemoveContent();

    CZVServer& m_server;
    std::vector<CLightingAreaRecord> m_areas;  // one per area tab
    CZVWindow* m_content = nullptr;
    int m_currentCommand = kFirstTab;
    // The page was built showing the schedules that the page before it showed: its first show
    // leaves them.
    bool m_schedulesKept = false;

    // The view the page that is built anew next shows; for the whole run, as the pages come and go.
    static std::optional<View> s_keptView;
};
