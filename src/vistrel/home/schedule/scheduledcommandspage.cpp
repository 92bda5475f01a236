/*
 * Shows one event's commands beside an editor for its time. The editor and this page share the
 * same event object: the editor changes and commits it, then reports back so the page can refresh
 * the tab caption. Adding and removing commands goes through Change, which asks the gateway and
 * reloads the whole list. Test requests are handed to the parent.
 */
#include "vistrel/home/schedule/scheduledcommandspage.h"

#include <algorithm>
#include <vector>

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "gfx/colour.h"
#include "vistrel/home/schedule/scheduleask.h"
#include "vistrel/home/schedule/scheduleeventwnd.h"
#include "vistrel/home/schedule/schedulereaders.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/lists/columnlist.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kEditorFont = 15;
constexpr int kTitleFont = 18;
constexpr int kDeviceColumnWidth = 80;

}  // namespace

// The event and the tab are borrowed, so both must outlive the page's use of them; the tab and the
// parent may be null, the event may not.
CScheduledCommandsPage::CScheduledCommandsPage(CZVWindow* parent, CZVWindow* tab, CZVRect rect, int styleClass,
                                               CLightingScheduleEvent* event, CZVServer& server)
    : CZVWindow(parent, rect, styleClass), m_server(server), m_tab(tab), m_event(event) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    const int w = rect.w;
    Add3DButtonDefault(this, CZVRect(w - 204, 0, 200, 31), kTestId, kClassMediumButton, "Test Commands Now");
    auto& editor = AddChild<CScheduleEventWnd>(CZVRect(0, 0, w - 208, 31), styleClass, kEditorFont, event, false);
    editor.SetFaceColor(ScaleColor(0.9, GetFaceColor()));
    editor.SetBackColor(GetFaceColor());
    m_list = &AddChild<CColumnListWnd>(CZVRect(5, 55, w - 9, rect.h - 59), 2, 0);
    m_list->SetColumnTitle(0, "Device");
    m_list->SetColumnTitle(1, "Action");
    m_list->SetRowHeight(2 * m_list->GetRowHeight());
    // Taken after the doubling, so the selected row's height follows the new row height.
    m_list->SetSelectedRowHeight(m_list->GetRowHeight());
    m_list->AddRowButton("", 0, "Remove", kRemoveId, false, RowButtonLayout::kSideBySide, 1);
    CZVLabel* title = AddLabel(this, CZVRect(5, 55 - 21, w - 5, 21), "Scheduled Commands", kTitleFont);
    title->SetFaceColor(GetFaceColor());
    Load(0);
}

void CScheduledCommandsPage::Load(bool redraw) {
    // The old rows go first, so when the gateway does not answer the list ends up empty.
    m_list->RemoveAll(false);
    CZVQuery query(m_server);
    CZVMSG* answer = nullptr;
    std::vector<CScheduledCommandRecord> commands;
    if (AskSchedule(query, &answer, ZVM_SCHEDULE_GETCOMMANDSQ, {m_event->m_schedule, m_event->m_event}))
        ReadScheduledCommands(*answer, &commands);
    // Rows keep the order of the answer, because removal names a command by its row index.
    for (const CScheduledCommandRecord& command : commands) {
        CColumnListItem* row = m_list->AddRow();
        row->SetText(0, command.device.c_str());
        row->SetText(1, command.action.c_str());
    }
    // The device column widens for a name it would cut; the action column takes the rest.
    const int device = std::max(kDeviceColumnWidth, m_list->GetColumnNeed(0));
    // With a list 300 wide, a need of 120 gives columns of 120 and 180, while a need of 40 gives
    // 80 and 220.
    m_list->SetColumnWidth(0, device);
    // The lower limit of 1 keeps the width positive when the device names need the whole list.
    m_list->SetColumnWidth(1, std::max(m_list->GetWidth() - device, 1));
    if (redraw) m_list->Redraw();
}

int CScheduledCommandsPage::Change(uint16_t id, std::initializer_list<int32_t> values) {
    CZVQuery query(m_server);
    CZVMSG* answer = nullptr;
    // Without an answer the list stays as it was. Any answer counts as success here; its content
    // is not looked at.
    if (!AskSchedule(query, &answer, id, values)) return 0;
    // Reloading rather than editing rows keeps the row indexes in step with the gateway's list.
    Load(1);
    return 1;
}

int CScheduledCommandsPage::AddKeypadCommand(int32_t item) {
    // The result of Change is dropped: the caller gets 1 whether or not the gateway answered.
    Change(ZVM_SCHEDULE_ADDKEYPADCOMMANDQ, {m_event->m_schedule, m_event->m_event, item});
    return 1;
}

int CScheduledCommandsPage::AddSwitchCommand(int32_t x, int32_t y) {
    Change(ZVM_SCHEDULE_ADDSWITCHCOMMANDQ, {m_event->m_schedule, m_event->m_event, x, y});
    return 1;
}

int CScheduledCommandsPage::OnCommand(int id) {
    switch (id) {
    case kRemoveId: {
        const int row = m_list->GetSelectedIndex();
        // A negative index means no row is selected, and then nothing is sent.
        if (row >= 0) Change(ZVM_SCHEDULE_REMOVECOMMANDQ, {m_event->m_schedule, m_event->m_event, row});
        break;
    }
    case kTestId:
        if (m_parent) m_parent->OnCommand(kTestId);
        break;
    case CScheduleEventWnd::kChangedId:
        // The editor has already changed the event, so the caption is built from the new time. It
        // is set without drawing, and the tab's parent is redrawn next.
        if (m_tab) m_tab->SetText(m_event->GetTabText().c_str(), false);
        if (m_tab && m_tab->GetParent()) m_tab->GetParent()->Redraw();
        break;
    default: break;
    }
    return 1;
}
