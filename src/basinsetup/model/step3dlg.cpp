/*
 * Edits the valves, the solar and heater options, the high-speed circuits and the chlorinator.
 * Apart from the chlorinator, the settings are bytes in the model's configuration tables: the
 * handlers gather new bytes in a CTableChange, write it, and fill the lists again from the tables.
 * The chlorinator is asked of the gateway with a callback, and its box stays off until an answer,
 * or the lack of one, is known. On controllers with two bodies, the selected tab decides which
 * option bits and which high-speed entries are shown and changed.
 */
#include "basinsetup/model/step3dlg.h"

#include <algorithm>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "core/formatted.h"

namespace {

// Marks a row of the valve list that solar has taken. It replaces the code in the row's data and
// is not written to the table.
constexpr uint8_t kSolarValve = 255;
constexpr int kValvesPerCenter = 5;
// Entries 0 to 3 of table 2 hold one byte per load centre, telling which further valves it has, so
// the valves' codes begin at 4.
constexpr int kFirstValveEntry = 4;

// Bit b of value set or cleared.
uint8_t WithBit(uint8_t value, int bit, bool on) {
    return static_cast<uint8_t>(on ? value | (1u << bit) : value & ~(1u << bit));
}

bool Bit(uint8_t value, int bit) { return (value >> bit) & 1; }

// The option bits of a body: solar present (table 4 entry 0), solar is a
// heat pump (table 4 entry 2), pump on during heater cool-down (table 5
// entry 0).
struct BodyBits {
    int solar, heatPump, coolDown;
};
constexpr BodyBits kFirstBody = {1, 4, 0};
constexpr BodyBits kSecondBody = {4, 5, 1};
constexpr int kPumpOffBit = 7;

}  // namespace

CStep3Dlg::CStep3Dlg(CDialogView& view, CStep3Sides& sides, CZVServer& server, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_sides(sides), m_model(std::move(model)), m_chlorinatorQuestion(server, view) {
    const int bodies = m_model->GetControllerType() & 0x0F;
    m_twoBodies = bodies == 5 || bodies == 6;
}

void CStep3Dlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Configure Other Equipment (Step 3 of 5)");
    InsertBodyTabs();
    ShowOptions();
    // Turned off before the question goes out, so that the answer is what turns it on. When the
    // question cannot be asked, ShowChlorinator runs at once without an answer.
    m_controls.Enable(IDC_CHLORINATOR, false);
    if (!m_chlorinatorQuestion.Ask(m_model->GetVariant(), ZVM_POOL_GETCHLORINATORQ, {0},
                                   [this](CZVMSG* answer) { ShowChlorinator(answer); }))
        ShowChlorinator(nullptr);
    FillValveCircuits();
    m_controls.Enable(IDC_VALVE_CIRCUIT, false);
    FillHighSpeedList();
}

void CStep3Dlg::InsertBodyTabs() {
    std::vector<CListItem> tabs;
    switch (m_model->GetControllerType() & 0x0F) {
    case 0:
    case 1:
    case 2: tabs = {{"Pool / Spa", 0}}; break;
    case 3:
    case 4: tabs = {{"Pool", 0}}; break;
    case 5:
    case 6: tabs = {{"Pool", 0}, {"Spa", 1}}; break;
    default: break;
    }
    m_controls.SetItems(IDC_BODY_TABS, std::move(tabs));
    m_controls.Select(IDC_BODY_TABS, 0);
}

// Gives the entries of table 1 from first up to, but not including, end. With two bodies the first
// tab has 4 to 7 and the other 0 to 3; otherwise the whole table serves.
void CStep3Dlg::GetHighSpeedRange(int& first, int& end) const {
    if (m_twoBodies) {
        first = FirstBodyTab() ? 4 : 0;
        end = first + 4;
    } else {
        first = 0;
        end = ConfigTableSize(*m_model, 1);
    }
    // Entries past the table cannot take a code.
    end = std::min(end, ConfigTableSize(*m_model, 1));
    // With a table of 6 entries the first tab keeps 4 and 5; with 3, first comes down to 3 as
    // well, so the range is empty and not reversed.
    first = std::min(first, end);
}

