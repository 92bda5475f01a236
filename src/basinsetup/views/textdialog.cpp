/*
 * Fills a dialog with wrapped paragraphs above an accept and a cancel button, and ties the buttons
 * to the dialog's accept and reject.
 */
#include "basinsetup/views/textdialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* WrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Room around the texts, and a width that keeps their lines readable.
constexpr int kTextMargin = 16;
constexpr int kTextDialogWidth = 440;

}  // namespace

// The dialog must not have a layout yet, as Qt does not replace an existing one. It becomes the
// owner of all that is added here.
void LayOutTextDialog(QDialog* dialog, const QStringList& texts, const QString& ok, const QString& cancel) {
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
    layout->setSpacing(kTextMargin / 2);
    dialog->setMinimumWidth(kTextDialogWidth);
    for (const QString& text : texts) layout->addWidget(WrappedLabel(text));
    auto* buttons = new QDialogButtonBox;
    // The roles, not the order of these calls, decide where the platform's style places the
    // buttons.
    QPushButton* accept = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}
