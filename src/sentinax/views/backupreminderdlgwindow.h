#pragma once
// "System Backup": the reminder before a backup.
#include <QDialog>

class QCheckBox;

// "System Backup": the reminder before a backup.
class CBackupReminderDlgWindow : public QDialog {
public:
    explicit CBackupReminderDlgWindow(QWidget* parent);
    bool DontShowAgain() const;

private:
    QCheckBox* m_dontShow;
};
