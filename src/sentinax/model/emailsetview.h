#pragma once
// What the mail account dialog's logic asks of the window that shows it,
// and the account as the window shows it.
#include <string>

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
