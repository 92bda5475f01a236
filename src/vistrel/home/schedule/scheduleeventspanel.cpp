/*
 * Loads a schedule's events once, at construction, and gives each a tab. An event's index in
 * m_events, its tab position and the event number sent to the gateway are all the same value, so
 * the order must not change. Selecting a tab rebuilds the commands page for that event, and the
 * page's test request comes back to OnCommand here to be sent.
 */
#include "vistrel/home/schedule/scheduleeventspanel.h"

#include <algorithm>
#include <utility>

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "vistrel/home/schedule/scheduleask.h"
#include "vistrel/home/schedule/scheduledcommandspage.h"
#include "vistrel/home/schedule/schedulereaders.h"
#include "widgets/tabs/tabcontainer.h"

CScheduleEventsPanel::CScheduleEventsPanel(CZVWindow* parent, CZVRect rect, int styleClass, int32_t schedule,
                                           COLORREF backColour, COLORREF faceColour, CZVServer& server)
    : CTRRegion(parent, rect, styleClass, backColour, faceColour), m_server(server), m_schedule(schedule) {
    if (Load()) {
        GetTabs()->Select(0, 0);
        ShowEvent(false);
    }
}

int CScheduleEventsPanel::Load() {
    // This frees the events that m_page and m_selected point at, so Load must run while no page is
    // shown, as in the constructor.
    m_events.clear();
    CZVQuery query(m_server);
    CZVMSG* answer = nullptr;
    if (!AskSchedule(query, &answer, ZVM_SCHEDULE_GETEVENTSQ, {m_schedule})) return 0;
    std::vector<CScheduleEventRecord> events;
    const int whole = ReadScheduleEvents(*answer, &events);
    // Tab ids run from 1000 to 1099, so events beyond the first 100 get no tab.
    const int count = std::min(static_cast<int>(events.size()), kLastEventId - kFirstEventId + 1);
    SetTabCount(count, false, {});
    CTabContainer* tabs = GetTabs();
    tabs->RemoveAllTabs();
    for (int i = 0; i < count; ++i) {
        const CScheduleEventRecord& record = events[static_cast<size_t>(i)];
        m_events.push_back(std::make_unique<CLightingScheduleEvent>(record.name, record.timeType, record.timeValue,
                                                                    m_schedule, i, &m_server));
        tabs->AddTab(m_events.back()->GetTabText().c_str(), kFirstEventId + i);
    }
    // If the answer could not be read whole, the tabs already added remain, but the constructor
    // selects none.
    return whole && count > 0;
}

void CScheduleEventsPanel::ShowEvent(bool redraw) {
    // The page goes before the selection changes, since it works on the selected event.
    DestroyChild(std::exchange(m_page, nullptr));
    m_selected = nullptr;
    // The tab row's selection decides, not the command's id, so it must already have moved when
    // the command arrives.
    const int index = GetTabs()->GetSelectedIndex();
    // With no valid tab selected the panel is left without a page, and test requests are ignored.
    if (index < 0 || index >= GetEventCount()) return;
    m_selected = m_events[static_cast<size_t>(index)].get();
    CZVRect rect;
    GetContentRect(&rect);
    m_page = &AddChild<CScheduledCommandsPage>(GetTabs()->GetTab(index), rect, GetStyleClass(), m_selected, m_server);
    if (redraw) m_page->Redraw();
}

int CScheduleEventsPanel::OnCommand(int id) {
    if (id >= kFirstEventId && id <= kLastEventId) {
        ShowEvent(true);
    } else if (id == CScheduledCommandsPage::kTestId && m_selected) {
        CZVMSG message(0, ZVM_SCHEDULE_TESTCOMMANDS);
        message.WriteInt(m_selected->m_schedule);
        message.WriteInt(m_selected->m_event);
        // Sent without waiting for an answer.
        m_server.Send(&message);
    }
    return 1;
}
