/*
 * Hands each change to the gateway through the controls' view, puts the stored values back when
 * Write reports failure, and closes on OK.
 */
#include "basinsetup/model/tablesidedlg.h"

#include <utility>

CTableSideDlg::CTableSideDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_model(std::move(model)) {}

void CTableSideDlg::WriteChange(CTableChange& change) {
    if (!change.Write(m_controls.View())) ShowStored();
}

void CTableSideDlg::OnClicked(int id) {
    if (id == IDC_OK) m_controls.View().EndDialog(kDialogOk);
}
