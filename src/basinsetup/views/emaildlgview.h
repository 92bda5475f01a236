/*
 * Joins a QDialog and the CEmailView interface in one object: Qt events go into m_logic, and
 * m_logic drives the widgets through the overrides. The widgets are plain pointers owned by Qt's
 * parent tree once the constructor has laid them out, while m_logic and the timer are members and
 * live exactly as long as the dialog.
 */
#pragma once
// "Email Settings": the thin Qt view of CEmailDlg.
#include <QDialog>
#include <QTimer>
#include <string>

#include "basinsetup/model/emaildlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CEmailDlgView : public QDialog, public CEmailView {
public:
    CEmailDlgView(const std::string& adapterName, uint16_t locatorPort);

    void SetStatus(const std::string& text) override;
    void SetBusy(bool busy) override;
    void EnableSettings(bool on) override;
    void StopTimer() override;
    void PutSettings(const CEmailSettings& settings) override;
    bool GetSettings(CEmailSettings& settings) override;
    void SetRecipients(const std::vector<std::string>& recipients) override;
    int SelectedRecipient() override;
    void EnableAlertControls(bool on) override;
    void ShowMessage(const std::string& text) override;
    std::optional<std::string> AskNewRecipient() override;
    void EndDialog(bool ok) override;

    // "Done" writes; Escape and the close box leave without writing.
    void accept() override;

private:
    friend struct CEmailDlgViewTestPeer;

    // Declared before the widgets, so it is built first and holds a view whose pointers are not
    // yet set.
    CEmailDlg m_logic;
    QCheckBox* m_enabled;
    QLineEdit* m_password;
    QCheckBox* m_showPassword;
    // In the order of CEmailSettings::alerts, which is copied by index.
    QCheckBox* m_alerts[4];
    QListWidget* m_recipients;
    QPushButton* m_add;
    QPushButton* m_remove;
    QLineEdit* m_address;
    QLineEdit* m_city;
    QLineEdit* m_zip;
    QLabel* m_status;
    QPushButton* m_done;
    QTimer m_timer;
};
