#pragma once
// "New Email Recipient": asks for an address that e-mail alerts can go to.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

class CNewEmailDlg : public QDialog {
public:
    CNewEmailDlg();
    std::string GetAddress() const;
    void accept() override;

private:
    QLineEdit* m_address;
    QPushButton* m_ok;
};
