/*
 * Keeps status lists in step with the gateway by asking on a timer and writing the answers into
 * rows. A derived list has its rows and columns set up, then StartPolling sends the first request;
 * each matching answer goes through OnMessage, which rebuilds the rows if their number differs,
 * writes the texts and ends in ShowAnswer. The writers note just the rows that really change, and
 * ShowAnswer uses those notes to paint as little as it can. Row taps leave a zone id or a tab
 * index behind and then ask the host for the climate page.
 */
#include "vistrel/home/climate/climatelists.h"

#include <algorithm>
#include <vector>

#include "core/messages/climatemessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/home/climate/climaterows.h"
#include "vistrel/home/climate/thermostatzone.h"
#include "vistrel/shell/pagecommands.h"
#include "vistrel/shell/pagehost.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kCaptionGap = 1;

int g_zoneToShow = 0;

// The order is tied to WriteStatusRow, which puts low, value and high into columns 1, 2 and 3, and
// to WriteScheduleNames, which writes column 7. The colours are COLORREF values with red in the
// low byte, so 0x000080 is dark red and 0x800000 dark blue.
constexpr CClimateStatusList::Column kThermostatColumns[] = {
    {"Name", 3, 0},   {"Heat", 1, 0x000080}, {"Temp", 1, 0x008000}, {"Cool", 1, 0x800000},
    {"Status", 3, 0}, {"Fan", 1, 0},         {"Program", 2, 0},     {"Schedule", 2, 0},
};
// The plain list takes the first 7 entries, which leaves out "Schedule" only as long as that stays
// last.
constexpr int kThermostatColumnsPlain = 7;

constexpr CClimateStatusList::Column kHumidistatColumns[] = {
    {"Name", 3, 0}, {"Humidify", 1, 0x000080}, {"Humidity", 1, 0x008000}, {"Dehumidify", 1, 0x800000}, {"Status", 3, 0},
    {"Fan", 1, 0},
};

// Zero weights and colours make the constructor skip both setters for these columns.
constexpr CClimateStatusList::Column kSensorColumns[] = {{"Name", 0, 0}, {"Value", 0, 0}};

// The climate page opens next, on the idle step.
void OpenClimatePage(CZVWindow* from) {
    if (IPageHost* host = PageHostOf(from)) host->SetPendingCommand(kCommandClimate);
}

}  // namespace

int GetClimateZoneToShow() { return g_zoneToShow; }
void SetClimateZoneToShow(int zoneId) { g_zoneToShow = zoneId; }

// An area starting at y 0 gives a content start of 0 + 30 + 1 = 31.
int AddClimateCaption(CZVWindow* window, CZVRect area, const char* text) {
    CZVLabel* caption = AddLabel(window, CZVRect(area.x, area.y, area.w, CHvacOverviewPage::kCaptionHeight), text,
                                 CHvacOverviewPage::kCaptionFontSize);
    caption->SetTextFormat(kTextLeftCentred);
    // The caption stands on the face of the window's parent.
    if (CZVWindow* parent = window->GetParent()) caption->SetTextColor(parent->GetTextColor());
    return area.y + CHvacOverviewPage::kCaptionHeight + kCaptionGap;
}

// ---- the polling list

CClimateStatusList::CClimateStatusList(CZVWindow* parent, CZVRect rect, CZVServer& server,
                                       std::span<const Column> columns, int fontSize, uint16_t poll)
    : CZVWindow(parent, rect, kClassDefault), CSocketSink(server), m_poll(poll) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_list = &AddChild<CStatusList>(CZVRect(0, 0, rect.w, rect.h), static_cast<int>(columns.size()), kRowCommand);
    if (fontSize >= 0) m_list->SetFontSize(fontSize);
    // The size is read back from the list so that a negative fontSize works too. The division
    // cuts: size 16 gives 192 / 10 = 19. Selected rows get the same height, so moving the
    // selection does not shift the rows below.
    const int rowHeight = m_list->GetFontSize() * 12 / 10;
    m_list->SetRowHeight(rowHeight);
    m_list->SetSelectedRowHeight(rowHeight);
    m_list->SetHeaderHeight(kHeaderHeight);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        m_list->SetColumnTitle(column, columns[i].title);
        if (columns[i].weight) m_list->SetColumnWidth(column, columns[i].weight);
        if (columns[i].colour) m_list->SetColumnTextColor(column, columns[i].colour);
    }
    m_list->LayoutColumns();
    server.RegisterSink(this);
}

