#pragma once
// "System Errors": a system's alarms and warnings.
#include <QDialog>

class QListWidget;
class CSystem;

class CErrorsDlgWindow : public QDialog {
public:
    CErrorsDlgWindow(QWidget* parent, const CSystem& system);
    QListWidget* Lines() { return m_lines; }

private:
    QListWidget* m_lines;
};
