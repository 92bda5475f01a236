/*
 * Declares a list-and-edit dialog on top of CDialogLogic, whose control state it uses;
 * OnInitDialog fills the list that the handlers then work on.
 */
#pragma once
#include <memory>
#include <string>

#include "basinsetup/model/dialoglogic.h"
#include "core/basinsetup.h"

// "Custom Names": renames the gateway's custom circuit names.
enum : int {
    IDC_CUSTOM_LIST = 1037,
    IDC_CUSTOM_EDIT = 1036,
    IDC_SET_NAME = 1026,
};

// In bytes, applied by NameText when the field is read.
inline constexpr int kCustomNameLength = 11;

class CCustomNamesDlg : public CDialogLogic {
public:
    CCustomNamesDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model);

    void OnInitDialog() override;

protected:
    void OnSelchange(int id) override;
    void OnClicked(int id) override;
    void OnEdited(int id) override;

private:
    void FillList();
    std::string NameText() const;

    // Shared, so the model lives at least as long as the dialog.
    std::shared_ptr<CBasinSetup> m_model;
};
