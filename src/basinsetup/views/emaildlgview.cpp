/*
 * Builds the e-mail alert form and carries data between its widgets and m_logic, which decides
 * what each click or tick does. The constructor lays out the widgets, wires their signals to
 * m_logic, runs OnInitDialog and then starts the timer, so later work happens inside the event
 * loop. m_logic answers by calling back through the CEmailView overrides, such as PutSettings to
 * fill the form and GetSettings to collect it. Text is Windows-1252 on the logic's side and
 * QString on the widgets' side, converted at this border. EndDialog stops the timer and closes the
 * window.
 */
#include "basinsetup/views/emaildlgview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "basinsetup/views/newemaildlg.h"
#include "basinsetup/views/topmostmessage.h"
#include "qttext/qttext.h"

namespace {

// Display text only: SelectedRecipient answers with a row number, so this placeholder does not
// travel back to m_logic as an address.
constexpr char kBlankRecipient[] = "(blank)";

}  // namespace

// m_logic receives *this before the widget pointers are set, so it must not call the view until
// OnInitDialog at the end of this constructor.
CEmailDlgView::CEmailDlgView(const std::string& adapterName, uint16_t locatorPort)
    : m_logic(*this, adapterName, locatorPort),
      m_enabled(new QCheckBox("Enable Email for the following error types")),
      m_password(new QLineEdit),
      m_showPassword(new QCheckBox("Show")),
      m_alerts{new QCheckBox("Marquel"), new QCheckBox("Vortana"), new QCheckBox("Chlorinator"),
               new QCheckBox("Freeze")},
      m_recipients(new QListWidget),
      m_add(new QPushButton("Add...")),
      m_remove(new QPushButton("Remove")),
      m_address(new QLineEdit),
      m_city(new QLineEdit),
      m_zip(new QLineEdit),
      m_status(new QLabel),
      m_done(new QPushButton("Done")) {
    setWindowTitle("Email Settings");
    auto* alerts = new QGroupBox;
    auto* alertLayout = new QVBoxLayout(alerts);
    alertLayout->addWidget(m_enabled);
    auto* kinds = new QHBoxLayout;
    for (QCheckBox* alert : m_alerts) kinds->addWidget(alert);
    alertLayout->addLayout(kinds);

    auto* recipients = new QGroupBox("Email Recipients");
    auto* recipientLayout = new QHBoxLayout(recipients);
    recipientLayout->addWidget(m_recipients);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    listButtons->addStretch();
    recipientLayout->addLayout(listButtons);

    // Masked, as there is no second field to confirm it with; "Show" shows it.
    m_password->setEchoMode(QLineEdit::Password);
    auto* password = new QHBoxLayout;
    password->addWidget(m_password, 1);
    password->addWidget(m_showPassword);
    auto* form = new QFormLayout;
    form->addRow("Remote Access Password", password);
    form->addRow("Address ", m_address);
    form->addRow("City", m_city);
    form->addRow("ZIP", m_zip);

    m_done->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_done);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(alerts);
    layout->addWidget(recipients);
    layout->addLayout(form);
    layout->addLayout(bottom);
    // Push buttons in a QDialog are auto-default, so one with the focus would take Enter over from
    // "Done". With that off, Enter still goes to "Done" after a click on "Add..." or "Remove".
    for (QPushButton* button : {m_add, m_remove}) button->setAutoDefault(false);
    resize(460, 420);

    // clicked comes from the user only; setChecked in PutSettings does not emit it, so loading
    // settings does not run this handler.
    connect(m_enabled, &QCheckBox::clicked, this, [this] { m_logic.EnableAlertControls(); });
    connect(m_add, &QPushButton::clicked, this, [this] { m_logic.OnAddRecipient(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_logic.OnRemoveRecipient(); });
    connect(m_showPassword, &QCheckBox::toggled, this,
            [this](bool shown) { m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(m_done, &QPushButton::clicked, this, &CEmailDlgView::accept);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_logic.OnTimer(); });
    // Runs once all widgets exist and are connected, as it may call back into the view. The timer
    // starts after it and repeats until StopTimer or EndDialog; its ticks need the event loop that
    // exec() brings.
    m_logic.OnInitDialog();
    m_timer.start(static_cast<int>(CEmailDlg::kFirstTickMs));
}

