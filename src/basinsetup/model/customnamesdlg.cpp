/*
 * Lists the model's custom names, copies the picked one into the edit field and writes the edited
 * text back to the picked row. The set button is off after each fill and each pick, and an edit
 * that leaves some text turns it on. Names are filled in unsorted, so a row number is also the
 * name's index in the model.
 */
#include "basinsetup/model/customnamesdlg.h"

#include <utility>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"

CCustomNamesDlg::CCustomNamesDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model)
    : CDialogLogic(view), m_model(std::move(model)) {}

void CCustomNamesDlg::OnInitDialog() {
    m_controls.SetText(kTitleId, "Custom Names");
    FillList();
}

void CCustomNamesDlg::FillList() {
    const size_t limit = IsCompactController(*m_model) ? 10 : 20;
    const std::vector<std::string>& names = m_model->GetCustomNames();
    std::vector<CListItem> rows;
    for (size_t i = 0; i < names.size() && i < limit; ++i) rows.push_back({names[i], static_cast<int>(i)});
    m_controls.SetItems(IDC_CUSTOM_LIST, std::move(rows));
    m_controls.Enable(IDC_SET_NAME, false);
}

// Longer text stays in the field; just its first 11 bytes count.
std::string CCustomNamesDlg::NameText() const { return m_controls.Text(IDC_CUSTOM_EDIT).substr(0, kCustomNameLength); }

void CCustomNamesDlg::OnSelchange(int id) {
    const int row = m_controls.Selection(IDC_CUSTOM_LIST);
    if (id != IDC_CUSTOM_LIST || row < 0) return;
    m_controls.SetText(IDC_CUSTOM_EDIT, m_controls.Items(IDC_CUSTOM_LIST)[static_cast<size_t>(row)].text);
    // SetText runs no OnEdited, so the button stays off until the user changes the copied name.
    m_controls.Enable(IDC_SET_NAME, false);
}

void CCustomNamesDlg::OnEdited(int id) {
    if (id != IDC_CUSTOM_EDIT) return;
    m_controls.View().SetDefaultButton(IDC_SET_NAME);
    m_controls.Enable(IDC_SET_NAME, !NameText().empty());
}

void CCustomNamesDlg::OnClicked(int id) {
    if (id == IDC_CANCEL) {
        m_controls.View().EndDialog(kDialogCancel);
        return;
    }
    const int row = m_controls.Selection(IDC_CUSTOM_LIST);
    const std::string name = NameText();
    // An edit can enable the button with no row picked, so the row is tested here.
    if (id != IDC_SET_NAME || row < 0 || name.empty()) return;
    if (m_model->SetCustomName(row, name))
        FillList();
    else
        m_controls.View().ShowMessage(kChangeRefused);  // the list keeps the name the gateway holds
}
