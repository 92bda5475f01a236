#include "sentinax/views/sentinaxwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "qttext/qttext.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/sortlist.h"
#include "sentinax/views/aboutdlgwindow.h"
#include "sentinax/views/backupoptionsdlgwindow.h"
#include "sentinax/views/backupreminderdlgwindow.h"
#include "sentinax/views/dialogparts.h"
#include "sentinax/views/emaillogdlgwindow.h"
#include "sentinax/views/emailsetdlgwindow.h"
#include "sentinax/views/errorsdlgwindow.h"
#include "sentinax/views/historydlgwindow.h"
#include "sentinax/views/sortlistwidget.h"
#include "sentinax/views/systemdlgwindow.h"

namespace {

constexpr int kMargin = 4;
constexpr char kIconPath[] = ":/sentinax/sentinax.png";

// The event that PostIdlePump posts to the window's thread.
QEvent::Type IdlePumpEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

// The resources live in a static library: nothing would pull them in unasked.
static void LoadIconResource() { Q_INIT_RESOURCE(sentinax); }

CSentinaxDlgWindow::CSentinaxDlgWindow(CEmailServer& email, CConnectGates& gates,
                                       CSystemRoster::RefreshFunction refresh)
    : m_email(email), m_logic(std::make_unique<CSentinaxDlg>(email, gates, *this, std::move(refresh))) {
    LoadIconResource();
    setWindowTitle("Brenvik Remote Control & Monitor");
    setWindowIcon(QIcon(kIconPath));
    m_list = std::make_unique<CSortListWidget>(m_logic->List());
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_list.get());
    setCentralWidget(central);
    BuildMenus();
    m_list->SetSelectionHandler([this] { m_logic->OnSystemListItemChanged(); });
    m_list->SetErrorsHandler([this](CSystem& system) { ShowSystemErrors(system); });
    resize(870, 500);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { m_logic->OnIdlePump(); });
}

CSentinaxDlgWindow::~CSentinaxDlgWindow() {
    m_idleTimer.stop();
    m_emailLog.reset();
    // The list widget shows the logic's list: it goes first.
    m_list.reset();
    // The logic stops the poll threads, which may still ask for idle work.
    m_logic.reset();
}

void CSentinaxDlgWindow::Start() {
    m_logic->OnInitDialog();
    m_idleTimer.start(kIdleTimerMs);
}

void CSentinaxDlgWindow::BuildMenus() {
    m_customers = menuBar()->addMenu("&Customers");
    AddCommand(m_customers, "&Add New...", ID_CUSTOMERS_ADD, true);
    AddCommand(m_customers, "&Edit...", ID_CUSTOMERS_EDIT, false);
    AddCommand(m_customers, "&Connect to System Now...", ID_CUSTOMERS_CONNECT, false);
    m_customers->addSeparator();
    AddCommand(m_customers, "&Delete...", ID_CUSTOMERS_DELETE, false);
    m_customers->addSeparator();
    AddCommand(m_customers, "&Show System Errors...", ID_CUSTOMERS_ERRORS, false);
    AddCommand(m_customers, "Show &Log...", ID_CUSTOMERS_LOG, false);
    AddCommand(m_customers, "&Refresh Status Now", ID_CUSTOMERS_REFRESH, false);
    m_customers->addSeparator();
    AddCommand(m_customers, "Refresh All Status Now", ID_CUSTOMERS_REFRESH_ALL, true);
    m_customers->addSeparator();
    AddCommand(m_customers, "Backup...", ID_CUSTOMERS_BACKUP, true);
    AddCommand(m_customers, "Restore...", ID_CUSTOMERS_RESTORE, true);
    QMenu* view = menuBar()->addMenu("&View");
    AddCommand(view, "Set &Default Column Widths", ID_VIEW_DEFAULT_WIDTHS, true);
    QMenu* email = menuBar()->addMenu("&Email");
    AddCommand(email, "&SMTP Settings...", ID_EMAIL_SMTP, true);
    AddCommand(email, "Show &Email Log", ID_EMAIL_LOG, true);
    QMenu* about = menuBar()->addMenu("&About");
    AddCommand(about, "About Marquel Remote Control && Monitor...", ID_ABOUT, true);
}

