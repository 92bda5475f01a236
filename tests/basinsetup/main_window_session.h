#pragma once
// The main dialog's real window over its logic, against the sample installation on the virtual
// clock, used as a person uses it: keys and clicks go to the shown window while an event loop
// runs that turns the program's passes, and the modal dialogs it opens are answered by keys too.
#include <gtest/gtest.h>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basinsetup/qt_application.h"
#include "basinsetup/setup_session.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/views/basinsetupdlgview.h"
#include "support/modal_keys.h"
#include "support/painted_window.h"
#include "support/run_later.h"
#include "support/window_input.h"

namespace bstest {

class MainWindowSession : public SetupSession {
protected:
    using SetupSession::SetupSession;

    void SetUp() override {
        TestApplication();  // before any window of the test
        SetupSession::SetUp();
    }

    // The application connects as the arguments say, and the window shows over the logic.
    void StartWindow(const std::vector<std::string>& arguments, CBasinSetupDlg::Options options = {}) {
        TestApplication();
        app = std::make_unique<CBasinSetupApp>([](const std::string&) {});
        ASSERT_TRUE(app->InitInstance(arguments));
        testsupport::HoldClockWhileGatewayAnswers(clock, gateway, app->Server());
        if (!window) window = std::make_unique<CBasinSetupDlgView>();
        options.noInheritedSocket = !app->UsesInheritedSocket();
        logic = std::make_unique<CBasinSetupDlg>(app->Server(), app->Link(), *window, viewer, options);
        window->Attach(logic.get());
        app->SetDialog(logic.get());
        logic->OnInitDialog();
    }

    // Runs an event loop that turns a pass of the program every millisecond, until the
    // condition holds; false when the test's deadline ended it first. The virtual clock moves
    // only where the program waits: the countdown never runs out meanwhile.
    bool RunLoopUntil(const std::function<bool()>& condition) {
        QEventLoop loop;
        QTimer pass;
        bool held = false;
        QObject::connect(&pass, &QTimer::timeout, [&] {
            if (condition()) {
                held = true;
                loop.quit();
                return;
            }
            app->RunPass();
        });
        pass.start(1);
        loop.exec();
        return held;
    }

    // The key pressed on the shown main window once the loop runs.
    void PressKey(Qt::Key key) {
        testsupport::RunLater([this, key] { QTest::keyClick(window->windowHandle(), key); });
    }

    // A click on the middle of the control, on the shown main window, once the loop runs.
    void Click(int id) {
        testsupport::RunLater([this, id] {
            QWidget* control = ControlOf(*window, id);
            ASSERT_NE(control, nullptr);
            testsupport::ClickOn(*control);
        });
    }

    bool Show() { return testsupport::ShowAndLetPaint(*window); }

    // The rows of the window's version list as shown: a row's two columns split by a tab.
    std::vector<std::string> ShownRows() const { return ShownRows(*window); }
    static std::vector<std::string> ShownRows(const QWidget& shown) {
        std::vector<std::string> rows;
        const QTreeWidget* list = shown.findChild<QTreeWidget*>();
        for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            rows.push_back(item->text(0).toStdString() +
                           (item->text(1).isEmpty() ? std::string() : "\t" + item->text(1).toStdString()));
        }
        return rows;
    }

    void TearDown() override {
        clock.HoldWhile({});
        if (app) app->SetDialog(nullptr);
        if (window) window->Attach(nullptr);
        logic.reset();
        window.reset();
        SetupSession::TearDown();
    }

    std::unique_ptr<CBasinSetupDlgView> window;
    std::unique_ptr<CBasinSetupDlg> logic;
};

}  // namespace bstest
