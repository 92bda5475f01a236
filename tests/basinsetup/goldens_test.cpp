// Reviewed pictures of every window of the configuration program, drawn with the pinned
// look over the sample installation: the main dialog in its states, the five wizard steps
// and the dialogs they open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <optional>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/emaildlgview_peer.h"
#include "basinsetup/main_window_session.h"
#include "basinsetup/qt_golden.h"
#include "basinsetup/sample_email_server.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/step1_session.h"
#include "basinsetup/step1dlgview_peer.h"
#include "basinsetup/views/basinsetupdlgview.h"
#include "basinsetup/views/customnameswindow.h"
#include "basinsetup/views/emaildlgview.h"
#include "basinsetup/views/housecodedlg.h"
#include "basinsetup/views/macrosview.h"
#include "basinsetup/views/setpassdlgview.h"
#include "basinsetup/views/step1dlgview.h"
#include "basinsetup/views/step2view.h"
#include "basinsetup/views/step3view.h"
#include "basinsetup/views/step4view.h"
#include "basinsetup/views/step5view.h"
#include "platform/settings.h"
#include "support/fake_email_server.h"
#include "support/net_config_sandbox.h"

namespace {

using bstest::ExpectGolden;

using MainDialogPictures = bstest::MainWindowSession;

TEST_F(MainDialogPictures, ConnectedThenDisconnected) {
    StartWindow(DirectArguments());
    ASSERT_TRUE(RunUntil([this] { return ShownRows().size() > 1; }));
    ASSERT_TRUE(TickAnswered(*logic));  // the countdown's first second, on the held clock
    // Stopped before the picture, so that a later tick of the window cannot move the countdown on
    // from the second just reached.
    window->StopTimer();
    ExpectGolden(*window, "basinsetup_main_connected");
    gateway.Drop();
    // The null model is the sign that the logic has taken in the lost connection; a picture drawn
    // right after Drop() could still show the connected state.
    ASSERT_TRUE(RunUntil([this] { return CBasinSetupDlgTestPeer::Model(*logic) == nullptr; }));
    ExpectGolden(*window, "basinsetup_main_disconnected");
}

// The search's own window, as it painted itself while the search held the program's loop,
// within the first half second; then the main window once nobody answered.
class SearchPictures : public bstest::MainWindowSession {
protected:
    // Hands the search a progress that takes the picture at the moment the search reports.
    class WatchedWindow : public CBasinSetupDlgView {
    public:
        explicit WatchedWindow(std::function<void(int, QWidget&)> seen) : m_seen(std::move(seen)) {}
        // Wraps the progress the real window opens rather than replacing it, so the picture is of
        // the program's own search window.
        std::unique_ptr<CSearchProgress> OpenSearchProgress() override {
            return std::make_unique<Watched>(CBasinSetupDlgView::OpenSearchProgress(), m_seen);
        }

    private:
        // Passes the reports on to the real progress, which it owns: the search's window goes when
        // this wrapper does.
        class Watched : public CSearchProgress {
        public:
            Watched(std::unique_ptr<CSearchProgress> shown, std::function<void(int, QWidget&)>& seen)
                : m_shown(std::move(shown)), m_seen(seen) {}
            void SetProgress(int percent) override {
                m_shown->SetProgress(percent);
                // Called after the report is passed on, so the window already has the new
                // percentage when it is painted. A progress that is no widget still gets its
                // reports, but nobody is told of them.
                if (auto* window = dynamic_cast<QWidget*>(m_shown.get())) m_seen(percent, *window);
            }

        private:
            std::unique_ptr<CSearchProgress> m_shown;
            // Refers to the function held by the WatchedWindow, which must therefore outlive the
            // progress it opened.
            std::function<void(int, QWidget&)>& m_seen;
        };
        std::function<void(int, QWidget&)> m_seen;
    };

    SearchPictures() { EXPECT_TRUE(platform::WriteSettingString("GatewaySearch", "Subnet", "127.0.0.0/30")); }

