// The real Qt views, off screen, over the sample installation.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/model/dialogview.h"
#include "basinsetup/program.h"
#include "basinsetup/qt_application.h"
#include "basinsetup/setup_session.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/views/basinsetupdlgview.h"
#include "core/messages/setupmessages.h"
#include "support/modal_keys.h"
#include "support/painted_window.h"
#include "support/run_later.h"
#include "support/virtual_clock.h"
#include "support/window_input.h"

// Fontconfig keeps caches for the life of the process, which Qt's fonts fill.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

QApplication& Application() { return bstest::TestApplication(); }

class SetupViews : public ::testing::Test {
protected:
    SetupViews() {
        testsupport::ServeSampleInstallation(gateway);
        clock.HoldWhile([this] { return gateway.Owes(); });
    }
    bstest::LoopbackNet net;
    // The auto-start countdown reads the clock: on the virtual one it shows
    // the full five minutes however slowly the machine runs the test.
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
};

TEST_F(SetupViews, MainDialogListsTheSampleAndClosesOnEscape) {
    Application();
    int rows = 0;
    bool startEnabled = false;
    std::string countdown;
    bool hasIcon = false;
    bool asked = false;
    RunBasinSetup({"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())}, [&](CBasinSetupDlgView& view,
                                                                                    CBasinSetupDlg& dialog) {
        auto* check = new QTimer(&view);
        QObject::connect(check, &QTimer::timeout, [&, check] {
            if (view.findChild<QTreeWidget*>()->topLevelItemCount() < 2) return;
            // The timer's tick asks the status; the program's passes bring the answer.
            if (!std::exchange(asked, true)) dialog.OnTimer();
            if (CBasinSetupDlgTestPeer::Asking(dialog)) return;
            check->stop();
            rows = view.findChild<QTreeWidget*>()->topLevelItemCount();
            startEnabled = bstest::ControlOf(view, IDC_START_VIEWER)->isEnabled();
            countdown = static_cast<QLabel*>(bstest::ControlOf(view, IDC_COUNTDOWN))->text().toStdString();
            // The program's own icon, drawn at the size asked for.
            hasIcon = !view.windowIcon().isNull() && !view.windowIcon().pixmap(32, 32).isNull();
            testsupport::PaintedImage(view).save(QString(ZV_TEST_OUTPUT_DIR) + "/basinsetup_main.png");
            view.reject();  // Escape
        });
        check->start(10);
    });
    EXPECT_EQ(rows, 6);
    EXPECT_TRUE(startEnabled);
    EXPECT_EQ(countdown, "Auto-Start 5 min 00 sec");
    EXPECT_TRUE(hasIcon);
}

// Runs the event loop, the program's own passes among it, until the condition holds; false when
// the test's deadline ended the loop first.
bool LoopUntil(const std::function<bool()>& condition) {
    QEventLoop loop;
    QTimer check;
    bool held = false;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (!condition()) return;
        held = true;
        loop.quit();
    });
    check.start(1);
    loop.exec();
    return held;
}

// After "Configure" the window's tick no longer runs: a link lost while the wizard is open and
// back again offers "Synchronize House Address" anew on the shown window, and a click on it
// sends the house address. The program's own loop runs throughout.
TEST_F(SetupViews, HouseAddressIsOfferedAgainAfterConfigureAndALostLink) {
    Application();
    bool lostSeen = false;
    bool offeredWhileLost = true;
    bool offeredAgain = false;
    int sent = 0;
    RunBasinSetup({"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())}, [&](CBasinSetupDlgView& view,
                                                                                    CBasinSetupDlg& dialog) {
        testsupport::RunLater([&] {
            QWidget* configure = bstest::ControlOf(view, IDC_CONFIGURE);
            QWidget* house = bstest::ControlOf(view, IDC_SYNC_HOUSE);
            ASSERT_TRUE(LoopUntil([&] { return configure->isEnabled(); }));
            // From the loss on, time passes as the loop turns: a reconnection
            // waits its interval.
            QTimer passing;
            QObject::connect(&passing, &QTimer::timeout, [&] { clock.Advance(10); });
            {
                testsupport::ModalKeys answers(view);
                answers.Add(Qt::Key_Return);  // the warning: go on
                // Step 1 open, and done reading the gateway, when the link goes; Escape then
                // ends the wizard.
                answers.Add(Qt::Key_Escape, [&](QWidget& step) {
                    ASSERT_TRUE(LoopUntil([&] { return bstest::ControlOf(step, IDC_OK)->isEnabled(); }));
                    gateway.Drop();
                    lostSeen = LoopUntil([&] { return CBasinSetupDlgTestPeer::Model(dialog) == nullptr; });
                    offeredWhileLost = house->isEnabled();
                    passing.start(1);
                });
                testsupport::ClickOn(*configure);
                EXPECT_TRUE(LoopUntil([&] { return answers.Done() && !QApplication::activeModalWidget(); }));
            }
            offeredAgain = LoopUntil([&] { return house->isEnabled(); });
            if (offeredAgain) {
                testsupport::ModalKeys answers(view);
                answers.Add(Qt::Key_Return);  // the house address: OK
                answers.Add(Qt::Key_Return);  // the gateway's answer told
                testsupport::ClickOn(*house);
                EXPECT_TRUE(LoopUntil([&] { return answers.Done() && !QApplication::activeModalWidget(); }));
                sent = static_cast<int>(gateway.RequestsOf(ZVM_POOL_SETHOUSEADDRESSQ).size());
            }
            QTest::keyClick(view.windowHandle(), Qt::Key_Escape);
        });
    });
    EXPECT_TRUE(lostSeen);
    EXPECT_FALSE(offeredWhileLost);
    EXPECT_TRUE(offeredAgain);
    EXPECT_EQ(sent, 1);
}

