/*
 * Builds the customer dialog's widgets and serves as the view of its logic. Buttons, the OK and
 * the timer call m_logic, which answers through the overridden view methods: it fills or reads the
 * fields, shows the addresses, asks for a new one and ends the dialog. Field contents pass through
 * PutFields and GetFields, which convert between CP1252 strings and Qt's text and must stay in
 * step field for field.
 */
#include "sentinax/views/systemdlgwindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "qttext/qttext.h"
#include "sentinax/model/system.h"
#include "sentinax/views/addemaildlgwindow.h"
#include "sentinax/views/dialogparts.h"

namespace {

// How often the Customer Information dialog looks at its test mail's progress.
constexpr int kTestWatchMs = 250;
// The lines kept for the result of "Send Test Email", as its reasons usually take.
constexpr int kTestResultLines = 2;

// The notes keep the line ends they were stored with.
QString NotesToEdit(const std::string& notes) { return qttext::FromCp1252(notes).replace("\r\n", "\n"); }
// The reverse of NotesToEdit: a stored "a\r\nb" is edited as "a\nb" and goes back as "a\r\nb". The
// copy is needed because replace changes the string in place.
std::string NotesFromEdit(const QString& text) {
    QString stored = text;
    return qttext::ToCp1252(stored.replace("\n", "\r\n"));
}

}  // namespace

CSystemDlgWindow::CSystemDlgWindow(QWidget* parent, CSystem& system, CMailQueue& mail, const CSystemColumns& columns,
                                   std::function<void()> showEmailLog, CSystemDlg::AdapterCheck refuseAdapter)
    : QDialog(parent),
      m_logic(system, mail, columns, std::move(showEmailLog), *this, std::move(refuseAdapter)),
      m_testResult(new QLabel),
      m_testWatch(new QTimer(this)),
      m_name(new QLineEdit),
      m_adapter(new QLineEdit),
      m_password(new QLineEdit),
      m_emails(new QListWidget),
      m_includeDefault(new QCheckBox("Include Default Email Address")),
      m_notify{new QCheckBox("Marquel"), new QCheckBox("Vortana"),  new QCheckBox("Chlorinator"),
               new QCheckBox("Tessik"),  new QCheckBox("Calvetto"), new QCheckBox("Freeze Mode")},
      m_notes(new QPlainTextEdit),  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the layouts take each
      m_address(new QLineEdit),
      m_city(new QLineEdit),
      m_zip(new QLineEdit),
      m_phone(new QLineEdit) {
    setWindowTitle("Customer Information");
    m_password->setEchoMode(QLineEdit::Password);

    auto* add = new QPushButton("Add New");
    auto* remove = new QPushButton("Delete");
    auto* test = new QPushButton("Send Test Email");
    // Push buttons in a dialog are auto-default, so Enter in a text field could otherwise add or
    // delete an address or send a mail.
    for (QPushButton* button : {add, remove, test}) button->setAutoDefault(false);

    auto* left = new QFormLayout;
    left->addRow("Customer Name", m_name);
    left->addRow("Protocol Adapter Address", m_adapter);
    left->addRow("Protocol Adapter Password", m_password);

    auto* emailGroup = new QGroupBox("Email Address List");
    auto* emailLayout = new QGridLayout(emailGroup);
    // The list spans four rows, so the two buttons keep their height beside its top instead of
    // stretching with it.
    emailLayout->addWidget(m_emails, 0, 0, 4, 1);
    emailLayout->addWidget(add, 0, 1);
    emailLayout->addWidget(remove, 1, 1);
    emailLayout->addWidget(m_includeDefault, 4, 0);
    emailLayout->addWidget(test, 4, 1);
    // Where the dialog tells what became of its test mail.
    m_testResult->setObjectName("testResult");
    m_testResult->setWordWrap(true);
    // Lets the user copy the result's text, for example the reason of a failure.
    m_testResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_testResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The result's lines are there from the start: "Send Test Email" stays where it was clicked.
    m_testResult->setMinimumHeight(kTestResultLines * m_testResult->fontMetrics().lineSpacing());
    emailLayout->addWidget(m_testResult, 5, 0, 1, 2);

    auto* notifyGroup = new QGroupBox("Send Email for the following errors");
    auto* notifyLayout = new QGridLayout(notifyGroup);
    // Box i belongs to notify[i] here and in PutFields and GetFields, so the order of the labels
    // in the constructor must follow that array. Three go in a row: index 4, "Calvetto", lands in
    // row 1, column 1.
    for (int i = 0; i < CSystemFields::kNotifyCount; ++i) notifyLayout->addWidget(m_notify[i], i / 3, i % 3);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addWidget(emailGroup);
    leftColumn->addWidget(notifyGroup);

    auto* right = new QFormLayout;
    right->addRow("Notes", m_notes);
    right->addRow("Address", m_address);
    right->addRow("City", m_city);
    right->addRow("ZIP", m_zip);
    right->addRow("Phone", m_phone);

    auto* columnsLayout = new QHBoxLayout;
    columnsLayout->addLayout(leftColumn, 1);
    columnsLayout->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columnsLayout);
    layout->addWidget(OkCancel(this));
    resize(700, 430);

    connect(add, &QPushButton::clicked, this, [this] { m_logic.OnAddEmail(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_logic.OnDeleteEmail(); });
    connect(test, &QPushButton::clicked, this, [this] { m_logic.OnSendTestEmail(); });
    // Sets the pace without starting the timer; that happens in ShowTestResult.
    m_testWatch->setInterval(kTestWatchMs);
    connect(m_testWatch, &QTimer::timeout, this, [this] { m_logic.OnTestMailTick(); });
    // The logic was given this window before the widgets were created. It is started here, once
    // they exist and are connected, so that its calls to the view find them ready.
    m_logic.OnInitDialog();
    OpenSelected(m_name);
}

