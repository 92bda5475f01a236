#pragma once
// CScheduledCommandsPage: one lighting schedule event's commands, its time editor and "Test
// Commands Now".
#include <cstdint>
#include <initializer_list>

#include "core/zvserver.h"
#include "vistrel/home/schedule/lightingscheduleevent.h"
#include "widgets/window/zvwindow.h"

class CColumnListWnd;

// One event's commands, its time editor and "Test Commands Now".
class CScheduledCommandsPage : public CZVWindow {
public:
    enum : int { kRemoveId = 1001, kTestId = 2000 };

    CScheduledCommandsPage(CZVWindow* parent, CZVWindow* tab, CZVRect rect, int styleClass,
                           CLightingScheduleEvent* event, CZVServer& server);

    int OnCommand(int id) override;
    int AddKeypadCommand(int32_t item);
    int AddSwitchCommand(int32_t x, int32_t y);

    CColumnListWnd* GetList() const { return m_list; }

private:
    void Load(bool redraw);
    // Asks and reloads the commands when the gateway answered.
    int Change(uint16_t id, std::initializer_list<int32_t> values);

    CZVServer& m_server;
    CZVWindow* m_tab;
    CLightingScheduleEvent* m_event;
    CColumnListWnd* m_list = nullptr;
};
