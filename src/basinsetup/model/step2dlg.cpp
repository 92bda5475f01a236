/*
 * Lists the circuits as rows and edits the selected one through the boxes beside them, writing to
 * the gateway as soon as a box changes. A row carries its circuit's index in the model as data,
 * and Selected turns that back into the circuit. Apart from the light position, a change takes one
 * path: copy the circuit's fields, change the circuit, call Write, which puts the copy back and
 * reloads the boxes on a refusal. Lists are filled before an entry is selected, because their
 * entries depend on the circuit and its function.
 */
#include "basinsetup/model/step2dlg.h"

#include <algorithm>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "core/formatted.h"

namespace {

constexpr uint8_t kNoName = 255;
// What OnSelchangeFunction stores when the function box has no selection, which is how a circuit
// named "None" loses its function.
constexpr uint8_t kNoFunction = 255;
// Data of the last entry of the page list, with or without the light entries; OnSelchangeName
// counts on that place.
constexpr uint8_t kDontShow = 5;
constexpr int kSpaPosition = 0;
constexpr int kPoolPosition = 5;

// Features may go without a name; the other circuits are not offered "None" once they are
// selected.
bool IsFeature(const CPoolCircuit& circuit) { return circuit.GetDeviceId() >= kFirstFeatureDevice; }

bool IsPositionedLight(int function) { return function == 9 || function == 10 || function == 12 || function == 16; }

// A loaded circuit with one of these functions has its page fixed.
bool FixesLoadedShowWith(int function) {
    return function == 1 || function == 2 || (function >= 7 && function <= 12) || function == 16;
}

// The page that a newly chosen function puts its circuit on, and whether the
// user may change it.
uint8_t ShowWithFor(int function, bool& fixed) {
    // Fixed is assumed first, and the default case alone takes it back: function 9 gives page 3
    // and stays fixed, while 255, no function, gives page 2 and leaves the choice open.
    fixed = true;
    switch (function) {
    case 1: return 1;
    case 2:
    case 5: return 0;
    case 7:
    case 8:
    case 11: return 4;
    case 9:
    case 10:
    case 12:
    case 16: return 3;
    default: fixed = false; return 2;
    }
}

bool HiddenOnCompact(int function) {
    return function == 3 || function == 4 || function == 6 || function == 8 || function == 13 || function == 16;
}

}  // namespace

// Ten positions make a load centre: 0 to 9 give "Main", and 23 gives 23 / 10 + 1, so "3".
// Positions 40 to 49, where the features begin, come to 5 and read "Main" again.
std::string GetLoadCenterLabel(int position) {
    const int n = position / 10 + 1;
    return n == 1 || n == 5 ? "Main" : Formatted("%d", n);
}

// Position 5 belongs to a body, so the numbers after it fall one behind: 4 is "Aux 4", 6 is "Aux
// 5" and 39 is "Aux 38". Features count afresh, with 40 as "Feature 1".
std::string GetCircuitLabel(int position, int controllerType) {
    const bool highLow = controllerType == 3 || controllerType == 4;
    if (position == 0) return highLow ? "High" : "Spa";
    if (position == 5) return highLow ? "Low" : "Pool";
    if (position >= 1 && position <= 4) return Formatted("Aux %d", position);
    if (position >= 6 && position <= 39) return Formatted("Aux %d", position - 1);
    return Formatted("Feature %d", position - 39);
}

CStep2Dlg::CStep2Dlg(CDialogView& view, CStep2Sides& sides, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_sides(sides), m_model(std::move(model)) {}

void CStep2Dlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Setup Circuits (Step 2 of 5)");
    for (int id : {IDC_CIRCUIT_NAME, IDC_CIRCUIT_FUNCTION, IDC_SHOW_WITH, IDC_LIGHT_POSITION, IDC_ON_WITH_FREEZE,
                   IDC_FEATURE_CONFIG})
        m_controls.Enable(id, false);
    FillLists();
    // The boxes hold their longest lists once, so that their widths fit whatever a row shows.
    FillNameList(true);
    FillShowWithList(true);
    const int type = m_model->GetControllerType();
    if (type == 10 || type == 13 || type == 14) {
        m_controls.Enable(IDC_FEATURE_CONFIG, false);
        m_controls.Enable(IDC_SPECIAL_LIGHTS, false);
    }
}

