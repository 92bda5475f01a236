/*
 * Joins the common dialog window to the step's logic, and implements the CStep2Sides calls that
 * open its three further windows.
 */
#pragma once
// The window of wizard step 2.
#include <memory>

#include "basinsetup/model/step2dlg.h"
#include "basinsetup/views/dialogwindow.h"

class CStep2Window : public CDialogWindow, public CStep2Sides {
public:
    CStep2Window(QWidget* parent, std::shared_ptr<CBasinSetup> model);

    void RunCustomNames(std::shared_ptr<CBasinSetup> model) override;
    void RunMacros(std::shared_ptr<CBasinSetup> model, CPoolCircuit& circuit) override;
    void RunSpecialLights(std::shared_ptr<CBasinSetup> model) override;

private:
    // Destroyed before the base class part, which it is given a reference to.
    CStep2Dlg m_logic;
};
