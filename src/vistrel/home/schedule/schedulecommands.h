#pragma once
// CScheduleCommandsView: the lighting schedules' view: the schedules as tabs, each with its events
// as tabs, each event with its time editor and the list of its commands; below them the picker
// of keypad and switch commands to add to the shown event.
#include "core/zvserver.h"
#include "widgets/window/zvwindow.h"

class CScheduleTabsPage;
class IHouseModeNames;

// The whole view, as the lighting page shows it; commands end here.
class CScheduleCommandsView : public CZVWindow {
public:
    CScheduleCommandsView(CZVWindow* parent, CZVRect rect, COLORREF colour, CZVServer& server,
                          const IHouseModeNames* modes);

    int OnCommand(int) override { return 1; }

private:
    friend struct CScheduleCommandsViewTestPeer;

    CScheduleTabsPage* m_tabs = nullptr;
};