void CStep3Dlg::FillValveList() {
    // The top two bits count the load centres beyond the first, 0 to 3, which is why the loop
    // below includes this number.
    const int centers = m_model->GetExpansionByte() >> 6;
    const uint8_t solar = ConfigByte(*m_model, 4, 0);
    const uint8_t options = ConfigByte(*m_model, 4, 2);
    // Solar that is no heat pump takes a valve of the first load centre: A for the first body, B
    // for the second.
    const bool solarOnA = Bit(solar, kFirstBody.solar) && !Bit(options, kFirstBody.heatPump);
    const bool solarOnB = m_twoBodies && Bit(solar, kSecondBody.solar) && !Bit(options, kSecondBody.heatPump);
    std::vector<CListItem> rows;
    for (int center = 0; center <= centers; ++center) {
        for (int valve = 0; valve < kValvesPerCenter; ++valve) {
            // Valves A and B are listed without a test; C, D and E need bit 2, 3 or 4 in their
            // load centre's byte.
            if (valve >= 2 && !Bit(ConfigByte(*m_model, 2, center), valve)) continue;
            const int entry = center * kValvesPerCenter + kFirstValveEntry + valve;
            int code = ConfigByte(*m_model, 2, entry);
            std::string text = code ? m_model->GetTriggerName(static_cast<uint8_t>(code)) : "[UNUSED]";
            if (center == 0 && ((valve == 0 && solarOnA) || (valve == 1 && solarOnB))) {
                code = kSolarValve;
                text = "USED BY SOLAR";
            }
            // The data packs the entry above the code. Valve C of the second load centre is entry
            // 1 * 5 + 4 + 2 = 11, and with code 6 the data is 720902. OnSelchangeValve takes the
            // low byte back, OnSelchangeValveCircuit the entry.
            rows.push_back(
                {Formatted("Load Center %d     Valve %c:\t", center + 1, 'A' + valve) + text, (entry << 16) | code});
        }
    }
    m_controls.SetItems(IDC_VALVE_LIST, std::move(rows));
}

void CStep3Dlg::FillValveCircuits() {
    FillValveList();
    // Kept in a member because OnSelchangeValve hands the same choices to ShowStoredCode.
    // "[UNUSED]" carries 0, the code of a valve without a circuit.
    m_valveCircuits = CircuitItems(*m_model, true, IsOfferedCircuit);
    m_valveCircuits.push_back({"[UNUSED]", 0});
    for (const CListItem& item : TriggerItems(*m_model, {0x80, 0x81, 0x82, 0x83})) m_valveCircuits.push_back(item);
    m_controls.SetItems(IDC_VALVE_CIRCUIT, m_valveCircuits);
}

void CStep3Dlg::FillHighSpeedList() {
    int first = 0, end = 0;
    GetHighSpeedRange(first, end);
    std::vector<CListItem> rows;
    for (int entry = first; entry < end; ++entry) {
        const uint8_t code = ConfigByte(*m_model, 1, entry);
        if (code != 0) rows.push_back({m_model->GetTriggerName(code), code});
    }
    // Three codes in four entries leave room to add one; four codes, or an empty range, turn the
    // button off.
    const bool room = static_cast<int>(rows.size()) < end - first;
    m_controls.SetItems(IDC_HIGH_SPEED_LIST, std::move(rows));
    m_controls.Enable(IDC_ADD_CIRCUIT, room);
}