    testsupport::NetConfigSandbox sandbox{"basinsetup"};
};

TEST_F(SearchPictures, SearchingThenNoSystem) {
    // A tenth of the search's five seconds: 500 ms.
    constexpr int kFirstHalfSecond = 10;
    std::optional<testsupport::Image565> searching;
    // Takes the first report from 7 percent up and ignores the later ones: 0 to 6 return early, 7
    // to 9 give the picture, and a first report of 10 or more fails the test as too late. The
    // window must be in place before StartWindow() uses it.
    window = std::make_unique<WatchedWindow>([&](int percent, QWidget& shown) {
        if (searching || percent < kFirstHalfSecond - 3) return;
        EXPECT_LT(percent, kFirstHalfSecond);
        // Painted here, inside the report, because the test's own lines get no turn until the
        // search is over; the comparison waits until then.
        searching = testsupport::ToImage565(testsupport::PaintedImage(shown));
    });
    StartWindow({});
    ASSERT_TRUE(Show());
    // Without focus, no cursor or focus mark gets into the picture.
    if (QWidget* focused = window->focusWidget()) focused->clearFocus();
    ExpectGolden(*window, "basinsetup_main_searching");
    ASSERT_TRUE(Show());
    // The window's own tick, a second after it showed, runs the search.
    ASSERT_TRUE(RunLoopUntil([this] { return ShownRows() == kNoSystemRows; }));
    // Stops the test if no report came in the accepted range, as the empty optional must not be
    // dereferenced below.
    ASSERT_TRUE(searching);
    EXPECT_TRUE(testsupport::MatchesGolden(*searching, "basinsetup_searching"));
    ExpectGolden(*window, "basinsetup_main_no_system");
}

class WizardPictures : public bstest::Step1Session {};

TEST_F(WizardPictures, StepOne) {
    // Qt needs the application object before the first widget is constructed.
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CStep1DlgView step(nullptr, app->Server(), model, "Backyard Adapter", zipFile);
    step.Open();
    // The pool's temperature is the sign that the step has been filled in; until it reads 81 F the
    // logic is ticked on.
    ASSERT_TRUE(TickUntil(CStep1DlgViewTestPeer::Logic(step), [&] {
        return static_cast<QLabel*>(bstest::ControlOf(step, IDC_STEP1_POOL_VALUE))->text() == "81 F";
    }));
    step.StopTimer();
    ExpectGolden(step, "basinsetup_step1");
}

TEST_F(WizardPictures, StepTwoOnAux1) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CStep2Window step(nullptr, model);
    step.show();
    // Lets the layout settle, so that the geometries taken next are the final ones and not those
    // from before the window was shown.
    QApplication::processEvents();
    // Selecting rows moves nothing: every box keeps its width whatever it holds.
    const auto geometries = [&] {
        std::vector<QRect> all;
        for (const QWidget* child : step.findChildren<QWidget*>()) all.push_back(child->geometry());
        return all;
    };
    const std::vector<QRect> before = geometries();
    auto* list = static_cast<QTreeWidget*>(bstest::ControlOf(step, IDC_CIRCUIT_LIST));
    // Compared with the first measurement rather than with the previous row's, so small shifts
    // cannot add up unnoticed.
    for (int row : {0, 15, 4}) {
        list->setCurrentItem(list->topLevelItem(row));
        QApplication::processEvents();
        EXPECT_EQ(geometries(), before) << "row " << row;
    }
    list->setCurrentItem(list->topLevelItem(1));
    // Makes sure that the row pictured is Aux 1, should the order of the sample's circuits change.
    ASSERT_EQ(list->topLevelItem(1)->text(2).toStdString(), "Aux 1");
    ExpectGolden(step, "basinsetup_step2");
}

TEST_F(WizardPictures, StepsThreeToFive) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    {
        CStep3Window step(nullptr, app->Server(), model);
        // The picture has to wait until the chlorinator's box is enabled, or it would show the box
        // greyed out.
        ASSERT_TRUE(bstest::SoonEnabled(bstest::ControlOf(step, IDC_CHLORINATOR)));
        ExpectGolden(step, "basinsetup_step3");
    }
    {
        CStep4Window step(nullptr, model);
        step.show();
        QApplication::processEvents();
        auto* tabs = static_cast<QTabBar*>(bstest::ControlOf(step, IDC_PUMP_TABS));
        ASSERT_EQ(tabs->count(), 8);
        // A tab counts as visible when its whole rectangle lies within the bar, so one cut off at
        // the edge fails too. The rectangles mean something once the window has been shown and
        // laid out.
        for (int tab = 0; tab < tabs->count(); ++tab) EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << tab;
        ExpectGolden(step, "basinsetup_step4");
    }
    CStep5Window step(nullptr, model);
    // Tabs count from 0, so index 3 is the fourth.
    static_cast<QTabBar*>(bstest::ControlOf(step, IDC_REMOTE_TABS))->setCurrentIndex(3);  // "KP10 #4"
    ExpectGolden(step, "basinsetup_step5");
}

TEST_F(WizardPictures, DialogsOfTheSteps) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    {
        // The sample must have a circuit on device 41: the result is dereferenced without a check.
        CMacrosWindow macros(nullptr, model, *model->FindCircuitByDevice(41));
        ExpectGolden(macros, "basinsetup_macros");
    }
    {
        CCustomNamesWindow names(nullptr, model);
        ExpectGolden(names, "basinsetup_custom_names");
    }
    {
        CSetPassDlgView password(app->Link());
        // Fills whatever edit boxes the dialog has, without naming them, so a box added later is
        // filled as well.
        for (QLineEdit* edit : password.findChildren<QLineEdit*>()) edit->setText("pool");
        ExpectGolden(password, "basinsetup_set_password");
    }
    CHouseCodeDlg house;
    ExpectGolden(house, "basinsetup_house_address");
}

TEST(EmailPictures, Ready) {
    bstest::TestApplication();
    bstest::SampleEmailServer server;
    {
        CEmailDlgView email("Backyard Adapter", server.locator.Port());
        // Called directly, with no wait before the picture, so what the picture shows must be in
        // place when the tick returns.
        CEmailDlgViewTestPeer::Tick(email);
        ExpectGolden(email, "basinsetup_email");
    }
}

}  // namespace
