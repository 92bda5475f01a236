/*
 * Declares a dialog that is both the Qt window and the view its logic works on.
 */
#pragma once
// "Outgoing Email Account Settings" over its logic.
#include <QDialog>

#include "sentinax/model/emailsetdlg.h"

class QLineEdit;

class CEmailSetDlgWindow : public QDialog, public CEmailSetView {
public:
    CEmailSetDlgWindow(QWidget* parent, CEmailServer& server);
    void PutAccount(const CEmailAccount& account) override;
    bool GetAccount(CEmailAccount& account) override;
    void EndDialog(bool ok) override;
    void accept() override;

private:
    // Constructed before the edit pointers below are set, so its constructor must not call back
    // into the view.
    CEmailSetDlg m_logic;
    QLineEdit* m_server;
    QLineEdit* m_sender;
    QLineEdit* m_password;
    QLineEdit* m_recipient;
};
