#pragma once
// The one QApplication of the test program, made on first use, with its look
// pinned, and the deadline of each test's event loops.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include "support/test_font.h"

namespace bstest {

// How long the event loops of one test may run in all.
inline constexpr int kLoopDeadlineMs = 30000;

// A dialog or loop that nobody ends fails its test at the deadline instead
// of hanging the program. Past the deadline the watchdog hides the modal
// windows, which ends their exec(), and with none left ends the
// application's loop; it goes on doing so until the test ends. Each test's
// deadline starts when the test asks for the application.
class LoopWatchdog : public ::testing::EmptyTestEventListener {
public:
    static constexpr int kRetryMs = 100;

    LoopWatchdog() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!m_expired) ADD_FAILURE() << "event loop still running at the test's deadline";
            m_expired = true;
            EndLoops();
            m_timer.start(kRetryMs);
        });
    }
    void Arm(int deadlineMs) {
        m_expired = false;
        m_timer.start(deadlineMs);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_timer.stop(); }

private:
    static void EndLoops() {
        bool hidden = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isModal() && window->isVisible()) {
                window->hide();
                hidden = true;
            }
        }
        // With no modal window left the loop is the application's own.
        if (!hidden) QCoreApplication::exit(1);
    }

    QTimer m_timer;
    bool m_expired = false;
};

inline LoopWatchdog& Watchdog() {
    static LoopWatchdog* watchdog = [] {
        auto* made = new LoopWatchdog;
        ::testing::UnitTest::GetInstance()->listeners().Append(made);  // owned by the listener list
        return made;
    }();
    return *watchdog;
}

// The pixel size of the pinned font.
inline constexpr int kTestFontPixels = 12;

// Every window looks the same on every machine: Fusion style and palette, the
// test font file at one pixel size, one device pixel per pixel.
inline void PinLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    const int id = QFontDatabase::addApplicationFont(testsupport::kTestFontFile);
    QFont font(id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(kTestFontPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}

inline QApplication& TestApplication(int deadlineMs = kLoopDeadlineMs) {
    static int argc = 1;
    static char name[] = "basinsetup_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", "1");
        auto* made = new QApplication(argc, argv);
        PinLook();
        return made;
    }();
    Watchdog().Arm(deadlineMs);
    return *application;
}

}  // namespace bstest
