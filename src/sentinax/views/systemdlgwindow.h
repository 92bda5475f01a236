#pragma once
// "Customer Information" over its logic: the system's fields, its
// recipients and its test mail.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sentinax/model/systemdlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;

class CSystemDlgWindow : public QDialog, public CSystemDlgView {
public:
    CSystemDlgWindow(QWidget* parent, CSystem& system, CMailQueue& mail, const CSystemColumns& columns,
                     std::function<void()> showEmailLog, CSystemDlg::AdapterCheck refuseAdapter = {});

    void PutFields(const CSystemFields& fields) override;
    bool GetFields(CSystemFields& fields) override;
    void ShowEmails(const std::vector<std::string>& emails) override;
    int SelectedEmail() override;
    std::optional<std::string> AskNewEmail() override;
    void StayOnTop() override;
    void ShowRefusal(const std::string& text) override;
    void ShowTestResult(const std::string& text) override;
    void EndDialog(bool ok) override;
    void accept() override;

private:
    CSystemDlg m_logic;
    QLabel* m_testResult;
    // Asks the logic what became of the test mail while one is on its way.
    QTimer* m_testWatch;
    QLineEdit* m_name;
    QLineEdit* m_adapter;
    QLineEdit* m_password;
    QListWidget* m_emails;
    QCheckBox* m_includeDefault;
    QCheckBox* m_notify[CSystemFields::kNotifyCount];
    QPlainTextEdit* m_notes;
    QLineEdit* m_address;
    QLineEdit* m_city;
    QLineEdit* m_zip;
    QLineEdit* m_phone;
};
