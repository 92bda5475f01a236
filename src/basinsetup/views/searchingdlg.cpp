#include "basinsetup/views/searchingdlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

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
