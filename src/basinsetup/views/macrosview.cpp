/*
 * Puts a list of circuits beside three radio buttons that give the action On, Off or Ignore. The
 * window creates the controls under their ids, and m_logic, working on the macro it was given by
 * reference, takes over from OnInitDialog.
 */
#include "basinsetup/views/macrosview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CMacrosWindow::CMacrosWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model, CPoolCircuit& macro)
    : CDialogWindow(parent), m_logic(*this, std::move(model), macro) {
    QTreeWidget* list = List(IDC_MACRO_LIST, {"Circuit", "Action"}, true);
    auto* actions = new QVBoxLayout;
    actions->addWidget(Radio(IDC_ACTION_ON, "On"));
    actions->addWidget(Radio(IDC_ACTION_OFF, "Off"));
    actions->addWidget(Radio(IDC_ACTION_IGNORE, "Ignore"));
    actions->addStretch();
    // "Done" carries the cancel id and there is no OK button, so m_logic sees leaving the window
    // as IDC_CANCEL.
    actions->addWidget(Button(IDC_CANCEL, "Done"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list);
    layout->addLayout(actions);
    Attach(&m_logic);
    m_logic.OnInitDialog();
    // The list's column widths are the dialog's, not its contents'.
    list->setColumnWidth(0, 100);
    list->setColumnWidth(1, 80);
    resize(320, 300);
}
