/*
 * Joins the common dialog window to the step's logic, held as a member.
 */
#pragma once
// The window of wizard step 5.
#include <memory>

#include "basinsetup/model/step5dlg.h"
#include "basinsetup/views/dialogwindow.h"

class CStep5Window : public CDialogWindow {
public:
    CStep5Window(QWidget* parent, std::shared_ptr<CBasinSetup> model);

private:
    CStep5Dlg m_logic;
};
