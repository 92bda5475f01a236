#pragma once
// What the monitor's dialogs share: their OK and Cancel buttons, how their
// edits open, and file names given an extension.
#include <QString>
#include <string>

class QDialog;
class QDialogButtonBox;
class QLineEdit;

// OK and Cancel, accepting and rejecting the dialog.
QDialogButtonBox* OkCancel(QDialog* dialog);
// An edit opens at the start of its text, where a long text begins.
void PutText(QLineEdit* edit, const std::string& text);
// The field a dialog opens in: focused with its whole text selected, so that typing replaces what
// it held, and shown from the start of that text.
void OpenSelected(QLineEdit* edit);
// The path with the extension added when it has none.
QString WithExtension(const QString& path, const char* extension);
