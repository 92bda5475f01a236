/*
 * Keeps a list of humidistats up to date from polled answers. The constructor loads the device
 * rows and starts polling; OnMessage then writes each answer into the rows by position, so the
 * answer and the list must run in the same order. A row command stores the selected index as the
 * climate tab and opens that page.
 */
#include "vistrel/home/climate/humidistatlist.h"

#include <algorithm>
#include <vector>

#include "core/messages/climatemessages.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/shell/pagecommands.h"
#include "widgets/lists/statuslist.h"
#include "widgets/window/styleclass.h"

namespace {

// The name and humidity go last on a narrow list, the fan first.
constexpr CClimateStatusList::Column kHumidistatColumns[] = {
    {"Name", 3, 0, 0},
    {"Humidify", 1, 0x000080, 3},
    {"Humidity", 1, 0x008000, 1},
    {"Dehumidify", 1, 0x800000, 4},
    {"Status", 3, 0, 2},
    {"Fan", 1, 0, 5},
};

}  // namespace

CHumidistatList::CHumidistatList(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize)
    : CClimateStatusList(parent, rect, server, kHumidistatColumns, fontSize, ZVM_HVAC_GETHUMIDISTATSQ) {
    LoadDeviceRows(kDevicesHumidistats);
    StartPolling();
}

void CHumidistatList::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_GETHUMIDISTATSA) return;
    message->ResetPosition();
    const int blink = ToggleBlink();
    std::vector<CHumidistatRowValues> rows;
    ReadHumidistatRows(message, &rows);
    CStatusList* list = GetList();
    // A different number of devices has the rows loaded again, and the answer is dropped if that
    // fails. The counts may still differ afterwards, so the smaller one bounds the loop.
    if (list->GetCount() != static_cast<int>(rows.size()) && !LoadDeviceRows(kDevicesHumidistats)) return;
    const int count = std::min(list->GetCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) WriteStatusRow(i, HumidistatRowTexts(rows[static_cast<size_t>(i)], blink));
    ShowAnswer();
}

int CHumidistatList::OnCommand(int id) {
    if (id != kRowCommand) return CZVWindow::OnCommand(id);
    const int index = GetList()->GetSelectedIndex();
    if (index < 0) return 1;
    SetPageVariable(kClimateTabVariable, index);
    OpenClimatePage();
    return 1;
}
