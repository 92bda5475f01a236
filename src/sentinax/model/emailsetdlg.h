#pragma once
// "Outgoing Email Account Settings": the mail server's account, shown and
// stored back on OK.
#include <string>

#include "sentinax/model/emailserver.h"
#include "sentinax/model/emailsetview.h"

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
