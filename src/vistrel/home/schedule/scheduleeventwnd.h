#pragma once
// The editor of a scheduled event's time, changing it in place.
#include "vistrel/home/schedule/scheduleevent.h"
#include "widgets/window/zvwindow.h"

class CRockerSwitch;
class CZVCheckButton;
class CZVLabel;

class CScheduleEventWnd : public CZVWindow {
public:
    enum : int { kEarlierId = 1001, kLaterId = 1002, kSunriseId = 1004, kSunsetId = 1005, kClockId = 1006 };
    // Told to the parent after every change.
    static constexpr int kChangedId = 11042;
    static constexpr int kStep = 15;
    static constexpr int kLabelWidth = 100;

    // withLabel: the time text at the left, in labelFontSize.
    CScheduleEventWnd(CZVWindow* parent, CZVRect rect, int styleClass, int labelFontSize, CScheduleEvent* event,
                      bool withLabel);

    int OnCommand(int id) override;

private:
    void ShowType(bool redraw);

    CScheduleEvent* m_event;
    CZVLabel* m_label = nullptr;
    CZVCheckButton* m_types[3] = {};
};
