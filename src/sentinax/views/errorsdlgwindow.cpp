/*
 * Fills a list once, at construction, with a system's error lines converted from CP1252; an open
 * dialog does not follow later changes to the system.
 */
#include "sentinax/views/errorsdlgwindow.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <string>

#include "qttext/qttext.h"
#include "sentinax/model/historydlg.h"
#include "sentinax/model/system.h"

CErrorsDlgWindow::CErrorsDlgWindow(QWidget* parent, const CSystem& system) : QDialog(parent) {
    setWindowTitle(qttext::FromCp1252(GetErrorsTitle(system)));
    auto* lines = new QListWidget;
    for (const std::string& line : GetErrorLines(system)) lines->addItem(qttext::FromCp1252(line));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines);
    resize(330, 200);
}
