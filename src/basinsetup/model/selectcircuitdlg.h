/*
 * Lets the user pick one circuit or trigger code; Chosen is meaningful once the dialog has ended
 * with kDialogOk.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "basinsetup/model/dialoglogic.h"
#include "core/basinsetup.h"

// "Select a Circuit that Requires High-Speed".
enum : int { IDC_SELECT_LIST = 1034 };

class CSelectCircuitDlg : public CDialogLogic {
public:
    CSelectCircuitDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model);

    void OnInitDialog() override;
    uint8_t Chosen() const { return m_chosen; }

protected:
    void OnSelchange(int id) override;
    void OnClicked(int id) override;

private:
    std::shared_ptr<CBasinSetup> m_model;
    // 0 is also an offered code, so it does not prove that nothing was chosen.
    uint8_t m_chosen = 0;
};
