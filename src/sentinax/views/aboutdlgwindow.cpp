/*
 * Lays out the product name and version text over a single OK button, the dialog's one button.
 */
#include "sentinax/views/aboutdlgwindow.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlgWindow::CAboutDlgWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Sentinax");
    auto* version = new QLabel(kVersionText);
    // The object name lets findChild tell this label from the other two, which have none.
    version->setObjectName("version");
    auto* text = new QGridLayout;
    text->addWidget(new QLabel("Marquel Remote Control & Monitor"), 0, 0, 1, 2);
    text->addWidget(new QLabel("Version:"), 1, 0);
    text->addWidget(version, 1, 1);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addWidget(ok);
}
