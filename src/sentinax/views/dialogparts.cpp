/*
 * Small helpers for dialogs: a button box wired to its dialog, edits filled from code page 1252
 * text, and a default file extension.
 */
#include "sentinax/views/dialogparts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>

#include "qttext/qttext.h"

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void PutText(QLineEdit* edit, const std::string& text) {
    edit->setText(qttext::FromCp1252(text));
    edit->setCursorPosition(0);
}

void OpenSelected(QLineEdit* edit) {
    edit->setFocus();
    const auto length = static_cast<int>(edit->text().size());
    // A negative length selects backwards: for five characters the anchor is 5 and the cursor ends
    // at 0.
    edit->setSelection(length, -length);
}

QString WithExtension(const QString& path, const char* extension) {
    return QFileInfo(path).suffix().isEmpty() ? path + extension : path;
}
