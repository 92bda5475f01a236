/*
 * Shows a modal message box that stays above other windows and returns once the user closes it.
 */
#include "basinsetup/views/topmostmessage.h"

#include <QMessageBox>

#include "qttext/qttext.h"

void ShowTopmostMessage(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, "Marquel", qttext::FromCp1252(text), QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
