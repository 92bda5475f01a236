// The general settings step and the e-mail settings as real Qt views, off
// screen, over the sample installation and the fake e-mail services.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "basinsetup/emaildlgview_peer.h"
#include "basinsetup/qt_application.h"
#include "basinsetup/sample_email_server.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/step1_session.h"
#include "basinsetup/step1dlgview_peer.h"
#include "basinsetup/views/basinsetupdlgview.h"
#include "basinsetup/views/emaildlgview.h"
#include "basinsetup/views/newemaildlg.h"
#include "basinsetup/views/step1dlgview.h"
#include "support/fake_email_server.h"
#include "support/modal_keys.h"
#include "support/painted_window.h"
#include "support/window_input.h"

namespace {

QString TextOf(QWidget* widget) { return static_cast<QLabel*>(widget)->text(); }

// A click on the step's button once the step offers it: step 1 offers what writes only once it
// has read the gateway.
void ClickOnceOffered(QWidget& step, const char* text) {
    QAbstractButton* button = testsupport::ButtonNamed(step, text);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); })) << text;
    testsupport::ClickOn(*button);
}

// What the window painted, kept beside the test for a look.
void Grab(QWidget& widget, const char* file) {
    testsupport::ShowAndLetPaint(widget);
    EXPECT_TRUE(testsupport::PaintedImage(widget).save(QString(ZV_TEST_OUTPUT_DIR) + "/" + file));
    widget.hide();
}

class Step1Views : public bstest::Step1Session {};

TEST_F(Step1Views, ShowsTheSampleAndLooksUpTypedZipCodes) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CStep1DlgView step(nullptr, app->Server(), model, "Backyard Adapter", zipFile);
    step.Open();
    auto ticked = [&] { return TextOf(bstest::ControlOf(step, IDC_STEP1_POOL_VALUE)) == "81 F"; };
    ASSERT_TRUE(TickUntil(CStep1DlgViewTestPeer::Logic(step), ticked));
    EXPECT_EQ(step.windowTitle().toStdString(), "General Settings (Step 1 of 5)");
    EXPECT_EQ(TextOf(bstest::ControlOf(step, IDC_STEP1_AIR_VALUE)).toStdString(), "78 F");
    EXPECT_EQ(TextOf(bstest::ControlOf(step, IDC_STEP1_POOL_LABEL)).toStdString(), "Water");
    EXPECT_TRUE(bstest::ControlOf(step, IDC_STEP1_SPA_LABEL)->isHidden());
    auto* hour = static_cast<QComboBox*>(bstest::ControlOf(step, IDC_STEP1_HOUR));
    auto* zone = static_cast<QComboBox*>(bstest::ControlOf(step, IDC_STEP1_TIME_ZONE));
    auto* home = static_cast<QComboBox*>(bstest::ControlOf(step, IDC_STEP1_HOME_PAGE));
    EXPECT_EQ(hour->currentText().toStdString(), "2 PM");
    EXPECT_EQ(zone->currentText().toStdString(), "GMT -5");
    EXPECT_EQ(home->currentText().toStdString(), "Pool Summary");
    EXPECT_TRUE(static_cast<QCheckBox*>(bstest::ControlOf(step, IDC_STEP1_PRIORITY))->isChecked());

    static_cast<QLineEdit*>(bstest::ControlOf(step, IDC_STEP1_ZIP))->setText("94110");
    EXPECT_EQ(static_cast<QLineEdit*>(bstest::ControlOf(step, IDC_STEP1_LATITUDE))->text().toStdString(), "37.7500");
    EXPECT_EQ(static_cast<QLineEdit*>(bstest::ControlOf(step, IDC_STEP1_LONGITUDE))->text().toStdString(), "122.2500");
    EXPECT_EQ(zone->currentText().toStdString(), "GMT -8");
    Grab(step, "basinsetup_step1.png");
}

TEST_F(Step1Views, WizardFrameRunsTheStepAndItsNextWrites) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CBasinSetupDlgView frame;
    frame.Attach(dialog.get());
    testsupport::ModalKeys answers(frame);
    answers.Add(testsupport::ModalKeys::kNoKey, [](QWidget& step) { ClickOnceOffered(step, "Next >>"); });
    EXPECT_EQ(frame.RunWizardStepDialog(0, model, "Backyard Adapter"), kStepNext);
    EXPECT_TRUE(answers.Done());
    frame.Attach(nullptr);
    EXPECT_EQ(gateway.RequestsOf(ZVM_SYSCONFIG_SETSYSTEMINFOQ).size(), 1u);
    EXPECT_EQ(gateway.RequestsOf(ZVM_LAYOUT_SETHOMEPAGEQ).size(), 1u);
}

