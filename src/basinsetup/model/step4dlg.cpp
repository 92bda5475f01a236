/*
 * Edits the record of the pump whose tab is selected, and keeps no edited copy of it: boxes are
 * filled from the model, and each change goes back at once through a CTableChange. LoadPump
 * selects the stored type and circuits, then RefreshPump enables, shows and fills the rest to suit
 * the type. After a change of type RefreshPump writes the new defaults first and calls LoadPump to
 * show them. Byte 0 of a record gives type and background circuit; row r has its circuit in byte 4
 * + 2r and its flow, or the high byte of its speed, in byte 5 + 2r.
 */
#include "basinsetup/model/step4dlg.h"

#include <algorithm>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "core/formatted.h"

namespace {

constexpr int kPumpCount = 8;
// High bit of a record's byte 0; with it clear, the low seven bits name a flow-controlled pump's
// background circuit.
constexpr uint8_t kSpeedControlled = 0x80;
constexpr uint8_t kNoCircuit = 255;
constexpr int kSpeedPumpLimit = 4;
constexpr int kCompactRows = 4;

}  // namespace

CStep4Dlg::CStep4Dlg(CDialogView& view, CStep4Sides& sides, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_sides(sides), m_model(std::move(model)) {}

uint8_t CStep4Dlg::Byte(int index) const { return ConfigByte(*m_model, 9, index); }

// A row's flow (or speed) box shows for any circuit or heating code, on a
// pump with a type: at opening and after a change alike.
bool CStep4Dlg::FlowShown(int type, int code) { return code != 0 && type != kPumpNone; }

// Without a selected tab this is pump 0, so Base() cannot go negative.
int CStep4Dlg::Pump() const { return std::max(0, m_controls.Selection(IDC_PUMP_TABS)); }

int CStep4Dlg::UsedRows() const { return IsCompactController(*m_model) ? kCompactRows : kPumpRows; }

// Applies the same test as the filter of the background box in OnInitDialog. Keep the two alike,
// or StoredType reports a flow pump whose circuit the box cannot show.
bool CStep4Dlg::IsPumpCircuit(int deviceId) const {
    for (int i = 0; i < m_model->GetCircuitCount(); ++i) {
        const CPoolCircuit* circuit = m_model->GetCircuit(i);
        if (circuit->GetDeviceId() == deviceId && m_model->IsCircuitAllowed(circuit) && IsOfferedCircuit(*circuit))
            return true;
    }
    return false;
}

int CStep4Dlg::StoredType(int pump) const {
    // 0x80 gives kPumpSpeed whatever the low bits are; 6 gives kPumpFlow as long as circuit 6 may
    // be served, and kPumpNone otherwise.
    const uint8_t b = Byte(kPumpRecordSize * pump);
    if (b & kSpeedControlled) return kPumpSpeed;
    return IsPumpCircuit(b & 0x7F) ? kPumpFlow : kPumpNone;
}

void CStep4Dlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Setup Vortana (Step 4 of 5)");
    std::vector<CListItem> tabs;
    tabs.reserve(kPumpCount);
    for (int pump = 0; pump < (IsCompactController(*m_model) ? 1 : kPumpCount); ++pump)
        tabs.push_back({Formatted("Pump %d", pump + 1), pump});
    m_controls.SetItems(IDC_PUMP_TABS, std::move(tabs));
    m_controls.Select(IDC_PUMP_TABS, 0);

    std::vector<CListItem> types = {{"None", kPumpNone}};
    if (!IsCompactController(*m_model)) types.push_back({"Vortana", kPumpFlow});
    types.push_back({"Vortana VX900", kPumpSpeed});
    m_controls.SetItems(IDC_PUMP_TYPE, std::move(types));

    const auto pumpCircuit = [this](const CPoolCircuit& c) {
        return m_model->IsCircuitAllowed(&c) && IsOfferedCircuit(c);
    };
    const std::vector<CListItem> circuits = CircuitItems(*m_model, false, pumpCircuit);
    // Code 0 comes first, then the circuits, then the codes 0x9B to 0x9F; the background box gets
    // the circuits alone. The list is a member because LoadPump needs it again for each row it
    // shows.
    m_rowCircuits = TriggerItems(*m_model, {0});
    m_rowCircuits.insert(m_rowCircuits.end(), circuits.begin(), circuits.end());
    for (const CListItem& item : TriggerItems(*m_model, {0x9B, 0x9C, 0x9D, 0x9E, 0x9F})) m_rowCircuits.push_back(item);
    m_controls.SetItems(IDC_BACKGROUND, circuits);
    for (int id : kPumpCircuitIds) m_controls.SetItems(id, m_rowCircuits);
    LoadPump();
}

