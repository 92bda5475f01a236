#pragma once
// A side dialog of the circuits step: a feature circuit's macro, which
// circuits it turns on, turns off or leaves alone (table 6). Every change is
// sent at once; a change the gateway does not take is told and undone.
#include <memory>
#include <string>

#include "basinsetup/model/dialoglogic.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/tablechange.h"
#include "core/basinsetup.h"

enum : int {
    IDC_MACRO_LIST = 1053,
    IDC_ACTION_ON = 1050,
    IDC_ACTION_OFF = 1051,
    IDC_ACTION_IGNORE = 1052,
};

enum : int { kActionOn = 0, kActionOff = 1, kActionIgnore = 2 };

// "On", "Off", "None", else "Error".
std::string GetActionText(int action);

class CMacrosDlg : public CDialogLogic {
public:
    CMacrosDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model, CPoolCircuit& macro);

    void OnInitDialog() override;

    // The action that macro record m stores for device id d.
    int GetMacroAction(int m, int d) const;
    // Stores it as part of the change. 0 when d has no place in the record
    // (device ids 1 to 56 have one).
    int SetMacroAction(int m, int d, int action, CTableChange& change);

protected:
    void OnSelchange(int id) override;
    void OnClicked(int id) override;

private:
    void FillList();
    void EnableActions(bool on);
    void ShowAction();
    int Record() const { return m_macro.GetDeviceId() - kFirstFeatureDevice; }
    const CPoolCircuit& RowCircuit(int row) const;
    std::string RowText(const CPoolCircuit& circuit) const;

    std::shared_ptr<CBasinSetup> m_model;
    CPoolCircuit& m_macro;
    int m_action = -1;
};
