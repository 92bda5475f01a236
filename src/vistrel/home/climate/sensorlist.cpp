/*
 * Polls the gateway for its sensors and shows each as a row of name and value; the base class does
 * the asking, and OnMessage turns each answer into rows.
 */
#include "vistrel/home/climate/sensorlist.h"

#include <memory>
#include <vector>

#include "core/messages/climatemessages.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "widgets/lists/statuslist.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr CClimateStatusList::Column kSensorColumns[] = {{"Name", 0, 0, 0}, {"Value", 0, 0, 0}};

}  // namespace

CSensorList::CSensorList(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize)
    : CClimateStatusList(parent, rect, server, kSensorColumns, fontSize, ZVM_HVAC_GETSENSORSQ) {
    StartPolling();
}

void CSensorList::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_GETSENSORSA) return;
    message->ResetPosition();
    // Toggled once for each answer, so the blink keeps pace with the polling.
    ToggleBlink();
    std::vector<CSensorRowValues> rows;
    ReadSensorRows(message, &rows);
    CStatusList* list = GetList();
    // The same sensors keep their rows; another count builds them anew.
    if (list->GetCount() != static_cast<int>(rows.size())) {
        // Only the count is compared. Rows are added empty here and filled by the loop below,
        // which also rewrites kept rows by position, so a sensor that replaces another simply
        // takes over its row.
        list->RemoveAll(false);
        NoteAllRowsChanged();
        for (size_t i = 0; i < rows.size(); ++i) list->AddStatusRow(std::make_unique<CStatusRecord>());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        SetRowText(index, 0, rows[i].name.c_str());
        SetRowText(index, 1, SensorValueText(rows[i]));
        SetRowFlagged(index, rows[i].flags & kSensorFlagged);
    }
    ShowAnswer();
}
