#pragma once
// The window of a feature circuit's macro.
#include <memory>

#include "basinsetup/model/macrosdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CMacrosWindow : public CDialogWindow {
public:
    CMacrosWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model, CPoolCircuit& macro);

private:
    CMacrosDlg m_logic;
};
