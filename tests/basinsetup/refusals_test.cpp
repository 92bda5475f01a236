// Configuration-table changes that the gateway does not take, in every
// dialog of the wizard that writes the tables: the user is told once, the
// model keeps the bytes the gateway holds, and the dialog shows them again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basinsetup/model/customnamesdlg.h"
#include "basinsetup/model/dialoglogic.h"
#include "basinsetup/model/flowsdlg.h"
#include "basinsetup/model/lightsdlg.h"
#include "basinsetup/model/macrosdlg.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/step2dlg.h"
#include "basinsetup/model/step3dlg.h"
#include "basinsetup/model/step4dlg.h"
#include "basinsetup/model/step5dlg.h"
#include "basinsetup/step_session.h"

namespace {

// Runs one parameterised test over a table of dialogs, each row bringing callbacks that open its
// dialog, read the relevant controls as text and make one change. The test opens the dialog
// against a gateway that answers, records the shown text and the model's tables, and only then
// silences the write and makes the change. Text and tables are read again afterwards and must
// equal what was recorded. The fixture and the row type refer to each other: the row's open
// callback takes the fixture and the fixture is parameterised by the row, hence the declaration
// ahead of both.
class Refusals;

// The write comes last with a default, so a row names it only when its dialog sends something
// other than the configuration-table write, as "CustomName" does.
struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<CDialogLogic>(Refusals&)> open;
    // What the dialog shows of the change.
    std::function<std::string(const CDialogControls&)> show;
    // The user's change, through what the dialog shows.
    std::function<void(bstest::ScreenView&, CDialogLogic&)> change;
    // The write the gateway leaves unanswered.
    uint16_t write = ZVM_POOL_SETEXTCONFIGQ;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// object's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The fixture is itself the helper object that steps 3 and 4 are given, so what they ask of it is
// answered by the overrides below. The rows' lambdas are not members, so what they use is public
// here.
class Refusals : public bstest::StepSession,
                 public CStep3Sides,
                 public CStep4Sides,
                 public ::testing::WithParamInterface<RefusalCase> {
public:
    // Answers at once with a fixed choice, so the "HighSpeedCircuit" row needs nothing beyond its
    // click on the add button.
    bool RunSelectCircuit(std::shared_ptr<CBasinSetup>, uint8_t& code) override {
        code = 6;  // the pool
        return true;
    }
    void RunFlows(std::shared_ptr<CBasinSetup>, int) override {}

    // The caller names D; the extra arguments are deduced and go between the view and the model.
    // With none, the constructor gets just those two.
    template <class D, class... Sides>
    std::unique_ptr<CDialogLogic> Open(Sides&... sides) {
        auto dialog = std::make_unique<D>(view, sides..., model);
        dialog->OnInitDialog();
        return dialog;
    }
    // Step 3, once it has read the gateway.
    std::unique_ptr<CDialogLogic> OpenStep3() {
        auto step = std::make_unique<CStep3Dlg>(view, *this, app->Server(), model);
        step->OnInitDialog();
        // An ASSERT can't be used in a function that returns a value, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(TickUntilAnswered(*step));
        return step;
    }
    bstest::ScreenView& View() { return view; }
    const std::shared_ptr<CBasinSetup>& Model() const { return model; }

    // Configuration tables 1 to 9 as the model holds them.
    std::vector<testsupport::Bytes> Tables() const {
        std::vector<testsupport::Bytes> tables;
        for (int table = 1; table <= 9; ++table) {
            // The model's index is one above the table number: table 1 is read at index 2, table 9
            // at index 10.
            const uint8_t* bytes = model->GetTable(table + 1);
            // Copies the bytes, so a snapshot taken before the change isn't altered by it.
            tables.emplace_back(bytes, bytes + model->GetTableCount(table + 1));
        }
        return tables;
    }

    static std::string Selected(const CDialogControls& controls, int id) { return SelectedText(controls, id); }
    static void PickText(bstest::ScreenView& screen, CDialogLogic& dialog, int id, const std::string& text) {
        const int row = Row(screen.Shown(), id, text);
        // Leaves only this function when the text isn't listed; the test then goes on without the
        // pick.
        ASSERT_GE(row, 0) << text;
        screen.Pick(dialog, id, row);
    }
};

TEST_P(Refusals, AreToldAndShowTheGatewaysStateAgain) {
    const RefusalCase& c = GetParam();
    std::unique_ptr<CDialogLogic> dialog = c.open(*this);
    // A reference, so the second reading below sees the controls as they are after the change.
    const CDialogControls& controls = view.Shown();
    const std::string shown = c.show(controls);
    const std::vector<testsupport::Bytes> held = Tables();
    // Returning no frames leaves the write unanswered. Set only after the dialog has opened, so
    // opening runs on the gateway's usual answers.
    gateway.On(c.write, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    Mark();
    view.messages.clear();

    c.change(view, *dialog);
    // Exactly one: the unanswered write must not be sent again.
    EXPECT_EQ(Sent(c.write).size(), 1u);
    EXPECT_EQ(view.messages, std::vector<std::string>{kChangeRefused});
    EXPECT_EQ(Tables(), held);
    // Proves something only if the row's show callback reads a control that the change would
    // alter.
    EXPECT_EQ(c.show(controls), shown);
}

const RefusalCase kRefusals[] = {
    {"ValveCircuit",
     [](Refusals& t) {
         // The valve is picked while opening, so its selection already belongs to the recorded
         // state.
         auto step = t.OpenStep3();
         t.View().Pick(*step, IDC_VALVE_LIST, 1);
         return step;
     },
     [](const CDialogControls& c) {
         // Joins the list row and the circuit selection, so both places have to return to the old
         // value.
         return c.Texts(IDC_VALVE_LIST)[1] + "|" + Refusals::Selected(c, IDC_VALVE_CIRCUIT);
     },
     [](bstest::ScreenView& v, CDialogLogic& d) { Refusals::PickText(v, d, IDC_VALVE_CIRCUIT, "Spa Heater Active"); }},
    {"EquipmentOption", [](Refusals& t) { return t.OpenStep3(); },
     [](const CDialogControls& c) {
         return std::to_string(c.IsChecked(IDC_SOLAR_HEAT_PUMP)) + c.Texts(IDC_VALVE_LIST)[0];
     },
     [](bstest::ScreenView& v, CDialogLogic& d) { v.Check(d, IDC_SOLAR_HEAT_PUMP, true); }},
    {"HighSpeedCircuit", [](Refusals& t) { return t.OpenStep3(); },
     [](const CDialogControls& c) { return std::to_string(c.Texts(IDC_HIGH_SPEED_LIST).size()); },
     [](bstest::ScreenView& v, CDialogLogic& d) { v.Click(d, IDC_ADD_CIRCUIT); }},
    {"PumpCircuit", [](Refusals& t) { return t.Open<CStep4Dlg>(static_cast<CStep4Sides&>(t)); },
     [](const CDialogControls& c) { return Refusals::Selected(c, kPumpCircuitIds[2]); },
     [](bstest::ScreenView& v, CDialogLogic& d) { Refusals::PickText(v, d, kPumpCircuitIds[2], "Waterfall"); }},
    {"PumpFiltering",
     [](Refusals& t) -> std::unique_ptr<CDialogLogic> {
         // Built by hand because this constructor takes its extra argument after the model, where
         // Open would put it before.
         auto flows = std::make_unique<CFlowsDlg>(t.View(), t.Model(), 0);
         flows->OnInitDialog();
         return flows;
     },
     [](const CDialogControls& c) { return Refusals::Selected(c, kFlowListIds[0]); },
     [](bstest::ScreenView& v, CDialogLogic& d) { v.Pick(d, kFlowListIds[0], 5); }},
    {"RemoteButton", [](Refusals& t) { return t.Open<CStep5Dlg>(); },
     [](const CDialogControls& c) { return Refusals::Selected(c, kRemoteButtonIds[3]); },
     [](bstest::ScreenView& v, CDialogLogic& d) { Refusals::PickText(v, d, kRemoteButtonIds[3], "Pool"); }},
    {"Macro",
     [](Refusals& t) -> std::unique_ptr<CDialogLogic> {
         // The sample must hold a circuit for device 41, since the result is dereferenced.
         auto macros = std::make_unique<CMacrosDlg>(t.View(), t.Model(), *t.Model()->FindCircuitByDevice(41));
         macros->OnInitDialog();
         t.View().PickRows(*macros, IDC_MACRO_LIST, {0});
         return macros;
     },
     [](const CDialogControls& c) { return c.Texts(IDC_MACRO_LIST)[0] + std::to_string(c.IsChecked(IDC_ACTION_OFF)); },
     [](bstest::ScreenView& v, CDialogLogic& d) { v.Check(d, IDC_ACTION_OFF, true); }},
    {"SpecialLight", [](Refusals& t) { return t.Open<CLightsDlg>(); },
     [](const CDialogControls& c) { return Refusals::Selected(c, kLightSlots[2]); },
     [](bstest::ScreenView& v, CDialogLogic& d) { v.Pick(d, kLightSlots[2], 2); }},
    {"CustomName",
     [](Refusals& t) -> std::unique_ptr<CDialogLogic> {
         auto names = t.Open<CCustomNamesDlg>();
         t.View().Pick(*names, IDC_CUSTOM_LIST, 1);
         return names;
     },
     [](const CDialogControls& c) { return c.Texts(IDC_CUSTOM_LIST)[1]; },
     [](bstest::ScreenView& v, CDialogLogic& d) {
         // The edit only fills in the text; the click that follows completes the change.
         v.Edit(d, IDC_CUSTOM_EDIT, "Fountain");
         v.Click(d, IDC_SET_NAME);
     },
     ZVM_POOL_SETCUSTOMNAMEQ},
};

// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
