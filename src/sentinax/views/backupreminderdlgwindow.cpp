/*
 * Shows a caution and two paragraphs of advice over a check box and an OK button; the caller reads
 * the check box afterwards to learn whether to show the reminder again.
 */
#include "sentinax/views/backupreminderdlgwindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>

CBackupReminderDlgWindow::CBackupReminderDlgWindow(QWidget* parent)
    : QDialog(parent), m_dontShow(new QCheckBox("Don't Show this again")) {
    setWindowTitle("System Backup");
    auto* caution = new QLabel("CAUTION");
    auto* advice =
        new QLabel("It is highly recommended that you backup your customer system information on a frequent basis.");
    auto* detail = new QLabel(
        "This backup will contain your customer's system information (protocol adapter address, remote password "
        "(if used), "
        "address and contact information, customer notes, and log file history).  Please backup this information "
        "to a "
        "remote storage device such as a USB flash memory key and/or an external hard drive.  This simple backup "
        "procedure "
        "will save you lots of time if your computer's hard drive were to become inaccessible.");
    // Without word wrap each paragraph would be one line and stretch the dialog to its full width.
    for (QLabel* label : {advice, detail}) label->setWordWrap(true);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // The element type is spelled out because labels, check box and button box have no common
    // deduced type; the order is top to bottom.
    for (QWidget* widget : std::initializer_list<QWidget*>{caution, advice, detail, m_dontShow, ok})
        layout->addWidget(widget);
    resize(480, 240);  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the dialog owns the layout
}

bool CBackupReminderDlgWindow::DontShowAgain() const { return m_dontShow->isChecked(); }
