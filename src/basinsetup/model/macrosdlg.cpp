/*
 * Edits which circuits a macro switches, kept as bit masks in table 6. FillList offers the
 * circuits, OnSelchange shows the action of a single selected row, and OnClicked gives the chosen
 * action to all selected rows through one CTableChange. GetMacroAction and SetMacroAction both
 * find their bits through MacroBit.
 */
#include "basinsetup/model/macrosdlg.h"

#include <algorithm>

#include "basinsetup/model/setupitems.h"

namespace {

// A record is two masks of seven bytes, off first and then on, with one bit for each of 56 device
// ids.
constexpr int kMacroRecordSize = 14;
constexpr int kMaskSize = 7;
constexpr int kLastMacroDevice = kMaskSize * 8;

// Where device id d sits in the masks of record m; false for device ids
// that have no bit there, which would otherwise reach into the other mask or
// the next record.
bool MacroBit(int m, int d, int& offEntry, int& onEntry, uint8_t& bit) {
    if (d < 1 || d > kLastMacroDevice) return false;
    // Device ids count from 1, bits from 0. For record 1 and device 10, the off byte is 14 + 9 / 8
    // = 15, the on byte 22 and the bit 1 << 1 = 2.
    offEntry = kMacroRecordSize * m + (d - 1) / 8;
    onEntry = offEntry + kMaskSize;
    bit = static_cast<uint8_t>(1u << ((d - 1) % 8));
    return true;
}

}  // namespace

std::string GetActionText(int action) {
    switch (action) {
    case kActionOn: return "On";
    case kActionOff: return "Off";
    case kActionIgnore: return "None";
    default: return "Error";
    }
}

CMacrosDlg::CMacrosDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model, CPoolCircuit& macro)
    : CDialogLogic(view), m_model(std::move(model)), m_macro(macro) {}

void CMacrosDlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Configure: " + m_macro.GetName());
    FillList();
}

int CMacrosDlg::GetMacroAction(int m, int d) const {
    int offEntry = 0, onEntry = 0;
    uint8_t bit = 0;
    if (!MacroBit(m, d, offEntry, onEntry, bit)) return kActionIgnore;
    // Off is tested first, so a device with both bits set reads as off.
    if (ConfigByte(*m_model, 6, offEntry) & bit) return kActionOff;
    if (ConfigByte(*m_model, 6, onEntry) & bit) return kActionOn;
    return kActionIgnore;
}

int CMacrosDlg::SetMacroAction(int m, int d, int action, CTableChange& change) {
    int offEntry = 0, onEntry = 0;
    uint8_t bit = 0;
    if (!MacroBit(m, d, offEntry, onEntry, bit)) return 0;
    // The bit is cleared in both masks before one is set, so a device is never stored as both on
    // and off; kActionIgnore leaves both clear.
    uint8_t off = ConfigByte(*m_model, 6, offEntry) & ~bit;
    uint8_t on = ConfigByte(*m_model, 6, onEntry) & ~bit;
    if (action == kActionOn)
        on |= bit;
    else if (action == kActionOff)
        off |= bit;
    change.Set(6, offEntry, off);
    return change.Set(6, onEntry, on);
}

const CPoolCircuit& CMacrosDlg::RowCircuit(int row) const {
    // FillList skips circuits, so a row number is not a circuit index; the index is in the row's
    // data.
    return *m_model->GetCircuit(m_controls.Items(IDC_MACRO_LIST)[static_cast<size_t>(row)].data);
}

std::string CMacrosDlg::RowText(const CPoolCircuit& circuit) const {
    return circuit.GetName() + "\t" + GetActionText(GetMacroAction(Record(), circuit.GetDeviceId()));
}

void CMacrosDlg::FillList() {
    std::vector<CListItem> rows;
    for (int i = 0; i < m_model->GetCircuitCount(); ++i) {
        const CPoolCircuit& circuit = *m_model->GetCircuit(i);
        // Only device ids with a place in the record can be set.
        if (&circuit != &m_macro && IsOfferedCircuit(circuit) && circuit.GetDeviceId() <= kLastMacroDevice)
            rows.push_back({RowText(circuit), i});
    }
    m_controls.SetItems(IDC_MACRO_LIST, std::move(rows));
    EnableActions(false);
}

void CMacrosDlg::EnableActions(bool on) {
    for (int id : {IDC_ACTION_ON, IDC_ACTION_OFF, IDC_ACTION_IGNORE}) m_controls.Enable(id, on);
}

void CMacrosDlg::ShowAction() {
    m_controls.SetChecked(IDC_ACTION_ON, m_action == kActionOn);
    m_controls.SetChecked(IDC_ACTION_OFF, m_action == kActionOff);
    m_controls.SetChecked(IDC_ACTION_IGNORE, m_action == kActionIgnore);
}

void CMacrosDlg::OnSelchange(int id) {
    if (id != IDC_MACRO_LIST) return;
    const std::vector<int> rows = m_controls.SelectedRows(IDC_MACRO_LIST);
    EnableActions(!rows.empty());
    // -1 matches no action, so ShowAction clears all three checks when no row or several rows are
    // selected.
    m_action = rows.size() == 1 ? GetMacroAction(Record(), RowCircuit(rows.front()).GetDeviceId()) : -1;
    ShowAction();
}

void CMacrosDlg::OnClicked(int id) {
    if (id == IDC_CANCEL) {
        m_controls.View().EndDialog(kDialogCancel);
        return;
    }
    if (id < IDC_ACTION_ON || id > IDC_ACTION_IGNORE) return;
    // Relies on the three button ids running in the order of the actions: 1051 - 1050 = 1,
    // kActionOff.
    m_action = id - IDC_ACTION_ON;
    ShowAction();
    // One write after the last selected row, whichever rows had a place.
    CTableChange change(*m_model);
    const std::vector<int> rows = m_controls.SelectedRows(IDC_MACRO_LIST);
    for (int row : rows) SetMacroAction(Record(), RowCircuit(row).GetDeviceId(), m_action, change);
    if (!change.Write(m_controls.View())) {
        // After a failed write the checks go back to the action the model holds.
        m_action = rows.size() == 1 ? GetMacroAction(Record(), RowCircuit(rows.front()).GetDeviceId()) : -1;
        ShowAction();
    }
    // The texts are built again from the model, not from m_action, so they are refreshed after a
    // failed write too.
    for (int row : rows) m_controls.SetItemText(IDC_MACRO_LIST, row, RowText(RowCircuit(row)));
}
