#pragma once
// The window of the special lights.
#include <memory>

#include "basinsetup/model/lightsdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CLightsWindow : public CDialogWindow {
public:
    CLightsWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model);

private:
    CLightsDlg m_logic;
};
