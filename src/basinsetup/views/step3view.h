/*
 * Joins the common dialog window to the step's logic and lets that logic ask the user for a
 * circuit.
 */
#pragma once
// The window of wizard step 3.
#include <memory>

#include "basinsetup/model/step3dlg.h"
#include "basinsetup/views/dialogwindow.h"

class CStep3Window : public CDialogWindow, public CStep3Sides {
public:
    CStep3Window(QWidget* parent, CZVServer& server, std::shared_ptr<CBasinSetup> model);

    bool RunSelectCircuit(std::shared_ptr<CBasinSetup> model, uint8_t& code) override;

private:
    CStep3Dlg m_logic;
};