QAction* CSentinaxDlgWindow::AddCommand(QMenu* menu, const char* text, int id, bool enabled) {
    QAction* action = menu->addAction(text);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, id] { m_logic->OnCommand(id); });
    m_commands[id] = action;
    return action;
}

QAction* CSentinaxDlgWindow::Command(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

void CSentinaxDlgWindow::EnableCommand(int id, bool on) {
    if (QAction* action = Command(id)) action->setEnabled(on);
}

void CSentinaxDlgWindow::RedrawRow(int row) { m_list->RedrawRow(row); }

CSentinaxView::Answer CSentinaxDlgWindow::AskYesNoCancel(const std::string& question) {
    const auto answer = QMessageBox::question(this, windowTitle(), qttext::FromCp1252(question),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return kYes;
    return answer == QMessageBox::No ? kNo : kCancel;
}

bool CSentinaxDlgWindow::RunSystemDialog(CSystem& system) {
    CSystemDlgWindow dialog(
        this, system, m_email, m_logic->List(), [this] { m_logic->OnShowEmailLog(); },
        [this, &system](const std::string& adapterName) { return m_logic->AdapterRefusal(system, adapterName); });
    return dialog.exec() == QDialog::Accepted;
}

void CSentinaxDlgWindow::ShowSystemErrors(CSystem& system) { CErrorsDlgWindow(this, system).exec(); }

void CSentinaxDlgWindow::ShowHistory(CSystem& system) { CHistoryDlgWindow(system).exec(); }

void CSentinaxDlgWindow::ShowAbout() { CAboutDlgWindow(this).exec(); }

bool CSentinaxDlgWindow::RunEmailSettings() { return CEmailSetDlgWindow(this, m_email).exec() == QDialog::Accepted; }

CEmailLogDlg* CSentinaxDlgWindow::OpenEmailLog() {
    m_emailLog = std::make_unique<CEmailLogDlgWindow>(this, m_email, [this] { m_logic->CloseEmailLog(); });
    RaiseEmailLog();
    return &m_emailLog->Logic();
}

void CSentinaxDlgWindow::RaiseEmailLog() {
    m_emailLog->show();
    m_emailLog->raise();
    // Asked for from the menu, it takes the keys: Escape closes it at once. Shown by a test mail
    // of Customer Information, it leaves the keys to that dialog.
    if (!QApplication::activeModalWidget()) m_emailLog->activateWindow();
}

void CSentinaxDlgWindow::DestroyEmailLog() {
    if (!m_emailLog) return;
    // Hidden now, so that a close asked of the window (its close box, or the program's end
    // closing every window) finds it closed; the window may be the one asking, so it is
    // deleted once its call returns.
    m_emailLog->hide();
    m_emailLog.release()->deleteLater();
}

void CSentinaxDlgWindow::ShowContextMenu(int x, int y) { m_customers->popup(QPoint(x, y)); }

void CSentinaxDlgWindow::ShowMessage(const std::string& text) {
    QMessageBox::information(this, windowTitle(), qttext::FromCp1252(text));
}

bool CSentinaxDlgWindow::AskYesNo(const std::string& question) {
    return QMessageBox::question(this, windowTitle(), qttext::FromCp1252(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool CSentinaxDlgWindow::RunBackupReminder() {
    CBackupReminderDlgWindow dialog(this);
    return dialog.exec() == QDialog::Accepted && dialog.DontShowAgain();
}

std::optional<bool> CSentinaxDlgWindow::RunBackupOptions() {
    CBackupOptionsDlgWindow dialog(this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.WithHistory();
}

std::optional<std::string> CSentinaxDlgWindow::AskArchiveName(bool save) {
    static const QString kFilter = "System Backup Files (*.BAK);;All Files (*)";
    const QString path = save ? QFileDialog::getSaveFileName(this, QString(), QString(), kFilter)
                              : QFileDialog::getOpenFileName(this, QString(), QString(), kFilter);
    if (path.isEmpty()) return std::nullopt;
    return (save ? WithExtension(path, ".BAK") : path).toStdString();
}

void CSentinaxDlgWindow::PlaceWindow(int left, int top, int width, int height) {
    // Before the window shows, the window system has drawn no frame around it: the place is
    // fitted again once it has.
    const CScreenArea stored{left, top, width, height};
    FitPlace(stored);
    m_placeToFrame = PlaceToFrame{stored, size()};
}

void CSentinaxDlgWindow::FitPlace(const CScreenArea& stored) {
    // A stored place is fitted to the screens present with its frame, title bar included: a size
    // no screen holds would make a window larger than memory, a frame reaching past the screen
    // hides its edge, and a removed screen's place would show nothing.
    std::vector<CScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    const QMargins frame = FrameMargins();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const CScreenArea fitted =
        FitToScreens({stored.left, stored.top, stored.width + frameWidth, stored.height + frameHeight}, screens);
    resize(std::max(fitted.width - frameWidth, 1), std::max(fitted.height - frameHeight, 1));
    move(fitted.left, fitted.top);  // a window's position is its frame's
}

QMargins CSentinaxDlgWindow::FrameMargins() const {
    const QRect inside = geometry();
    const QRect frame = frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

void CSentinaxDlgWindow::NoteGeometry() {
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QMargins frame = FrameMargins();
    m_normalFrame = frame;
    if (!m_placeToFrame || frame.isNull()) return;
    const PlaceToFrame pending = *std::exchange(m_placeToFrame, std::nullopt);
    if (size() == pending.placed) FitPlace(pending.stored);
}

void CSentinaxDlgWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    NoteGeometry();
}

void CSentinaxDlgWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    NoteGeometry();
}

void CSentinaxDlgWindow::GetWindowPlace(int& left, int& top, int& width, int& height) {
    // A minimised window's place is the one it is restored to, in the frame it has there (a
    // window minimised from maximised is framed as a maximised one now).
    const bool minimised = isMinimized();
    const QRect inside = minimised ? normalGeometry() : geometry();
    const QMargins frame = minimised && m_normalFrame ? *m_normalFrame : FrameMargins();
    left = inside.left() - frame.left();
    top = inside.top() - frame.top();
    width = inside.width();
    height = inside.height();
}

void CSentinaxDlgWindow::Maximise() {
    // Before it first shows, the window waits for its columns to be measured: the size it takes
    // from them is the one it keeps where nothing maximises it (no window manager) and the one
    // it returns to.
    if (!isVisible()) {
        m_maximiseOnFit = true;
        return;
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void CSentinaxDlgWindow::ApplyColumnWidths() {
    if (std::exchange(m_maximiseOnFit, false)) {
        resize(std::min(ColumnsWidth(), screen()->availableGeometry().width()), height());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    m_list->Header()->FitColumns();
}

int CSentinaxDlgWindow::ColumnsWidth() const {
    m_list->ensurePolished();
    const int scrollBar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list.get());
    return HeaderWidthFor(m_logic->List().GetColumnWidths()) + 2 * m_list->frameWidth() + scrollBar + 2 * kMargin;
}

void CSentinaxDlgWindow::PostIdlePump() {
    if (m_pumpPosted.exchange(true)) return;
    // The event queue owns the event and drops it with the window.
    QCoreApplication::postEvent(this, new QEvent(IdlePumpEventType()));
}

void CSentinaxDlgWindow::customEvent(QEvent* event) {
    if (event->type() != IdlePumpEventType()) {
        QMainWindow::customEvent(event);
        return;
    }
    m_pumpPosted = false;
    m_logic->OnIdlePump();
}

void CSentinaxDlgWindow::closeEvent(QCloseEvent* event) {
    if (!m_destroyed) {
        m_destroyed = true;
        m_idleTimer.stop();
        m_logic->OnDestroy();
    }
    event->accept();
}
