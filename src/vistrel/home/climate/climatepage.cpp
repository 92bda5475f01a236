/*
 * Shows one tab per climate zone and, below the tabs, either the zone's page or a gateway panel.
 * The zones are loaded once in the constructor, and zone i, tab i and command kFirstTab + i belong
 * together throughout. The page variable kClimateTabVariable carries the selected tab; taps,
 * showing, resuming and rebuilding all lead to SelectTab, which stores it and changes the content.
 * Subscribed messages then put icons on the tabs.
 */
#include "vistrel/home/climate/climatepage.h"

#include <algorithm>
#include <utility>

#include "core/messages/climatemessages.h"
#include "core/zvquery.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/climatestatuslist.h"
#include "vistrel/home/climate/hvaczonepage.h"
#include "vistrel/pages/gatewaypanel.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvbutton.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/styleclass.h"

CClimatePage::CClimatePage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), CSocketSink(server), m_schedules(std::make_unique<CHvacZoneList>(server)) {
    SetPageId(kPageId);
    // Without an answer the page still finishes its setup, with loading tabs and no zones, and a
    // rebuild is requested.
    if (!LoadZones(server)) {
        SetTabControl(CreateLoadingTabs());
        RequestRebuild(1);
    }
    TakeZoneToShow();
    // The variable may hold a tab index that these tabs do not reach, so it is brought into range
    // before the content is built.
    SetPageVariable(kClimateTabVariable, ClampedTabIndex());
    CClimatePage::Rebuild();  // no subclass is built yet
    // Registered after the tabs and zones exist, which OnMessage uses, and before the subscription
    // is sent, so that its answer finds a sink.
    server.RegisterSink(this);
    CZVMSG subscribe(GetId(), ZVM_HVAC_SUBSCRIBECLIMATEQ);
    server.Send(&subscribe);
}

CClimatePage::~CClimatePage() {
    // The zone page was given pointers to m_schedules, m_historyWindow and a zone, so it has to go
    // before those members are destroyed.
    RemoveContent();
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CClimatePage::LoadZones(CZVServer& server) {
    CZVQuery query(server, true);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_HVAC_GETDEVICESQ);
    request.WriteInt(kDevicesZones);
    if (!query.Query(&answer, &request)) return 0;
    std::vector<CClimateZoneEntry> entries;
    int32_t history = 0;
    ReadClimateZones(answer, &history, &entries);
    m_history = history != 0;
    // Zones beyond the range of tab command ids are left out, because a tap on their tabs could
    // not be told from other commands.
    const int count = std::min(static_cast<int>(entries.size()), kLastTab - kFirstTab + 1);
    CTabContainer* tabs = CreateTabs(count, "All Climate");
    SetTabControl(tabs);
    for (int i = 0; i < count; ++i) {
        const CClimateZoneEntry& entry = entries[static_cast<size_t>(i)];
        const CZVString name(entry.name.c_str());
        tabs->AddTab(name, kFirstTab + i);
        auto zone =
            std::make_unique<CThermostatZone>(&server, entry.zoneId, name, (entry.flags & kZoneFlagHumidistat) != 0, 0);
        zone->SetPanelZone((entry.flags & kZoneFlagPanel) != 0);
        m_zones.push_back(std::move(zone));
    }
    return 1;
}

CThermostatZone* CClimatePage::GetZone(int index) const {
    return index >= 0 && index < GetZoneCount() ? m_zones[static_cast<size_t>(index)].get() : nullptr;
}

// With 4 tabs an index of 7 becomes 3. Without tabs the last index would be -1; it is raised to 0,
// as clamp needs an upper bound that is not below the lower one.
int CClimatePage::ClampedTabIndex() const {
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    const int last = tabs ? tabs->GetTabCount() - 1 : 0;
    return std::clamp(GetPageVariable(kClimateTabVariable), 0, std::max(last, 0));
}

void CClimatePage::TakeZoneToShow() {
    const int wanted = GetClimateZoneToShow();
    if (!wanted) return;
    // Cleared before the search, so an id that matches no zone is not tried again later; the tab
    // variable then keeps its value.
    SetClimateZoneToShow(0);
    for (int i = 0; i < GetZoneCount(); ++i)
        if (m_zones[static_cast<size_t>(i)]->GetZoneId() == wanted) SetPageVariable(kClimateTabVariable, i);
}

