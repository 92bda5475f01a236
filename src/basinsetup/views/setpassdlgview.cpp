/*
 * Takes a new password twice, both times masked, and passes the two texts to m_logic, whose answer
 * decides whether the window closes. m_logic can report to the user through ShowMessage while it
 * decides.
 */
#include "basinsetup/views/setpassdlgview.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "basinsetup/views/topmostmessage.h"
#include "qttext/qttext.h"

// m_logic is built before the two fields exist, so it must not call the view during its own
// construction.
CSetPassDlgView::CSetPassDlgView(CGatewayLink& link)
    : m_logic(link, *this), m_password(new QLineEdit), m_confirmation(new QLineEdit) {
    setWindowTitle("Set Remote Password");
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("New Password", m_password);
    form->addRow("Confirm Password", m_confirmation);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A pointer to a virtual method still dispatches to the override, so OK runs the check in
    // accept() below.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CSetPassDlgView::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

void CSetPassDlgView::accept() {
    // Passwords travel as the gateway's 8-bit text, Windows-1252 as everywhere.
    const std::string password = qttext::ToCp1252(m_password->text());
    const std::string confirmation = qttext::ToCp1252(m_confirmation->text());
    // OnOK gets the raw pair, and comparing them is not done here. kStayOpen leaves both fields as
    // typed for another try, while kClosedCancel closes with the same result as Cancel.
    switch (m_logic.OnOK(password, confirmation)) {
    case CSetPassDlg::kClosedOk: QDialog::accept(); break;
    case CSetPassDlg::kClosedCancel: reject(); break;
    case CSetPassDlg::kStayOpen: break;
    }
}
