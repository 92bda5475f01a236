/*
 * Lays out a tab bar for the pumps, the pump's type and background circuit, and a grid of circuit
 * and flow choices. The controls are made first, then m_logic is attached and started. The logic
 * calls RunFlows to open the flows window for one pump.
 */
#include "basinsetup/views/step4view.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/views/flowswindow.h"

CStep4Window::CStep4Window(QWidget* parent, std::shared_ptr<CBasinSetup> model)
    : CDialogWindow(parent), m_logic(*this, *this, std::move(model)) {
    auto* head = new QFormLayout;
    head->addRow("Type", Combo(IDC_PUMP_TYPE));
    head->addRow("Background Circuit", Combo(IDC_BACKGROUND));
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel("Circuit"), 0, 0);
    rows->addWidget(new QLabel("Flow"), 0, 1);
    // Grid row 0 holds the captions, so row 0 of the id tables lands in grid row 1. Both tables
    // need at least kPumpRows entries.
    for (int row = 0; row < kPumpRows; ++row) {
        rows->addWidget(Combo(kPumpCircuitIds[row]), row + 1, 0);
        rows->addWidget(Combo(kPumpFlowIds[row]), row + 1, 1);
    }
    auto* layout = new QVBoxLayout(this);
    // Every pump's tab whole, never behind scroll arrows: the window is as wide as they need.
    QTabBar* tabs = Tabs(IDC_PUMP_TABS);
    // Without scroll buttons the tab bar's minimum width is its full width, which the layout
    // passes on to the window; the 560 below is only a starting width.
    tabs->setUsesScrollButtons(false);
    layout->addWidget(tabs);
    layout->addLayout(head);
    layout->addLayout(rows);
    layout->addWidget(Button(IDC_BACKGROUND_FILTERING, "Background Filtering"), 0, Qt::AlignLeft);
    layout->addStretch();
    layout->addLayout(WizardButtons(true, IDC_CANCEL));
    resize(560, 520);
    Attach(&m_logic);
    m_logic.OnInitDialog();
}

void CStep4Window::RunFlows(std::shared_ptr<CBasinSetup> model, int pump) {
    CFlowsWindow(this, std::move(model), pump).exec();
}
