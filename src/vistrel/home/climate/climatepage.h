#pragma once
// The climate page of the main menu: one tab per climate zone, each showing
// its zone page or its gateway panel.
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/climate/hvaczonelist.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/shell/pbase.h"
#include "widgets/timeline/timewindow.h"

class CHvacZonePage;

class CClimatePage : public CPageBase, public CSocketSink {
public:
    static constexpr int kPageId = 5002;
    static constexpr int kFirstTab = 1100;
    static constexpr int kLastTab = 1200;
    static constexpr int kPanelId = 4;

    // What the content area shows.
    enum : int { kContentZonePage = 0, kContentPanel = 1, kContentNone = 2 };

    CClimatePage(CZVWindow* parent, CZVRect rect, CZVServer& server);
    ~CClimatePage() override;

    int OnCommand(int id) override;
    void OnShow(bool show) override;
    void OnResume() override;
    void Rebuild() override;
    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool) override {}

    int GetZoneCount() const { return static_cast<int>(m_zones.size()); }
    CThermostatZone* GetZone(int index) const;

private:
    friend struct CClimatePageTestPeer;

    int LoadZones(CZVServer& server);
    // Shows the zone of the tab; fromCommand repaints the content.
    void SelectTab(int index, bool fromCommand);
    // The tab index held to the tabs there are.
    int ClampedTabIndex() const;
    // A thermostat row's choice becomes the tab index; the choice is used once.
    void TakeZoneToShow();
    void RemoveContent();

    std::unique_ptr<CHvacZoneList> m_schedules;
    std::vector<std::unique_ptr<CThermostatZone>> m_zones;
    bool m_history = false;
    // The history tabs' range, kept across tabs and zones: a day ending now at first.
    CTimeWindow m_historyWindow;
    CZVWindow* m_content = nullptr;
    CHvacZonePage* m_zonePage = nullptr;  // the content when it is a reusable zone page
    int m_contentState = kContentNone;
};
