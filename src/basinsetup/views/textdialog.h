#pragma once
// The layout of the configuration program's dialogs that only say something:
// their texts over a row of two buttons.
#include <QString>
#include <QStringList>

class QDialog;

// Texts over a row of buttons; the first button is the default.
void LayOutTextDialog(QDialog* dialog, const QStringList& texts, const QString& ok, const QString& cancel);
