#include "basinsetup/model/lightsdlg.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "basinsetup/model/setupitems.h"

CLightsDlg::CLightsDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model) : CTableSideDlg(view, std::move(model)) {}

void CLightsDlg::OnInitDialog() { ShowStored(); }

// A stored light that is no longer offered shows as unknown and stays stored.
void CLightsDlg::ShowStored() {
    std::vector<CListItem> items = TriggerItems(*m_model, {0});
    for (const CListItem& light : CircuitItems(*m_model, true, [](const CPoolCircuit& c) {
             return (c.GetFunction() >= 7 && c.GetFunction() <= 12) || c.GetFunction() == 16;
         }))
        items.push_back(light);
    for (size_t slot = 0; slot < std::size(kLightSlots); ++slot)
        ShowStoredCode(m_controls, kLightSlots[slot], items, ConfigByte(*m_model, 8, static_cast<int>(slot)));
}

// Only the changed slot's entry is written; the others stay as stored.
void CLightsDlg::OnSelchange(int id) {
    const auto slot = std::find(std::begin(kLightSlots), std::end(kLightSlots), id);
    const int code = m_controls.SelectedData(id, -1);
    if (slot == std::end(kLightSlots) || code < 0) return;
    CTableChange change(*m_model);
    change.Set(8, static_cast<int>(slot - std::begin(kLightSlots)), static_cast<uint8_t>(code));
    WriteChange(change);
}