// The fields are parted by tabs: load centre, label, name, function and freeze, where bit 0 of the
// flags gives "Yes".
std::string CStep2Dlg::FormatRow(const CPoolCircuit& circuit) const {
    return GetLoadCenterLabel(circuit.GetRecordIndex()) + "\t" +
           GetCircuitLabel(circuit.GetRecordIndex(), m_model->GetControllerType()) + "\t" + circuit.GetName() + "\t" +
           m_model->GetFunctionNameByCode(circuit.GetFunction()) + "\t" + ((circuit.GetFlags() & 1) ? "Yes" : "No");
}

// Circuits the model does not allow are skipped, so a row's number can differ from its circuit's
// index: with circuit 1 skipped, row 1 holds circuit 2. Code that needs the circuit must go by the
// row's data.
void CStep2Dlg::FillLists() {
    std::vector<CListItem> rows;
    for (int i = 0; i < m_model->GetCircuitCount(); ++i) {
        const CPoolCircuit* circuit = m_model->GetCircuit(i);
        if (m_model->IsCircuitAllowed(circuit)) rows.push_back({FormatRow(*circuit), i});
    }
    m_controls.SetItems(IDC_CIRCUIT_LIST, std::move(rows));
    m_controls.SetItems(IDC_CIRCUIT_NAME, {});
    m_controls.Enable(IDC_CIRCUIT_NAME, false);
    m_controls.Enable(IDC_ON_WITH_FREEZE, false);
    std::vector<CListItem> functions;
    for (int i = 0; const CPoolNameEntry* entry = m_model->GetFunctionEntry(i); ++i) {
        if (!(IsCompactController(*m_model) && HiddenOnCompact(entry->code)))
            functions.push_back({entry->name, entry->code});
    }
    m_controls.SetItems(IDC_CIRCUIT_FUNCTION, std::move(functions), true);
}

// A circuit's name index is one byte with 255 for "None": only the names
// below it can be given. The indices are the model's: custom names start
// after the announced built-in total, even when fewer built-in names came.
void CStep2Dlg::FillNameList(bool feature) {
    std::vector<CListItem> names;
    if (feature) names.push_back({"None", kNoName});
    const auto add = [&](const std::vector<std::string>& list, int first) {
        // With a first custom index of 250, the names 250 to 254 are listed and a sixth one, which
        // would be 255, is dropped.
        for (size_t i = 0; i < list.size() && first + static_cast<int>(i) < kNoName; ++i)
            names.push_back({list[i], first + static_cast<int>(i)});
    };
    add(m_model->GetBuiltInNames(), 0);
    add(m_model->GetCustomNames(), m_model->GetFirstCustomNameIndex());
    m_controls.SetItems(IDC_CIRCUIT_NAME, std::move(names), true);
}

// The handlers pass whether the function fixes the page, so the light entries appear for a fixed
// page, and a user who may choose sees the other four.
void CStep2Dlg::FillShowWithList(bool lightEntries) {
    std::vector<CListItem> items = {{"Pool (Main Page)", 0}, {"Spa (Main Page)", 1}, {"Water Features (Main Page)", 2}};
    if (lightEntries) {
        items.push_back({"SAm/SAL (Lights Page)", 3});
        items.push_back({"Lights (Lights Page)", 4});
    }
    items.push_back({"Don't Show", kDontShow});
    m_controls.SetItems(IDC_SHOW_WITH, std::move(items));
}

CPoolCircuit* CStep2Dlg::Selected() const {
    const int index = m_controls.SelectedData(IDC_CIRCUIT_LIST, -1);
    return index < 0 ? nullptr : m_model->GetCircuit(index);
}

void CStep2Dlg::OnSelchange(int id) {
    switch (id) {
    case IDC_CIRCUIT_LIST: OnSelchangeCircuitList(); break;
    case IDC_CIRCUIT_NAME: OnSelchangeName(); break;
    case IDC_CIRCUIT_FUNCTION: OnSelchangeFunction(); break;
    case IDC_SHOW_WITH: OnSelchangeShowWith(); break;
    case IDC_LIGHT_POSITION: OnSelchangePosition(); break;
    default: break;
    }
}

void CStep2Dlg::OnClicked(int id) {
    if (EndWizardStep(m_controls, id)) return;
    switch (id) {
    case IDC_ON_WITH_FREEZE: OnFreezeClicked(); break;
    case IDC_SET_CUSTOM_NAMES: OnCustomNames(); break;
    case IDC_FEATURE_CONFIG:
        if (CPoolCircuit* circuit = Selected()) m_sides.RunMacros(m_model, *circuit);
        break;
    case IDC_SPECIAL_LIGHTS: m_sides.RunSpecialLights(m_model); break;
    default: break;
    }
}

