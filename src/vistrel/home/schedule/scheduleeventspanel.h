/*
 * Declares a tabbed panel that owns its events and shows the commands of one at a time.
 */
#pragma once
// CScheduleEventsPanel: one lighting schedule's events as tabs, the shown event's commands below.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/zvserver.h"
#include "vistrel/home/schedule/lightingscheduleevent.h"
#include "widgets/tabs/trregion.h"

class CScheduledCommandsPage;

// One schedule's events as tabs.
class CScheduleEventsPanel : public CTRRegion {
public:
    static constexpr int kFirstEventId = 1000;
    static constexpr int kLastEventId = 1099;

    CScheduleEventsPanel(CZVWindow* parent, CZVRect rect, int styleClass, int32_t schedule, COLORREF backColour,
                         COLORREF faceColour, CZVServer& server);

    int OnCommand(int id) override;

    // Null while no event is shown.
    CScheduledCommandsPage* GetCommandsPage() const { return m_page; }

private:
    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    // Returns 1 only when the answer was read whole and held at least one event.
    int Load();
    void ShowEvent(bool redraw);

    CZVServer& m_server;
    int32_t m_schedule;
    CScheduledCommandsPage* m_page = nullptr;
    // Points into m_events, or null when nothing is shown.
    CLightingScheduleEvent* m_selected = nullptr;
    // Held by pointer so that an event's address survives growth of the vector.
    std::vector<std::unique_ptr<CLightingScheduleEvent>> m_events;  // by tab
};
