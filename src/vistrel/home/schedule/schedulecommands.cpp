/*
 * Stacks the schedule tabs over the command picker and joins them by making the tabs page the
 * picker's owner, so picked commands arrive there.
 */
#include "vistrel/home/schedule/schedulecommands.h"

#include "vistrel/home/schedule/schedulecommandpicker.h"
#include "vistrel/home/schedule/scheduletabspage.h"
#include "widgets/window/styleclass.h"

CScheduleCommandsView::CScheduleCommandsView(CZVWindow* parent, CZVRect rect, COLORREF colour, CZVServer& server,
                                             const IHouseModeNames* modes)
    : CZVWindow(parent, rect, kClassPage) {
    SetFaceColor(colour);
    // A height of 500 gives the tabs 300 and the picker 195, below a gap of 5.
    const int top = rect.h * 6 / 10;
    m_tabs = &AddChild<CScheduleTabsPage>(CZVRect(0, 0, rect.w, top), colour, server, modes);
    AddChild<CScheduleCommandPicker>(CZVRect(0, top + 5, rect.w, rect.h - top - 5), kClassPanel, GetFaceColor(), m_tabs,
                                     CScheduleCommandPicker::kKeypadsFlag | CScheduleCommandPicker::kSwitchesFlag,
                                     server);
}
