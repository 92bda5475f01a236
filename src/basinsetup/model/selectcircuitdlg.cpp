/*
 * Fills a list with trigger codes and circuits, and keeps the code of the latest valid selection
 * for the caller to fetch with Chosen.
 */
#include "basinsetup/model/selectcircuitdlg.h"

#include <utility>
#include <vector>

#include "basinsetup/model/setupitems.h"

CSelectCircuitDlg::CSelectCircuitDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_model(std::move(model)) {}

void CSelectCircuitDlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Select a Circuit that Requires High-Speed");
    // The fixed codes come first and the offered circuits follow, both labelled with trigger
    // names.
    std::vector<CListItem> items = TriggerItems(*m_model, {0x80, 0x81, 0x82, 0x83, 0x84, 0});
    for (const CListItem& item : CircuitItems(*m_model, true, IsOfferedCircuit)) items.push_back(item);
    m_controls.SetItems(IDC_SELECT_LIST, std::move(items), true);
    m_controls.Enable(IDC_OK, false);
}

void CSelectCircuitDlg::OnSelchange(int id) {
    // The -1 stands for no selection, so m_chosen keeps its value and OK stays as it was.
    const int code = m_controls.SelectedData(IDC_SELECT_LIST, -1);
    if (id != IDC_SELECT_LIST || code < 0) return;
    m_chosen = static_cast<uint8_t>(code);
    m_controls.Enable(IDC_OK, true);
}

void CSelectCircuitDlg::OnClicked(int id) {
    if (id == IDC_OK)
        m_controls.View().EndDialog(kDialogOk);
    else if (id == IDC_CANCEL)
        m_controls.View().EndDialog(kDialogCancel);
}
