/*
 * Puts Qt widgets over dialog logic kept in separate classes. The customer, account, email log and
 * history windows each own a logic object and implement the view interface it talks to: clicks and
 * OK go to the logic, which fills or reads the edits, shows text or ends the dialog through the
 * view. The remaining dialogs are plain and hold only their widgets. Field text is code page 1252
 * on the logic's side and is converted on its way into and out of the edits. The widgets have to
 * exist before the logic is started at the end of a constructor.
 */
#include "sentinax/views/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "qttext/qttext.h"
#include "sentinax/model/system.h"
#include "sentinax/views/sortlistview.h"

namespace {

// How often the Customer Information dialog looks at its test mail's progress.
constexpr int kTestWatchMs = 250;
// The lines kept for the result of "Send Test Email", as its reasons usually take.
constexpr int kTestResultLines = 2;

// The connections call the dialog's virtual accept and reject, so a class that overrides accept
// gets the OK click before anything closes. The box has no parent until the caller adds it to a
// layout.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The notes keep the line ends they were stored with.
QString NotesToEdit(const std::string& notes) { return qttext::FromCp1252(notes).replace("\r\n", "\n"); }
// The edit gives bare line feeds, so "a\nb" is stored as the four characters a, CR, LF, b. Text
// that already held CR LF would gain a second CR, so pass only text taken from the edit.
std::string NotesFromEdit(const QString& text) {
    QString stored = text;
    return qttext::ToCp1252(stored.replace("\n", "\r\n"));
}

// An edit opens at the start of its text, where a long text begins.
void PutText(QLineEdit* edit, const std::string& text) {
    edit->setText(qttext::FromCp1252(text));
    edit->setCursorPosition(0);
}

// The field a dialog opens in: focused with its whole text selected, so that typing replaces what
// it held, and shown from the start of that text.
void OpenSelected(QLineEdit* edit) {
    edit->setFocus();
    const auto length = static_cast<int>(edit->text().size());
    // Selecting backwards from the end leaves the cursor at the front: with five characters this
    // is setSelection(5, -5), and the view shows the start of a long text.
    edit->setSelection(length, -length);
}

// Forms stacked in one dialog line their edits up: every label is as wide as
// the widest of them all.
void ShareLabelColumn(std::initializer_list<QFormLayout*> forms) {
    // The width is known only after every form has been walked, so the labels are collected first
    // and widened afterwards. Hints of 60, 110 and 90 make all three labels 110 wide.
    int widest = 0;
    std::vector<QWidget*> labels;
    for (QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // A row without a label has no item in this role and is passed over.
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels.push_back(item->widget());
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* label : labels) label->setMinimumWidth(widest);
}

}  // namespace

QString WithExtension(const QString& path, const char* extension) {
    // Only a dot in the file name itself counts: with ".CSV", "a.b/report" becomes
    // "a.b/report.CSV", while "report.txt" stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + extension : path;
}

// --- Add New Email Recipient ---

CAddEmailDlgWindow::CAddEmailDlgWindow(QWidget* parent) : QDialog(parent), m_address(new QLineEdit) {
    setWindowTitle("Add New Email Recipient");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Email Address", m_address);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    resize(360, 90);
}

std::string CAddEmailDlgWindow::GetAddress() const { return qttext::ToCp1252(m_address->text()); }

