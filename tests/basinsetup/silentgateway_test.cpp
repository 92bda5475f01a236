// The main window while the gateway it is logged in to stops answering on a connection that
// stays up: the window goes on answering through the whole silence, says that the system does
// not answer, asks one status question at a time, comes back when the gateway speaks again, and
// "Configure Marquel" tells the user that nothing was changed.
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <string>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/main_window_session.h"
#include "basinsetup/shown_control.h"
#include "core/messages/setupmessages.h"
#include "core/zvquery.h"

namespace {

class SilentGateway : public bstest::MainWindowSession {
protected:
    // What the test lets pass on the clock in each pass of its probe, and how often the window's
    // one-second timer ticks on the virtual clock.
    static constexpr uint32_t kStepMs = 100;
    static constexpr uint32_t kTimerMs = 1000;
    static constexpr uint32_t kSilenceMs = 30000;

    void StartShown() {
        StartWindow(DirectArguments());
        ASSERT_TRUE(Show());
        ASSERT_TRUE(RunLoopUntil(
            [this] { return CBasinSetupDlgTestPeer::Model(*logic) != nullptr && ShownRows().size() > 1; }));
    }

    // Runs the window's event loop while `spanMs` pass on the virtual clock: a probe lets
    // kStepMs pass each time it runs, turns a pass of the program and, each second, the tick of
    // the window's timer. Any other time that passes on the clock passes while something holds
    // the loop: the longest such stretch, between two runs of the probe or inside one, is the
    // longest time the window did not answer.
    uint32_t RunWindowFor(uint32_t spanMs) {
        QEventLoop loop;
        QTimer probe;
        const uint32_t end = clock.TickCount() + spanMs;
        uint32_t probeEnd = clock.TickCount();
        uint32_t ticked = clock.TickCount();
        uint32_t longest = 0;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const uint32_t start = clock.TickCount();
            longest = std::max(longest, start - probeEnd);
            if (static_cast<int32_t>(start - end) >= 0) {
                loop.quit();
                return;
            }
            app->RunPass();
            if (start - ticked >= kTimerMs) {
                ticked = start;
                logic->OnTimer();
            }
            longest = std::max(longest, clock.TickCount() - start);
            clock.Advance(kStepMs);
            probeEnd = clock.TickCount();
        });
        probe.start(1);
        loop.exec();
        return longest;
    }

    std::string Countdown() const {
        const auto* label = qobject_cast<const QLabel*>(bstest::ControlOf(*window, IDC_COUNTDOWN));
        return label && label->isVisible() ? label->text().toStdString() : std::string();
    }

    bool CountdownRuns() const { return Countdown().rfind("Auto-Start", 0) == 0; }
};

TEST_F(SilentGateway, WindowAnswersThroughTheSilenceSaysSoAndComesBack) {
    StartShown();
    RunWindowFor(2 * kTimerMs);
    ASSERT_TRUE(CountdownRuns()) << Countdown();
    const size_t askedBefore = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size();

    gateway.Engine().SetSilent(true);
    const uint32_t longest = RunWindowFor(kSilenceMs);
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms of the silence";
    EXPECT_EQ(Countdown(), kNotAnsweringText);
    EXPECT_EQ(ShownRows().size(), 6u) << "the versions stay listed";
    // One question at a time: the next only once the last has waited its time-out.
    const size_t asked = gateway.RequestsOf(ZVM_POOL_GETSTATUSQ).size() - askedBefore;
    EXPECT_GE(asked, 1u);
    EXPECT_LE(asked, kSilenceMs / CZVQuery::kDefaultTimeout + 1);

    // What was asked meanwhile stays unanswered; the next question is answered.
    gateway.Engine().SetSilent(false);
    EXPECT_LT(RunWindowFor(2 * CZVQuery::kDefaultTimeout + 2 * kTimerMs), kTimerMs);
    EXPECT_TRUE(CountdownRuns()) << Countdown();
    EXPECT_TRUE(app->Server().IsConnected());
}

// Known not to answer, the gateway is not asked for the settings: the window tells at once,
// without waiting, that nothing was changed.
TEST_F(SilentGateway, ConfigureSaysThatNothingWasChanged) {
    StartShown();
    gateway.Engine().SetSilent(true);
    RunWindowFor(CZVQuery::kDefaultTimeout + 3 * kTimerMs);  // asked at the first tick, given up
    ASSERT_EQ(Countdown(), kNotAnsweringText);

    testsupport::ModalKeys answers(*window);
    answers.Add(Qt::Key_Return);  // "Continue >>" in the warning
    std::string told;
    answers.Add(Qt::Key_Return, [&told](QWidget& shown) {
        if (auto* box = qobject_cast<QMessageBox*>(&shown)) told = box->text().toStdString();
    });
    const uint32_t before = clock.TickCount();
    const size_t requests = gateway.Requests().size();
    Click(IDC_CONFIGURE);
    ASSERT_TRUE(RunLoopUntil([&] { return answers.Done() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(told, kWizardNotAnswered);
    EXPECT_EQ(clock.TickCount(), before) << "the window waited for the gateway";
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_GETCLOCKQ).empty());
    EXPECT_TRUE(gateway.ChangesSince(requests).empty());
    EXPECT_TRUE(viewer.started.empty());
    EXPECT_FALSE(logic->IsClosing());
}

}  // namespace
