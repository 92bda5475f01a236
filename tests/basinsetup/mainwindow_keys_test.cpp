// The main window's keys and buttons, pressed and clicked on the shown window while the event
// loop runs, over the sample installation.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/main_window_session.h"
#include "basinsetup/shown_control.h"
#include "core/messages/setupmessages.h"
#include "support/sample_installation.h"

namespace {

struct WindowEnterCase {
    const char* name;
    bool handed;  // the connection is handed over by a parent: "Start" is hidden
    const char* adapterVersion;
    bool starts;
};

void PrintTo(const WindowEnterCase& c, std::ostream* os) { *os << c.name; }

class WindowEnter : public bstest::MainWindowSession, public ::testing::WithParamInterface<WindowEnterCase> {
protected:
    WindowEnter() : MainWindowSession(bstest::SampleWithAdapter(GetParam().adapterVersion)) {}
};

// Enter on the window is OK: it starts the viewer where "Start Marquel Now" may, also on a
// handed connection that hides the button, and the program ends; else nothing happens.
TEST_P(WindowEnter, StartsTheViewerWhereStartMay) {
    const WindowEnterCase& c = GetParam();
    StartWindow(c.handed ? std::vector<std::string>{"/SOCKET:" + std::to_string(bstest::OpenParentConnection(gateway))}
                         : DirectArguments());
    ASSERT_TRUE(Show());
    ASSERT_TRUE(
        RunLoopUntil([this] { return CBasinSetupDlgTestPeer::Model(*logic) != nullptr && ShownRows().size() > 1; }));
    EXPECT_EQ(bstest::ControlOf(*window, IDC_START_VIEWER)->isVisible(), !c.handed);
    PressKey(Qt::Key_Return);
    RunLoopUntil([this] { return !viewer.started.empty() || RequestsWithId(ZVM_POOL_GETSTATUSQ) > 0; });
    EXPECT_EQ(viewer.started.size(), c.starts ? 1u : 0u);
    EXPECT_EQ(logic->IsClosing(), c.starts);
    if (c.starts) {
        EXPECT_EQ(viewer.started[0].front().rfind("/IP:127.0.0.1", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(States, WindowEnter,
                         ::testing::Values(WindowEnterCase{"Direct4", false, "4.1 Build 612.0 Rel", true},
                                           WindowEnterCase{"Handed4", true, "4.1 Build 612.0 Rel", true},
                                           WindowEnterCase{"Version3", false, "3.1 Build 200", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainWindowKeys : public bstest::MainWindowSession {
protected:
    // The window shown over a direct connection, once the control is enabled.
    void StartConnectedUntilEnabled(int id) {
        StartWindow(DirectArguments());
        ASSERT_TRUE(Show());
        ASSERT_TRUE(RunLoopUntil([this, id] { return bstest::ControlOf(*window, id)->isEnabled(); }));
    }
    // Clicks the control and answers the dialogs it opens, until none is left open.
    void ClickAndAnswer(int id, std::initializer_list<Qt::Key> keys) {
        testsupport::ModalKeys answers(*window);
        for (Qt::Key key : keys) answers.Add(key);
        Click(id);
        ASSERT_TRUE(RunLoopUntil([&] { return answers.Done() && !QApplication::activeModalWidget(); }));
    }
};

// Escape ends the program, whether or not a gateway answers.
TEST_F(MainWindowKeys, EscapeEndsTheProgram) {
    StartWindow({});
    ASSERT_TRUE(Show());
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(RunLoopUntil([this] { return logic->IsClosing(); }));
    EXPECT_TRUE(viewer.started.empty());
}

TEST_F(MainWindowKeys, StartButtonStartsTheViewer) {
    StartConnectedUntilEnabled(IDC_START_VIEWER);
    Click(IDC_START_VIEWER);
    ASSERT_TRUE(RunLoopUntil([this] { return logic->IsClosing(); }));
    EXPECT_EQ(viewer.started.size(), 1u);
}

// "Configure Marquel" asks first; Escape in the warning runs no wizard, yet the countdown is
// gone for the rest of the run.
TEST_F(MainWindowKeys, ConfigureAsksFirstAndEscapeGoesBack) {
    StartConnectedUntilEnabled(IDC_CONFIGURE);
    ClickAndAnswer(IDC_CONFIGURE, {Qt::Key_Escape});
    EXPECT_FALSE(bstest::ControlOf(*window, IDC_COUNTDOWN)->isVisible());
    EXPECT_FALSE(logic->IsClosing());
    EXPECT_TRUE(viewer.started.empty());
}

// "Synchronize House Address": Enter on its confirmation sends the house address, and Enter
// on the answer's message closes it.
TEST_F(MainWindowKeys, HouseAddressIsConfirmedAndSent) {
    // Offered once the window's own tick has seen the controller ready.
    StartConnectedUntilEnabled(IDC_SYNC_HOUSE);
    ClickAndAnswer(IDC_SYNC_HOUSE, {Qt::Key_Return, Qt::Key_Return});
    EXPECT_EQ(RequestsWithId(ZVM_POOL_SETHOUSEADDRESSQ), 1);
}

}  // namespace