void CClimateStatusList::StartPolling() {
    CZVServer* server = GetServer();
    if (!server) return;
    IsCelsius(server);
    CZVMSG ask(GetId(), m_poll);
    // The first request goes out at once, so the first values need not wait for the timer's first
    // tick.
    server->Send(&ask);
    SetTimer(kPollInterval);
}

CClimateStatusList::~CClimateStatusList() {
    // Undoes the constructor's RegisterSink; the server must not keep a pointer to a list that is
    // gone.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

void CClimateStatusList::OnTimer() {
    CZVServer* server = GetServer();
    // A tick that may not ask is just dropped. The timer keeps running, so polling resumes by
    // itself once PollsNow allows it.
    if (!server || !PollsNow()) return;
    CZVMSG ask(GetId(), m_poll);
    server->Send(&ask);
}

// Inserts at the sorted place and leaves duplicates out: with 2 and 5 noted, 3 gives 2, 3, 5, and
// a second 5 changes nothing. Several changed cells of one row thus cost one repaint.
void CClimateStatusList::NoteRowChanged(int index) {
    const auto at = std::lower_bound(m_changedRows.begin(), m_changedRows.end(), index);
    if (at == m_changedRows.end() || *at != index) m_changedRows.insert(at, index);
}

void CClimateStatusList::SetRowText(int index, int column, const CZVString& text) {
    CColumnListItem* row = m_list->GetRow(index);
    // Equal text returns before the row is noted, which is what lets an unchanged answer paint
    // nothing. An index without a row is ignored.
    if (!row || row->GetText(column) == text) return;
    row->SetText(column, text);
    // A text wider than the columns fitted so far (a schedule's name that came after the first
    // answer) has them fitted again at the next answer shown.
    if (!m_list->HoldsWhole(column, text)) m_fitted = false;
    NoteRowChanged(index);
}

void CClimateStatusList::SetRowFlagged(int index, int flagged) {
    CStatusRecord* record = m_list->GetRecordAt(index);
    // Any non-zero value counts as 1 here, because callers may pass a masked bit, as the sensor
    // list does.
    if (!record || record->IsFlagged() == (flagged ? 1 : 0)) return;
    record->SetFlagged(flagged);
    NoteRowChanged(index);
}

// Column 0 is left alone: it holds the name that LoadDeviceRows wrote.
void CClimateStatusList::WriteStatusRow(int index, const CStatusRowTexts& texts) {
    SetRowText(index, 1, texts.low);
    SetRowText(index, 2, texts.value);
    SetRowText(index, 3, texts.high);
    SetRowText(index, 4, texts.status);
    SetRowText(index, 5, texts.fan);
    SetRowText(index, 6, texts.program);
    SetRowFlagged(index, texts.flagged);
}

// Fitting can move every column, so it marks the whole list as changed. It is done even while the
// list is hidden; the painting is not.
void CClimateStatusList::ShowAnswer() {
    if (!m_fitted) {
        m_fitted = true;
        m_list->AutoFitColumns();
        m_allRowsChanged = true;
    }
    // A hidden list returns with its notes kept, so changes from several answers add up until an
    // answer arrives while it is shown. While input is blocked the painting is left to the list's
    // deferred repaint, and the notes are cleared as if it had been painted.
    if (!IsShown() || (!m_allRowsChanged && m_changedRows.empty())) return;
    if (CMainWndBase::InputBlockedFor(this))
        m_list->SetDeferredRepaint(1);
    else if (m_allRowsChanged)
        m_list->RedrawBuffered();
    else
        RedrawChangedRows();
    m_allRowsChanged = false;
    m_changedRows.clear();
}

void CClimateStatusList::RedrawChangedRows() {
    // Each row is repainted as its own band from its top to its bottom, so unchanged rows in
    // between are not touched.
    for (const int index : m_changedRows) {
        CZVRect row;
        m_list->GetItemRectAt(&row, index);
        m_list->RedrawRange(row.y, row.y + row.h);
    }
}

// Clears the rows before asking, so a failed query leaves an empty list rather than old devices.
// The next answer that reports any devices then finds a different count and loads again.
int CClimateStatusList::LoadDeviceRows(int deviceKind) {
    m_list->RemoveAll(0);
    NoteAllRowsChanged();
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    CZVMSG request(0, ZVM_HVAC_GETDEVICESQ);
    request.WriteInt(deviceKind);
    if (!query.Query(&answer, &request)) return 0;
    std::vector<CClimateDevice> devices;
    ReadClimateDevices(answer, &devices);
    for (const CClimateDevice& device : devices) {
        const CZVString name(device.name.c_str());
        auto zone =
            std::make_unique<CThermostatZone>(server, device.zoneId, name, deviceKind == kDevicesHumidistats, 0);
        m_list->AddStatusRow(std::move(zone))->SetText(0, name);
    }
    return 1;
}

// ---- thermostats

CThermostatList::CThermostatList(CZVWindow* parent, CZVRect rect, CZVServer& server, int controlType, int fontSize)
    : CClimateStatusList(parent, rect, server,
                         std::span(kThermostatColumns, controlType == kTypeWithSchedule ? std::size(kThermostatColumns)
                                                                                        : kThermostatColumnsPlain),
                         fontSize, ZVM_HVAC_GETTHERMOSTATSQ) {
    // The rows are loaded before polling starts, so that the first answer normally finds them in
    // place; if this load fails, OnMessage tries again.
    LoadDeviceRows(kDevicesThermostats);
    StartPolling();
    // For the plain type m_schedules stays null, and OnMessage tests it before it writes names.
    if (controlType != kTypeWithSchedule) return;
    m_schedules = std::make_unique<CHvacZoneList>(server);
    // The names follow the gateway's schedules without waiting for the next poll.
    m_schedules->SetChangeCallback([this] {
        WriteScheduleNames();
        ShowAnswer();
    });
}

// The row ids can be older than the rows: after a failed reload the list is empty while the ids of
// the last answer remain. Taking the smaller count then writes nothing.
void CThermostatList::WriteScheduleNames() {
    CStatusList* list = GetList();
    const int count = std::min(list->GetCount(), static_cast<int>(m_rowSchedules.size()));
    for (int i = 0; i < count; ++i) SetRowText(i, 7, ScheduleName(m_rowSchedules[static_cast<size_t>(i)]));
}

// No requests go out while the root blocks input to this list or has a modal window open. Without
// a page host there is nothing to ask, and the list polls.
int CThermostatList::PollsNow() {
    IPageHost* host = PageHostOf(this);
    return !host || (!host->GetRoot().IsInputBlocked(this) && !host->GetRoot().GetModal());
}

// Id 0 means no shared schedule. An id that m_schedules does not hold also reads "Individual"
// until the change callback writes the column again. Needs m_schedules whenever the id is not 0.
CZVString CThermostatList::ScheduleName(int scheduleId) const {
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
    // A different count means that devices came or went, so the rows are loaded again; if that
    // fails, the answer is dropped.
    if (list->GetCount() != static_cast<int>(rows.size()) && !LoadDeviceRows(kDevicesThermostats)) return;
    // The reload is a separate query and may give yet another count. With 5 rows and 4 answered
    // values, the first 4 are written and the fifth shows just its name.
    const int count = std::min(list->GetCount(), static_cast<int>(rows.size()));
    m_rowSchedules.clear();
    for (int i = 0; i < count; ++i) {
        WriteStatusRow(i, ThermostatRowTexts(rows[static_cast<size_t>(i)], blink));
        m_rowSchedules.push_back(rows[static_cast<size_t>(i)].scheduleId);
    }
    // Runs after the loop because it needs the ids of all the rows, which the loop has just
    // collected in row order.
    if (m_schedules) WriteScheduleNames();
    ShowAnswer();
}

int CThermostatList::OnCommand(int id) {
    if (id != kRowCommand) return CZVWindow::OnCommand(id);
    // With no selected record, or one that is not a thermostat zone, the cast gives null; the
    // command still counts as handled.
    auto* zone = dynamic_cast<CThermostatZone*>(GetList()->GetRecordAt(GetList()->GetSelectedIndex()));
    if (!zone) return 1;
    SetClimateZoneToShow(zone->GetZoneId());
    OpenClimatePage(this);
    return 1;
}

// ---- humidistats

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
    // As for the thermostats, another count loads the rows again before any value is written, and
    // a failed load drops the answer.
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
    OpenClimatePage(this);
    return 1;
}

