#pragma once
// The window that picks a circuit for the high-speed list.
#include <memory>

#include "basinsetup/model/selectcircuitdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CSelectCircuitWindow : public CDialogWindow {
public:
    CSelectCircuitWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model);
    // The circuit chosen with "OK".
    uint8_t Chosen() const { return m_logic.Chosen(); }

private:
    CSelectCircuitDlg m_logic;
};
