#pragma once
// The window that picks a circuit for the high-speed list.
#include <memory>

#include "basinsetup/model/selectcircuitdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CSelectCircuitWindow : public CDialogWindow {
public:
    CSelectCircuitWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model);
    CSelectCircuitDlg& Logic() { return m_logic; }

private:
    CSelectCircuitDlg m_logic;
};
