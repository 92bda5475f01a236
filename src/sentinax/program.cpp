#include "sentinax/program.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/namedlock.h"
#include "platform/program.h"
#include "platform/termination.h"
#include "qtinput/heldkeys.h"
#include "sentinax/model/connectgates.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/model/serveraddress.h"
#include "sentinax/views/sentinaxwindow.h"

namespace {

// Once the program is ending, no dialog waits for a person: every modal dialog open, and every one
// shown from then on (a save at the close that fails says so), is closed as soon as its loop runs,
// answered as by Escape. What a message box said goes to standard error, so that it is not lost.
class DialogsDismissed final : public QObject {
public:
    DialogsDismissed() {
        for (QWidget* window : QApplication::topLevelWidgets()) Dismiss(window);
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) Dismiss(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void Dismiss(QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog || !dialog->isVisible() || !dialog->isModal()) return;
        if (const auto* box = qobject_cast<QMessageBox*>(dialog))
            std::fprintf(stderr, "sentinax: %s\n", box->text().toLocal8Bit().constData());
        // By name: the functor form allocates a slot object that Qt frees, which the analyser
        // takes for a leak.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }
};

constexpr int kAlreadyRunningStatus = 1;

// Tells the user that another monitor holds the folder, in a message box and on standard error;
// a termination request closes the box as its OK does.
int TellAlreadyRunning(const std::string& folder, platform::TerminationSignals& termination) {
    const QString text = QString::fromStdString("Sentinax already runs on the data folder " + folder +
                                                ".\nOnly one copy can use a folder at a time; this copy ends.");
    std::fprintf(stderr, "sentinax: %s\n", text.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Warning, "Sentinax", text, QMessageBox::Ok);
    QSocketNotifier notifier(termination.GetDescriptor(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&termination, &box] {
        if (termination.Take()) box.reject();  // the notifier speaks only inside the box's loop
    });
    box.exec();
    return kAlreadyRunningStatus;
}

}  // namespace

int RunSentinax(const std::function<void(CSentinaxDlgWindow&)>& started) {
    platform::TerminationSignals termination;
    // A folder that cannot be locked (not writable) is used all the same: nothing can be saved
    // there either, which the program tells when it tries.
    const std::string folder = platform::GetProgramFolder();
    CNamedLock folderLock(kFolderLockName, folder);
    if (!folder.empty() && !folderLock.Acquire(0) && folderLock.IsHeldElsewhere())
        return TellAlreadyRunning(folder, termination);
    // A key held on a dialog that closes is no command for the window behind it.
    const qtinput::HeldKeys heldKeys;
    LoadDiscoveryConfig();
    CEmailServer email;
    email.LoadPortSetting();
    CConnectGates gates;
    CSentinaxDlgWindow window(email, gates);
    window.Start();
    window.show();
    // An interrupt or SIGTERM ends the program as closing its windows does, without waiting for
    // anyone: open dialogs are dismissed, the poll threads stop and the configuration is saved.
    std::optional<DialogsDismissed> ending;
    QSocketNotifier notifier(termination.GetDescriptor(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&termination, &ending] {
        if (!termination.Take() || ending) return;
        ending.emplace();
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    if (started) started(window);
    QApplication::exec();
    return 0;
}
