/*
 * Gives a list of customer systems, live or as stored history records, its columns, cell texts,
 * colours, sort keys and widths. A column number is turned into a kind, which picks the title and
 * widths in kKinds, and into a rule, which picks the record's field in RuleText. Displayed texts,
 * sort keys and measured widths all start from RuleText, so they agree. The record is read under
 * the system's lock. Widths depend on order: SetFontMeasure first, then Fill to measure the rows,
 * then ApplyDefaultWidths to set the columns; SetDefaultWidths measures and sets in one call.
 */
#include "sentinax/model/systemlist.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/formatted.h"
#include "core/messages/coremessages.h"
#include "sentinax/model/statuscode.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemrecord.h"
#include "sentinax/model/textwidths.h"

namespace {

struct KindRow {
    const char* title;
    const char* longName;
    int narrowWidth;  // windows up to 1280 pixels wide
    int wideWidth;
    // The widest value the column usually shows; the rows' own values are
    // measured besides.
    const char* usualValue;
};

// Indexed by ColumnKind, so the rows must keep the enum's order. A line break in a title starts a
// new header line, which MeasureTitleWidth relies on.
constexpr KindRow kKinds[] = {
    {"Customer Name", "Customer Name", 90, 95, ""},
    {"Protocol\nAdapter\nSerial #\n(Last 6 digits)", "Protocol Adapter Serial #", 50, 75, "000000"},
    {"Adapter\nVersion", "Adapter Version", 70, 110, "5.2 Build 738"},
    {"Model", "Corvanta Model", 75, 90, "Corvanta 8"},
    {"Firmware", "Firmware Version", 35, 65, "2.140"},
    {"Air Temp", "Air Temperature", 28, 40, "104 F"},
    {"Pool Pump", "Pool Pump", 25, 35, "Off"},
    {"Pool Set Point", "Pool Set Point", 28, 40, "104 F"},
    {"Pool Actual Temp", "Pool Actual Temperature", 28, 40, "104 F"},
    {"Pool Heat Mode", "Pool Heat Mode", 65, 65, "Heater"},
    {"Spa Pump", "Spa Pump", 25, 35, "Off"},
    {"Spa Set Point", "Spa Set Point", 28, 40, "104 F"},
    {"Spa Actual Temp", "Spa Actual Temperature", 28, 40, "104 F"},
    {"Spa Heat Mode", "Spa Heat Mode", 65, 65, "Heater"},
    {"Spa-Side Remote", "Spa-Side Remote", 40, 50, "Disabled"},
    {"Lights On / Total", "Lights On", 30, 40, "10 / 10"},
    {"Vortana Present", "Vortana Pump Present?", 25, 40, "Yes"},
    {"Alarms", "Alarms", 28, 40, "None"},
    {"Salt Level (ppm)", "Salt Level (ppm)", 30, 40, "4500"},
    {"Pool Chlorine Output", "Pool Chlorine Output", 28, 40, "100%"},
    {"Spa Chlorine Output", "Spa Chlorine Output", 28, 40, "100%"},
    {"PH", "pH", 28, 40, "7.48"},
    {"ORP", "ORP", 25, 40, "750"},
    {"Acid Tank Level", "Acid Tank Level", 26, 40, "100%"},
    {"Chlorine Tank Level", "Chlorine Tank Level", 26, 40, "100%"},
    {"Water Balance", "Water Balance", 35, 40, "-0.12"},
    {"Status", "Status", 30, 50, "Connected OK"},
    {"Date", "", 75, 75, "12/31/2026"},
    {"Time", "", 75, 75, "12:59:59 PM"},
};
// Comes to 27. Date and Time stand after Status in the enum, so the system list's loop stops
// before them and GetColumnName has no name for them.
constexpr int kSystemColumns = kColumnStatus + 1;

constexpr uint32_t kPumpPresentBits = 0x0FF0;  // bits 4 to 11
constexpr uint32_t kChemistryBit = 1u << 15;
constexpr int kTopTankLevel = 7;
// Both limits are in hundredths: the balance cell shows -0.99 to 0.98.
constexpr int kLowestBalance = -99;
constexpr int kHighestBalance = 98;
constexpr int kFailuresShownRed = 3;
// How many texts that could widen a column are held before the widest of them are measured: the
// widths they give leave most of the rows after them nothing to hold.
constexpr size_t kWiderHeld = 1024;

constexpr ColorRef kPumpRunning = Rgb(100, 255, 100);
constexpr ColorRef kPumpText = Rgb(0, 100, 0);
constexpr ColorRef kLightsOn = Rgb(255, 255, 0);
constexpr ColorRef kAlarmsPresent = Rgb(255, 225, 225);
constexpr ColorRef kStatusFailed = Rgb(255, 100, 100);
constexpr ColorRef kStatusPending = Rgb(255, 255, 200);
constexpr ColorRef kStatusGood = Rgb(200, 255, 200);

std::string PercentText(int value) { return Formatted("%d%%", value); }

// A tank level of 1 to 7 as 0 to 100 per cent; anything else was not read.
std::string TankText(int level) {
    // The division drops the fraction: level 2 gives 100 / 6 = 16%, level 4 gives 50% and level 7
    // gives 100%.
    return level >= 1 && level <= kTopTankLevel ? PercentText((100 * level - 100) / 6) : "-";
}

// The alarms cell's count as digits of one width, "None" as 0, so that 2
// comes before 10; a system not connected yet ("-") before every count.
std::string AlarmCountKey(const std::string& text) {
    if (text == "-") return std::string();
    // 2 becomes "0000000002" and 10 becomes "0000000010"; without the zeros "10" would sort before
    // "2".
    return Formatted("%010d", text == "None" ? 0 : std::atoi(text.c_str()));
}

}  // namespace