void CStep4Dlg::LoadPump() {
    if (!m_model->IsVersionAtLeast(4, 0)) return;
    const int base = Base();
    m_controls.SelectDataIfAny(IDC_PUMP_TYPE, StoredType(Pump()));
    const int type = m_controls.SelectedData(IDC_PUMP_TYPE, -1);
    if (type == kPumpFlow) m_controls.SelectData(IDC_BACKGROUND, Byte(base) & 0x7F);
    for (int row = 0; row < kPumpRows; ++row) {
        // A pump set to "None" can still have codes in its rows. They stay unselected here, and
        // OnSelchangeRow then writes back the stored bytes, so none is lost.
        if (type == kPumpNone)
            m_controls.Select(kPumpCircuitIds[row], -1);
        else
            ShowStoredCode(m_controls, kPumpCircuitIds[row], m_rowCircuits, Byte(base + 4 + 2 * row));
    }
    RefreshPump(false);
}

// With typeChanged the type box is ahead of the table, which still holds the former type. The
// LoadPump at the end calls this again with false, so the recursion stops after one round.
void CStep4Dlg::RefreshPump(bool typeChanged) {
    if (!m_model->IsVersionAtLeast(4, 0)) return;
    int type = m_controls.SelectedData(IDC_PUMP_TYPE, -1);
    if (typeChanged && type == kPumpSpeed) {
        // The pump itself is not counted, so four others block a fifth. Its type then becomes
        // "None", which WriteTypeDefaults stores below.
        int others = 0;
        for (int pump = 0; pump < kPumpCount; ++pump)
            others += pump != Pump() && (Byte(kPumpRecordSize * pump) & kSpeedControlled) ? 1 : 0;
        if (others >= kSpeedPumpLimit) {
            m_controls.View().ShowMessage("Only 4 VX900 are allowed.");
            m_controls.SelectData(IDC_PUMP_TYPE, kPumpNone);
            type = kPumpNone;
        }
    }
    if (type == kPumpFlow) {
        m_controls.Enable(IDC_BACKGROUND, true);
        if (m_controls.Selection(IDC_BACKGROUND) < 0) m_controls.Select(IDC_BACKGROUND, 0);
    } else {
        m_controls.Select(IDC_BACKGROUND, -1);
        m_controls.Enable(IDC_BACKGROUND, false);
    }
    // Has to come before the rows are filled, since FillFlowList takes the unit from the stored
    // byte 0 and FlowShown gets the stored circuit code.
    if (typeChanged) WriteTypeDefaults(type);
    const int base = Base();
    for (int row = 0; row < kPumpRows; ++row) {
        if (row >= UsedRows()) {
            m_controls.Show(kPumpCircuitIds[row], false);
            m_controls.Show(kPumpFlowIds[row], false);
            continue;
        }
        m_controls.Reveal(kPumpFlowIds[row], FlowShown(type, Byte(base + 4 + 2 * row)));
        m_controls.Enable(kPumpCircuitIds[row], type != kPumpNone);
        FillFlowList(row, type);
    }
    m_controls.Enable(IDC_BACKGROUND_FILTERING, type == kPumpFlow);
    // Shows what the model holds after the write: the new defaults or, if the gateway refused
    // them, the former record.
    if (typeChanged) LoadPump();
}

// A new type starts from its defaults; "None" only clears the type byte.
void CStep4Dlg::WriteTypeDefaults(int type) {
    // Both running types rewrite all 30 bytes, because bytes 21 to 28 change meaning with the
    // type: they are the low bytes of the row speeds on a speed-controlled pump and other settings
    // on a flow-controlled one.
    const int base = Base();
    TableBytes bytes;
    if (type == kPumpFlow || type == kPumpSpeed) {
        bytes = {{base + 1, 15}, {base + 2, 2}, {base + 3, 0}};
        for (int row = 0; row < kPumpRows; ++row) {
            bytes.emplace_back(base + 4 + 2 * row, 0);
            bytes.emplace_back(base + 5 + 2 * row, type == kPumpFlow ? 30 : 3);
            if (type == kPumpSpeed) bytes.emplace_back(base + 21 + row, 232);  // with the 3 above: 1000 RPM
        }
    }
    if (type == kPumpFlow) {
        for (auto [offset, value] :
             {std::pair{20, 30}, {21, 55}, {22, 5}, {23, 10}, {24, 60}, {25, 5}, {26, 1}, {27, 50}, {28, 0}, {29, 10}})
            bytes.emplace_back(base + offset, static_cast<uint8_t>(value));
        // The clear high bit marks a flow-controlled pump, and the value makes 6 its background
        // circuit.
        bytes.emplace_back(base, 6);
    } else if (type == kPumpSpeed) {
        bytes.insert(bytes.end(), {{base + 20, 30}, {base + 29, 10}, {base, kSpeedControlled}});
    } else {
        bytes.emplace_back(base, 0);
    }
    // The whole record goes in one change, so a refusal restores every byte and leaves no mix of
    // two types.
    CTableChange change(*m_model);
    change.Set(9, bytes);
    change.Write(m_controls.View());
}

