/*
 * Works on its own copy of the mail account, taken when the dialog object is built; the server's
 * settings change only in OnOK, after the view has handed over its input.
 */
#include "sentinax/model/emailsetdlg.h"

CEmailSetDlg::CEmailSetDlg(CEmailServer& server, CEmailSetView& view)
    : m_server(server),
      m_view(view),
      m_account{server.GetSmtpServer(), server.GetSenderAddress(), server.GetPassword(), server.GetDefaultRecipient()} {
}

void CEmailSetDlg::OnInitDialog() { m_view.PutAccount(m_account); }

void CEmailSetDlg::OnOK() {
    // A refusal leaves the server untouched.
    if (!m_view.GetAccount(m_account)) return;
    m_server.SetSmtpServer(m_account.smtpServer);
    m_server.SetSenderAddress(m_account.sender);
    m_server.SetPassword(m_account.password);
    m_server.SetDefaultRecipient(m_account.defaultRecipient);
    m_view.EndDialog(true);
}
