/*
 * Asks for one e-mail address and lets OK through only while RecipientAddress takes the text. The
 * check runs at every change of the field and leaves its result in the enabled state of the OK
 * button, which accept() consults.
 */
#include "basinsetup/views/newemaildlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basinsetup/model/emaildlg.h"
#include "qttext/qttext.h"

CNewEmailDlg::CNewEmailDlg() : m_address(new QLineEdit) {
    setWindowTitle("New Email Recipient");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Email Address", m_address);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // The field starts empty and textChanged has not fired yet, so OK must be switched off by
    // hand.
    m_ok->setEnabled(false);
    // accept is virtual, so this reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_address, &QLineEdit::textChanged, this,
            [this] { m_ok->setEnabled(RecipientAddress(GetAddress()).has_value()); });
    layout->addWidget(buttons);
    resize(340, 90);
}

std::string CNewEmailDlg::GetAddress() const { return qttext::ToCp1252(m_address->text()); }

// Enter acts as OK: only on an address OK takes.
void CNewEmailDlg::accept() {
    if (m_ok->isEnabled()) QDialog::accept();
}
