/*
 * Lays out the outgoing mail account as two stacked forms and leaves the decisions to m_logic,
 * which holds this dialog as its view. The constructor builds the edits first and then starts the
 * logic. PutAccount and GetAccount carry texts between the edits and the account, converting to
 * and from CP1252. OK runs through accept to the logic, and EndDialog closes the dialog.
 */
#include "sentinax/views/emailsetdlgwindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "qttext/qttext.h"
#include "sentinax/views/dialogparts.h"

namespace {

// Forms stacked in one dialog line their edits up: every label is as wide as
// the widest of them all.
void ShareLabelColumn(std::initializer_list<QFormLayout*> forms) {
    int widest = 0;
    std::vector<QWidget*> labels;
    for (QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // A row without a label gives a null item here and is passed over.
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels.push_back(item->widget());
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
        }
    }
    // Set only once all forms are measured: labels 70 and 95 wide both get a minimum of 95.
    for (QWidget* label : labels) label->setMinimumWidth(widest);
}

}  // namespace

CEmailSetDlgWindow::CEmailSetDlgWindow(QWidget* parent, CEmailServer& server)
    : QDialog(parent),
      m_logic(server, *this),
      m_server(new QLineEdit),
      m_sender(new QLineEdit),
      m_password(new QLineEdit),
      m_recipient(new QLineEdit) {
    setWindowTitle("Outgoing Email Account Settings");
    m_password->setEchoMode(QLineEdit::Password);
    auto* account = new QGroupBox("Outgoing Email Account Settings");
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow("SMTP Server", m_server);
    accountForm->addRow("Email Address", m_sender);
    accountForm->addRow("Account Password", m_password);
    auto* fallback = new QGroupBox("Default Email Recipient for All Alarms");
    auto* fallbackForm = new QFormLayout(fallback);
    fallbackForm->addRow("Email Address", m_recipient);
    ShareLabelColumn({accountForm, fallbackForm});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(account);
    layout->addWidget(fallback);
    layout->addWidget(OkCancel(this));
    resize(460, 260);
    // The edits must exist by now, since the logic may fill them through PutAccount.
    m_logic.OnInitDialog();
    OpenSelected(m_server);
}

void CEmailSetDlgWindow::PutAccount(const CEmailAccount& account) {
    PutText(m_server, account.smtpServer);
    PutText(m_sender, account.sender);
    PutText(m_password, account.password);
    PutText(m_recipient, account.defaultRecipient);
}

// Overwrites all four fields and always returns true; nothing typed is checked here.
bool CEmailSetDlgWindow::GetAccount(CEmailAccount& account) {
    account.smtpServer = qttext::ToCp1252(m_server->text());
    account.sender = qttext::ToCp1252(m_sender->text());
    account.password = qttext::ToCp1252(m_password->text());
    account.defaultRecipient = qttext::ToCp1252(m_recipient->text());
    return true;
}

// done does not pass through accept, so the logic can call this from OnOK without being entered
// again.
void CEmailSetDlgWindow::EndDialog(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

// QDialog::accept is not called, so OK by itself leaves the dialog open until EndDialog.
void CEmailSetDlgWindow::accept() { m_logic.OnOK(); }