std::string GetTemperatureText(int value, bool celsius) {
    if (value == kNotRead) return "-";
    // The number is printed as read and never converted; `celsius` only picks the letter.
    return Formatted(celsius ? "%d C" : "%d F", value);
}

std::string GetOnOffText(int value) {
    if (value == kNotRead) return "-";
    // Every value but 0 and kNotRead counts as on.
    return value ? "On" : "Off";
}

ColorRef GetHeatStatusColor(int heatStatus) {
    switch (heatStatus) {
    case 1: return Rgb(200, 200, 255);
    case 2: return Rgb(255, 200, 200);
    case 3: return Rgb(255, 200, 255);
    default: return Rgb(225, 225, 225);
    }
}

CSystemList::CSystemList(MenuHost* menuHost, bool history) : m_menuHost(menuHost), m_history(history) {
    if (m_history) {
        m_kinds = {kColumnDate, kColumnTime};
        // Leaves out the name, serial, version, model and firmware kinds, which gives 2 + 22 = 24
        // columns.
        for (int kind = kColumnAirTemp; kind <= kColumnStatus; ++kind) m_kinds.push_back(kind);
    } else {
        for (int kind = 0; kind < kSystemColumns; ++kind) m_kinds.push_back(kind);
    }
    std::vector<std::string> titles;
    for (int kind : m_kinds) titles.emplace_back(kKinds[kind].title);
    SetColumns(titles);
    // No window width and no font measure are set yet, so this applies the plain wide widths of
    // kKinds. The owner has to set the widths again once it knows both.
    SetDefaultWidths();
}

void CSystemList::Fill(const std::vector<CSystem*>& systems) {
    ApplyColumns();
    DeleteAllRows();
    for (CSystem* system : systems) InsertRow(system, -1);
    // Measures only: the column widths stay as they are until ApplyDefaultWidths or
    // SetDefaultWidths is called.
    MeasureReadableWidths();
    NotifyChanged();
}

int CSystemList::GetKindOfColumn(int column) const {
    // The -1 for a column out of range fails the range tests of IsVerticalColumn and
    // IsSortableColumn, but it must not be used as an index into kKinds.
    return column >= 0 && column < CSortListCtrl::GetColumnCount() ? m_kinds[static_cast<size_t>(column)] : -1;
}

int CSystemList::GetRuleIndex(int column) const {
    if (column < 0 || column >= CSortListCtrl::GetColumnCount()) return -1;
    // In a history list columns 0 and 1 keep the rules of name and serial, for which RuleText
    // gives date and time. The rest skip three: column 2 becomes rule 5, air temperature, and
    // column 23 becomes rule 26, status.
    return m_history && column >= 2 ? column + 3 : column;
}

bool CSystemList::IsVerticalColumn(int column) const {
    const int kind = GetKindOfColumn(column);
    return kind >= kColumnAirTemp && kind <= kColumnWaterBalance;
}

