/*
 * Turns the pool model's tables and circuits into list entries and fills boxes for the wizard
 * steps. The list builders only read the model and return new lists; ShowStoredCode and
 * EndWizardStep act on the dialog's controls.
 */
#include "basinsetup/model/setupitems.h"

#include <algorithm>
#include <utility>

#include "basinsetup/model/basinsetupdlg.h"
#include "core/formatted.h"

uint8_t ConfigByte(const CBasinSetup& model, int table, int index) {
    return GetByteAt(model.GetTable(table + 1), model.GetTableCount(table + 1), index);
}

int ConfigTableSize(const CBasinSetup& model, int table) { return model.GetTableCount(table + 1); }

bool IsOfferedCircuit(const CPoolCircuit& circuit) {
    constexpr uint8_t kUnusedName = 0, kNoName = 255;
    return circuit.GetFunction() != kHiddenFunction && circuit.GetNameIndex() != kUnusedName &&
           circuit.GetNameIndex() != kNoName;
}

bool IsCompactController(const CBasinSetup& model) {
    return model.GetControllerType() == 13 || model.GetControllerType() == 14;
}

std::vector<CListItem> CircuitItems(const CBasinSetup& model, bool byTrigger,
                                    const std::function<bool(const CPoolCircuit&)>& take) {
    std::vector<CListItem> items;
    for (int i = 0; i < model.GetCircuitCount(); ++i) {
        // The index stays below GetCircuitCount, and the pointer is used without a test for null.
        const CPoolCircuit& circuit = *model.GetCircuit(i);
        if (take(circuit))
            items.push_back(
                {byTrigger ? model.GetTriggerName(circuit.GetDeviceId()) : circuit.GetName(), circuit.GetDeviceId()});
    }
    return items;
}

std::vector<CListItem> TriggerItems(const CBasinSetup& model, std::initializer_list<uint8_t> codes) {
    std::vector<CListItem> items;
    for (uint8_t code : codes) items.push_back({model.GetTriggerName(code), code});
    return items;
}

void ShowStoredCode(CDialogControls& controls, int id, std::vector<CListItem> offered, uint8_t code) {
    // With codes 5 and 6 offered and 9 stored, an entry "Unknown (9)" is appended, so SelectData
    // has an entry to find.
    const bool known =
        std::any_of(offered.begin(), offered.end(), [&](const CListItem& item) { return item.data == code; });
    if (!known) offered.push_back({Formatted("Unknown (%d)", code), code});
    controls.SetItems(id, std::move(offered));
    controls.SelectData(id, code);
}

std::vector<CListItem> RangeItems(int first, int last, int step, const char* unit) {
    std::vector<CListItem> items;
    // The step must be above 0 or the loop does not end. From 10 to 30 by 15 gives 10 and 25; the
    // last value appears only when a step lands on it.
    for (int value = first; value <= last; value += step) {
        items.push_back({Formatted("%d %s", value, unit), value});
    }
    return items;
}

bool EndWizardStep(CDialogControls& controls, int id) {
    switch (id) {
    case IDC_OK: controls.View().EndDialog(kStepNext); return true;
    case IDC_STEP_BACK: controls.View().EndDialog(kStepBack); return true;
    // Finish and Cancel end with the same result, so a step that must save on Finish has to do it
    // before calling this.
    case IDC_STEP_FINISH:
    case IDC_CANCEL: controls.View().EndDialog(kStepCancel); return true;
    default: return false;
    }
}
