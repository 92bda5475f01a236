// Reviewed pictures of every window of the configuration program, drawn with the pinned
// look over the sample installation: the main dialog in its states, the five wizard steps
// and the dialogs they open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "basinsetup/qt_golden.h"
#include "basinsetup/sample_email_server.h"
#include "basinsetup/step1_session.h"
#include "basinsetup/views/basinsetupview.h"
#include "basinsetup/views/dialogs.h"
#include "basinsetup/views/emailview.h"
#include "basinsetup/views/macrosview.h"
#include "basinsetup/views/step1view.h"
#include "basinsetup/views/step2view.h"
#include "basinsetup/views/step3view.h"
#include "basinsetup/views/step4view.h"
#include "basinsetup/views/step5view.h"
#include "support/fake_email_server.h"

namespace {

using bstest::ExpectGolden;

// The main dialog's real window driven by its logic on the virtual clock.
class MainDialogPictures : public bstest::SetupSession {
protected:
    void StartWindow(const std::vector<std::string>& arguments) {
        bstest::TestApplication();
        app = std::make_unique<CBasinSetupApp>([](const std::string&) {});
        ASSERT_TRUE(app->InitInstance(arguments));
        testsupport::HoldClockWhileGatewayAnswers(clock, gateway, app->Server());
        window = std::make_unique<CBasinSetupDlgView>();
        logic =
            std::make_unique<CBasinSetupDlg>(app->Server(), app->Link(), *window, viewer, CBasinSetupDlg::Options{});
        window->Attach(logic.get());
        app->SetDialog(logic.get());
        logic->OnInitDialog();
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

TEST_F(MainDialogPictures, ConnectedThenDisconnected) {
    StartWindow(DirectArguments());
    ASSERT_TRUE(RunUntil([this] { return logic->Rows().size() > 1; }));
    logic->OnTimer();  // the countdown's first second, on the held clock
    window->StopTimer();
    ExpectGolden(*window, "basinsetup_main_connected");
    gateway.Drop();
    ASSERT_TRUE(RunUntil([this] { return logic->Model() == nullptr; }));
    ExpectGolden(*window, "basinsetup_main_disconnected");
}

TEST_F(MainDialogPictures, Searching) {
    StartWindow({});
    window->StopTimer();  // the search itself is not run here
    ExpectGolden(*window, "basinsetup_main_searching");
    CSearchingDlg progress;
    progress.SetProgress(40);
    ExpectGolden(progress, "basinsetup_searching");
}

class WizardPictures : public bstest::Step1Session {};

TEST_F(WizardPictures, StepOne) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CStep1DlgView step(nullptr, app->Server(), model, "Backyard Adapter", zipFile);
    step.Open();
    ASSERT_TRUE(TickUntil(step.Logic(),
                          [&] { return static_cast<QLabel*>(step.Control(IDC_STEP1_POOL_VALUE))->text() == "81 F"; }));
    step.StopTimer();
    ExpectGolden(step, "basinsetup_step1");
}

TEST_F(WizardPictures, StepTwoOnAux1) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    CStep2Window step(nullptr, model);
    step.show();
    QApplication::processEvents();
    // Selecting rows moves nothing: every box keeps its width whatever it holds.
    const auto geometries = [&] {
        std::vector<QRect> all;
        for (const QWidget* child : step.findChildren<QWidget*>()) all.push_back(child->geometry());
        return all;
    };
    const std::vector<QRect> before = geometries();
    auto* list = static_cast<QTreeWidget*>(step.Control(IDC_CIRCUIT_LIST));
    for (int row : {0, 15, 4}) {
        list->setCurrentItem(list->topLevelItem(row));
        QApplication::processEvents();
        EXPECT_EQ(geometries(), before) << "row " << row;
    }
    list->setCurrentItem(list->topLevelItem(1));
    ASSERT_EQ(list->topLevelItem(1)->text(2).toStdString(), "Aux 1");
    ExpectGolden(step, "basinsetup_step2");
}

TEST_F(WizardPictures, StepsThreeToFive) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    {
        CStep3Window step(nullptr, model);
        ExpectGolden(step, "basinsetup_step3");
    }
    {
        CStep4Window step(nullptr, model);
        step.show();
        QApplication::processEvents();
        auto* tabs = static_cast<QTabBar*>(step.Control(IDC_PUMP_TABS));
        ASSERT_EQ(tabs->count(), 8);
        for (int tab = 0; tab < tabs->count(); ++tab) EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << tab;
        ExpectGolden(step, "basinsetup_step4");
    }
    CStep5Window step(nullptr, model);
    static_cast<QTabBar*>(step.Control(IDC_REMOTE_TABS))->setCurrentIndex(3);  // "KP10 #4"
    ExpectGolden(step, "basinsetup_step5");
}

TEST_F(WizardPictures, DialogsOfTheSteps) {
    bstest::TestApplication();
    ASSERT_TRUE(Connect());
    {
        CMacrosWindow macros(nullptr, model, *model->FindCircuitByDevice(41));
        ExpectGolden(macros, "basinsetup_macros");
    }
    {
        CCustomNamesWindow names(nullptr, model);
        ExpectGolden(names, "basinsetup_custom_names");
    }
    {
        CSetPassDlgView password(app->Link());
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
        email.Logic().OnTimer();
        ExpectGolden(email, "basinsetup_email");
    }
}

}  // namespace