bool CSystemList::IsSortableColumn(int column) const {
    const int kind = GetKindOfColumn(column);
    // Tests the kind, not the rule, so a history list's date and time do not sort although their
    // rules are those of name and serial.
    return (kind >= kColumnName && kind <= kColumnFirmware) || kind == kColumnAlarms || kind == kColumnStatus;
}

void CSystemList::SetFontMeasure(CListFontMeasure measure) {
    // The function is tested before it is moved from, and m_measure gets a null in its place
    // below. Widths measured earlier stay until the next measuring.
    m_cellBound =
        measure.cellTextUnrounded ? std::make_shared<TextWidthBound>(std::move(measure.cellTextUnrounded)) : nullptr;
    m_measure = {MeasuringOnce(std::move(measure.cellText)), MeasuringOnce(std::move(measure.titleLine)),
                 measure.titleLineHeight, nullptr};
}

int CSystemList::MeasureCellText(const std::string& text) const {
    // An empty std::function throws when called, hence the test.
    return m_measure.cellText ? m_measure.cellText(text) : 0;
}

void CSystemList::MeasureReadableWidths() {
    // Both lists are emptied before the early return, so each holds either nothing or one width a
    // column. MeasureRow and ApplyDefaultWidths tell the two cases apart by the size.
    m_readableWidths.clear();
    m_titleWidths.clear();
    if (!m_measure.cellText || !m_measure.titleLine) return;
    for (int column = 0; column < CSortListCtrl::GetColumnCount(); ++column) {
        m_titleWidths.push_back(MeasureTitleWidth(column));
        // Starting from the title and the usual value keeps a column readable while the list has
        // no rows, and gives WidenToRows a width that already rules out short values.
        m_readableWidths.push_back(
            std::max(m_titleWidths.back(), CellWidthFor(column, kKinds[GetKindOfColumn(column)].usualValue)));
    }
    WidenToRows(m_readableWidths);
}

// Without a bound of the texts' widths every value is measured. With one, a
// value is measured only while its bound could still widen its column, the
// widest bounds first: a list of thousands of systems measures a few values a
// column, not every name and serial number, and keeps no text of a row
// longer than it takes to bound it.
void CSystemList::WidenToRows(std::vector<int>& widths) const {
    const int rows = GetRowCount();
    if (!m_cellBound) {
        for (int row = 0; row < rows; ++row)
            if (const CSystem* system = GetRowData(row)) WidenToValues(*system, widths);
        return;
    }
    const auto columns = static_cast<size_t>(CSortListCtrl::GetColumnCount());
    std::vector<std::vector<std::pair<int, std::string>>> wider(columns);
    for (int row = 0; row < rows; ++row) {
        const CSystem* system = GetRowData(row);
        if (!system) continue;
        {
            // The lock covers only reading and bounding this row's texts. It is released before
            // WidenToWidest measures, which works on the texts held.
            CGuardLock lock(system->Mutex());
            for (size_t column = 0; column < columns; ++column) {
                const int at = static_cast<int>(column);
                std::string text = RuleText(system->Record(), GetRuleIndex(at));
                // The bound goes through the same margin and cap as a measured width, so the two
                // can be compared. Once a capped column reaches kMaxReadableWidth, no further text
                // of it is held.
                const int bound = CellWidthOf(at, m_cellBound->Of(text));
                if (bound > widths[column]) wider[column].emplace_back(bound, std::move(text));
            }
        }
        // Measuring a full batch now raises the width that the following rows' bounds must beat,
        // and limits how many texts are held.
        for (size_t column = 0; column < columns; ++column)
            if (wider[column].size() >= kWiderHeld)
                WidenToWidest(static_cast<int>(column), wider[column], widths[column]);
    }
    // Measures what is left in batches that never filled up.
    for (size_t column = 0; column < columns; ++column)
        WidenToWidest(static_cast<int>(column), wider[column], widths[column]);
}

void CSystemList::WidenToWidest(int column, std::vector<std::pair<int, std::string>>& texts, int& width) const {
    // The order is what lets the loop stop early. With width 50 and bounds 80, 70 and 60, a first
    // text measured at 72 sets the width to 72, and 70 ends the loop with one text measured. This
    // holds only as long as a bound is never below the measured width.
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [bound, text] : texts) {
        if (bound <= width) break;
        width = std::max(width, CellWidthFor(column, text));
    }
    // The caller goes on filling the same vector, so texts already dealt with must not stay in it.
    texts.clear();
}