// How a step is ended: by a button's text, else by a key.
struct StepEnding {
    const char* button;  // clicked; else the key is pressed
    Qt::Key key;
    int result;
};

// Each of the five steps ends with its own buttons and keys, clicked and pressed on its shown
// window, as the wizard frame reads them: "<< Back", "Next >>", "Finish" and Escape; the last
// step has no "Next >>" button, and Enter is its "Next".
TEST_F(Step1Views, EveryStepEndsWithItsButtonsAndKeys) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CBasinSetupDlgView frame;
    frame.Attach(dialog.get());
    const StepEnding endings[] = {{"<< Back", Qt::Key_unknown, kStepBack},
                                  {"Next >>", Qt::Key_unknown, kStepNext},
                                  {"Finish", Qt::Key_unknown, kStepCancel},
                                  {nullptr, Qt::Key_Escape, kStepCancel}};
    for (int index = 0; index < kWizardSteps; ++index) {
        std::vector<StepEnding> cases(std::begin(endings), std::end(endings));
        if (index == kWizardSteps - 1) cases[1] = {nullptr, Qt::Key_Return, kStepNext};
        for (const StepEnding& ending : cases) {
            testsupport::ModalKeys answers(frame);
            answers.Add(ending.button ? testsupport::ModalKeys::kNoKey : ending.key, [&ending](QWidget& step) {
                if (ending.button) ClickOnceOffered(step, ending.button);
            });
            EXPECT_EQ(frame.RunWizardStepDialog(index, model, "Backyard Adapter"), ending.result)
                << "step " << index + 1 << ", " << (ending.button ? ending.button : "key");
            EXPECT_TRUE(answers.Done());
        }
    }
    frame.Attach(nullptr);
}

TEST(EmailViews, ShowsTheSettingsReadFromTheServer) {
    bstest::TestApplication();
    bstest::SampleEmailServer server;
    {
        CEmailDlgView email("Backyard Adapter", server.locator.Port());
        CEmailDlgViewTestPeer::Tick(email);
        auto* recipients = email.findChild<QListWidget*>();
        ASSERT_NE(recipients, nullptr);
        EXPECT_EQ(recipients->count(), 2);
        EXPECT_TRUE(recipients->isEnabled());
        int ready = 0;
        for (QLabel* label : email.findChildren<QLabel*>()) ready += label->text() == "Ready";
        EXPECT_EQ(ready, 1);
        recipients->setCurrentRow(0);
        Grab(email, "basinsetup_email.png");

        // With alerts off only the switch travels: the fields that go with
        // alerts on cannot be edited then.
        const QList<QLineEdit*> edits = email.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 4);  // password, address, city, ZIP
        for (QLineEdit* edit : edits) EXPECT_TRUE(edit->isEnabled());
        for (QCheckBox* box : email.findChildren<QCheckBox*>())
            if (box->text().startsWith("Enable Email")) box->click();
        for (QLineEdit* edit : edits) EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(recipients->isEnabled());
    }
}

// The password is masked until "Show" is ticked, a blank recipient is a row
// that can be chosen and removed, and "New Email Recipient" takes only an
// address. Nothing is read: the dialog's first tick never comes.
TEST(EmailViews, MaskedPasswordBlankRowsAndAddressesOnly) {
    bstest::TestApplication();
    CEmailDlgView email("Backyard Adapter", 0);
    QLineEdit* password = email.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    for (QCheckBox* box : email.findChildren<QCheckBox*>()) {
        if (box->text() != "Show") continue;
        EXPECT_FALSE(box->isEnabled());  // nothing read yet
        box->setChecked(true);
    }
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    for (QPushButton* button : email.findChildren<QPushButton*>()) {
        if (button->text() == "Done") {
            EXPECT_FALSE(button->isEnabled());
        }
    }

    email.SetRecipients({"", "owner@example.com"});
    auto* recipients = email.findChild<QListWidget*>();
    ASSERT_EQ(recipients->count(), 2);
    EXPECT_FALSE(recipients->item(0)->text().isEmpty());
    recipients->setCurrentRow(0);
    EXPECT_EQ(email.SelectedRecipient(), 0);

    CNewEmailDlg add;
    auto* typed = add.findChild<QLineEdit*>();
    QPushButton* ok = nullptr;
    for (QPushButton* button : add.findChildren<QPushButton*>())
        if (button->text() == "OK" || button->text() == "&OK") ok = button;
    ASSERT_NE(ok, nullptr);
    for (const auto& [text, takes] : {std::pair{"", false}, {"   ", false}, {"pool@", false}, {" a@b ", true}}) {
        typed->setText(text);
        EXPECT_EQ(ok->isEnabled(), takes) << '"' << text << '"';
    }
    EXPECT_EQ(add.GetAddress(), " a@b ");  // trimmed where it is taken
}

}  // namespace
