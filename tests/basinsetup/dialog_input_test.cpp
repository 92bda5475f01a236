// The wizard steps' controls and the side dialogs they open, clicked and keyed on their shown
// windows while the dialogs' own event loops run, over the sample installation: what each
// sends to the gateway and how each dialog ends.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "basinsetup/qt_application.h"
#include "basinsetup/sample_email_server.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/step1_session.h"
#include "basinsetup/step_session.h"
#include "basinsetup/views/customnameswindow.h"
#include "basinsetup/views/emaildlgview.h"
#include "basinsetup/views/flowswindow.h"
#include "basinsetup/views/lightswindow.h"
#include "basinsetup/views/macrosview.h"
#include "basinsetup/views/selectcircuitwindow.h"
#include "basinsetup/views/step1dlgview.h"
#include "basinsetup/views/step2view.h"
#include "basinsetup/views/step3view.h"
#include "basinsetup/views/step4view.h"
#include "core/messages/coremessages.h"
#include "core/messages/setupmessages.h"
#include "support/modal_keys.h"
#include "support/wait.h"
#include "support/window_input.h"

namespace {

using testsupport::ClickOn;
using testsupport::ClickRow;
using testsupport::DialogInput;
using testsupport::ModalKeys;
using testsupport::PressOn;
using testsupport::TypeOn;

// The dialog's control with the id.
template <class W = QWidget>
W& ControlOf(QWidget& dialog, int id) {
    auto* typed = qobject_cast<W*>(bstest::ControlOf(dialog, id));
    EXPECT_NE(typed, nullptr) << id;
    return *typed;
}

void Click(QWidget& dialog, int id) { ClickOn(ControlOf(dialog, id)); }
void ClickListRow(QWidget& dialog, int id, int row) { ClickRow(ControlOf<QTreeWidget>(dialog, id), row); }
// Clicks the row that shows the text in the column.
void ClickListRow(QWidget& dialog, int id, const QString& text, int column) {
    auto& list = ControlOf<QTreeWidget>(dialog, id);
    const QList<QTreeWidgetItem*> found = list.findItems(text, Qt::MatchExactly, column);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    ClickRow(list, list.indexOfTopLevelItem(found.front()));
}

// Picks the item after the one the box shows, as a person picks it.
void PickNext(QWidget& dialog, int id) {
    auto& box = ControlOf<QComboBox>(dialog, id);
    EXPECT_TRUE(testsupport::PickFromCombo(box, box.itemText((box.currentIndex() + 1) % box.count())));
}

// Replaces the text of the focused edit as typed keys do.
void Retype(QWidget& edit, const QString& text) {
    PressOn(edit, Qt::Key_A, Qt::ControlModifier);
    TypeOn(edit, text);
}

// A step window, or a side dialog by itself, over the model; a window that asks the gateway
// questions of its own asks them through the server.
using OpenWindow = std::function<std::unique_ptr<QDialog>(CZVServer&, std::shared_ptr<CBasinSetup>)>;

template <class W>
OpenWindow Open() {
    return [](CZVServer& server, std::shared_ptr<CBasinSetup> model) {
        if constexpr (std::is_constructible_v<W, QWidget*, CZVServer&, std::shared_ptr<CBasinSetup>>)
            return std::make_unique<W>(nullptr, server, std::move(model));
        else
            return std::make_unique<W>(nullptr, std::move(model));
    };
}

struct WindowInputCase {
    const char* name;
    OpenWindow open;
    std::vector<DialogInput> answers;  // the window's, then those of the dialogs it opens
    uint16_t sent;                     // the message the inputs send
    size_t count;                      // how often
};

void PrintTo(const WindowInputCase& c, std::ostream* os) { *os << c.name; }

class WindowInput : public bstest::StepSession, public ::testing::WithParamInterface<WindowInputCase> {
protected:
    void SetUp() override {
        bstest::TestApplication();
        StepSession::SetUp();
    }
};

// Escape leaves every step and side dialog; what the clicks and keys before it changed has gone
// to the gateway at once.
TEST_P(WindowInput, ReachesTheGateway) {
    const WindowInputCase& c = GetParam();
    std::unique_ptr<QDialog> window = c.open(app->Server(), model);
    EXPECT_EQ(testsupport::RunAnswered(c.answers, [&] { return window->exec(); }), QDialog::Rejected);
    // A question asked without waiting for its answer may still be on its way to the gateway.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Sent(c.sent).size() >= c.count; }));
    EXPECT_EQ(Sent(c.sent).size(), c.count);
}

constexpr int kNameColumn = 2;

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowInput,
    ::testing::Values(
        WindowInputCase{"FreezeBox",
                        Open<CStep2Window>(),
                        {{[](QWidget& step) {
                              ClickListRow(step, IDC_CIRCUIT_LIST, "Pool", kNameColumn);
                              Click(step, IDC_ON_WITH_FREEZE);
                          },
                          Qt::Key_Escape}},
                        ZVM_POOL_SETCIRCUITCONFIGQ,
                        1},
        // Typing in the name makes "Set Name" the default: Enter sets the name.
        WindowInputCase{"CustomNameByEnter",
                        Open<CStep2Window>(),
                        {{[](QWidget& step) { Click(step, IDC_SET_CUSTOM_NAMES); }, Qt::Key_Escape},
                         {[](QWidget& names) {
                              ClickListRow(names, IDC_CUSTOM_LIST, 1);
                              Click(names, IDC_CUSTOM_EDIT);
                              Retype(names, "Fountain");
                              PressOn(names, Qt::Key_Return);
                          },
                          Qt::Key_Escape}},
                        ZVM_POOL_SETCUSTOMNAMEQ,
                        1},
        WindowInputCase{
            "CustomNamesLeftUnchanged",
            Open<CStep2Window>(),
            {{[](QWidget& step) { Click(step, IDC_SET_CUSTOM_NAMES); }, Qt::Key_Escape}, {{}, Qt::Key_Escape}},
            ZVM_POOL_SETCUSTOMNAMEQ,
            0},
        WindowInputCase{"FeatureMacroAction",
                        Open<CStep2Window>(),
                        {{[](QWidget& step) {
                              ClickListRow(step, IDC_CIRCUIT_LIST, "Jets", kNameColumn);  // a feature circuit
                              Click(step, IDC_FEATURE_CONFIG);
                          },
                          Qt::Key_Escape},
                         {[](QWidget& macros) {
                              ClickListRow(macros, IDC_MACRO_LIST, 0);
                              Click(macros, IDC_ACTION_OFF);
                          },
                          Qt::Key_Escape}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        1},
        // "Done" is the special lights' OK: Enter.
        WindowInputCase{"SpecialLight",
                        Open<CStep2Window>(),
                        {{[](QWidget& step) { Click(step, IDC_SPECIAL_LIGHTS); }, Qt::Key_Escape},
                         {[](QWidget& lights) { PickNext(lights, kLightSlots[2]); }, Qt::Key_Return}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        1},
        WindowInputCase{"ChlorinatorBox",
                        Open<CStep3Window>(),
                        {{[](QWidget& step) {
                              ASSERT_TRUE(bstest::SoonEnabled(&ControlOf(step, IDC_CHLORINATOR)));
                              Click(step, IDC_CHLORINATOR);
                          },
                          Qt::Key_Escape}},
                        ZVM_POOL_SETCHLORINATORENABLEQ,
                        1},
        WindowInputCase{"ValveOptionBox",
                        Open<CStep3Window>(),
                        {{[](QWidget& step) { Click(step, IDC_PUMP_OFF_VALVE); }, Qt::Key_Escape}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        1},
        // The circuit chosen by a click and Enter needs the high-speed pump.
        WindowInputCase{"HighSpeedCircuitChosen",
                        Open<CStep3Window>(),
                        {{[](QWidget& step) { Click(step, IDC_ADD_CIRCUIT); }, Qt::Key_Escape},
                         {[](QWidget& select) { ClickListRow(select, IDC_SELECT_LIST, 0); }, Qt::Key_Return}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        1},
        WindowInputCase{"HighSpeedChoiceEscaped",
                        Open<CStep3Window>(),
                        {{[](QWidget& step) { Click(step, IDC_ADD_CIRCUIT); }, Qt::Key_Escape},
                         {[](QWidget& select) { ClickListRow(select, IDC_SELECT_LIST, 0); }, Qt::Key_Escape}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        0},
        // "Done" is the filtering's OK: Enter.
        WindowInputCase{"PumpFiltering",
                        Open<CStep4Window>(),
                        {{[](QWidget& step) { Click(step, IDC_BACKGROUND_FILTERING); }, Qt::Key_Escape},
                         {[](QWidget& flows) { PickNext(flows, kFlowListIds[2]); }, Qt::Key_Return}},
                        ZVM_POOL_SETEXTCONFIGQ,
                        1}),
    [](const auto& info) { return std::string(info.param.name); });

// Step 1 and the dialogs it opens, in the wizard frame's own run of the step.
class Step1Input : public bstest::Step1Session {
protected:
    void SetUp() override {
        bstest::TestApplication();
        Step1Session::SetUp();
        ASSERT_TRUE(Connect());
    }
    // The step's first answer is given once it has read the gateway and offers what writes.
    std::optional<int> Run(std::vector<DialogInput> answers) {
        CStep1DlgView step(nullptr, app->Server(), model, "Backyard Adapter", zipFile);
        if (!answers.empty())
            answers.front().inputs = [this, first = std::move(answers.front().inputs)](QWidget& shown) {
                ASSERT_TRUE(UntilEnabled(ControlOf(shown, IDC_OK)));
                if (first) first(shown);
            };
        return testsupport::RunAnswered(answers, [&] { return step.Run(); });
    }
    // Turns the step's timer on the test clock until the control takes clicks.
    bool UntilEnabled(QWidget& control) {
        return QTest::qWaitFor([&] {
            clock.Advance(CStep1Dlg::kTimerInterval);
            return control.isEnabled();
        });
    }
    size_t Sent(uint16_t id) const { return gateway.RequestsOf(id).size(); }
};

TEST_F(Step1Input, ScaleRadioWritesAtOnce) {
    EXPECT_EQ(Run({{[](QWidget& step) { Click(step, IDC_STEP1_CELSIUS); }, Qt::Key_Escape}}), kStepCancel);
    EXPECT_EQ(Sent(ZVM_POOL_SETEXTCONFIGQ), 1u);
    EXPECT_TRUE(model->IsCelsius());
}

// "Up" asks the gateway for the calibrated reading; Escape then leaves without writing.
TEST_F(Step1Input, CalibrationButtonAsksTheGateway) {
    EXPECT_EQ(Run({{[this](QWidget& step) {
                        QWidget& up = ControlOf(step, IDC_STEP1_AIR_UP);
                        ASSERT_TRUE(UntilEnabled(up));
                        ClickOn(up);
                    },
                    Qt::Key_Escape}}),
              kStepCancel);
    EXPECT_EQ(Sent(ZVM_POOL_ADJUSTSENSORQ), 1u);
    EXPECT_EQ(Sent(ZVM_SYSCONFIG_SETSYSTEMINFOQ), 0u);
}

// Set Remote Password: the two fields in tab order, Enter is OK, and every outcome is told.
struct PasswordCase {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* told;
    size_t written;  // password writes, one a slot
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordInput : public Step1Input, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordInput, EnterSetsWhatWasTypedTwice) {
    const PasswordCase& c = GetParam();
    std::string told;
    const bool staysOpen = *c.password == '\0';
    const std::optional<int> result = Run({
        {[](QWidget& step) { Click(step, IDC_STEP1_SET_PASSWORD); }, Qt::Key_Escape},
        {[&c](QWidget& password) {
             TypeOn(password, c.password);
             PressOn(password, Qt::Key_Tab);
             TypeOn(password, c.confirmation);
             PressOn(password, Qt::Key_Return);
         },
         staysOpen ? Qt::Key_Escape : ModalKeys::kNoKey},
        {[&told](QWidget& box) {
             if (auto* message = qobject_cast<QMessageBox*>(&box)) told = message->text().toStdString();
         },
         Qt::Key_Return},
    });
    EXPECT_EQ(result, kStepCancel);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(Sent(ZVM_SYSCONFIG_SETPASSWORDQ), c.written);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PasswordInput,
                         ::testing::Values(PasswordCase{"Set", "deck42", "deck42", "New Password has been set.", 2},
                                           PasswordCase{"Mismatch", "deck42", "deck43", "Passwords Do Not Match", 0},
                                           PasswordCase{"Empty", "", "", "Empty Password is not allowed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Step1Input, PasswordEscapedWritesNothing) {
    EXPECT_EQ(Run({{[](QWidget& step) { Click(step, IDC_STEP1_SET_PASSWORD); }, Qt::Key_Escape},
                   {[](QWidget& password) { TypeOn(password, "deck42"); }, Qt::Key_Escape}}),
              kStepCancel);
    EXPECT_EQ(Sent(ZVM_SYSCONFIG_SETPASSWORDQ), 0u);
}

// The ZIP code typed on the window: the field keeps a postal code's ten characters at most, and
// Enter (Next) writes it; one that is no postal code is told, the step stays and nothing is written.
struct ZipCase {
    const char* name;
    const char* typed;
    const char* kept;  // what the field shows
    const char* told;  // null: Next writes and ends the step
};

void PrintTo(const ZipCase& c, std::ostream* os) { *os << c.name; }

class ZipInput : public Step1Input, public ::testing::WithParamInterface<ZipCase> {};

TEST_P(ZipInput, EnterWritesOnlyAPostalCode) {
    const ZipCase& c = GetParam();
    std::string kept;
    std::string told;
    std::vector<DialogInput> answers = {{[&kept, &c](QWidget& step) {
                                             Click(step, IDC_STEP1_ZIP);
                                             Retype(step, c.typed);
                                             kept = ControlOf<QLineEdit>(step, IDC_STEP1_ZIP).text().toStdString();
                                             PressOn(step, Qt::Key_Return);
                                         },
                                         ModalKeys::kNoKey}};
    if (c.told) {
        answers.push_back({[&told](QWidget& box) {
                               if (auto* message = qobject_cast<QMessageBox*>(&box))
                                   told = message->text().toStdString();
                           },
                           Qt::Key_Return});
        answers.push_back({{}, Qt::Key_Escape});  // the step again
    }
    EXPECT_EQ(Run(answers), c.told ? kStepCancel : kStepNext);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(told, c.told ? c.told : "");
    EXPECT_EQ(Sent(ZVM_SYSCONFIG_SETSYSTEMINFOQ), c.told ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Typed, ZipInput,
                         ::testing::Values(ZipCase{"ZipPlusFour", "30301-1234", "30301-1234", nullptr},
                                           ZipCase{"TooLong", "303011234567890", "3030112345", nullptr},
                                           ZipCase{"NoPostalCode", "303;01", "303;01", kZipNotValid}),
                         [](const auto& info) { return std::string(info.param.name); });

// Email Settings: the recipients' buttons, the dialog for a new one, "Done" as Enter and Escape,
// once the dialog has read the settings in its first tick.
struct EmailInputCase {
    const char* name;
    std::vector<DialogInput> answers;  // the dialog's, then those of the dialogs it opens
    int result;
    size_t writes;       // settings written: the read is the first request, a write the next
    int recipientsLeft;  // the rows the list shows at the end
};

void PrintTo(const EmailInputCase& c, std::ostream* os) { *os << c.name; }

class EmailInput : public ::testing::TestWithParam<EmailInputCase> {
protected:
    EmailInput() { bstest::TestApplication(); }
    bstest::SampleEmailServer server;
};

// The settings read, as the dialog says.
void UntilReady(QWidget& email) {
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QLabel*> labels = email.findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](QLabel* label) { return label->text() == "Ready"; });
    }));
}

void ClickButton(QWidget& dialog, const char* text) { ClickOn(*testsupport::ButtonNamed(dialog, text)); }

TEST_P(EmailInput, EndsAndWritesAsTheKeysAndClicksSay) {
    const EmailInputCase& c = GetParam();
    CEmailDlgView email("Backyard Adapter", server.locator.Port());
    EXPECT_EQ(testsupport::RunAnswered(c.answers, [&] { return email.exec(); }), c.result);
    EXPECT_EQ(server.settings.Requests().size(), 1 + c.writes);
    EXPECT_EQ(email.findChild<QListWidget*>()->count(), c.recipientsLeft);
}

INSTANTIATE_TEST_SUITE_P(Recipients, EmailInput,
                         ::testing::Values(EmailInputCase{"AddedByEnterThenDone",
                                                          {{[](QWidget& email) {
                                                                UntilReady(email);
                                                                ClickButton(email, "Add...");
                                                            },
                                                            Qt::Key_Return},
                                                           {[](QWidget& add) { TypeOn(add, "pool@example.com"); },
                                                            Qt::Key_Return}},
                                                          QDialog::Accepted,
                                                          1,
                                                          3},
                                           // Enter takes no text that is no address; Escape then adds nothing.
                                           EmailInputCase{"NoAddressNotAdded",
                                                          {{[](QWidget& email) {
                                                                UntilReady(email);
                                                                ClickButton(email, "Add...");
                                                            },
                                                            Qt::Key_Escape},
                                                           {[](QWidget& add) {
                                                                TypeOn(add, "pool@");
                                                                PressOn(add, Qt::Key_Return);
                                                            },
                                                            Qt::Key_Escape}},
                                                          QDialog::Rejected,
                                                          0,
                                                          2},
                                           EmailInputCase{"RemovedThenDone",
                                                          {{[](QWidget& email) {
                                                                UntilReady(email);
                                                                ClickRow(*email.findChild<QListWidget*>(), 0);
                                                                ClickButton(email, "Remove");
                                                                ClickButton(email, "Done");
                                                            },
                                                            ModalKeys::kNoKey}},
                                                          QDialog::Accepted,
                                                          1,
                                                          1},
                                           EmailInputCase{"EscapeWritesNothing",
                                                          {{[](QWidget& email) {
                                                                UntilReady(email);
                                                                ClickRow(*email.findChild<QListWidget*>(), 0);
                                                                ClickButton(email, "Remove");
                                                            },
                                                            Qt::Key_Escape}},
                                                          QDialog::Rejected,
                                                          0,
                                                          1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