// Loads the boxes from the circuit. Write also runs it after a refusal, once the circuit has its
// old fields again.
void CStep2Dlg::OnSelchangeCircuitList() {
    CPoolCircuit* circuit = Selected();
    if (!circuit) return;
    m_controls.SelectData(IDC_CIRCUIT_FUNCTION, circuit->GetFunction());
    FillNameList(IsFeature(*circuit));
    m_controls.SelectData(IDC_CIRCUIT_NAME, circuit->GetNameIndex());
    m_controls.Enable(IDC_CIRCUIT_NAME, true);
    // The pool's and the spa's circuits keep their function.
    m_controls.Enable(IDC_CIRCUIT_FUNCTION,
                      circuit->GetRecordIndex() != kSpaPosition && circuit->GetRecordIndex() != kPoolPosition);
    // Bit 1 has no box in this step; it is remembered so that OnFreezeClicked can put it back
    // beside the freeze bit.
    m_kept = (circuit->GetFlags() & 2) != 0;
    m_freeze = (circuit->GetFlags() & 1) != 0;
    m_controls.SetChecked(IDC_ON_WITH_FREEZE, m_freeze);
    const bool fixed = FixesLoadedShowWith(circuit->GetFunction());
    FillShowWithList(fixed);
    m_controls.SelectData(IDC_SHOW_WITH, circuit->GetInterface());
    m_controls.Enable(IDC_SHOW_WITH, !fixed);
    m_controls.Enable(IDC_ON_WITH_FREEZE, true);
    FillPositionList();
    UpdateFeatureButton();
}

// One choice can take three writes: "None" first clears the function, then sets the page to "Don't
// Show", then stores the name. A refusal ends the chain there, and the writes already taken stay.
void CStep2Dlg::OnSelchangeName() {
    CPoolCircuit* circuit = Selected();
    const int name = m_controls.SelectedData(IDC_CIRCUIT_NAME, -1);
    if (!circuit || name < 0) return;
    // A refused write has been told once; the name waits for another try.
    if (name == kNoName) {
        m_controls.Select(IDC_CIRCUIT_FUNCTION, -1);
        if (!OnSelchangeFunction()) return;
        // Clearing the function has just refilled the page list without the light entries, so it
        // has four rows and size - 1 selects row 3, "Don't Show".
        m_controls.Select(IDC_SHOW_WITH, static_cast<int>(m_controls.Items(IDC_SHOW_WITH).size()) - 1);
        if (!OnSelchangeShowWith()) return;
    } else if (IsFeature(*circuit) && m_controls.Selection(IDC_CIRCUIT_FUNCTION) < 0) {
        m_controls.Select(IDC_CIRCUIT_FUNCTION, 0);
        if (!OnSelchangeFunction()) return;
    }
    // Copied after the steps above, so a refused name falls back to the function and page just
    // written, not to the ones before them.
    const Written before = Fields(*circuit);
    circuit->SetNameIndex(static_cast<uint8_t>(name));
    if (!Write(*circuit, before)) return;
    UpdateRow();
    UpdateFeatureButton();
    m_controls.Enable(IDC_CIRCUIT_FUNCTION, true);
}

bool CStep2Dlg::OnSelchangeFunction() {
    CPoolCircuit* circuit = Selected();
    if (!circuit) return true;
    const Written before = Fields(*circuit);
    circuit->SetFunction(static_cast<uint8_t>(m_controls.SelectedData(IDC_CIRCUIT_FUNCTION, kNoFunction)));
    bool fixed = false;
    const uint8_t showWith = ShowWithFor(circuit->GetFunction(), fixed);
    // The row is redrawn before the gateway has answered; after a refusal Write draws it again
    // with the old function.
    UpdateRow();
    FillShowWithList(fixed);
    m_controls.SelectData(IDC_SHOW_WITH, showWith);
    m_controls.SetChecked(IDC_ON_WITH_FREEZE, m_freeze);
    circuit->SetInterface(showWith);
    if (!Write(*circuit, before)) return false;
    // Must follow the change of function, since the places are counted from the circuits'
    // functions: a third such light makes the list grow from two places to three.
    FillPositionList();
    m_controls.Enable(IDC_SHOW_WITH, !fixed);
    UpdateFeatureButton();
    return true;
}

bool CStep2Dlg::OnSelchangeShowWith() {
    CPoolCircuit* circuit = Selected();
    const int showWith = m_controls.SelectedData(IDC_SHOW_WITH, -1);
    if (!circuit || showWith < 0) return true;
    const Written before = Fields(*circuit);
    circuit->SetInterface(static_cast<uint8_t>(showWith));
    return Write(*circuit, before) != 0;
}

