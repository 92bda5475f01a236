#pragma once
// The confirmation before the house address is synchronised.
#include <QDialog>

class CHouseCodeDlg : public QDialog {
public:
    CHouseCodeDlg();
};