struct HeldKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << c.name; }

class HeldKeyOnAMessage : public SetupViews, public ::testing::WithParamInterface<HeldKeyCase> {};

// A key held on the message box that tells the gateway's answer closes the box with its press;
// its repeats, which the window system then hands to the main window, start nothing and end
// nothing there (Enter would start the viewer, Escape end the program).
TEST_P(HeldKeyOnAMessage, ClosesTheBoxAndIsNoCommandForTheWindowBehind) {
    const HeldKeyCase& c = GetParam();
    Application();
    std::string told;
    bool closedBox = false;
    bool closing = true;
    bool connected = false;
    RunBasinSetup({"/IP:127.0.0.1", "/PORT:" + std::to_string(gateway.Port())},
                  [&](CBasinSetupDlgView& view, CBasinSetupDlg& dialog) {
                      testsupport::RunLater([&] {
                          QWidget* house = bstest::ControlOf(view, IDC_SYNC_HOUSE);
                          ASSERT_TRUE(LoopUntil([&] { return house->isEnabled(); }));
                          testsupport::ModalKeys answers(view);
                          answers.Add(Qt::Key_Return);  // the house address: OK
                          answers.Add(testsupport::ModalKeys::kNoKey, [&](QWidget& box) {
                              if (auto* message = qobject_cast<QMessageBox*>(&box))
                                  told = message->text().toStdString();
                              testsupport::PressHeld(*box.windowHandle(), c.key, c.modifiers);
                          });
                          testsupport::ClickOn(*house);
                          closedBox = LoopUntil([&] { return answers.Done() && !QApplication::activeModalWidget(); });
                          testsupport::RepeatAndRelease(view, c.key, 3, c.modifiers);
                          closing = dialog.IsClosing();
                          connected = dialog.Server().IsConnected();  // starting the viewer hands the connection over
                          view.reject();
                      });
                  });
    EXPECT_EQ(told, "House Address Change\n\nClick OK to synchronize.");
    EXPECT_TRUE(closedBox);
    EXPECT_FALSE(closing);
    EXPECT_TRUE(connected);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyOnAMessage,
                         ::testing::Values(HeldKeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                                           HeldKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                                           HeldKeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

// The word that no system answered reads whole across the list, also in a desktop's larger font:
// nothing to scroll to, and the item column keeps its title.
TEST(MainWindowRows, AMessageSpansTheListInALargerFont) {
    bstest::TestApplication();
    CBasinSetupDlgView window;
    QFont larger = QApplication::font();
    larger.setPixelSize(15);
    window.setFont(larger);
    window.ShowRows(kNoSystemRows);
    ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
    QTreeWidget* list = window.findChild<QTreeWidget*>();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QString text = list->topLevelItem(row)->text(0);
        EXPECT_LE(list->fontMetrics().horizontalAdvance(text), list->viewport()->width()) << text.toStdString();
    }
    EXPECT_GE(list->columnWidth(0), list->header()->sectionSizeHint(0));
}

// A dialog that nobody closes fails its test at the deadline instead of
// hanging the test program.
TEST(LoopDeadline, EndsAnUnclosedDialogWithAFailure) {
    EXPECT_NONFATAL_FAILURE(
        {
            bstest::TestApplication(50);
            QDialog forgotten;
            forgotten.exec();
        },
        "deadline");
}

}  // namespace
