/*
 * Asks the gateway for one mask per schedule, titles a tab from each and keeps a single events
 * panel for the selected tab. Tab command ids count up from kFirstScheduleId, so an id less that
 * base is the index of both tab and schedule. Picked keypad and switch commands pass through the
 * current panel to its commands page.
 */
#include "vistrel/home/schedule/scheduletabspage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "gfx/colour.h"
#include "vistrel/home/schedule/scheduleask.h"
#include "vistrel/home/schedule/scheduledcommandspage.h"
#include "vistrel/home/schedule/scheduleeventspanel.h"
#include "vistrel/home/schedule/schedulereaders.h"
#include "widgets/lists/housemodenames.h"
#include "widgets/lists/nohousemodes.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kMaxTabsPerRow = 4;

}  // namespace

CScheduleTabsPage::CScheduleTabsPage(CZVWindow* parent, CZVRect rect, COLORREF colour, CZVServer& server,
                                     const IHouseModeNames* modes)
    : CTRRegion(parent, rect, kClassPanel, colour), m_server(server), m_modes(modes) {
    GetTabs();  // the row stands empty over its band while the schedules do not come
    // When the query fails or brings no masks, m_panel stays null, which is why the two methods
    // that add commands test it.
    if (Load()) ShowSchedule(kFirstScheduleId, false);
}

int CScheduleTabsPage::Load() {
    CZVQuery query(m_server);
    CZVMSG* answer = nullptr;
    if (!AskSchedule(query, &answer, ZVM_SCHEDULE_GETSCHEDULESQ, {})) return 0;
    std::vector<int32_t> masks;
    // The result is not tested: masks read before a cut still get their tabs.
    ReadScheduleMasks(*answer, &masks);
    m_count = static_cast<int>(masks.size());
    SetTabCount(m_count, false, {});
    CTabContainer* tabs = GetTabs();
    tabs->RemoveAllTabs();
    // Six schedules give min(6, 4) = 4 tabs per row, three give 3.
    tabs->SetTabsPerRow(std::min(m_count, kMaxTabsPerRow), m_count);
    const CNoHouseModes none;
    for (int i = 0; i < m_count; ++i) {
        CZVString title;
        FormatMaskNames(&title, masks[static_cast<size_t>(i)], m_modes ? *m_modes : none);
        tabs->AddTab(title, kFirstScheduleId + i);
    }
    return m_count > 0;
}

void CScheduleTabsPage::ShowSchedule(int id, bool redraw) {
    // The member is nulled before the old panel is destroyed, so it does not point at a dying
    // window.
    DestroyChild(std::exchange(m_panel, nullptr));
    CZVRect rect;
    GetContentRect(&rect);
    GetTabs()->Select(id - kFirstScheduleId, 0);
    m_panel = &AddChild<CScheduleEventsPanel>(rect, kClassPanel, id - kFirstScheduleId, GetFaceColor(),
                                              ScaleColor(1.2, GetFaceColor()), m_server);
    if (redraw) m_panel->Redraw();
}

int CScheduleTabsPage::OnCommand(int id) {
    // With 3 schedules the ids 3000 to 3002 switch tabs; other ids do nothing, yet also return 1.
    if (id >= kFirstScheduleId && id < kFirstScheduleId + m_count) ShowSchedule(id, true);
    return 1;
}

int CScheduleTabsPage::AddKeypadCommand(int32_t item) {
    CScheduledCommandsPage* page = m_panel ? m_panel->GetCommandsPage() : nullptr;
    return page ? page->AddKeypadCommand(item) : 0;
}

int CScheduleTabsPage::AddSwitchCommand(int32_t x, int32_t y) {
    CScheduledCommandsPage* page = m_panel ? m_panel->GetCommandsPage() : nullptr;
    return page ? page->AddSwitchCommand(x, y) : 0;
}
