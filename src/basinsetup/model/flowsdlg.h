#pragma once
#include <memory>

#include "basinsetup/model/tablesidedlg.h"
#include "core/basinsetup.h"

// "Pump %d Filtering": the twelve settings of a flow-controlled pump.
inline constexpr int kFlowListIds[12] = {1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125};

class CFlowsDlg : public CTableSideDlg {
public:
    CFlowsDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model, int pump);

    void OnInitDialog() override;

protected:
    void OnSelchange(int id) override;
    void ShowStored() override;

private:
    int m_pump;
};
