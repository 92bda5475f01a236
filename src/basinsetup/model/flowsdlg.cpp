/*
 * Shows and stores one pump's filtering settings, held as a record of bytes in table 9. kFlowLists
 * drives both directions: ShowStored decodes the bytes into list selections, and OnSelchange
 * encodes the selections again and sends them as one change. Some values share a byte or span two,
 * which the FlowKind cases handle, so a change to one direction needs its match in the other.
 */
#include "basinsetup/model/flowsdlg.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/step4dlg.h"
#include "core/formatted.h"

namespace {

// The filtering dialog's lists: what they offer and where they store.
enum class FlowKind { Size, TurnOvers, Plain, VacuumTime, PrimeTime, SystemMaxTime };
// entry is the byte's offset within the pump's record; first and last bound the values offered.
struct FlowList {
    FlowKind kind;
    int first, last;
    const char* unit;
    int entry;
};
// Row i belongs to kFlowListIds[i], so both arrays must keep the same order. Entry 22 stands twice
// because two settings share that byte.
constexpr FlowList kFlowLists[12] = {
    {FlowKind::Size, 1, 244, "", 1},
    {FlowKind::TurnOvers, 1, 8, "", 2},
    {FlowKind::Plain, 15, 130, "GPM", 20},
    {FlowKind::Plain, 15, 130, "GPM", 27},
    {FlowKind::VacuumTime, 1, 600, "Min.", 28},
    {FlowKind::Plain, 14, 130, "GPM", 21},
    {FlowKind::PrimeTime, 1, 15, "Min.", 22},
    {FlowKind::SystemMaxTime, 0, 5, "Min.", 22},
    {FlowKind::Plain, 1, 40, "PSI", 23},
    {FlowKind::Plain, 14, 130, "GPM", 24},
    {FlowKind::Plain, 1, 60, "Min.", 25},
    {FlowKind::Plain, 1, 60, "Min.", 26},
};
constexpr int kTimesEntry = 22;
constexpr int kVacuumLowEntry = 29;

std::vector<CListItem> FlowItems(const FlowList& list) {
    switch (list.kind) {
    case FlowKind::Size: {
        std::vector<CListItem> items;
        // The row's data is the count of thousands, which fits a byte: 244 shows as "244000 Gal.".
        for (int value = list.first; value <= list.last; ++value)
            items.push_back({Formatted("%d Gal.", value * 1000), value});
        return items;
    }
    case FlowKind::TurnOvers: {
        std::vector<CListItem> items = {{"Once per Day", 1}};
        for (int value = 2; value <= list.last; ++value) items.push_back({Formatted("%d Times per day", value), value});
        return items;
    }
    default: return RangeItems(list.first, list.last, 1, list.unit);
    }
}

}  // namespace

CFlowsDlg::CFlowsDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model, int pump)
    : CTableSideDlg(view, std::move(model)), m_pump(pump) {}

void CFlowsDlg::OnInitDialog() {
    m_controls.SetText(kTitleId, Formatted("Pump %d Filtering", m_pump + 1));
    ShowStored();
}

void CFlowsDlg::ShowStored() {
    const int base = kPumpRecordSize * m_pump;
    const auto byte = [&](int offset) { return ConfigByte(*m_model, 9, base + offset); };
    for (size_t i = 0; i < std::size(kFlowLists); ++i) {
        const FlowList& list = kFlowLists[i];
        int stored = byte(list.entry);
        switch (list.kind) {
        case FlowKind::TurnOvers:
        // Prime time is the low half of its byte and system max time the high half: 0x35 gives 5
        // and 3.
        case FlowKind::PrimeTime: stored &= 0x0F; break;
        case FlowKind::SystemMaxTime: stored >>= 4; break;
        // High byte first: stored bytes 2 and 88 give 2 * 256 + 88 = 600.
        case FlowKind::VacuumTime: stored = stored * 256 + byte(kVacuumLowEntry); break;
        default: break;
        }
        m_controls.SetItems(kFlowListIds[i], FlowItems(list));
        m_controls.SelectData(kFlowListIds[i], stored);
    }
}

// Every change stores all twelve settings; a list without a selection keeps
// what is stored.
void CFlowsDlg::OnSelchange(int id) {
    if (std::find(std::begin(kFlowListIds), std::end(kFlowListIds), id) == std::end(kFlowListIds)) return;
    const int base = kPumpRecordSize * m_pump;
    // Starts from the stored byte so that a half whose list has no selection is kept.
    uint8_t times = ConfigByte(*m_model, 9, base + kTimesEntry);
    TableBytes bytes;
    for (size_t i = 0; i < std::size(kFlowLists); ++i) {
        const FlowList& list = kFlowLists[i];
        const int value = m_controls.SelectedData(kFlowListIds[i], -1);
        if (value < 0) continue;
        switch (list.kind) {
        // Each case replaces its own half only: 0x35 with a prime time of 7 becomes 0x37, and a
        // system max time of 4 then makes it 0x47.
        case FlowKind::PrimeTime: times = static_cast<uint8_t>((times & 0xF0) | value); break;
        case FlowKind::SystemMaxTime: times = static_cast<uint8_t>((times & 0x0F) | value << 4); break;
        case FlowKind::VacuumTime:
            bytes.emplace_back(base + list.entry, static_cast<uint8_t>(value >> 8));
            bytes.emplace_back(base + kVacuumLowEntry, static_cast<uint8_t>(value & 255));
            break;
        default: bytes.emplace_back(base + list.entry, static_cast<uint8_t>(value)); break;
        }
    }
    // Added once after the loop, when both halves are settled; adding it per list would give the
    // same byte two values.
    bytes.emplace_back(base + kTimesEntry, times);
    CTableChange change(*m_model);
    change.Set(9, bytes);
    WriteChange(change);
}
