#pragma once
// The progress of the search for a gateway on the local network.
#include <QDialog>
#include <QProgressBar>

#include "basinsetup/model/searchgateway.h"

class CSearchingDlg : public QDialog, public CSearchProgress {
public:
    CSearchingDlg();
    void SetProgress(int percent) override;

private:
    QProgressBar* m_bar;
};