// Both pointers can refer to the same child, so they are cleared together once it is deleted.
void CClimatePage::RemoveContent() {
    DeleteContent();
    m_content = nullptr;
    m_zonePage = nullptr;
}

int CClimatePage::OnCommand(int id) {
    if (id < kFirstTab || id > kLastTab) return CPageBase::OnCommand(id);
    SelectTab(id - kFirstTab, true);
    return 1;
}

void CClimatePage::SelectTab(int index, bool fromCommand) {
    SetPageVariable(kClimateTabVariable, index);
    CThermostatZone* zone = GetZone(index);
    CZVRect rect;
    GetContentRect(&rect, GetTabControl());
    InsetContentRect(&rect);
    if (!zone) {
        m_contentState = kContentNone;
        m_zonePage = nullptr;
    } else if (zone->IsPanelZone()) {
        RemoveContent();
        SetStatus(false, false, "", kDefaultStatusColour);
        m_content = &AddChild<CGatewayPanel>(rect, GetStyleClass(), kPanelId, zone->GetZoneId());
        m_contentState = kContentPanel;
        if (fromCommand) m_content->Redraw();
    } else {
        // Loaded before the zone is handed to the page below, so that the page starts with its
        // schedules.
        zone->LoadSchedules();
        // One zone page serves the ordinary zones in turn and merely gets another model; it is
        // built only when there is none, as after a panel tab or a rebuild.
        if (m_zonePage) {
            SetStatus(false, false, "", kDefaultStatusColour);
        } else {
            RemoveContent();
            CZVServer* server = GetServer();
            if (!server) return;
            m_zonePage = &AddChild<CHvacZonePage>(rect, kClassPanel, *server, GetFaceColor(), m_schedules.get(),
                                                  m_history, &m_historyWindow);
            m_content = m_zonePage;
        }
        m_zonePage->SetZoneModel(zone, false);
        m_contentState = kContentZonePage;
        if (fromCommand) m_zonePage->Redraw();
    }
    SendPageShown();
}

void CClimatePage::OnShow(bool show) {
    if (show) {
        TakeZoneToShow();
        CTabContainer* tabs = AsTabContainer(GetTabControl());
        // Showing the page again on the same tab leaves its content as it is.
        if (tabs && tabs->GetSelectedIndex() != GetPageVariable(kClimateTabVariable)) {
            const int index = ClampedTabIndex();
            tabs->Select(index, 0);
            SelectTab(index, false);
        }
    }
    CPageBase::OnShow(show);
}

void CClimatePage::Rebuild() {
    // Removing the content first makes SelectTab build a new zone page instead of reusing the old
    // one.
    RemoveContent();
    m_contentState = kContentNone;
    const int index = ClampedTabIndex();
    if (CTabContainer* tabs = AsTabContainer(GetTabControl())) tabs->Select(index, 0);
    SelectTab(index, false);
}

void CClimatePage::OnResume() {
    // Selecting the same tab again is not idle: an ordinary zone loads its schedules anew.
    SelectTab(ClampedTabIndex(), false);
    CPageBase::OnResume();
}

void CClimatePage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_SUBSCRIBECLIMATEA) return;
    message->ResetPosition();
    std::vector<CClimateIcon> icons;
    ReadClimateIcons(message, &icons);
    CTabContainer* tabs = AsTabContainer(GetTabControl());
    if (!tabs) return;
    for (const CClimateIcon& icon : icons) {
        for (int i = 0; i < GetZoneCount(); ++i) {
            const CThermostatZone& zone = *m_zones[static_cast<size_t>(i)];
            auto* tab = dynamic_cast<CZVButton*>(tabs->GetTab(i));
            // Icons are matched by zone id, not by position. Panel zones are passed over, as their
            // id is the one handed to the gateway panel.
            if (tab && !zone.IsPanelZone() && zone.GetZoneId() == icon.zoneId)
                tab->SetIconName(icon.name.c_str(), kIconLeftSquare);
        }
        if (IsShown()) tabs->Redraw();
    }
}
