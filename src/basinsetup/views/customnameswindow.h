#pragma once
// The window of the custom circuit names.
#include <memory>

#include "basinsetup/model/customnamesdlg.h"
#include "basinsetup/views/dialogwindow.h"

class CCustomNamesWindow : public CDialogWindow {
public:
    CCustomNamesWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model);

private:
    CCustomNamesDlg m_logic;
};
