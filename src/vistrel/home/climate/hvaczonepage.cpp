/*
 * Keeps a row of tabs in step with one climate zone and holds a single content window for the tab
 * chosen. SetZone loads a zone of its own and hands it to SetZoneModel, which corrects the
 * remembered tab, rebuilds the row and calls ShowTab. Tab presses reach ShowTab through OnCommand.
 * There the old content is destroyed before the new one is made, so content is built afresh at
 * each change. The zone and the schedule list must outlive the content, which works on them by
 * reference or pointer.
 */
#include "vistrel/home/climate/hvaczonepage.h"

#include <algorithm>
#include <utility>

#include "gfx/zvdc.h"
#include "vistrel/home/climate/hvachistorygraph.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/hvaczonemainpage.h"
#include "vistrel/shell/housemodelist.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/tabletsettings.h"
#include "widgets/lists/housemodenames.h"
#include "widgets/lists/nohousemodes.h"
#include "widgets/style/setserver.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"

namespace {

// The tablet settings' choice; without them the schedule tabs are offered.
bool ScheduleTabsHidden(CZVWindow* page) {
    IPageHost* host = PageHostOf(page);
    return host && (host->GetTabletSettings().GetFlags() & kTabletNoClimateScheduleTabs);
}

}  // namespace

CHvacZonePage::CHvacZonePage(CZVWindow* parent, CZVRect rect, int styleClass, CZVServer& server, COLORREF faceColour,
                             CHvacZoneList* schedules, bool history, CTimeWindow* historyWindow)
    : CTRRegion(parent, rect, styleClass, parent ? parent->GetFaceColor() : 0, faceColour),
      m_server(server),
      m_schedules(schedules),
      m_history(history),
      m_historyWindow(historyWindow) {
    // After this m_schedules is set in either case, which ShowTab relies on when it dereferences
    // it.
    if (!m_schedules) {
        m_ownSchedules = std::make_unique<CHvacZoneList>(server);
        m_schedules = m_ownSchedules.get();
    }
}

// Members such as m_ownZone are destroyed before the base class part, so content left for the base
// to remove would outlive the zone it reads.
CHvacZonePage::~CHvacZonePage() {
    // The content reads the zone: it goes first.
    DestroyChild(m_content);
}

CZVString CHvacZonePage::ScheduleTabText(const CZoneProgram& program) const {
    CSetServer* style = CSetServer::Get();
    if (style && style->IsSpecial()) return "Schedule";
    static const CNoHouseModes kNone;
    CZVString modes;
    // Asked through the parent, which leads to the same host as the page.
    const IPageHost* host = PageHostOf(GetParent());
    // The cast gives both branches the same type, so the reference binds to the host's list or to
    // kNone without a copy.
    const IHouseModeNames& names = host ? static_cast<const IHouseModeNames&>(host->GetHouseModes()) : kNone;
    FormatMaskNames(&modes, program.GetProgramId(), names);
    CZVString text;
    text.Format("Schedule\n%s", modes.GetAnsi());
    return text;
}

int CHvacZonePage::BuildZoneTabs(int keepId) {
    m_tabIds.clear();
    std::vector<CTabDescriptor> descriptors;
    auto add = [&](const CZVString& caption, int id) {
        descriptors.push_back({caption, id});
        m_tabIds.push_back(id);
    };
    add(m_zone->IsHumidistat() ? "Humidity" : "Temperature", kTabMain);
    if (m_history) add("History", kTabHistory);
    // Schedule ids count from kTabFirstSchedule whether or not there is a history tab, and
    // programs past kTabLastSchedule get no tab.
    if (!m_zone->IsHumidistat() && !ScheduleTabsHidden(this))
        for (int i = 0; i < m_zone->GetProgramCount() && kTabFirstSchedule + i <= kTabLastSchedule; ++i)
            add(ScheduleTabText(*m_zone->GetProgram(i)), kTabFirstSchedule + i);
    const int count = static_cast<int>(m_tabIds.size());
    SetTabCount(count, false, descriptors);
    // With main, history and two schedules in the row, keepId 3003 gives index 3, the second
    // schedule. An index past the end falls back to the last tab, so the id returned may differ
    // from keepId.
    int index = keepId == kTabHistory                                       ? 1
                : keepId >= kTabFirstSchedule && keepId <= kTabLastSchedule ? keepId - kTabMain
                                                                            : 0;
    index = std::min(index, count - 1);
    GetTabs()->Select(index, 0);
    return m_tabIds[static_cast<size_t>(index)];
}

void CHvacZonePage::SetZoneModel(CThermostatZone* zone, bool repaint) {
    m_zone = zone;
    if (!m_zone) return;
    // A zone with fewer programs moves the choice to its last schedule: tab 3005 with two programs
    // becomes 3001 + 2 = 3003. With no programs it becomes the main tab.
    if (m_currentTab >= kTabFirstSchedule && m_currentTab <= kTabLastSchedule &&
        m_currentTab - kTabFirstSchedule >= m_zone->GetProgramCount())
        m_currentTab = m_zone->GetProgramCount() > 0 ? kTabHistory + m_zone->GetProgramCount() : kTabMain;
    m_currentTab = BuildZoneTabs(m_currentTab);
    ShowTab(m_currentTab, repaint);
}

void CHvacZonePage::SetZone(int zoneId) {
    m_ownZone = std::make_unique<CThermostatZone>(&m_server, zoneId, GetText(), 0, 0);
    m_ownZone->LoadInfo();
    // The programs must be loaded before SetZoneModel, which makes one tab for each of them.
    m_ownZone->LoadSchedules();
    SetZoneModel(m_ownZone.get(), false);
}

void CHvacZonePage::ShowTab(int id, bool repaint) {
    const bool known = id == kTabMain || id == kTabHistory || (id >= kTabFirstSchedule && id <= kTabLastSchedule);
    // Ids that are not tabs, and any id before a zone is set, go to the base class and leave the
    // content alone.
    if (m_tabIds.empty() || !known || !m_zone) {
        CTRRegion::OnCommand(id);
        return;
    }
    // Clears the box the main page may have put up, since that page does not take it down when it
    // closes.
    if (CPageBase* page = dynamic_cast<CPageBase*>(GetPage()))
        page->SetStatus(false, false, "", CHvacZoneMainPage::kConnectingColour);
    // m_content is null before the old window goes, so nothing run by its destructor finds a dying
    // pointer there. A schedule page writes its edits back as it closes, so this comes before the
    // next content is built.
    DestroyChild(std::exchange(m_content, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    if (id == kTabMain) {
        m_content = &AddChild<CHvacZoneMainPage>(rect, m_server, *m_zone);
    } else if (id == kTabHistory) {
        m_content = &AddChild<CHvacHistoryGraph>(rect, m_server, *m_zone, m_historyWindow);
    } else {
        m_content = &AddChild<CHvacSchedulePage>(rect, m_server, m_zone, nullptr, id - kTabFirstSchedule, *m_schedules);
    }
    m_currentTab = id;
    if (repaint) m_content->Redraw();
}

int CHvacZonePage::OnCommand(int id) {
    ShowTab(id, true);
    return 1;
}
