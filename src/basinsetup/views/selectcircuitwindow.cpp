/*
 * Offers a list of circuits with OK and Cancel, hands control to m_logic, and lets the caller
 * fetch the pick through Chosen().
 */
#include "basinsetup/views/selectcircuitwindow.h"

#include <QVBoxLayout>
#include <utility>

CSelectCircuitWindow::CSelectCircuitWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model)
    : CDialogWindow(parent), m_logic(*this, std::move(model)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List(IDC_SELECT_LIST));
    layout->addLayout(ButtonRow({{IDC_OK, "OK"}, {IDC_CANCEL, "Cancel"}}));
    Attach(&m_logic);
    m_logic.OnInitDialog();
}
