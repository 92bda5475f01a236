/*
 * Joins the common dialog window to the step's logic and opens the flows window for it.
 */
#pragma once
// The window of wizard step 4.
#include <memory>

#include "basinsetup/model/step4dlg.h"
#include "basinsetup/views/dialogwindow.h"

class CStep4Window : public CDialogWindow, public CStep4Sides {
public:
    CStep4Window(QWidget* parent, std::shared_ptr<CBasinSetup> model);

    void RunFlows(std::shared_ptr<CBasinSetup> model, int pump) override;

private:
    CStep4Dlg m_logic;
};
