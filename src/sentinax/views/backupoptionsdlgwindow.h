#pragma once
// "System Backup": whether the history goes into the archive.
#include <QDialog>

class QCheckBox;

// "System Backup": whether the history goes into the archive.
class CBackupOptionsDlgWindow : public QDialog {
public:
    explicit CBackupOptionsDlgWindow(QWidget* parent);
    bool WithHistory() const;

private:
    QCheckBox* m_withHistory;
};