bool CSystemList::MeasureRow(int row) {
    const CSystem* system = GetRowData(row);
    // False also when no widths were measured: WidenToValues indexes the vector by column and
    // needs an entry for each.
    if (!system || m_readableWidths.size() != static_cast<size_t>(CSortListCtrl::GetColumnCount())) return false;
    const std::vector<int> before = m_readableWidths;
    // Widths only grow here. A value that got shorter narrows its column no sooner than the next
    // MeasureReadableWidths.
    WidenToValues(*system, m_readableWidths);
    return m_readableWidths != before;
}

// The system's values are read under one hold of its lock, not one a cell.
void CSystemList::WidenToValues(const CSystem& system, std::vector<int>& widths) const {
    CGuardLock lock(system.Mutex());
    for (int column = 0; column < CSortListCtrl::GetColumnCount(); ++column) {
        int& width = widths[static_cast<size_t>(column)];
        // RuleText is called directly because GetCellText would take the lock again for each cell.
        width = std::max(width, CellWidthFor(column, RuleText(system.Record(), GetRuleIndex(column))));
    }
}

void CSystemList::SetDefaultWidths() {
    MeasureReadableWidths();
    ApplyDefaultWidths();
}

void CSystemList::ApplyDefaultWidths() {
    // A width of 0, no window yet, counts as wide; 1280 is still narrow and 1281 is not.
    const bool narrow = m_windowWidth > 0 && m_windowWidth <= kNarrowWindow;
    for (int column = 0; column < CSortListCtrl::GetColumnCount(); ++column) {
        const KindRow& kind = kKinds[GetKindOfColumn(column)];
        int width = narrow ? kind.narrowWidth : kind.wideWidth;
        // Without a font measure the vector is empty and the table's width stands alone.
        if (static_cast<size_t>(column) < m_readableWidths.size())
            width = std::max(width, m_readableWidths[static_cast<size_t>(column)]);
        SetColumnWidth(column, width);
    }
}

// A title runs across (its widest line) or, for a reading, downwards (its
// lines side by side), between its margins.
int CSystemList::MeasureTitleWidth(int column) const {
    const std::string title = kKinds[GetKindOfColumn(column)].title;
    int width = 0;
    int lines = 0;
    // `<=` lets the last line, which has no line break after it, be counted. "Adapter\nVersion"
    // has 15 characters: the lines start at 0 and 8, then start becomes 16 and the loop ends with
    // two lines.
    for (size_t start = 0; start <= title.size(); ++lines) {
        const size_t end = std::min(title.find('\n', start), title.size());
        width = std::max(width, m_measure.titleLine(title.substr(start, end - start)));
        start = end + 1;
    }
    // Replaces the measured width, since text running downwards takes up its line height across
    // the column.
    if (IsVerticalColumn(column)) width = lines * m_measure.titleLineHeight;
    return width + 2 * kTitleMargin;
}

// A value is cut when it does not fit the cell less its margin, so it needs
// a pixel beyond that. Only Status is kept whole whatever its length.
int CSystemList::CellWidthFor(int column, const std::string& text) const {
    return CellWidthOf(column, m_measure.cellText(text));
}

int CSystemList::CellWidthOf(int column, int textWidth) const {
    // Shared by measured widths and bounds. A text of 250 pixels is held to 200 in any column but
    // Status.
    const int width = textWidth + kCellMargin + 1;
    return GetKindOfColumn(column) == kColumnStatus ? width : std::min(width, kMaxReadableWidth);
}

std::string CSystemList::GetColumnName(int kind) {
    return kind >= 0 && kind < kSystemColumns ? kKinds[kind].longName : std::string();
}

// The qualified name is needed: a plain call would enter this override again.
void CSystemList::ApplyColumns() { CSortListCtrl::ApplyColumns(); }

