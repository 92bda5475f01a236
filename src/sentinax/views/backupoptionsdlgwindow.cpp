/*
 * Offers one check box, unticked at first, whose state the caller reads through WithHistory.
 */
#include "sentinax/views/backupoptionsdlgwindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "sentinax/views/dialogparts.h"

CBackupOptionsDlgWindow::CBackupOptionsDlgWindow(QWidget* parent)
    : QDialog(parent), m_withHistory(new QCheckBox("Backup Log Data")) {
    setWindowTitle("System Backup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_withHistory);
    // One sentence is split over two labels, so its line break is fixed and needs no word wrap.
    layout->addWidget(new QLabel("NOTE: Backing Up Log Data can create a very large backup"));
    layout->addWidget(new QLabel("file and possibly take several minutes to complete."));
    layout->addWidget(OkCancel(this));
}

bool CBackupOptionsDlgWindow::WithHistory() const { return m_withHistory->isChecked(); }
