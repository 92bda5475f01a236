/*
 * Provides the common part of the climate status lists: a column list whose rows are loaded by a
 * query and whose status is then polled by a timer. Texts and flags are written through setters
 * that note only the rows that really changed. ShowAnswer then fits the columns if needed and
 * repaints those rows, or the whole list. Construction only registers for messages; polling begins
 * with a separate call. The zone chosen for the climate page is one value shared by all lists.
 */
#include "vistrel/home/climate/climatestatuslist.h"

#include <algorithm>
#include <memory>

#include "core/messages/climatemessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/style/setserver.h"
#include "widgets/window/styleclass.h"

namespace {

int g_zoneToShow = 0;

}  // namespace

void CClimateStatusList::OpenClimatePage() {
    // Leaves the command with the page host instead of opening the page here; without a host
    // nothing happens.
    if (IPageHost* host = PageHostOf(this)) host->SetPendingCommand(kCommandClimate);
}

int GetClimateZoneToShow() { return g_zoneToShow; }
void SetClimateZoneToShow(int zoneId) { g_zoneToShow = zoneId; }

CClimateStatusList::CClimateStatusList(CZVWindow* parent, CZVRect rect, CZVServer& server,
                                       std::span<const Column> columns, int fontSize, uint16_t poll)
    : CZVWindow(parent, rect, kClassDefault), CSocketSink(server), m_poll(poll) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_list = &AddChild<CStatusList>(CZVRect(0, 0, rect.w, rect.h), static_cast<int>(columns.size()), kRowCommand);
    // A negative size keeps the list's own font. The row height below is worked out from the font
    // in force, so this has to come first.
    if (fontSize >= 0) m_list->SetFontSize(fontSize);
    const int rowHeight = RowHeightFor(m_list->GetFontSize());
    m_list->SetRowHeight(rowHeight);
    m_list->SetSelectedRowHeight(rowHeight);
    m_list->SetHeaderHeight(kHeaderHeight);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        m_list->SetColumnTitle(column, columns[i].title);
        // A weight or colour of 0 means that the column keeps the list's default.
        if (columns[i].weight) m_list->SetColumnWidth(column, columns[i].weight);
        if (columns[i].colour) m_list->SetColumnTextColor(column, columns[i].colour);
        m_list->SetColumnRank(column, columns[i].rank);
    }
    // The titles show whole from the first paint, before the rows' texts come.
    m_list->LeaveOutColumnsBeyondTheWidth();
    m_list->LayoutColumns();
    server.RegisterSink(this);
}

// A negative bevel style counts as 0, so it can't make the list lower than its header and row.
int CClimateStatusList::HeightForOneRow(int fontSize) {
    // The rows end a bevel above the list's lower edge.
    return kHeaderHeight + RowHeightFor(fontSize) + std::max(CSetServer::CurrentStyle(kClassList, kStyleBevel), 0);
}

void CClimateStatusList::StartPolling() {
    CZVServer* server = GetServer();
    if (!server) return;
    IsCelsius(this);
    CZVMSG ask(GetId(), m_poll);
    // The first request goes out now; waiting for the timer would leave the rows without status
    // for a whole interval.
    server->Send(&ask);
    SetTimer(kPollInterval);
}

CClimateStatusList::~CClimateStatusList() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CClimateStatusList::OnTimer() {
    CZVServer* server = GetServer();
    // The timer keeps running while PollsNow says no, so polling resumes by itself at a later
    // tick.
    if (!server || !PollsNow()) return;
    CZVMSG ask(GetId(), m_poll);
    server->Send(&ask);
}

// Keeps the rows sorted and free of duplicates: adding 4 to {2, 5} gives {2, 4, 5}, and adding 5
// again changes nothing. A row with several changed columns is therefore repainted once.
void CClimateStatusList::NoteRowChanged(int index) {
    const auto at = std::lower_bound(m_changedRows.begin(), m_changedRows.end(), index);
    if (at == m_changedRows.end() || *at != index) m_changedRows.insert(at, index);
}

void CClimateStatusList::SetRowText(int index, int column, const CZVString& text) {
    CColumnListItem* row = m_list->GetRow(index);
    // An equal text returns early, so a poll that brings nothing new causes no repaint.
    if (!row || row->GetText(column) == text) return;
    row->SetText(column, text);
    // A text wider than the columns fitted so far (a schedule's name that came after the first
    // answer) has them fitted again at the next answer shown.
    if (!m_list->HoldsWhole(column, text)) m_fitted = false;
    NoteRowChanged(index);
}

void CClimateStatusList::SetRowFlagged(int index, bool flagged) {
    CStatusRecord* record = m_list->GetRecordAt(index);
    if (!record || record->IsFlagged() == flagged) return;
    record->SetFlagged(flagged);
    NoteRowChanged(index);
}

// Column 0 holds the device name, set when the rows are loaded, so the status texts start at 1.
void CClimateStatusList::WriteStatusRow(int index, const CStatusRowTexts& texts) {
    SetRowText(index, 1, texts.low);
    SetRowText(index, 2, texts.value);
    SetRowText(index, 3, texts.high);
    SetRowText(index, 4, texts.status);
    SetRowText(index, 5, texts.fan);
    SetRowText(index, 6, texts.program);
    SetRowFlagged(index, texts.flagged);
}

void CClimateStatusList::ShowAnswer() {
    if (!m_fitted) {
        m_fitted = true;
        m_list->AutoFitColumns();
        // New column widths can shift the text in all rows, so repainting single rows would not
        // do.
        m_allRowsChanged = true;
    }
    // While the list is hidden the notes are kept, not cleared, so the first answer after it is
    // shown repaints what changed meanwhile.
    if (!IsShown() || (!m_allRowsChanged && m_changedRows.empty())) return;
    if (m_allRowsChanged)
        m_list->Redraw();
    else
        RedrawChangedRows();
    m_allRowsChanged = false;
    m_changedRows.clear();
}

void CClimateStatusList::RedrawChangedRows() {
    for (const int index : m_changedRows) {
        CZVRect row;
        m_list->GetItemRectAt(&row, index);
        m_list->RedrawRange(row.y, row.y + row.h);
    }
}

int CClimateStatusList::LoadDeviceRows(int deviceKind) {
    m_list->RemoveAll(false);
    // Noted before anything can fail, so an emptied list is also repainted at the next answer
    // shown.
    NoteAllRowsChanged();
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_HVAC_GETDEVICESQ);
    request.WriteInt(deviceKind);
    // A failed query leaves the list empty, as the old rows are already gone.
    if (!query.Query(&answer, &request)) return 0;
    std::vector<CClimateDevice> devices;
    // The result is not checked: a list that broke off still shows the devices read before the
    // break.
    ReadClimateDevices(answer, &devices);
    for (const CClimateDevice& device : devices) {
        const CZVString name(device.name.c_str());
        // Each row gets its own zone object, handed to the list by move; the device kind decides
        // whether it is made as a humidistat.
        auto zone =
            std::make_unique<CThermostatZone>(server, device.zoneId, name, deviceKind == kDevicesHumidistats, 0);
        m_list->AddStatusRow(std::move(zone))->SetText(0, name);
    }
    // The names, too, show whole before the first status comes.
    m_list->LeaveOutColumnsBeyondTheWidth();
    return 1;
}
