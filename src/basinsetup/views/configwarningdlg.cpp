/*
 * Fills the warning dialog with its title, two paragraphs and the Continue and Cancel captions;
 * the caller runs it with exec() and goes on only if the result is Accepted.
 */
#include "basinsetup/views/configwarningdlg.h"

#include "basinsetup/views/textdialog.h"

CConfigWarningDlg::CConfigWarningDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Marquel Configuration and Maintenance");
    LayOutTextDialog(this,
                     {QString("Making changes to the configuration of your pool can cause the pool or spa to ") +
                          "stop functioning normally, and should only be done by properly trained personnel.",
                      "Click Continue to start the Configuration and Maintenance Utility, or Cancel to go back."},
                     "Continue >>", "Cancel");
}