void CEmailDlgView::SetStatus(const std::string& text) {
    m_status->setText(qttext::FromCp1252(text));
    m_status->repaint();  // the read that follows keeps the event loop waiting
}

// Qt keeps override cursors on a stack, so each call with true needs one with false. A missing
// false would leave the wait cursor over the whole application.
void CEmailDlgView::SetBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Covers just the two controls that EnableAlertControls leaves alone; together the two methods
// gate the form.
void CEmailDlgView::EnableSettings(bool on) {
    m_enabled->setEnabled(on);
    m_done->setEnabled(on);
}

void CEmailDlgView::StopTimer() { m_timer.stop(); }

// Fills the form without changing which controls are enabled. Any nonzero flag ticks its box, and
// GetSettings later gives it back as 1: a stored 5 comes back as 1.
void CEmailDlgView::PutSettings(const CEmailSettings& settings) {
    m_enabled->setChecked(settings.enabled != 0);
    m_password->setText(qttext::FromCp1252(settings.password));
    // The index ties box to flag: 0 is "Marquel", 3 is "Freeze". Reordering m_alerts would attach
    // the flags to other captions.
    for (size_t i = 0; i < std::size(m_alerts); ++i) m_alerts[i]->setChecked(settings.alerts[i] != 0);
    SetRecipients(settings.recipients);
    m_address->setText(qttext::FromCp1252(settings.address));
    m_city->setText(qttext::FromCp1252(settings.city));
    m_zip->setText(qttext::FromCp1252(settings.zip));
}

// Leaves settings.recipients untouched, as the list widget is only a display and may hold
// placeholder text. The caller must supply the recipients itself. The result is true in every
// case.
bool CEmailDlgView::GetSettings(CEmailSettings& settings) {
    settings.enabled = m_enabled->isChecked() ? 1 : 0;
    settings.password = qttext::ToCp1252(m_password->text());
    for (size_t i = 0; i < std::size(m_alerts); ++i) settings.alerts[i] = m_alerts[i]->isChecked() ? 1 : 0;
    settings.address = qttext::ToCp1252(m_address->text());
    settings.city = qttext::ToCp1252(m_city->text());
    settings.zip = qttext::ToCp1252(m_zip->text());
    return true;
}

void CEmailDlgView::SetRecipients(const std::vector<std::string>& recipients) {
    m_recipients->clear();
    // A blank recipient from the server still shows, so that it can be removed.
    for (const std::string& recipient : recipients)
        m_recipients->addItem(recipient.empty() ? QString(kBlankRecipient) : qttext::FromCp1252(recipient));
}

// Rows are added in the order of the vector given to SetRecipients, so the row is also the index
// there. This keeps duplicates and blank entries apart, which their text could not; -1 means no
// current row.
int CEmailDlgView::SelectedRecipient() { return m_recipients->currentItem() ? m_recipients->currentRow() : -1; }

// m_enabled is not in the list, since switching it off here would leave the user no way to switch
// the alerts on again. The element type is spelled out because the pointers have different types
// and could not be deduced as one.
void CEmailDlgView::EnableAlertControls(bool on) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_alerts[0], m_alerts[1], m_alerts[2], m_alerts[3], m_add, m_remove,
                                         m_recipients, m_password, m_showPassword, m_address, m_city, m_zip})
        control->setEnabled(on);
}

void CEmailDlgView::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

// Cancelling gives nullopt, which is distinct from an empty address. exec() runs a nested event
// loop, so a running m_timer can still tick into m_logic while the question is open.
std::optional<std::string> CEmailDlgView::AskNewRecipient() {
    CNewEmailDlg dialog;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetAddress();
}

// The timer stops first so that no tick reaches m_logic once the dialog has ended; done() then
// sets the value that exec() returns.
void CEmailDlgView::EndDialog(bool ok) {
    m_timer.stop();
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

// Does not call QDialog::accept, so "Done" and Enter close the window only if m_logic goes on to
// call EndDialog.
void CEmailDlgView::accept() { m_logic.OnOK(); }
