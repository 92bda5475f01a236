#pragma once
// "Outgoing Email Account Settings": the mail server's account, shown and
// stored back on OK.
#include <string>

#include "sentinax/model/emailserver.h"

// The outgoing mail account as "Outgoing Email Account Settings" shows it.
struct CEmailAccount {
    std::string smtpServer;
    std::string sender;
    std::string password;
    std::string defaultRecipient;
};

class CEmailSetView {
public:
    virtual ~CEmailSetView() = default;
    virtual void PutAccount(const CEmailAccount& account) = 0;
    // false keeps the dialog open.
    virtual bool GetAccount(CEmailAccount& account) = 0;
    virtual void EndDialog(bool ok) = 0;
};

class CEmailSetDlg {
public:
    CEmailSetDlg(CEmailServer& server, CEmailSetView& view);
    void OnInitDialog();
    void OnOK();

private:
    CEmailServer& m_server;
    CEmailSetView& m_view;
    CEmailAccount m_account;
};