void CStep3Dlg::LoadBodyOptions() {
    const BodyBits& bits = FirstBodyTab() ? kFirstBody : kSecondBody;
    m_controls.SetChecked(IDC_SOLAR, Bit(ConfigByte(*m_model, 4, 0), bits.solar));
    m_controls.SetChecked(IDC_SOLAR_HEAT_PUMP, Bit(ConfigByte(*m_model, 4, 2), bits.heatPump));
    m_controls.SetChecked(IDC_COOL_DOWN, Bit(ConfigByte(*m_model, 5, 0), bits.coolDown));
}

void CStep3Dlg::ShowOptions() {
    LoadBodyOptions();
    m_controls.SetChecked(IDC_PUMP_OFF_VALVE, Bit(ConfigByte(*m_model, 5, 0), kPumpOffBit));
    m_controls.SetChecked(IDC_SPA_MANUAL_HEAT, ConfigByte(*m_model, 7, 4) != 0);
}

void CStep3Dlg::OnSelchange(int id) {
    switch (id) {
    case IDC_VALVE_LIST: OnSelchangeValve(); break;
    case IDC_VALVE_CIRCUIT: OnSelchangeValveCircuit(); break;
    case IDC_BODY_TABS:
        LoadBodyOptions();
        FillHighSpeedList();
        break;
    default: break;
    }
}

void CStep3Dlg::OnClicked(int id) {
    if (EndWizardStep(m_controls, id)) return;
    switch (id) {
    case IDC_SOLAR:
    case IDC_SOLAR_HEAT_PUMP:
    case IDC_COOL_DOWN:
    case IDC_PUMP_OFF_VALVE:
    case IDC_SPA_MANUAL_HEAT: OnOptionClicked(); break;
    case IDC_CHLORINATOR: OnChlorinatorClicked(); break;
    case IDC_ADD_CIRCUIT: OnAddCircuit(); break;
    case IDC_REMOVE_CIRCUIT: OnRemoveCircuit(); break;
    default: break;
    }
}

void CStep3Dlg::OnSelchangeValve() {
    const int code = m_controls.SelectedData(IDC_VALVE_LIST, -1);
    if (code < 0) return;
    if ((code & 0xFF) == kSolarValve) {
        m_controls.Select(IDC_VALVE_CIRCUIT, -1);
        m_controls.Enable(IDC_VALVE_CIRCUIT, false);
        return;
    }
    m_controls.Enable(IDC_VALVE_CIRCUIT, true);
    ShowStoredCode(m_controls, IDC_VALVE_CIRCUIT, m_valveCircuits, static_cast<uint8_t>(code & 0xFF));
}

void CStep3Dlg::OnSelchangeValveCircuit() {
    const int row = m_controls.Selection(IDC_VALVE_LIST);
    const int chosen = m_controls.SelectedData(IDC_VALVE_CIRCUIT, -1);
    if (row < 0 || chosen < 0) return;
    const int entry = m_controls.SelectedData(IDC_VALVE_LIST, 0) >> 16;
    CTableChange change(*m_model);
    change.Set(2, entry, static_cast<uint8_t>(chosen));
    const bool taken = change.Write(m_controls.View());
    // Filling the list replaces its rows, so the row number saved above brings the selection back.
    // After a refusal the circuit box is loaded again from that row.
    FillValveList();
    m_controls.Select(IDC_VALVE_LIST, row);
    if (!taken) OnSelchangeValve();
}

