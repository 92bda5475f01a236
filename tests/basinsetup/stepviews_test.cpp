// The wizard steps' Qt windows, off screen, over the sample installation's model.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "basinsetup/qt_application.h"
#include "basinsetup/shown_control.h"
#include "basinsetup/step_session.h"
#include "basinsetup/views/customnameswindow.h"
#include "basinsetup/views/flowswindow.h"
#include "basinsetup/views/lightswindow.h"
#include "basinsetup/views/macrosview.h"
#include "basinsetup/views/selectcircuitwindow.h"
#include "basinsetup/views/step2view.h"
#include "basinsetup/views/step3view.h"
#include "basinsetup/views/step4view.h"
#include "basinsetup/views/step5view.h"
#include "support/painted_window.h"
#include "support/window_input.h"

namespace {

// Builds the wizard's step windows with real Qt widgets over the model that the session fixture
// loaded, and checks what the widgets show. Each window is made inside its test with no parent,
// and its controls are looked up by id and cast to their Qt class. Two tests drive a shown window
// with mouse input, and one only constructs windows. What reaches the fake gateway is read back
// through the base fixture, counted from the mark its SetUp leaves.
class StepViews : public bstest::StepSession {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget exists, so it comes first. A fatal
        // failure in the base SetUp skips the test body, so the tests can use the model unchecked.
        bstest::TestApplication();
        StepSession::SetUp();
    }
    template <class W>
    static W* Widget(const CDialogWindow& window, int id) {
        // The cast gives null when the control is of another class than W; the failure then names
        // the id.
        auto* widget = qobject_cast<W*>(bstest::ControlOf(window, id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
};

TEST_F(StepViews, CircuitsWindowShowsWhatItsLogicSetsAndWhatItPainted) {
    CStep2Window window(nullptr, model);
    EXPECT_EQ(window.windowTitle().toStdString(), "Setup Circuits (Step 2 of 5)");
    auto* list = Widget<QTreeWidget>(window, IDC_CIRCUIT_LIST);
    ASSERT_EQ(list->topLevelItemCount(), 25);
    EXPECT_EQ(list->topLevelItem(5)->text(2).toStdString(), "Pool");
    EXPECT_EQ(list->topLevelItem(5)->text(4).toStdString(), "Yes");
    // A click on the row, on the shown window: the logic loads the circuit.
    ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
    testsupport::ClickRow(*list, 3);
    EXPECT_EQ(Widget<QComboBox>(window, IDC_CIRCUIT_FUNCTION)->currentText().toStdString(), "Sequence Light");
    EXPECT_EQ(Widget<QComboBox>(window, IDC_SHOW_WITH)->currentText().toStdString(), "SAm/SAL (Lights Page)");
    EXPECT_FALSE(bstest::ControlOf(window, IDC_SHOW_WITH)->isEnabled());
    EXPECT_TRUE(bstest::ControlOf(window, IDC_CIRCUIT_NAME)->isEnabled());
    // Lets repaints queued by the click run before the picture is taken. Saving fails the test if
    // the output directory can't be written to.
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::PaintedImage(window).save(QString(ZV_TEST_OUTPUT_DIR) + "/basinsetup_step2.png"));
}

TEST_F(StepViews, AChoiceInAWindowReachesTheGateway) {
    CStep5Window window(nullptr, model);
    auto* tabs = Widget<QTabBar>(window, IDC_REMOTE_TABS);
    ASSERT_EQ(tabs->count(), 6);
    ASSERT_TRUE(testsupport::ShowAndLetPaint(window));
    // Tabs count from 0, so 5 is the last of the six asserted above; an index out of range would
    // give an empty rectangle and no tab to click.
    testsupport::ClickOn(*tabs, tabs->tabRect(5).center());
    EXPECT_EQ(Widget<QLabel>(window, IDC_TOP_CAPTION)->text().toStdString(), "Pivana");
    EXPECT_TRUE(bstest::ControlOf(window, kRemoteButtonIds[5])->isHidden());
    auto* box = Widget<QComboBox>(window, kRemoteButtonIds[1]);
    ASSERT_TRUE(testsupport::PickFromCombo(*box, "Pool"));
    // Expects exactly one table write since SetUp, so a write caused by opening the window or
    // changing the tab would fail here too.
    const auto tables = OneTableWrite();
    // Index 0 is an empty filler, so tables[3] is table 3.
    EXPECT_EQ(tables[3][41], 6);
    EXPECT_EQ(box->currentText().toStdString(), "Pool");
}

TEST_F(StepViews, EveryWindowBuildsOverTheModel) {
    CStep3Window equipment(nullptr, app->Server(), model);
    EXPECT_EQ(equipment.windowTitle().toStdString(), "Configure Other Equipment (Step 3 of 5)");
    EXPECT_EQ(Widget<QTreeWidget>(equipment, IDC_VALVE_LIST)->topLevelItem(0)->text(1).toStdString(), "USED BY SOLAR");
    CStep4Window pumps(nullptr, model);
    EXPECT_EQ(Widget<QComboBox>(pumps, IDC_PUMP_TYPE)->currentText().toStdString(), "Vortana");
    // The pump index counts from 0 while the title counts from 1: 0 gives "Pump 1".
    CFlowsWindow flows(nullptr, model, 0);
    EXPECT_EQ(flows.windowTitle().toStdString(), "Pump 1 Filtering");
    CSelectCircuitWindow select(nullptr, model);
    EXPECT_FALSE(bstest::ControlOf(select, IDC_OK)->isEnabled());
    CCustomNamesWindow names(nullptr, model);
    EXPECT_EQ(Widget<QLineEdit>(names, IDC_CUSTOM_EDIT)->maxLength(), kCustomNameLength);
    CMacrosWindow macros(nullptr, model, *model->FindCircuitByDevice(41));
    EXPECT_EQ(macros.windowTitle().toStdString(), "Configure: Jets");
    CLightsWindow lights(nullptr, model);
    EXPECT_EQ(Widget<QComboBox>(lights, kLightSlots[0])->currentText().toStdString(), "Pool Light");
    // Covers all seven windows above, as the mark dates from SetUp; only table writes are looked
    // for, not other requests.
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());  // showing writes nothing
}

}  // namespace