void CSystemDlgWindow::PutFields(const CSystemFields& fields) {
    PutText(m_name, fields.name);
    PutText(m_adapter, fields.adapterAddress);
    PutText(m_password, fields.password);
    // Any value but 0 ticks the box, and GetFields writes back 1 or 0, so a stored 5 returns as 1.
    m_includeDefault->setChecked(fields.includeDefault != 0);
    for (int i = 0; i < CSystemFields::kNotifyCount; ++i) m_notify[i]->setChecked(fields.notify[i] != 0);
    m_notes->setPlainText(NotesToEdit(fields.notes));
    PutText(m_address, fields.address);
    PutText(m_city, fields.city);
    PutText(m_zip, fields.zip);
    PutText(m_phone, fields.phone);
}

// Reads the widgets as they stand and always returns true; nothing typed is checked or refused
// here.
bool CSystemDlgWindow::GetFields(CSystemFields& fields) {
    fields.name = qttext::ToCp1252(m_name->text());
    fields.adapterAddress = qttext::ToCp1252(m_adapter->text());
    fields.password = qttext::ToCp1252(m_password->text());
    fields.includeDefault = m_includeDefault->isChecked() ? 1 : 0;
    for (int i = 0; i < CSystemFields::kNotifyCount; ++i) fields.notify[i] = m_notify[i]->isChecked() ? 1 : 0;
    fields.notes = NotesFromEdit(m_notes->toPlainText());
    fields.address = qttext::ToCp1252(m_address->text());
    fields.city = qttext::ToCp1252(m_city->text());
    fields.zip = qttext::ToCp1252(m_zip->text());
    fields.phone = qttext::ToCp1252(m_phone->text());
    return true;
}

// Clearing also drops the selection, so SelectedEmail gives -1 until an address is picked again.
// Items keep the order of the vector, which makes a row number an index into it.
void CSystemDlgWindow::ShowEmails(const std::vector<std::string>& emails) {
    m_emails->clear();
    for (const std::string& email : emails) m_emails->addItem(qttext::FromCp1252(email));
}

// The row in the list last shown, or -1 when nothing is selected.
int CSystemDlgWindow::SelectedEmail() {
    const QList<QListWidgetItem*> chosen = m_emails->selectedItems();
    return chosen.isEmpty() ? -1 : m_emails->row(chosen.front());
}

// Waits until the inner dialog closes. A cancelled one gives nullopt, which the caller can tell
// from an address left empty.
std::optional<std::string> CSystemDlgWindow::AskNewEmail() {
    CAddEmailDlgWindow dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetAddress();
}

// The flag goes to the shown window itself: changing the widget's flags
// would hide it, and hiding ends the dialog as cancelled with what was typed.
void CSystemDlgWindow::StayOnTop() {
    // There is no window handle before the native window has been created; the flag is then
    // skipped.
    if (QWindow* shown = windowHandle()) shown->setFlag(Qt::WindowStaysOnTopHint, true);
    raise();
    activateWindow();
}

void CSystemDlgWindow::ShowRefusal(const std::string& text) {
    // Modal: the logic goes on after the user has closed the message.
    QMessageBox::warning(this, windowTitle(), qttext::FromCp1252(text));
}

void CSystemDlgWindow::ShowTestResult(const std::string& text) {
    m_testResult->setText(qttext::FromCp1252(text));
    // From here on the logic is asked at each interval. Starting a running timer begins its
    // interval anew rather than adding a second one.
    m_testWatch->start();
}

// Uses done rather than accept, because accept is overridden below and would lead back into the
// logic's OnOK.
void CSystemDlgWindow::EndDialog(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

// Accepting does not close the window by itself: the logic is asked first and closes it through
// EndDialog. Cancelling is not overridden and closes without asking.
void CSystemDlgWindow::accept() { m_logic.OnOK(); }
