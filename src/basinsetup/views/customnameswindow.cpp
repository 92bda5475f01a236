/*
 * Lays out the custom names list, the edit field and the two buttons, then hands control to the
 * CCustomNamesDlg it owns.
 */
#include "basinsetup/views/customnameswindow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

CCustomNamesWindow::CCustomNamesWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model)
    : CDialogWindow(parent), m_logic(*this, std::move(model)) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Captioned("Custom Names", List(IDC_CUSTOM_LIST)));
    layout->addWidget(Edit(IDC_CUSTOM_EDIT, kCustomNameLength));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button(IDC_SET_NAME, "Set Name"));
    buttons->addStretch();
    buttons->addWidget(Button(IDC_CANCEL, "Done"));
    layout->addLayout(buttons);
    Attach(&m_logic);
    // Comes last because the logic reaches controls by id, and an id has no effect until its
    // control has been created.
    m_logic.OnInitDialog();
}
