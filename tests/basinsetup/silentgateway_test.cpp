// The main window while the gateway it is logged in to stops answering on a connection that
// stays up: the window goes on answering through the whole silence, says that the system does
// not answer, asks one status question at a time, comes back when the gateway speaks again, and
// "Configure Marquel" tells the user that nothing was changed. So does the wizard's first step,
// which reads the gateway once it shows; step 3 reads and sets the chlorinator without waiting.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "basinsetup/basinsetupdlg_peer.h"
#include "basinsetup/main_window_session.h"
#include "basinsetup/model/dialogview.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/step1dlg.h"
#include "basinsetup/model/step3dlg.h"
#include "basinsetup/model/tablechange.h"
#include "basinsetup/shown_control.h"
#include "core/messages/setupmessages.h"
#include "core/zvquery.h"

namespace {

// A second of the silence, as the window's timer counts it.
constexpr uint32_t kSilentStepMs = 1000;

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

    // Runs the window's event loop while `spanMs` pass on the virtual clock, or until `until`
    // holds: a probe lets kStepMs pass each time it runs (once the gateway has answered what it
    // is at, as the program's own waits do), turns a pass of the program and, each
    // second while the window's timer runs, its tick. Any other time that passes on the clock
    // passes while something holds the loop: the longest such stretch, between two runs of the
    // probe or inside one, is the longest time the window did not answer.
    uint32_t RunWindowFor(uint32_t spanMs, const std::function<bool()>& until = {}) {
        QEventLoop loop;
        QTimer probe;
        const uint32_t end = clock.TickCount() + spanMs;
        uint32_t probeEnd = clock.TickCount();
        uint32_t ticked = clock.TickCount();
        uint32_t longest = 0;
        const auto* tick = window->findChild<QTimer*>("tick", Qt::FindDirectChildrenOnly);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const uint32_t start = clock.TickCount();
            longest = std::max(longest, start - probeEnd);
            if (static_cast<int32_t>(start - end) >= 0 || (until && until())) {
                loop.quit();
                return;
            }
            app->RunPass();
            if (start - ticked >= kTimerMs) {
                ticked = start;
                if (tick && tick->isActive()) logic->OnTimer();
            }
            longest = std::max(longest, clock.TickCount() - start);
            clock.Sleep(kStepMs);  // as the program's own waits: not while the gateway is answering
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

    bool Enabled(int id) const { return bstest::ControlOf(*window, id)->isEnabled(); }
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

// What a button asks the gateway when it is silent and the window does not know it yet.
struct SilentActionCase {
    const char* name;
    // How long the gateway has been silent when the button is clicked; a silence the window
    // knows of is first told to "Configure", at once, so that the button measured asks anew.
    uint32_t silentMs;
    int button;
    uint16_t asked;
    const char* told;  // the message that ends the wait; none for the house address
};

void PrintTo(const SilentActionCase& c, std::ostream* os) { *os << c.name; }

class SilentAction : public SilentGateway, public ::testing::WithParamInterface<SilentActionCase> {};

// The button's question waits as the status does: the window goes on answering through the
// question's whole time-out, shows that it waits with the buttons that would ask again
// disabled, and tells the outcome as before.
TEST_P(SilentAction, WindowAnswersWhileTheQuestionWaits) {
    const SilentActionCase& c = GetParam();
    StartShown();
    RunWindowFor(2 * kTimerMs);
    gateway.Engine().SetSilent(true);
    RunWindowFor(c.silentMs);
    if (c.silentMs > CZVQuery::kDefaultTimeout) {
        ASSERT_EQ(Countdown(), kNotAnsweringText);
        testsupport::ModalKeys first(*window);
        first.Add(Qt::Key_Return);  // "Continue >>"
        first.Add(Qt::Key_Return);  // nothing was changed
        Click(IDC_CONFIGURE);
        ASSERT_TRUE(RunLoopUntil([&] { return first.Done() && !QApplication::activeModalWidget(); }));
    }
    ASSERT_TRUE(Enabled(c.button));
    const size_t asked = gateway.RequestsOf(c.asked).size();

    testsupport::ModalKeys answers(*window);
    answers.Add(Qt::Key_Return);  // "Continue >>" in the warning or the house address
    std::string told;
    if (*c.told)
        answers.Add(Qt::Key_Return, [&told](QWidget& shown) {
            if (auto* box = qobject_cast<QMessageBox*>(&shown)) told = box->text().toStdString();
        });
    Click(c.button);
    uint32_t longest = RunWindowFor(2 * kTimerMs);
    EXPECT_FALSE(Enabled(IDC_CONFIGURE));
    EXPECT_FALSE(Enabled(IDC_SYNC_HOUSE));
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    longest = std::max(longest, RunWindowFor(CZVQuery::kDefaultTimeout + 2 * kTimerMs));
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms";
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(gateway.RequestsOf(c.asked).size(), asked + 1);
    EXPECT_TRUE(Enabled(IDC_CONFIGURE));
    EXPECT_TRUE(Enabled(IDC_SYNC_HOUSE));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(logic->IsClosing());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SilentAction,
    ::testing::Values(SilentActionCase{"ConfigureEarlyInTheSilence", 2 * kSilentStepMs, IDC_CONFIGURE,
                                       ZVM_SYSCONFIG_GETCLOCKQ, kWizardNotAnswered.c_str()},
                      SilentActionCase{"ConfigureAgainInTheSilence", CZVQuery::kDefaultTimeout + 3 * kSilentStepMs,
                                       IDC_CONFIGURE, ZVM_SYSCONFIG_GETCLOCKQ, kWizardNotAnswered.c_str()},
                      SilentActionCase{"HouseAddressInTheSilence", 2 * kSilentStepMs, IDC_SYNC_HOUSE,
                                       ZVM_POOL_SETHOUSEADDRESSQ, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A step of the wizard, opened as the wizard opens it, while the gateway has gone silent: the
// step shows at once and reads the gateway without waiting for it.
class SilentStep : public SilentGateway {
protected:
    void SetUp() override {
        SilentGateway::SetUp();
        StartShown();
        RunWindowFor(2 * kTimerMs);
    }

    // Opens the step (0 for step 1) from the window's event loop and runs the loop until the step and what it
    // told have closed. `whileShown` runs on the shown step and gives the longest time the
    // window did not answer meanwhile; the result adds the time the opening itself held the
    // loop before the step showed (the loop that opens it moves no clock). `key` ends the step
    // after whileShown; `told` gets the message it ends with, if any.
    uint32_t OpenStep(int index, const std::function<uint32_t(QWidget&)>& whileShown, Qt::Key key,
                      std::string* told = nullptr) {
        testsupport::ModalKeys answers(*window);
        const uint32_t opened = clock.TickCount();
        uint32_t longest = 0;
        answers.Add(key, [&](QWidget& step) {
            longest = clock.TickCount() - opened;
            if (!bstest::ControlOf(step, IDC_OK)) {
                ADD_FAILURE() << "a message showed before the step";
                step.close();
                return;
            }
            longest = std::max(longest, whileShown(step));
        });
        if (told)
            answers.Add(Qt::Key_Return, [told](QWidget& shown) {
                if (auto* box = qobject_cast<QMessageBox*>(&shown)) *told = box->text().toStdString();
            });
        bool ended = false;
        testsupport::RunLater([this, index, &ended] {
            result = window->RunWizardStepDialog(index, CBasinSetupDlgTestPeer::Model(*logic), "Backyard Adapter");
            ended = true;
        });
        EXPECT_TRUE(RunLoopUntil([&] { return ended && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(answers.Done());
        return longest;
    }

    // While the step reads: the busy arrow, and nothing offered that would write.
    static bool ShowsWaiting(QWidget& step) {
        return step.cursor().shape() == Qt::BusyCursor && !bstest::ControlOf(step, IDC_OK)->isEnabled() &&
               !bstest::ControlOf(step, IDC_STEP_FINISH)->isEnabled() &&
               !bstest::ControlOf(step, IDC_STEP1_CELSIUS)->isEnabled();
    }

    static std::string TextOf(QWidget& step, int id) {
        QWidget* control = bstest::ControlOf(step, id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
        if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText().toStdString();
        if (auto* date = qobject_cast<QDateEdit*>(control)) return date->date().toString(Qt::ISODate).toStdString();
        return {};
    }

    int result = 0;
};

using SilentStep1 = SilentStep;

// A gateway that stays silent: the window answers throughout, the step shows that it waits and
// ends, once its question has waited the query's time-out, telling that nothing was changed.
TEST_F(SilentStep1, WindowAnswersWhileTheStepWaitsAndTellsThatNothingChanged) {
    gateway.Engine().SetSilent(true);
    bool waited = false;
    std::string told;
    const uint32_t longest = OpenStep(
        0,
        [&](QWidget& step) {
            uint32_t stood = RunWindowFor(2 * kTimerMs);
            waited = ShowsWaiting(step);
            return std::max(stood, RunWindowFor(kSilenceMs, [&step] { return !step.isVisible(); }));
        },
        testsupport::ModalKeys::kNoKey, &told);
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms";
    EXPECT_TRUE(waited);
    EXPECT_EQ(told, kWizardNotAnswered);
    EXPECT_EQ(result, kStepCancel);
    EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_GETCLOCKQ).size(), 1u);
    EXPECT_TRUE(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).empty());
}

// A gateway that does not read for a while and then answers all it was asked: the window
// answers throughout, and the step shows what the gateway sent, then offers what writes.
TEST_F(SilentStep1, StepShowsWhatTheGatewaySendsOnceItSpeaks) {
    gateway.PauseReading(true);
    bool waited = false;
    bool offered = false;
    std::vector<std::string> shown;
    const uint32_t longest = OpenStep(
        0,
        [&](QWidget& step) {
            uint32_t stood = RunWindowFor(2 * kTimerMs);
            waited = ShowsWaiting(step);
            gateway.PauseReading(false);
            QWidget* next = bstest::ControlOf(step, IDC_OK);
            stood = std::max(stood, RunWindowFor(kSilenceMs, [next] { return next->isEnabled(); }));
            offered = next->isEnabled() && step.cursor().shape() == Qt::ArrowCursor;
            for (int id : {IDC_STEP1_DATE, IDC_STEP1_HOUR, IDC_STEP1_ZIP, IDC_STEP1_LATITUDE, IDC_STEP1_TIME_ZONE,
                           IDC_STEP1_HOME_PAGE})
                shown.push_back(TextOf(step, id));
            return stood;
        },
        Qt::Key_Escape);
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms";
    EXPECT_TRUE(waited);
    EXPECT_TRUE(offered);
    EXPECT_EQ(shown, (std::vector<std::string>{"2011-06-15", "2 PM", "30301", "33.7490", "GMT -5", "Pool Summary"}));
    EXPECT_EQ(result, kStepCancel);
}

// Step 3's chlorinator box while the step waits for the gateway's answer: unchecked with the
// busy arrow, and not offered.
bool ShowsChlorinatorWaiting(QWidget& step) {
    QWidget* box = bstest::ControlOf(step, IDC_CHLORINATOR);
    return step.cursor().shape() == Qt::BusyCursor && !box->isEnabled();
}

// What the chlorinator box shows once the step no longer waits: checked, offered, and the arrow
// back.
struct ChlorinatorShown {
    bool checked = false;
    bool offered = false;
    bool arrow = false;
    bool operator==(const ChlorinatorShown&) const = default;
};

void PrintTo(const ChlorinatorShown& shown, std::ostream* os) {
    *os << "checked " << shown.checked << ", offered " << shown.offered << ", arrow " << shown.arrow;
}

ChlorinatorShown ChlorinatorOf(QWidget& step) {
    auto* box = qobject_cast<QAbstractButton*>(bstest::ControlOf(step, IDC_CHLORINATOR));
    return {box->isChecked(), box->isEnabled(), step.cursor().shape() == Qt::ArrowCursor};
}

// Step 3 asks whether a chlorinator is installed as it opens, while the gateway does not answer
// for a while.
struct ChlorinatorReadCase {
    const char* name;
    void (*quiet)(testsupport::FakeGateway&);  // before the step opens
    void (*speak)(testsupport::FakeGateway&);  // two seconds later
    bool installed;                            // what the box shows in the end
};

void PrintTo(const ChlorinatorReadCase& c, std::ostream* os) { *os << c.name; }

class SilentStep3 : public SilentStep, public ::testing::WithParamInterface<ChlorinatorReadCase> {};

// The window answers throughout while the step waits; a gateway that stays silent leaves the
// box showing no chlorinator once the question has waited its time-out, as when the gateway
// does not know, and one that answers late has its chlorinator shown. Either way the box is
// offered in the end.
TEST_P(SilentStep3, WindowAnswersWhileTheStepAsksForTheChlorinator) {
    const ChlorinatorReadCase& c = GetParam();
    c.quiet(gateway);
    bool waited = false;
    ChlorinatorShown shown;
    const uint32_t longest = OpenStep(
        2,
        [&](QWidget& step) {
            uint32_t stood = RunWindowFor(2 * kTimerMs);
            waited = ShowsChlorinatorWaiting(step);
            c.speak(gateway);
            QWidget* box = bstest::ControlOf(step, IDC_CHLORINATOR);
            stood = std::max(stood, RunWindowFor(kSilenceMs, [box] { return box->isEnabled(); }));
            shown = ChlorinatorOf(step);
            return stood;
        },
        Qt::Key_Escape);
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms";
    EXPECT_TRUE(waited);
    EXPECT_EQ(shown, (ChlorinatorShown{c.installed, true, true}));
    EXPECT_EQ(result, kStepCancel);
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_GETCHLORINATORQ).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Gateways, SilentStep3,
    ::testing::Values(ChlorinatorReadCase{"Silent", [](testsupport::FakeGateway& g) { g.Engine().SetSilent(true); },
                                          [](testsupport::FakeGateway&) {}, false},
                      ChlorinatorReadCase{"AnswersLate", [](testsupport::FakeGateway& g) { g.PauseReading(true); },
                                          [](testsupport::FakeGateway& g) { g.PauseReading(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A click on step 3's chlorinator box while the gateway does not answer for a while.
struct ChlorinatorClickCase {
    const char* name;
    void (*quiet)(testsupport::FakeGateway&);  // as the box is clicked
    void (*speak)(testsupport::FakeGateway&);  // two seconds later
    bool installed;                            // what the box shows in the end
    const char* told;
};

void PrintTo(const ChlorinatorClickCase& c, std::ostream* os) { *os << c.name; }

class SilentChlorinatorClick : public SilentStep, public ::testing::WithParamInterface<ChlorinatorClickCase> {};

// The step asks the gateway to take the chlorinator away without waiting: the window answers
// throughout, the box is not offered while the step waits, and a gateway that stays silent
// leaves the chlorinator in place, which the box shows again and the user is told.
TEST_P(SilentChlorinatorClick, WindowAnswersWhileTheStepSetsTheChlorinator) {
    const ChlorinatorClickCase& c = GetParam();
    bool waited = false;
    ChlorinatorShown shown;
    std::string told;
    const uint32_t longest = OpenStep(
        2,
        [&](QWidget& step) {
            QWidget* box = bstest::ControlOf(step, IDC_CHLORINATOR);
            RunWindowFor(kSilenceMs, [box] { return box->isEnabled(); });
            EXPECT_EQ(ChlorinatorOf(step), (ChlorinatorShown{true, true, true}));
            testsupport::ModalKeys messages(step);
            messages.Add(Qt::Key_Return, [&told](QWidget& message) {
                if (auto* text = qobject_cast<QMessageBox*>(&message)) told = text->text().toStdString();
            });
            c.quiet(gateway);
            testsupport::RunLater([box] { testsupport::ClickOn(*box); });
            uint32_t stood = RunWindowFor(2 * kTimerMs);
            waited = ShowsChlorinatorWaiting(step);
            c.speak(gateway);
            stood = std::max(stood, RunWindowFor(kSilenceMs, [box] { return box->isEnabled(); }));
            stood = std::max(stood, RunWindowFor(2 * kTimerMs, [&told] { return !told.empty(); }));
            shown = ChlorinatorOf(step);
            return stood;
        },
        Qt::Key_Escape);
    EXPECT_LT(longest, kTimerMs) << "the window stood still for " << longest << " ms";
    EXPECT_TRUE(waited);
    EXPECT_EQ(shown, (ChlorinatorShown{c.installed, true, true}));
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(gateway.RequestsOf(ZVM_POOL_SETCHLORINATORENABLEQ).size(), 1u);
    EXPECT_EQ(result, kStepCancel);
}

INSTANTIATE_TEST_SUITE_P(
    Gateways, SilentChlorinatorClick,
    ::testing::Values(ChlorinatorClickCase{"Silent", [](testsupport::FakeGateway& g) { g.Engine().SetSilent(true); },
                                           [](testsupport::FakeGateway&) {}, true, kChangeRefused},
                      ChlorinatorClickCase{"AnswersLate", [](testsupport::FakeGateway& g) { g.PauseReading(true); },
                                           [](testsupport::FakeGateway& g) { g.PauseReading(false); }, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
