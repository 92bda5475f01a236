/*
 * Lays out the circuit list with its settings beside it and leaves their behaviour to m_logic.
 * Controls are made under the ids the step's logic shares, then the logic is attached and started.
 * When the logic needs custom names, macros or special lights, it calls back into this window,
 * which runs the matching one modally.
 */
#include "basinsetup/views/step2view.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/views/customnameswindow.h"
#include "basinsetup/views/lightswindow.h"
#include "basinsetup/views/macrosview.h"

// The window passes itself twice, once as the dialog and once as the CStep2Sides that opens
// further windows.
CStep2Window::CStep2Window(QWidget* parent, std::shared_ptr<CBasinSetup> model)
    : CDialogWindow(parent), m_logic(*this, *this, std::move(model)) {
    auto* settings = new QGroupBox("Circuit Settings");
    auto* settingsForm = new QFormLayout(settings);
    settingsForm->addRow("Circuit Name", Combo(IDC_CIRCUIT_NAME));
    settingsForm->addRow("Circuit Function", Combo(IDC_CIRCUIT_FUNCTION));
    settingsForm->addRow(CheckBox(IDC_ON_WITH_FREEZE, "On with Freeze"));
    settingsForm->addRow(Button(IDC_FEATURE_CONFIG, "Feature Circuit Configuration..."));
    auto* display = new QGroupBox("Marquel Display");
    auto* displayForm = new QFormLayout(display);
    displayForm->addRow("Show with:", Combo(IDC_SHOW_WITH));
    displayForm->addRow("SAm / SAL Position", Combo(IDC_LIGHT_POSITION));
    auto* side = new QVBoxLayout;
    side->addWidget(settings);
    side->addWidget(display);
    side->addWidget(Button(IDC_SET_CUSTOM_NAMES, "Set Custom Names..."));
    side->addWidget(Button(IDC_SPECIAL_LIGHTS, "Special Lights..."));
    side->addStretch();
    auto* body = new QHBoxLayout;
    // The stretch of 1 gives spare width to the list; the side column keeps its natural width.
    body->addWidget(
        List(IDC_CIRCUIT_LIST, {"Load\nCenter", "Circuit", "Circuit Name", "Circuit Function", "On w/Freeze"}), 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(WizardButtons(true, IDC_STEP_FINISH));
    resize(820, 480);
    Attach(&m_logic);
    // Runs last, when the window's controls all exist for the logic to fill.
    m_logic.OnInitDialog();
}

void CStep2Window::RunCustomNames(std::shared_ptr<CBasinSetup> model) {
    CCustomNamesWindow(this, std::move(model)).exec();
}

// The circuit is handed on by reference, so it must stay alive until exec() returns, when the
// macros window closes.
void CStep2Window::RunMacros(std::shared_ptr<CBasinSetup> model, CPoolCircuit& circuit) {
    CMacrosWindow(this, std::move(model), circuit).exec();
}

void CStep2Window::RunSpecialLights(std::shared_ptr<CBasinSetup> model) {
    CLightsWindow(this, std::move(model)).exec();
}