void CStep4Dlg::FillFlowList(int row, int type) {
    const int base = Base();
    const int id = kPumpFlowIds[row];
    // The stored type picks the unit, not the `type` argument. OnSelchangeRow works the value out
    // from the position in the list, so the start and step of both ranges must match its
    // arithmetic.
    if (Byte(base) & kSpeedControlled) {
        m_controls.SetItems(id, RangeItems(400, 3450, 10, "RPM"));
        // Stored bytes 5 and 220 select 5 * 256 + 220 = 1500 RPM.
        if (type != kPumpNone) m_controls.SelectData(id, Byte(base + 5 + 2 * row) * 256 + Byte(base + 21 + row));
    } else {
        m_controls.SetItems(id, RangeItems(15, 130, 1, "GPM"));
        if (type != kPumpNone) m_controls.SelectData(id, Byte(base + 5 + 2 * row));
    }
}

void CStep4Dlg::OnSelchange(int id) {
    switch (id) {
    case IDC_PUMP_TABS: LoadPump(); return;
    case IDC_PUMP_TYPE: OnSelchangeType(); return;
    case IDC_BACKGROUND:
        if (m_controls.Selection(IDC_BACKGROUND) >= 0) {
            CTableChange change(*m_model);
            change.Set(9, Base(), static_cast<uint8_t>(m_controls.SelectedData(IDC_BACKGROUND, 0)));
            // The result can be ignored, as LoadPump shows the model either way, with the new
            // circuit or the restored one.
            change.Write(m_controls.View());
            LoadPump();
        }
        return;
    default: break;
    }
    const bool rowBox =
        std::find(std::begin(kPumpCircuitIds), std::end(kPumpCircuitIds), id) != std::end(kPumpCircuitIds) ||
        std::find(std::begin(kPumpFlowIds), std::end(kPumpFlowIds), id) != std::end(kPumpFlowIds);
    if (rowBox) OnSelchangeRow();
}

void CStep4Dlg::OnClicked(int id) {
    if (!EndWizardStep(m_controls, id) && id == IDC_BACKGROUND_FILTERING) m_sides.RunFlows(m_model, Pump());
}

// Choosing the type the pump already has keeps its settings.
void CStep4Dlg::OnSelchangeType() {
    if (m_controls.SelectedData(IDC_PUMP_TYPE, -1) == StoredType(Pump())) return;
    RefreshPump(true);
    // LoadPump has just filled the boxes from the record; this stores the circuits and flows they
    // show in a second write.
    OnSelchangeRow();
}

// A box without a selection leaves its byte as it is stored.
void CStep4Dlg::OnSelchangeRow() {
    const int base = Base();
    const int type = m_controls.SelectedData(IDC_PUMP_TYPE, -1);
    int background = kNoCircuit;
    if (type == kPumpFlow && m_controls.Selection(IDC_BACKGROUND) >= 0)
        background = m_controls.SelectedData(IDC_BACKGROUND, kNoCircuit);
    // Read from the record, as in FillFlowList, so that each position is decoded in the unit its
    // list was filled with.
    const bool speed = Byte(base) & kSpeedControlled;
    TableBytes bytes;
    for (int row = 0; row < kPumpRows; ++row) {
        const int circuitEntry = base + 4 + 2 * row;
        const int circuit = m_controls.SelectedData(kPumpCircuitIds[row], Byte(circuitEntry));
        // Forgetting the background circuit limits the warning to one per call, even if several
        // rows use that circuit. The row's choice is stored all the same.
        if (type == kPumpFlow && background != kNoCircuit && circuit == background) {
            m_controls.View().ShowMessage("WARNING: Selecting this circuit\nwill disable background\nfiltering.");
            background = kNoCircuit;
        }
        bytes.emplace_back(circuitEntry, static_cast<uint8_t>(circuit));
        if (row < UsedRows()) m_controls.Reveal(kPumpFlowIds[row], FlowShown(type, circuit));
        const int flow = m_controls.Selection(kPumpFlowIds[row]);
        if (flow < 0) continue;
        if (speed) {
            // Position 60 is 60 * 10 + 400 = 1000 RPM, stored as 3 and 232.
            const int rpm = flow * 10 + 400;
            bytes.emplace_back(base + 5 + 2 * row, static_cast<uint8_t>(rpm >> 8));
            bytes.emplace_back(base + 21 + row, static_cast<uint8_t>(rpm & 255));
        } else {
            // The GPM list starts at 15 in steps of 1, so position 15 is 30 GPM.
            bytes.emplace_back(base + 5 + 2 * row, static_cast<uint8_t>(flow + 15));
        }
    }
    CTableChange change(*m_model);
    change.Set(9, bytes);
    if (!change.Write(m_controls.View())) LoadPump();
}