// ---- sensors

CSensorList::CSensorList(CZVWindow* parent, CZVRect rect, CZVServer& server, int fontSize)
    : CClimateStatusList(parent, rect, server, kSensorColumns, fontSize, ZVM_HVAC_GETSENSORSQ) {
    // No rows are loaded here: the first answer brings the names along with the values and builds
    // the rows itself.
    StartPolling();
}

void CSensorList::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_HVAC_GETSENSORSA) return;
    message->ResetPosition();
    ToggleBlink();
    std::vector<CSensorRowValues> rows;
    ReadSensorRows(message, &rows);
    CStatusList* list = GetList();
    // The same sensors keep their rows; another count builds them anew.
    if (list->GetCount() != static_cast<int>(rows.size())) {
        list->RemoveAll(0);
        NoteAllRowsChanged();
        // Plain records are enough, since a sensor row has no zone to open; the loop below fills
        // in the names as well.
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

// ---- the overview and the sensors panel

namespace {

// The number of devices of the kind; 0 without an answer.
int CountDevices(CZVServer& server, int deviceKind) {
    CZVQuery query(server);
    int32_t count = 0;
    // A negative count is raised to 0, so the callers need only test for more than 0.
    return query.QueryInt1(count, ZVM_HVAC_GETDEVICESQ, deviceKind) ? std::max(count, 0) : 0;
}

}  // namespace

CHvacOverviewPage::CHvacOverviewPage(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, kClassMainWindow) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int thermostats = CountDevices(server, kDevicesThermostats);
    const int humidistats = CountDevices(server, kDevicesHumidistats);
    CZVRect upper(0, 0, rect.w, rect.h);
    CZVRect lower = upper;
    // The page is split only when both kinds exist; otherwise the one present gets all of it. A
    // height of 400 gives the upper part 300 and the lower one 99 from y 300. Its caption then
    // ends the list's top at 331, which leaves the humidistats 300 + 99 - 331 = 68.
    if (thermostats > 0 && humidistats > 0) {
        upper.h = rect.h * 3 / 4;
        lower.y = upper.h;
        lower.h = rect.h - upper.h - 1;
    }
    if (thermostats > 0) {
        const int top = AddClimateCaption(this, upper, "All Thermostats");
        AddChild<CThermostatList>(CZVRect(0, top, rect.w, upper.y + upper.h - top), server,
                                  CThermostatList::kTypeWithSchedule, kListFontSize);
    }
    if (humidistats > 0) {
        const int top = AddClimateCaption(this, lower, "All Humidistats");
        AddChild<CHumidistatList>(CZVRect(0, top, rect.w, lower.y + lower.h - top), server, kListFontSize);
    }
}

CClimateSensorsPanel::CClimateSensorsPanel(CZVWindow* parent, CZVRect rect, CZVServer& server)
    : CZVWindow(parent, rect, kClassMainWindow) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int top = AddClimateCaption(this, CZVRect(0, 0, rect.w, rect.h), "Sensors");
    // The font size of -1 keeps the list's own size, and the row height follows from that.
    AddChild<CSensorList>(CZVRect(0, top, rect.w, rect.h - top), server, -1);
}
