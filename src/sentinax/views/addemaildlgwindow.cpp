/*
 * Asks for one address in a single edit and hands it back in code page 1252, as typed: it is
 * neither trimmed nor checked, and may be empty.
 */
#include "sentinax/views/addemaildlgwindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "qttext/qttext.h"
#include "sentinax/views/dialogparts.h"

CAddEmailDlgWindow::CAddEmailDlgWindow(QWidget* parent) : QDialog(parent), m_address(new QLineEdit) {
    setWindowTitle("Add New Email Recipient");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Email Address", m_address);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    resize(360, 90);
}

std::string CAddEmailDlgWindow::GetAddress() const { return qttext::ToCp1252(m_address->text()); }
