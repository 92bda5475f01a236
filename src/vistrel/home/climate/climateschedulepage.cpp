/*
 * Shows one tab per shared schedule, with an editor for the selected one as the content. The
 * schedule list reports changes through a callback, which rebuilds the tabs only when the ids,
 * names or order differ from the copies taken at the last build. Rebuilding selects a tab and then
 * goes through the same command path as a click, so the editor is created in one place. Until the
 * first report arrives, the idle handler watches the time since construction.
 */
#include "vistrel/home/climate/climateschedulepage.h"

#include <algorithm>
#include <utility>

#include "core/zvquery.h"
#include "platform/clock.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/tabs/trregion.h"
#include "widgets/window/styleclass.h"

CClimateSchedulePage::CClimateSchedulePage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CPageBase(parent, rect), m_schedules(server), m_builtTick(platform::GetTickCount()) {
    SetPageId(kPageId);
    m_region = &AddChild<CTRRegion>(CZVRect(5, 5, rect.w - 9, rect.h - 9), kClassPanel, GetFaceColor());
    BuildTabs();
    // The list fills when the gateway answers, and changes with its pushes. A push that keeps
    // the schedules and their names (an editor's own save) leaves the editor as it is.
    m_schedules.SetChangeCallback([this] {
        // Set before the comparison, so a report that brings no schedules still counts as an
        // answer and ends the wait.
        m_schedulesCame = true;
        NoteAnswered();
        if (!TabsChanged()) return;
        BuildTabs();
        if (IsShown()) m_region->Redraw();
    });
}

// The callback captures this page, so it is taken off before the members it uses are destroyed.
CClimateSchedulePage::~CClimateSchedulePage() { m_schedules.SetChangeCallback(nullptr); }

void CClimateSchedulePage::BuildTabs() {
    std::vector<CTabDescriptor> descriptors;
    m_tabSchedules.clear();
    m_tabNames.clear();
    // Tab ids run from 1000 to 1100, which leaves room for 101 tabs; further schedules get none.
    const int count = std::min(m_schedules.GetCount(), kLastTab - kFirstTab + 1);
    for (int i = 0; i < count; ++i) {
        const CHvacZone& zone = *m_schedules.GetAt(i);
        descriptors.push_back({zone.GetName(), kFirstTab + i});
        m_tabSchedules.push_back(zone.GetScheduleId());
        m_tabNames.push_back(zone.GetName());
    }
    m_region->SetTabCount(count, false, descriptors);
    // The shown schedule stays when it is still there, else the first is shown.
    auto kept = std::find(m_tabSchedules.begin(), m_tabSchedules.end(), m_shownSchedule);
    // The schedule is found again by id because its position may have moved. If 7 was shown and
    // the tabs are now 3, 7, 9, the index is 1 and the command is 1001.
    const int index = kept != m_tabSchedules.end() ? static_cast<int>(kept - m_tabSchedules.begin()) : 0;
    if (count > 0) m_region->GetTabs()->Select(index, 0);
    if (count == 0) {
        // The member is nulled as the window is handed over for destruction, so it never points to
        // a destroyed editor.
        m_region->DestroyChild(std::exchange(m_content, nullptr));
        m_shownSchedule = -1;
        return;
    }
    OnCommand(kFirstTab + index);
}

// Compares position by position, so a mere change of order also counts as a change.
bool CClimateSchedulePage::TabsChanged() const {
    if (static_cast<int>(m_tabSchedules.size()) != std::min(m_schedules.GetCount(), kLastTab - kFirstTab + 1))
        return true;
    for (size_t i = 0; i < m_tabSchedules.size(); ++i) {
        const CHvacZone& zone = *m_schedules.GetAt(static_cast<int>(i));
        if (zone.GetScheduleId() != m_tabSchedules[i] || !(zone.GetName() == m_tabNames[i])) return true;
    }
    return false;
}

IdleResult CClimateSchedulePage::OnIdle(bool busy) {
    const IdleResult result = CPageBase::OnIdle(busy);
    // Returns before any member is read, since the window may no longer exist.
    if (result == IdleResult::kWindowGone) return result;
    // IsUnanswered keeps the page from noting the same silence at each idle turn.
    if (!m_schedulesCame && !IsUnanswered() && platform::TicksSince(m_builtTick) >= CZVQuery::kDefaultTimeout)
        NoteUnanswered();
    return result;
}

int CClimateSchedulePage::OnCommand(int id) {
    if (id < kFirstTab || id > kLastTab) return CPageBase::OnCommand(id);
    const size_t index = static_cast<size_t>(id - kFirstTab);
    CZVServer* server = m_schedules.GetServer();
    // All checks come before the old editor is destroyed, so a tab whose schedule has gone leaves
    // the present content in place.
    if (index >= m_tabSchedules.size() || !m_schedules.FindById(m_tabSchedules[index]) || !server) return 1;
    m_region->DestroyChild(std::exchange(m_content, nullptr));
    CZVRect rect;
    m_region->GetContentRect(&rect);
    m_content = &m_region->AddChild<CHvacSchedulePage>(rect, *server, nullptr,
                                                       m_schedules.FindById(m_tabSchedules[index]), 0, m_schedules);
    m_shownSchedule = m_tabSchedules[index];
    if (IsShown()) m_content->Redraw();
    return 1;
}