// A click on one box writes all five. The bytes start from the stored ones, so the bits of the
// body not shown stay as they are: with the second body's solar stored as 0x10, ticking solar for
// the first gives 0x12.
void CStep3Dlg::OnOptionClicked() {
    const BodyBits& bits = FirstBodyTab() ? kFirstBody : kSecondBody;
    CTableChange change(*m_model);
    change.Set(7, 4, m_controls.IsChecked(IDC_SPA_MANUAL_HEAT) ? 1 : 0);
    uint8_t solar = ConfigByte(*m_model, 4, 0);
    uint8_t options = ConfigByte(*m_model, 4, 2);
    uint8_t delays = WithBit(ConfigByte(*m_model, 5, 0), kPumpOffBit, m_controls.IsChecked(IDC_PUMP_OFF_VALVE));
    solar = WithBit(solar, bits.solar, m_controls.IsChecked(IDC_SOLAR));
    options = WithBit(options, bits.heatPump, m_controls.IsChecked(IDC_SOLAR_HEAT_PUMP));
    delays = WithBit(delays, bits.coolDown, m_controls.IsChecked(IDC_COOL_DOWN));
    change.Set(4, {{0, solar}, {2, options}});
    change.Set(5, 0, delays);
    if (!change.Write(m_controls.View())) ShowOptions();
    // Solar may have taken or freed valve A or B, so the rows are built anew; with no row
    // selected, the circuit box goes off.
    FillValveList();
    m_controls.Select(IDC_VALVE_CIRCUIT, -1);
    m_controls.Enable(IDC_VALVE_CIRCUIT, false);
}

// Without an answer the box shows no chlorinator, and the user may still set one.
void CStep3Dlg::ShowChlorinator(CZVMSG* answer) {
    int32_t installed = 0;
    // A number that cannot be read leaves the box unticked, just as 0 does.
    m_controls.SetChecked(IDC_CHLORINATOR, answer && answer->ReadInt(installed) && installed != 0);
    m_controls.Enable(IDC_CHLORINATOR, true);
}

// The box is not offered again before the gateway has answered or been given up.
void CStep3Dlg::OnChlorinatorClicked() {
    const bool installed = m_controls.IsChecked(IDC_CHLORINATOR);
    m_controls.Enable(IDC_CHLORINATOR, false);
    if (!m_chlorinatorQuestion.Ask(m_model->GetVariant(), ZVM_POOL_SETCHLORINATORENABLEQ, {0, installed ? 1 : 0},
                                   [this, installed](CZVMSG* answer) { ShowChlorinatorSet(installed, answer); }))
        ShowChlorinatorSet(installed, nullptr);
}

// Without an answer the gateway keeps its chlorinator setting: the box shows it again, and the
// user is told from the window's event loop, not from the poll that gave the question up.
void CStep3Dlg::ShowChlorinatorSet(bool installed, const CZVMSG* answer) {
    m_controls.Enable(IDC_CHLORINATOR, true);
    // The arrival of an answer is enough; its content is not read.
    if (answer) return;
    m_controls.SetChecked(IDC_CHLORINATOR, !installed);
    CDialogView& view = m_controls.View();
    // The callback holds the view and not the step, so it uses nothing of the step when it runs
    // later.
    view.CallSoon([&view] { view.ShowMessage(kChangeRefused); });
}

void CStep3Dlg::OnAddCircuit() {
    uint8_t code = 0;
    if (!m_sides.RunSelectCircuit(m_model, code)) return;
    int first = 0, end = 0;
    // The first entry holding 0 in the shown tab's range takes the code; when none is free,
    // nothing is written.
    GetHighSpeedRange(first, end);
    for (int entry = first; entry < end; ++entry) {
        if (ConfigByte(*m_model, 1, entry) == 0) {
            CTableChange change(*m_model);
            change.Set(1, entry, code);
            change.Write(m_controls.View());
            FillHighSpeedList();
            return;
        }
    }
}

void CStep3Dlg::OnRemoveCircuit() {
    const int code = m_controls.SelectedData(IDC_HIGH_SPEED_LIST, -1);
    if (code < 0) return;
    int first = 0, end = 0;
    GetHighSpeedRange(first, end);
    for (int entry = first; entry < end; ++entry) {
        // Clears the first entry with this code and moves no other, so a code stored twice keeps
        // its second place. OnAddCircuit can fill the gap later.
        if (ConfigByte(*m_model, 1, entry) == code) {
            CTableChange change(*m_model);
            change.Set(1, entry, 0);
            change.Write(m_controls.View());
            break;
        }
    }
    FillHighSpeedList();
}
