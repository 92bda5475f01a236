#include "basinsetup/views/dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "qttext/qttext.h"

namespace {

QLabel* WrappedLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Texts over a row of buttons; the first button is the default.
// Room around the texts, and a width that keeps their lines readable.
constexpr int kTextMargin = 16;
constexpr int kTextDialogWidth = 440;

void LayOut(QDialog* dialog, const QStringList& texts, const QString& ok, const QString& cancel) {
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, kTextMargin);
    layout->setSpacing(kTextMargin / 2);
    dialog->setMinimumWidth(kTextDialogWidth);
    for (const QString& text : texts) layout->addWidget(WrappedLabel(text));
    auto* buttons = new QDialogButtonBox;
    QPushButton* accept = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace

void ShowTopmostMessage(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, "Marquel", qttext::FromCp1252(text), QMessageBox::Ok, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

CConfigWarningDlg::CConfigWarningDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Marquel Configuration and Maintenance");
    LayOut(this,
           {QString("Making changes to the configuration of your pool can cause the pool or spa to ") +
                "stop functioning normally, and should only be done by properly trained personnel.",
            "Click Continue to start the Configuration and Maintenance Utility, or Cancel to go back."},
           "Continue >>", "Cancel");
}

CHouseCodeDlg::CHouseCodeDlg() {
    setWindowTitle("Synchronize House Address");
    LayOut(this,
           {"This procedure ties the Protocol Adapter to a particular load center or power center.",
            "You should perform this step whenever you change the house address using the Set House Address "
            "procedure at the load center or power center, or if you erase outdoor control panel memory.",
            QString::fromUtf8("IMPORTANT: Perform this step with the load center or power center in Auto mode: DO NOT "
                              "send the house address. Refer to the Marquel Owner\u2019s Manual for more "
                              "information on the House Address.")},
           "Continue", "Cancel");
}

CSearchingDlg::CSearchingDlg() : m_bar(new QProgressBar) {
    // The text shows in the window too: without a window manager there is no title bar.
    constexpr char kTitle[] = "Searching For System...";
    setWindowTitle(kTitle);
    m_bar->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kTitle));
    layout->addWidget(m_bar);
    resize(320, 80);
}

void CSearchingDlg::SetProgress(int percent) {
    m_bar->setValue(percent);
    // The search holds the program's loop for seconds: let the window system's events through
    // meanwhile, so that the window is exposed and painted. Input waits for the search, and so
    // do the timers, which would poll the gateway or start the search's own tick again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

CSetPassDlgView::CSetPassDlgView(CGatewayLink& link)
    : m_logic(link, *this), m_password(new QLineEdit), m_confirmation(new QLineEdit) {
    setWindowTitle("Set Remote Password");
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmation->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("New Password", m_password);
    form->addRow("Confirm Password", m_confirmation);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CSetPassDlgView::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

void CSetPassDlgView::accept() {
    // Passwords travel as the gateway's 8-bit text, Windows-1252 as everywhere.
    const std::string password = qttext::ToCp1252(m_password->text());
    const std::string confirmation = qttext::ToCp1252(m_confirmation->text());
    switch (m_logic.OnOK(password, confirmation)) {
    case CSetPassDlg::kClosedOk: QDialog::accept(); break;
    case CSetPassDlg::kClosedCancel: reject(); break;
    case CSetPassDlg::kStayOpen: break;
    }
}