// Rows compare by the text they show, ignoring case: the folded texts'
// bytes order them so; the alarms column by its count. A column that does
// not sort gives every row the same key.
std::string CSystemList::GetSortKey(const CSystem* system, int column) const {
    if (!IsSortableColumn(column)) return std::string();
    const std::string text = GetCellText(system, column);
    // Must come before the folding, as the count's text would sort "10" before "2".
    if (GetRuleIndex(column) == kColumnAlarms) return AlarmCountKey(text);
    return FoldCase(text);
}

void CSystemList::OnRightClick(int row, int column, int x, int y) {
    CSystem* system = GetRowData(row);
    if (!system) return;
    if (GetRuleIndex(column) == kColumnAlarms) {
        // On the alarms column the list's menu stays closed, even when there is no view to show
        // the errors.
        if (GetView()) GetView()->ShowSystemErrors(*system);
    } else if (m_menuHost) {
        m_menuHost->ShowContextMenu(x, y);
    }
}

std::string CSystemList::GetCellText(const CSystem* system, int column) const {
    const int rule = GetRuleIndex(column);
    if (!system || rule < 0) return std::string();
    // A cell reads its fields in place, under the system's lock: a copy of
    // the whole record would cost far more than the cell.
    CGuardLock lock(system->Mutex());
    return RuleText(system->Record(), rule);
}

// Takes no lock itself: the caller must hold the system's lock for as long as `s` is read. The
// text is returned by value, so it can be used after the lock is released.
std::string CSystemList::RuleText(const CSystemRecord& s, int rule) const {
    const bool chemistry = (s.equipmentFlags & kChemistryBit) != 0;
    // A stored record is a reading already taken, so the flag counts only in the system list.
    // There it turns pump presence and alarms into "-", where "No" and "None" would claim
    // something not known yet.
    const bool unknownYet = !m_history && s.neverConnected;
    switch (rule) {
    case kColumnName:
        if (m_history)
            return Formatted("%d/%d/%d", s.reportTime.GetMonth(), s.reportTime.GetDay(), s.reportTime.GetYear());
        return s.name;
    case kColumnSerial:
        if (!m_history) return AdapterSerialOf(s.adapterName);
        // Hour 13 with minute 5 and second 9 gives "1:05:09 PM"; hour 12 is already PM.
        return Formatted("%d:%02d:%02d %s", s.reportTime.GetHour12(), s.reportTime.GetMinute(),
                         s.reportTime.GetSecond(), s.reportTime.GetHour() > 11 ? "PM" : "AM");
    case kColumnAdapterVersion: return s.adapterVersion;
    case kColumnModel: return s.chlorinatorModel.empty() ? s.modelName : s.modelName + " / " + s.chlorinatorModel;
    case kColumnFirmware: return s.firmwareVersion;
    case kColumnAirTemp: return GetTemperatureText(s.airTemperature, s.celsius != 0);
    case kColumnPoolSetPoint: return GetTemperatureText(s.poolSetPoint, s.celsius != 0);
    case kColumnPoolTemp: return GetTemperatureText(s.poolTemperature, s.celsius != 0);
    case kColumnSpaSetPoint: return GetTemperatureText(s.spaSetPoint, s.celsius != 0);
    case kColumnSpaTemp: return GetTemperatureText(s.spaTemperature, s.celsius != 0);
    case kColumnPoolPump: return GetOnOffText(s.poolPump);
    case kColumnSpaPump: return GetOnOffText(s.spaPump);
    case kColumnPoolHeatMode: return s.poolHeatModeText;
    case kColumnSpaHeatMode: return s.spaHeatModeText;
    case kColumnSpaSideRemote:
        // The model is tested first, so a model name containing "Orlenza" shows "-" whatever was
        // read.
        if (s.modelName.find("Orlenza") != std::string::npos || s.spaSideRemote == kNotRead) return "-";
        return s.spaSideRemote ? "Enabled" : "Disabled";
    case kColumnLights: return s.lightsTotal > 0 ? Formatted("%d / %d", s.lightsOn, s.lightsTotal) : "-";
    case kColumnPumpPresent:
        if (unknownYet) return "-";
        return (s.equipmentFlags & kPumpPresentBits) ? "Yes" : "No";
    case kColumnAlarms: {
        if (unknownYet) return "-";
        // Alarms and warnings are counted together, and GetCellBackColor tests both lists too, so
        // a cell is tinted exactly when a connected system's count is not zero.
        const size_t count = s.alarms.size() + s.warnings.size();
        return count ? Formatted("%d", static_cast<int>(count)) : "None";
    }
    case kColumnSalt: return s.chlorinatorPresent ? Formatted("%d", s.saltLevel * kSaltUnitPpm) : "-";
    case kColumnPoolChlorine:
    case kColumnSpaChlorine:
        // Comes first, so without a chlorinator the cell is "-" even when the chemistry bit is
        // set.
        if (!s.chlorinatorPresent) return "-";
        if (chemistry) return "MV";
        return PercentText(rule == kColumnPoolChlorine ? s.poolChlorineOutput : s.spaChlorineOutput);
    // Stored in hundredths: 748 gives "7.48". Dividing by 100.0 and not 100 keeps the decimals.
    case kColumnPh: return chemistry ? Formatted("%.02f", s.phValue / 100.0) : "-";
    case kColumnOrp: return chemistry ? Formatted("%d", s.orpValue) : "-";
    case kColumnAcidTank: return chemistry ? TankText(s.acidTankLevel) : "-";
    case kColumnChlorineTank: return chemistry ? TankText(s.chlorineTankLevel) : "-";
    case kColumnWaterBalance:
        // A value outside the limits is shown as not read: -12 gives "-0.12", but 99 gives "-".
        if (!chemistry || s.saturationIndex < kLowestBalance || s.saturationIndex > kHighestBalance) return "-";
        return Formatted("%.02f", s.saturationIndex / 100.0);
    case kColumnStatus: return GetStatusText(s.status);
    default: return std::string();
    }
}

