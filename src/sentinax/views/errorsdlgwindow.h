#pragma once
// "System Errors": a system's alarms and warnings.
#include <QDialog>

class CSystem;

class CErrorsDlgWindow : public QDialog {
public:
    CErrorsDlgWindow(QWidget* parent, const CSystem& system);
};
