#pragma once
// "Add New Email Recipient": asks for one address.
#include <QDialog>
#include <string>

class QLineEdit;

class CAddEmailDlgWindow : public QDialog {
public:
    explicit CAddEmailDlgWindow(QWidget* parent);
    std::string GetAddress() const;

private:
    QLineEdit* m_address;
};
