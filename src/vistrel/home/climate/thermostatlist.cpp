/*
 * Keeps a polled table of thermostats and opens the climate page for the row the user picks. An
 * answer to the poll arrives in OnMessage, which writes the rows and stores their schedule ids in
 * m_rowSchedules. With the schedule column, the names come from a separate zone list, so
 * WriteScheduleNames runs after an answer and again when that list changes, joining the stored ids
 * with the current names.
 */
#include "vistrel/home/climate/thermostatlist.h"

#include <algorithm>
#include <span>

#include "core/messages/climatemessages.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/lists/statuslist.h"
#include "widgets/window/inputhost.h"
#include "widgets/window/styleclass.h"

namespace {

// The name and temperature go last on a narrow list, the schedule first.
constexpr CClimateStatusList::Column kThermostatColumns[] = {
    {"Name", 3, 0, 0},   {"Heat", 1, 0x000080, 3}, {"Temp", 1, 0x008000, 1}, {"Cool", 1, 0x800000, 4},
    {"Status", 3, 0, 2}, {"Fan", 1, 0, 6},         {"Program", 2, 0, 5},     {"Schedule", 2, 0, 7},
};
// Leaves off the final entry, so "Schedule" has to stay last in the table; WriteScheduleNames also
// counts on its index, 7.
constexpr int kThermostatColumnsPlain = 7;

}  // namespace

CThermostatList::CThermostatList(CZVWindow* parent, CZVRect rect, CZVServer& server, int controlType, int fontSize)
    : CClimateStatusList(parent, rect, server,
                         std::span(kThermostatColumns, controlType == kTypeWithSchedule ? std::size(kThermostatColumns)
                                                                                        : kThermostatColumnsPlain),
                         fontSize, ZVM_HVAC_GETTHERMOSTATSQ) {
    LoadDeviceRows(kDevicesThermostats);
    StartPolling();
    if (controlType != kTypeWithSchedule) return;
    m_schedules = std::make_unique<CHvacZoneList>(server);
    // The names follow the gateway's schedules without waiting for the next poll.
    m_schedules->SetChangeCallback([this] {
        WriteScheduleNames();
        ShowAnswer();
    });
}

void CThermostatList::WriteScheduleNames() {
    CStatusList* list = GetList();
    // The schedules can change before the first answer, when no ids are stored yet and nothing is
    // written.
    const int count = std::min(list->GetCount(), static_cast<int>(m_rowSchedules.size()));
    for (int i = 0; i < count; ++i) SetRowText(i, 7, ScheduleName(m_rowSchedules[static_cast<size_t>(i)]));
}

int CThermostatList::PollsNow() {
    // Without a page host or an input host polling goes on; otherwise it rests while input is
    // blocked or a modal window is open.
    const CInputHost* input = PageHostOf(this) ? InputHostOf(this) : nullptr;
    return !input || (!IsInputBlockedInTree() && !input->GetModal());
}

CZVString CThermostatList::ScheduleName(int scheduleId) const {
    // Needs m_schedules, so it is reached only with the schedule column. Id 0 and an id the list
    // does not hold both read "Individual".
    const CHvacZone* zone = scheduleId ? m_schedules->FindById(scheduleId) : nullptr;
    return zone ? zone->GetName() : CZVString("Individual");
}

void CThermostatList::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_GETTHERMOSTATSA) return;
    message->ResetPosition();
    const int blink = ToggleBlink();
    std::vector<CThermostatRowValues> rows;
    ReadThermostatRows(message, &rows);
    CStatusList* list = GetList();
    // Answer and list are matched by position, so a different count first reloads the device rows.
    // If that fails, the answer is dropped and the stored ids stay as they were.
    if (list->GetCount() != static_cast<int>(rows.size()) && !LoadDeviceRows(kDevicesThermostats)) return;
    const int count = std::min(list->GetCount(), static_cast<int>(rows.size()));
    m_rowSchedules.clear();
    for (int i = 0; i < count; ++i) {
        WriteStatusRow(i, ThermostatRowTexts(rows[static_cast<size_t>(i)], blink));
        m_rowSchedules.push_back(rows[static_cast<size_t>(i)].scheduleId);
    }
    if (m_schedules) WriteScheduleNames();
    ShowAnswer();
}

int CThermostatList::OnCommand(int id) {
    if (id != kRowCommand) return CZVWindow::OnCommand(id);
    auto* zone = dynamic_cast<CThermostatZone*>(GetList()->GetRecordAt(GetList()->GetSelectedIndex()));
    // A row without a thermostat record still counts as handled, but opens nothing.
    if (!zone) return 1;
    SetClimateZoneToShow(zone->GetZoneId());
    OpenClimatePage();
    return 1;
}