ColorRef CSystemList::GetCellBackColor(const CSystem* system, int column) const {
    // Colours go by the rule, so they fall on the same readings in a history list, whose columns
    // stand three places earlier.
    const int rule = GetRuleIndex(column);
    if (!system) return kWhite;
    CGuardLock lock(system->Mutex());
    const CSystemRecord& s = system->Record();
    switch (rule) {
    case kColumnPoolPump: return IsPumpRunning(s.poolPump) ? kPumpRunning : kWhite;
    case kColumnSpaPump: return IsPumpRunning(s.spaPump) ? kPumpRunning : kWhite;
    case kColumnPoolHeatMode: return GetHeatStatusColor(s.poolHeatStatus);
    case kColumnSpaHeatMode: return GetHeatStatusColor(s.spaHeatStatus);
    case kColumnLights: return s.lightsOn > 0 ? kLightsOn : kWhite;
    case kColumnAlarms: return s.alarms.empty() && s.warnings.empty() ? kWhite : kAlarmsPresent;
    case kColumnStatus: return StatusColor(s);
    default: return kWhite;
    }
}

ColorRef CSystemList::StatusColor(const CSystemRecord& s) const {
    switch (s.status) {
    case kStatusNotConnected:
    case kStatusCannotConnect:
    case kStatusSystemMismatch:
    case kStatusLoginFailed:
    case kStatusNoConfiguration:
    case kStatusNoStatus:
    case kStatusNoChlorinator:
    // In the system list these failures stay yellow for the first two and turn red from the third.
    // A history record is red at once, as its row stands for one finished reading.
    case kStatusNoWarnings: return m_history || s.failureCount >= kFailuresShownRed ? kStatusFailed : kStatusPending;
    case kStatusRelayNotFound:
    // Red from the first failure, without regard to the count.
    case kStatusLoginRefused: return kStatusFailed;
    case kStatusConnected: return kStatusGood;
    case kStatusSynchronizing:
    case kStatusServiceMode:
    case kStatusWorking:
    case kStatusNotPosting: return kStatusPending;
    default: return kWhite;
    }
}

ColorRef CSystemList::GetCellTextColor(const CSystem* system, int column) const {
    if (!system) return kBlack;
    const int rule = GetRuleIndex(column);
    CGuardLock lock(system->Mutex());
    const CSystemRecord& s = system->Record();
    // Tests for exactly 1, apart from the IsPumpRunning test that picks the background, so a
    // change to what counts as running concerns both places.
    if ((rule == kColumnPoolPump && s.poolPump == 1) || (rule == kColumnSpaPump && s.spaPump == 1)) return kPumpText;
    return kBlack;
}

// Centres exactly the columns whose titles run downwards, from air temperature to water balance.
bool CSystemList::IsColumnCentered(int column) const { return IsVerticalColumn(column); }
