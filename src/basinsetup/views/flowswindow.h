#pragma once
// The window of a pump's background filtering.
#include <memory>

#include "basinsetup/model/flowsdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CFlowsWindow : public CDialogWindow {
public:
    CFlowsWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model, int pump);

private:
    CFlowsDlg m_logic;
};
