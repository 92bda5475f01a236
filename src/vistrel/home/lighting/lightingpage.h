#pragma once
// CLightingPage: the main-menu page of the home's lighting. One tab per
// lighting area shows the area's keypad or, for a panel area, its gateway
// panel; the side entry "Schedules" shows the lighting schedule editor in
// the same place. The last area chosen is remembered for the whole run.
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

    int GetAreaCount() const { return static_cast<int>(m_areas.size()); }

private:
    friend struct CLightingPageTestPeer;

    void BuildTabs();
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
};
