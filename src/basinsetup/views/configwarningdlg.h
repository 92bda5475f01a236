#pragma once
// The warning before the configuration wizard: Continue or Cancel.
#include <QDialog>

class CConfigWarningDlg : public QDialog {
public:
    explicit CConfigWarningDlg(QWidget* parent);
};
