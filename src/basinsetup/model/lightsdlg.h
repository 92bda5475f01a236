#pragma once
// A side dialog of the circuits step: the special lights that "All On" and
// "All Off" switch (table 8). Every change is sent at once; a change the
// gateway does not take is told and undone.
#include <memory>

#include "basinsetup/model/tablesidedlg.h"
#include "core/basinsetup.h"

// The twelve slots in table order.
inline constexpr int kLightSlots[12] = {1109, 1115, 1116, 1117, 1118, 1119, 1122, 1123, 1124, 1125, 1128, 1129};

class CLightsDlg : public CTableSideDlg {
public:
    CLightsDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model);

    void OnInitDialog() override;

protected:
    void OnSelchange(int id) override;
    void ShowStored() override;
};
