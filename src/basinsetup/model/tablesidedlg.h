#pragma once
#include <memory>

#include "basinsetup/model/dialoglogic.h"
#include "basinsetup/model/tablechange.h"
#include "core/basinsetup.h"

// A side dialog over one configuration table: its lists show what the model
// stores, every pick is sent at once, and one that the gateway does not take
// shows the stored values again. "OK" closes it.
class CTableSideDlg : public CDialogLogic {
public:
    CTableSideDlg(CDialogView& view, std::shared_ptr<CBasinSetup> model);

protected:
    // Every list as the model holds it.
    virtual void ShowStored() = 0;
    // Sends the change; shows the stored values again when it is not taken.
    void WriteChange(CTableChange& change);
    void OnClicked(int id) override;

    std::shared_ptr<CBasinSetup> m_model;
};