// --- Customer Information ---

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
      m_notes(new QPlainTextEdit),
      m_address(new QLineEdit),
      m_city(new QLineEdit),
      m_zip(new QLineEdit),
      m_phone(new QLineEdit) {
    setWindowTitle("Customer Information");
    m_password->setEchoMode(QLineEdit::Password);

    auto* add = new QPushButton("Add New");
    auto* remove = new QPushButton("Delete");
    auto* test = new QPushButton("Send Test Email");
    // Push buttons in a dialog are auto-default, so Enter in an edit could press one of these
    // instead of OK.
    for (QPushButton* button : {add, remove, test}) button->setAutoDefault(false);

    auto* left = new QFormLayout;
    left->addRow("Customer Name", m_name);
    left->addRow("Protocol Adapter Address", m_adapter);
    left->addRow("Protocol Adapter Password", m_password);

    auto* emailGroup = new QGroupBox("Email Address List");
    auto* emailLayout = new QGridLayout(emailGroup);
    // The list spans four rows, which keeps the two buttons beside its top and leaves row 4 for
    // the check box and the test button.
    emailLayout->addWidget(m_emails, 0, 0, 4, 1);
    emailLayout->addWidget(add, 0, 1);
    emailLayout->addWidget(remove, 1, 1);
    emailLayout->addWidget(m_includeDefault, 4, 0);
    emailLayout->addWidget(test, 4, 1);
    m_testResult->setWordWrap(true);
    // Selectable text lets the user copy the reason a test mail failed.
    m_testResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_testResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The result's lines are there from the start: "Send Test Email" stays where it was clicked.
    m_testResult->setMinimumHeight(kTestResultLines * m_testResult->fontMetrics().lineSpacing());
    emailLayout->addWidget(m_testResult, 5, 0, 1, 2);

    auto* notifyGroup = new QGroupBox("Send Email for the following errors");
    auto* notifyLayout = new QGridLayout(notifyGroup);
    // Six boxes fill two rows of three: index 4 goes to row 1, column 1.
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

    // The numbers do not follow the order of m_notify: index 3 is 1030, index 4 is 1028 and index
    // 5 is 1017. Look a box up here rather than computing its number from its index.
    m_controls = {{1002, m_name},      {1003, m_adapter},   {1004, m_password},       {1009, m_emails},
                  {1010, add},         {1011, remove},      {1026, m_includeDefault}, {1012, test},
                  {1014, m_notify[0]}, {1015, m_notify[1]}, {1016, m_notify[2]},      {1030, m_notify[3]},
                  {1028, m_notify[4]}, {1017, m_notify[5]}, {1007, m_notes},          {1005, m_address},
                  {1006, m_city},      {1008, m_zip},       {1013, m_phone}};
    connect(add, &QPushButton::clicked, this, [this] { m_logic.OnAddEmail(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_logic.OnDeleteEmail(); });
    connect(test, &QPushButton::clicked, this, [this] { m_logic.OnSendTestEmail(); });
    // The timer is only prepared here; ShowTestResult starts it, and from then on the logic is
    // asked four times a second.
    m_testWatch->setInterval(kTestWatchMs);
    connect(m_testWatch, &QTimer::timeout, this, [this] { m_logic.OnTestMailTick(); });
    // The logic received *this in the initialiser list, before the edits were created, so it may
    // call the view only from here on, when the widgets, the control map and the timer are all
    // set.
    m_logic.OnInitDialog();
    // Comes after the logic's start, because filling the edit with setText would drop the
    // selection.
    OpenSelected(m_name);
}

// Answers null for a number that is not in the map. The widget stays owned by the dialog.
QWidget* CSystemDlgWindow::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// The email list is not among these fields; it is shown through ShowEmails. Flags count as ticked
// for any value but 0.
void CSystemDlgWindow::PutFields(const CSystemFields& fields) {
    PutText(m_name, fields.name);
    PutText(m_adapter, fields.adapterAddress);
    PutText(m_password, fields.password);
    m_includeDefault->setChecked(fields.includeDefault != 0);
    for (int i = 0; i < CSystemFields::kNotifyCount; ++i) m_notify[i]->setChecked(fields.notify[i] != 0);
    m_notes->setPlainText(NotesToEdit(fields.notes));
    PutText(m_address, fields.address);
    PutText(m_city, fields.city);
    PutText(m_zip, fields.zip);
    PutText(m_phone, fields.phone);
}

// Overwrites every field it handles and cannot fail. Flags come back as exactly 0 or 1, so a flag
// put in as 2 is read back as 1. The email list is left alone.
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

// Rebuilding the list also clears its selection, so SelectedEmail answers -1 until a row is picked
// again.
void CSystemDlgWindow::ShowEmails(const std::vector<std::string>& emails) {
    m_emails->clear();
    for (const std::string& email : emails) m_emails->addItem(qttext::FromCp1252(email));
}

// The answer is the position in the vector last given to ShowEmails, or -1 with nothing selected.
// The selection is asked rather than the current row, since a row can be current without being
// selected.
int CSystemDlgWindow::SelectedEmail() {
    const QList<QListWidgetItem*> chosen = m_emails->selectedItems();
    return chosen.isEmpty() ? -1 : m_emails->row(chosen.front());
}

std::optional<std::string> CSystemDlgWindow::AskNewEmail() {
    CAddEmailDlgWindow dialog(this);
    // Cancel gives no value, while OK on an empty edit gives an empty string; the caller can tell
    // the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetAddress();
}

// The flag goes to the shown window itself: changing the widget's flags
// would hide it, and hiding ends the dialog as cancelled with what was typed.
void CSystemDlgWindow::StayOnTop() {
    // There is no window handle until the native window has been created; before that the flag is
    // skipped.
    if (QWindow* shown = windowHandle()) shown->setFlag(Qt::WindowStaysOnTopHint, true);
    raise();
    activateWindow();
}

void CSystemDlgWindow::ShowRefusal(const std::string& text) {
    QMessageBox::warning(this, windowTitle(), qttext::FromCp1252(text));
}

void CSystemDlgWindow::ShowTestResult(const std::string& text) {
    m_testResult->setText(qttext::FromCp1252(text));
    // Starting a running timer restarts its interval, so the next look comes a full 250 ms after
    // the latest text.
    m_testWatch->start();
}

// Uses done rather than accept, because accept is overridden below and would lead back into the
// logic's OnOK.
void CSystemDlgWindow::EndDialog(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

// OK does not close the window by itself; it stays open unless the logic calls EndDialog. Cancel
// is not overridden and closes it without asking the logic.
void CSystemDlgWindow::accept() { m_logic.OnOK(); }

// --- Outgoing Email Account Settings ---

CEmailSetDlgWindow::CEmailSetDlgWindow(QWidget* parent, CEmailServer& server)
    : QDialog(parent),
      m_logic(server, *this),
      m_server(new QLineEdit),
      m_sender(new QLineEdit),
      m_password(new QLineEdit),
      m_recipient(new QLineEdit) {
    setWindowTitle("Outgoing Email Account Settings");
    m_password->setEchoMode(QLineEdit::Password);
    auto* account = new QGroupBox("Outgoing Email Account Settings");
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow("SMTP Server", m_server);
    accountForm->addRow("Email Address", m_sender);
    accountForm->addRow("Account Password", m_password);
    auto* fallback = new QGroupBox("Default Email Recipient for All Alarms");
    auto* fallbackForm = new QFormLayout(fallback);
    fallbackForm->addRow("Email Address", m_recipient);
    // Has to follow the addRow calls, since only rows already in the forms are measured. It lines
    // up the edits of the two group boxes.
    ShareLabelColumn({accountForm, fallbackForm});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(account);
    layout->addWidget(fallback);
    layout->addWidget(OkCancel(this));
    resize(460, 260);
    // As in the customer dialog, the logic starts once all four edits exist, and the first edit is
    // selected after that.
    m_logic.OnInitDialog();
    OpenSelected(m_server);
}

void CEmailSetDlgWindow::PutAccount(const CEmailAccount& account) {
    PutText(m_server, account.smtpServer);
    PutText(m_sender, account.sender);
    PutText(m_password, account.password);
    PutText(m_recipient, account.defaultRecipient);
}

// Takes the four texts as typed, without checks, and always answers true.
bool CEmailSetDlgWindow::GetAccount(CEmailAccount& account) {
    account.smtpServer = qttext::ToCp1252(m_server->text());
    account.sender = qttext::ToCp1252(m_sender->text());
    account.password = qttext::ToCp1252(m_password->text());
    account.defaultRecipient = qttext::ToCp1252(m_recipient->text());
    return true;
}

// Closes through done, since the accept below only hands over to the logic.
void CEmailSetDlgWindow::EndDialog(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

void CEmailSetDlgWindow::accept() { m_logic.OnOK(); }

// --- Email Log ---

CEmailLogDlgWindow::CEmailLogDlgWindow(QWidget* parent, CEmailServer& server, std::function<void()> close)
    : QDialog(parent), m_logic(server, *this, std::move(close)), m_lines(new QListWidget) {
    setWindowTitle("Email Log");
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    resize(600, 440);
}

int CEmailLogDlgWindow::GetLineCount() { return m_lines->count(); }

// AddLine appends, so row 0 holds the oldest line. On an empty list takeItem gives null, and
// deleting null does nothing.
void CEmailLogDlgWindow::DeleteFirstLine() {
    // The list hands a taken item to the caller, whose it is to delete.
    const std::unique_ptr<QListWidgetItem> taken(m_lines->takeItem(0));
}

void CEmailLogDlgWindow::AddLine(const std::string& line) {
    // The tab stands where the list box's tab stop was.
    m_lines->addItem(qttext::FromCp1252(line).replace('\t', "    "));
}

// With no lines the row is -1, which Qt takes as no current item.
void CEmailLogDlgWindow::SelectLastLine() {
    m_lines->setCurrentRow(m_lines->count() - 1);
    m_lines->scrollToBottom();
}

// Escape and the close box arrive here too. The base reject is not called, so the window does not
// hide itself; ending it is left to the logic, which holds the close callback.
void CEmailLogDlgWindow::reject() { m_logic.OnCancel(); }

// --- System Backup ---

CBackupReminderDlgWindow::CBackupReminderDlgWindow(QWidget* parent)
    : QDialog(parent), m_dontShow(new QCheckBox("Don't Show this again")) {
    setWindowTitle("System Backup");
    auto* caution = new QLabel("CAUTION");
    auto* advice =
        new QLabel("It is highly recommended that you backup your customer system information on a frequent basis.");
    auto* detail = new QLabel(
        "This backup will contain your customer's system information (protocol adapter address, remote password "
        "(if used), "
        "address and contact information, customer notes, and log file history).  Please backup this information "
        "to a "
        "remote storage device such as a USB flash memory key and/or an external hard drive.  This simple backup "
        "procedure "
        "will save you lots of time if your computer's hard drive were to become inaccessible.");
    // Only the two long paragraphs wrap; the one-word caution has no need to.
    for (QLabel* label : {advice, detail}) label->setWordWrap(true);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{caution, advice, detail, m_dontShow, ok})
        layout->addWidget(widget);
    resize(480, 240);  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the dialog owns the layout
}

// The tick can be read however the dialog was closed, so a caller that ignores the exec result
// still gets the user's choice.
bool CBackupReminderDlgWindow::DontShowAgain() const { return m_dontShow->isChecked(); }

CBackupOptionsDlgWindow::CBackupOptionsDlgWindow(QWidget* parent)
    : QDialog(parent), m_withHistory(new QCheckBox("Backup Log Data")) {
    setWindowTitle("System Backup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_withHistory);
    layout->addWidget(new QLabel("NOTE: Backing Up Log Data can create a very large backup"));
    layout->addWidget(new QLabel("file and possibly take several minutes to complete."));
    layout->addWidget(OkCancel(this));
}

// Tells the tick alone; whether the user pressed OK or Cancel comes from the exec result.
bool CBackupOptionsDlgWindow::WithHistory() const { return m_withHistory->isChecked(); }

// --- About ---

CAboutDlgWindow::CAboutDlgWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Sentinax");
    auto* version = new QLabel(kVersionText);
    // Gives findChild a way to reach the version label among otherwise unnamed ones.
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

// --- System Errors ---

CErrorsDlgWindow::CErrorsDlgWindow(QWidget* parent, const CSystem& system) : QDialog(parent), m_lines(new QListWidget) {
    setWindowTitle(qttext::FromCp1252(GetErrorsTitle(system)));
    // The lines are copied once, at construction, so later changes to the system do not appear in
    // an open dialog.
    for (const std::string& line : GetErrorLines(system)) m_lines->addItem(qttext::FromCp1252(line));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    resize(330, 200);
}

// --- System History ---

CHistoryDlgWindow::CHistoryDlgWindow(CSystem& system)
    : m_logic(std::make_unique<CHistoryDlg>(system, *this)),
      m_list(std::make_unique<CSortListWidget>(m_logic->List())) {
    // The window passes no parent to QDialog, so it is a top-level window that its creator has to
    // delete.
    auto* menuBar = new QMenuBar;
    QMenu* menu = menuBar->addMenu("System Log");
    m_delete = menu->addAction("Delete Entries");
    // Stays off until the logic calls EnableDeleteEntries. The action is created before the
    // records are loaded, so that such a call finds it set.
    m_delete->setEnabled(false);
    QAction* exportCsv = menu->addAction("Export to CSV...");
    connect(m_delete, &QAction::triggered, this, [this] { m_logic->OnDeleteEntries(); });
    connect(exportCsv, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QString(), QString(), "CSV Files (*.CSV);;All Files (*)");
        // The path is empty when the user cancels the file dialog, and then nothing is exported.
        if (!path.isEmpty()) m_logic->ExportCsv(WithExtension(path, ".CSV").toStdString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(4, 4, 4, 4);
    // The layout makes the list a child of the dialog while the unique_ptr still owns it. That
    // does not delete it twice: members are destroyed before the QWidget base deletes its
    // children, and a destroyed child removes itself from its parent.
    layout->addWidget(m_list.get());
    m_list->SetSelectionHandler([this] { m_logic->OnItemChanged(); });
    // exec blocks until the errors dialog is closed, so the temporary lives exactly as long as it
    // is shown.
    m_list->SetErrorsHandler([this](CSystem& record) { CErrorsDlgWindow(this, record).exec(); });
    setWindowTitle(qttext::FromCp1252(m_logic->GetTitle()));
    m_logic->LoadHistory();
    // Measured once the records are in.
    m_logic->List().SetDefaultWidths();
    // Fits the header after the default widths are set, so it works from widths measured on the
    // loaded records.
    m_list->Header()->FitColumns();
    resize(870, 440);
    // The window opens maximized; the size above is what it returns to when restored.
    setWindowState(Qt::WindowMaximized);
}

// The list goes before the logic whose rows it shows (the members' order).
CHistoryDlgWindow::~CHistoryDlgWindow() = default;

void CHistoryDlgWindow::EnableDeleteEntries(bool on) { m_delete->setEnabled(on); }

void CHistoryDlgWindow::ShowMessage(const std::string& text) {
    QMessageBox::warning(this, windowTitle(), qttext::FromCp1252(text));
}