void CStep2Dlg::FillPositionList() {
    const CPoolCircuit* circuit = Selected();
    if (!circuit || !IsPositionedLight(circuit->GetFunction())) {
        m_controls.Select(IDC_LIGHT_POSITION, -1);
        m_controls.Enable(IDC_LIGHT_POSITION, false);
        return;
    }
    int count = 0;
    for (int i = 0; i < m_model->GetCircuitCount(); ++i)
        count += IsPositionedLight(m_model->GetCircuit(i)->GetFunction()) ? 1 : 0;
    std::vector<CListItem> positions;
    positions.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) positions.push_back({Formatted("%d", i + 1), i});
    m_controls.SetItems(IDC_LIGHT_POSITION, std::move(positions));
    m_controls.Enable(IDC_LIGHT_POSITION, !IsCompactController(*m_model));
    // Places are stored from 0 and shown from 1, so a stored 1 selects the entry "2".
    m_controls.Select(IDC_LIGHT_POSITION, circuit->GetColorPosition());
}

// The list shows the position the circuit has: the chosen one once the
// gateway took it, else the one before, and the user is told.
void CStep2Dlg::OnSelchangePosition() {
    CPoolCircuit* circuit = Selected();
    const int position = m_controls.Selection(IDC_LIGHT_POSITION);
    if (!circuit || position < 0) return;
    if (!m_model->SetLightParamsWait(circuit, static_cast<uint8_t>(position)))
        m_controls.View().ShowMessage(kChangeRefused);
    m_controls.Select(IDC_LIGHT_POSITION, circuit->GetColorPosition());
}

void CStep2Dlg::OnFreezeClicked() {
    CPoolCircuit* circuit = Selected();
    if (!circuit) return;
    m_freeze = m_controls.IsChecked(IDC_ON_WITH_FREEZE);
    const Written before = Fields(*circuit);
    // The byte is rebuilt from its two bits: with bit 1 kept, a ticked box gives 2 | 1 = 3 and an
    // unticked one 2. After a refusal, Write brings m_freeze back too, by reloading the circuit.
    circuit->SetFlags(static_cast<uint8_t>((m_kept ? 2 : 0) | (m_freeze ? 1 : 0)));
    if (Write(*circuit, before)) UpdateRow();
}

void CStep2Dlg::OnCustomNames() {
    m_sides.RunCustomNames(m_model);
    FillLists();
    UpdateFeatureButton();
    FillPositionList();
    // No row is selected now: the boxes show no circuit's settings.
    m_controls.Select(IDC_SHOW_WITH, -1);
    m_controls.SetChecked(IDC_ON_WITH_FREEZE, false);
    for (int id : {IDC_CIRCUIT_FUNCTION, IDC_SHOW_WITH, IDC_ON_WITH_FREEZE}) m_controls.Enable(id, false);
}

void CStep2Dlg::UpdateRow() {
    const CPoolCircuit* circuit = Selected();
    const int row = m_controls.Selection(IDC_CIRCUIT_LIST);
    if (!circuit) return;
    m_controls.SetItemText(IDC_CIRCUIT_LIST, row, FormatRow(*circuit));
    m_controls.Select(IDC_CIRCUIT_LIST, row);
}

// The button needs a selected feature that has both a function and a name; an empty name box reads
// as "None" and leaves it off.
void CStep2Dlg::UpdateFeatureButton() {
    const CPoolCircuit* circuit = Selected();
    m_controls.Enable(IDC_FEATURE_CONFIG, circuit && IsFeature(*circuit) &&
                                              m_controls.Selection(IDC_CIRCUIT_FUNCTION) >= 0 &&
                                              m_controls.SelectedData(IDC_CIRCUIT_NAME, kNoName) != kNoName);
}

CStep2Dlg::Written CStep2Dlg::Fields(const CPoolCircuit& circuit) {
    return {circuit.GetNameIndex(), circuit.GetFunction(), circuit.GetInterface(), circuit.GetFlags()};
}

int CStep2Dlg::Write(CPoolCircuit& circuit, const Written& before) {
    if (m_model->WriteCircuit(&circuit)) return 1;
    // The fields go back before anything is redrawn, because UpdateRow and OnSelchangeCircuitList
    // read them from the circuit. The message comes last, when the boxes already show the old
    // values.
    circuit.SetNameIndex(before.nameIndex);
    circuit.SetFunction(before.function);
    circuit.SetInterface(before.showWith);
    circuit.SetFlags(before.flags);
    UpdateRow();
    OnSelchangeCircuitList();
    m_controls.View().ShowMessage(kChangeRefused);
    return 0;
}
