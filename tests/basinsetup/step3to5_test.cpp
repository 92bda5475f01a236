// Wizard steps 3, 4 and 5 on the sample installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "basinsetup/model/flowsdlg.h"
#include "basinsetup/model/macrosdlg.h"
#include "basinsetup/model/selectcircuitdlg.h"
#include "basinsetup/model/setupitems.h"
#include "basinsetup/model/step3dlg.h"
#include "basinsetup/model/step4dlg.h"
#include "basinsetup/model/step5dlg.h"
#include "basinsetup/step_session.h"

namespace {

using bstest::StepSession;
using testsupport::Bytes;

// Takes the place of the circuit dialog in step 3. The answer is whatever the test has put in code
// beforehand, and runs counts how often the step asked.
class ChosenCircuit : public CStep3Sides {
public:
    bool RunSelectCircuit(std::shared_ptr<CBasinSetup>, uint8_t& chosen) override {
        ++runs;
        chosen = code;
        // Code 0 plays the cancelled dialog: chosen is still written, but the false result has to
        // keep the step from storing it.
        return code != 0;
    }
    uint8_t code = 0;
    int runs = 0;
};

// Notes the index of the pump the filtering dialog was asked for and opens nothing, so a test can
// check which pump step 4 passed on.
class NoFlows : public CStep4Sides {
public:
    void RunFlows(std::shared_ptr<CBasinSetup>, int pump) override { pumps.push_back(pump); }
    std::vector<int> pumps;
};

// Fixture for step 3. It inherits the constructors of StepSession so that a derived fixture can
// start from another sample installation, as TwoBodies does.
class Step3 : public StepSession {
protected:
    using StepSession::StepSession;
    // Kept apart from the fixture's construction so that a test can change the model or the
    // gateway first and have the step load that state. The step asks the gateway about the
    // chlorinator on opening, so the helper ticks until that answer is in; before it the
    // chlorinator box is not ready to be tested.
    void Open() {
        step = std::make_unique<CStep3Dlg>(view, sides, app->Server(), model);
        step->OnInitDialog();
        ASSERT_TRUE(TickUntilAnswered(*step));
    }
    const CDialogControls& Controls() const { return view.Shown(); }

    // Declared before the step, so it is destroyed after it. The step works with this very object:
    // a code set after Open() is the one the next click on the add button gets.
    ChosenCircuit sides;
    std::unique_ptr<CStep3Dlg> step;
};

TEST_F(Step3, LoadsOptionsValvesAndHighSpeedCircuits) {
    Open();
    EXPECT_EQ(Controls().Text(kTitleId), "Configure Other Equipment (Step 3 of 5)");
    EXPECT_EQ(Controls().Texts(IDC_BODY_TABS), std::vector<std::string>{"Pool / Spa"});
    EXPECT_TRUE(Controls().IsChecked(IDC_SOLAR));
    EXPECT_FALSE(Controls().IsChecked(IDC_SOLAR_HEAT_PUMP));
    EXPECT_TRUE(Controls().IsChecked(IDC_COOL_DOWN));
    EXPECT_FALSE(Controls().IsChecked(IDC_PUMP_OFF_VALVE));
    EXPECT_TRUE(Controls().IsChecked(IDC_SPA_MANUAL_HEAT));
    EXPECT_TRUE(Controls().IsChecked(IDC_CHLORINATOR));
    EXPECT_EQ(
        Controls().Texts(IDC_VALVE_LIST),
        (std::vector<std::string>{"Load Center 1     Valve A:\tUSED BY SOLAR", "Load Center 1     Valve B:\tAux 1",
                                  "Load Center 1     Valve C:\tPool Heater Active",
                                  "Load Center 2     Valve A:\t[UNUSED]", "Load Center 2     Valve B:\tAux 2"}));
    // A valve row packs two numbers into its data: the valve's entry in table 2 in the upper half
    // and its circuit code in the lower 16 bits. Valve C of load center 1 is entry 6 and holds
    // 0x82, "Pool Heater Active", which gives 393346.
    EXPECT_EQ(Controls().Items(IDC_VALVE_LIST)[2].data, (6 << 16) | 0x82);
    // No valve is selected yet, so there is nothing a circuit could be assigned to.
    EXPECT_FALSE(Controls().IsEnabled(IDC_VALVE_CIRCUIT));
    const auto circuits = Controls().Texts(IDC_VALVE_CIRCUIT);
    // The eight named circuits but the spillway, "[UNUSED]" and four heating codes: slots
    // without a name are no circuits to choose.
    ASSERT_EQ(circuits.size(), 8u + 5u);
    // Rows 0 to 7 are the named circuits, so row 8 is the first of the fixed entries that follow
    // them.
    EXPECT_EQ(circuits[8], "[UNUSED]");
    EXPECT_EQ(std::count(circuits.begin(), circuits.end(), "None"), 0);
    EXPECT_EQ(circuits.back(), "Spa Heater Active");
    EXPECT_EQ(Controls().Texts(IDC_HIGH_SPEED_LIST), (std::vector<std::string>{"Spa", "Pool or Spa Heater Active"}));
    EXPECT_TRUE(Controls().IsEnabled(IDC_ADD_CIRCUIT));
    // Opening asks for the chlorinator exactly once; a second query would mean the step repeats
    // itself while it waits.
    EXPECT_EQ(Sent(ZVM_POOL_GETCHLORINATORQ).size(), 1u);
}

TEST_F(Step3, ASolarValveIsFreedByTheHeatPumpAndAssignedAtOnce) {
    Open();
    view.Pick(*step, IDC_VALVE_LIST, 0);
    // Valve A belongs to solar at this point, so selecting it must not open the circuit box.
    EXPECT_FALSE(Controls().IsEnabled(IDC_VALVE_CIRCUIT));
    view.Check(*step, IDC_SOLAR_HEAT_PUMP, true);
    // One check of the heat pump box changes several tables, and they have to go out together in a
    // single write. Valve A is released by the same write, as its row shows below.
    auto tables = OneTableWrite();
    EXPECT_EQ(tables[4][0], 0x02);
    EXPECT_EQ(tables[4][2], 0x10 | 0x40);  // the sample keeps bit 6 set
    EXPECT_EQ(tables[5][0], 0x01);
    EXPECT_EQ(tables[7][4], 1);
    EXPECT_EQ(Controls().Texts(IDC_VALVE_LIST)[0], "Load Center 1     Valve A:\t[UNUSED]");

    // Sent messages and table writes are counted from the last Mark(), so each following part of
    // the test sees its own write alone.
    Mark();
    view.Pick(*step, IDC_VALVE_LIST, 1);
    EXPECT_TRUE(Controls().IsEnabled(IDC_VALVE_CIRCUIT));
    // The box opens on the valve's stored circuit: 2 is the code of Aux 1, the text valve B had in
    // the list.
    EXPECT_EQ(Controls().SelectedData(IDC_VALVE_CIRCUIT, -1), 2);
    view.Pick(*step, IDC_VALVE_CIRCUIT, Row(Controls(), IDC_VALVE_CIRCUIT, "Spa Heater Active"));
    tables = OneTableWrite();
    // Valve B of load center 1 is entry 5 of table 2, and 0x83 is the code of "Spa Heater Active".
    EXPECT_EQ(tables[2][5], 0x83);
    // The row's text changes with the assignment, yet the selection must stay on valve B, or the
    // next pick in the circuit box would reach another valve or none.
    EXPECT_EQ(Controls().Selection(IDC_VALVE_LIST), 1);
    EXPECT_EQ(Controls().Texts(IDC_VALVE_LIST)[1], "Load Center 1     Valve B:\tSpa Heater Active");

    Mark();
    view.Check(*step, IDC_PUMP_OFF_VALVE, true);
    // 0x81 is the 0x01 seen in this byte above with 0x80 added for the pump-off valve; the lower
    // bit must survive. Valve B is still selected and can no longer be given a circuit.
    EXPECT_EQ(OneTableWrite()[5][0], 0x81);
    EXPECT_FALSE(Controls().IsEnabled(IDC_VALVE_CIRCUIT));
}

TEST_F(Step3, HighSpeedCircuitsFillTheFirstFreeSlot) {
    Open();
    sides.code = 6;
    view.Click(*step, IDC_ADD_CIRCUIT);
    // Table 1 starts with 1 (Spa) and 0x81 (the heater code), so code 6, Pool, lands in entry 2,
    // the first one holding 0.
    EXPECT_EQ(OneTableWrite()[1], (Bytes{1, 0x81, 6, 0, 0, 0, 0, 0}));
    view.Pick(*step, IDC_HIGH_SPEED_LIST, 0);
    Mark();
    view.Click(*step, IDC_REMOVE_CIRCUIT);
    // Removing puts 0 into the entry and moves nothing up. The list skips entries of 0, so from
    // here on a row number is not an entry number: row 0 is now entry 1.
    EXPECT_EQ(OneTableWrite()[1], (Bytes{0, 0x81, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Controls().Texts(IDC_HIGH_SPEED_LIST), (std::vector<std::string>{"Pool or Spa Heater Active", "Pool"}));
    Mark();
    sides.code = 0;  // cancelled
    view.Click(*step, IDC_ADD_CIRCUIT);
    // The dialog ran but reported a cancel, so no table may be written, although entry 0 is free
    // again.
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());
}

// The box is not offered while the step waits for the gateway's answer.
TEST_F(Step3, TheChlorinatorGoesByItsOwnMessage) {
    Open();
    view.Check(*step, IDC_CHLORINATOR, false);
    // The box is locked as soon as the change is sent, which keeps a second change from overtaking
    // the first.
    EXPECT_FALSE(Controls().IsEnabled(IDC_CHLORINATOR));
    view.Check(*step, IDC_CHLORINATOR, true);  // not taken while the gateway answers
    ASSERT_TRUE(TickUntilAnswered(*step));
    // One message alone proves that the second check was dropped and not queued for later. The box
    // therefore ends up unchecked below.
    EXPECT_EQ(SentInts(ZVM_POOL_SETCHLORINATORENABLEQ), (std::vector<std::vector<int32_t>>{{0, 0}}));
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());
    EXPECT_FALSE(Controls().IsChecked(IDC_CHLORINATOR));
    EXPECT_TRUE(Controls().IsEnabled(IDC_CHLORINATOR));
    EXPECT_TRUE(view.messages.empty());
}

// A chlorinator setting the gateway does not take is told, and the box
// shows the gateway's setting again.
TEST_F(Step3, ARefusedChlorinatorChangeIsToldAndUndone) {
    Open();
    // An empty list of frames means the gateway sends nothing back for this message. The step must
    // end the wait by itself, or TickUntilAnswered would fail.
    gateway.On(ZVM_POOL_SETCHLORINATORENABLEQ,
               [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    view.Check(*step, IDC_CHLORINATOR, false);
    ASSERT_TRUE(TickUntilAnswered(*step));
    EXPECT_TRUE(Controls().IsChecked(IDC_CHLORINATOR));
    EXPECT_TRUE(Controls().IsEnabled(IDC_CHLORINATOR));
    EXPECT_EQ(view.messages, std::vector<std::string>{kChangeRefused});
}

// A valve whose stored code the box does not offer (the spillway, function
// 17) shows no circuit rather than the previous valve's.
// A valve whose stored code the box does not offer (a hidden circuit, an
// unused slot) shows the code as unknown and keeps it.
TEST_F(Step3, AValveWithACodeTheBoxLacksShowsItAsUnknown) {
    // Both bytes are stored before Open() because the step reads the valves when it loads. The
    // false keeps the model from sending the change, so the check for no write at the end speaks
    // for the step alone.
    model->SetTableByte2(10, 42, false);  // load centre 2, valve B: the spillway's device
    model->SetTableByte2(9, 7, false);    // load centre 2, valve A: an unused slot's device
    Open();
    // A valve with an offered circuit is picked first, so that the box holds "Aux 1" and a
    // leftover selection would show up in the picks that follow.
    view.Pick(*step, IDC_VALVE_LIST, 1);
    EXPECT_EQ(SelectedText(Controls(), IDC_VALVE_CIRCUIT), "Aux 1");
    view.Pick(*step, IDC_VALVE_LIST, 4);
    EXPECT_TRUE(Controls().IsEnabled(IDC_VALVE_CIRCUIT));
    EXPECT_EQ(SelectedText(Controls(), IDC_VALVE_CIRCUIT), "Unknown (42)");
    view.Pick(*step, IDC_VALVE_LIST, 3);
    EXPECT_EQ(SelectedText(Controls(), IDC_VALVE_CIRCUIT), "Unknown (7)");
    // Looking at a valve must not write. A box that replaced the unknown code with a choice of its
    // own would have sent a table here.
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());
}

// The lists of circuits to choose from, with whether an item's data is a
// device id (else the model's circuit index).
struct CircuitListCase {
    const char* name;
    // Builds the dialog, opens it and returns copies of its rows. The dialog is a local of each
    // function and is gone when the rows are checked.
    std::function<std::vector<CListItem>(bstest::ScreenView&, CZVServer&, std::shared_ptr<CBasinSetup>)> open;
    // Tells the test how to read an item's data. A device id compared with circuit indexes would
    // match the wrong circuits or none.
    bool byDevice;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const CircuitListCase& c, std::ostream* os) { *os << c.name; }

// The rows a list of the dialog shows once it opened.
std::vector<CListItem> Opened(CDialogLogic& dialog, const bstest::ScreenView& view, int id) {
    dialog.OnInitDialog();
    return view.Shown().Items(id);
}

class CircuitLists : public StepSession, public ::testing::WithParamInterface<CircuitListCase> {};

// Slots without a name (name index 0 or 255) are no circuits to choose, and
// "None" is code 0 alone.
TEST_P(CircuitLists, OfferOnlyNamedCircuits) {
    // Holds the data values that may not occur in the list, in the same numbering the list uses:
    // device ids or positions in the model.
    std::set<int> unnamed;
    for (int i = 0; i < model->GetCircuitCount(); ++i) {
        const CPoolCircuit& circuit = *model->GetCircuit(i);
        if (circuit.GetNameIndex() == 0 || circuit.GetNameIndex() == 255)
            unnamed.insert(GetParam().byDevice ? circuit.GetDeviceId() : i);
    }
    // Without a nameless slot in the sample the loop below could not fail. The same goes for an
    // empty list, which is checked next.
    ASSERT_FALSE(unnamed.empty());
    const std::vector<CListItem> items = GetParam().open(view, app->Server(), model);
    ASSERT_FALSE(items.empty());
    for (const CListItem& item : items) {
        EXPECT_EQ(unnamed.count(item.data), 0u) << item.text;
        if (item.text == "None") {
            // A nameless slot that slipped in could also read "None", but it would carry its own
            // number; the real entry carries 0.
            EXPECT_EQ(item.data, 0);
        }
    }
}

// Each case opens one dialog and looks at one list, for the pumps and remotes the first box of its
// kind. The case names become part of the test names, so they have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, CircuitLists,
    ::testing::Values(
        CircuitListCase{"ValveCircuit",
                        [](bstest::ScreenView& view, CZVServer& server, std::shared_ptr<CBasinSetup> model) {
                            ChosenCircuit sides;
                            CStep3Dlg step(view, sides, server, std::move(model));
                            return Opened(step, view, IDC_VALVE_CIRCUIT);
                        },
                        true},
        CircuitListCase{"HighSpeedCircuit",
                        [](bstest::ScreenView& view, CZVServer&, std::shared_ptr<CBasinSetup> model) {
                            CSelectCircuitDlg select(view, std::move(model));
                            return Opened(select, view, IDC_SELECT_LIST);
                        },
                        true},
        CircuitListCase{"PumpRow",
                        [](bstest::ScreenView& view, CZVServer&, std::shared_ptr<CBasinSetup> model) {
                            NoFlows sides;
                            CStep4Dlg step(view, sides, std::move(model));
                            return Opened(step, view, kPumpCircuitIds[0]);
                        },
                        true},
        CircuitListCase{"RemoteButton",
                        [](bstest::ScreenView& view, CZVServer&, std::shared_ptr<CBasinSetup> model) {
                            CStep5Dlg step(view, std::move(model));
                            return Opened(step, view, kRemoteButtonIds[0]);
                        },
                        true},
        CircuitListCase{"MacroList",
                        [](bstest::ScreenView& view, CZVServer&, const std::shared_ptr<CBasinSetup>& model) {
                            // The model is passed on without a move here, unlike in the other
                            // cases: the last argument reads it too, and C++ does not fix which
                            // argument is evaluated first.
                            CMacrosDlg macros(view, model, *model->FindCircuitByDevice(41));
                            return Opened(macros, view, IDC_MACRO_LIST);
                        },
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

// Step 3 on an installation of type 5, where pool and spa have a tab each instead of the shared
// "Pool / Spa" tab.
class TwoBodies : public Step3 {
protected:
    TwoBodies() : Step3(bstest::SampleWithType(5)) {}
};

TEST_F(TwoBodies, EachTabHasItsSolarBitsAndHighSpeedHalf) {
    Open();
    EXPECT_EQ(Controls().Texts(IDC_BODY_TABS), (std::vector<std::string>{"Pool", "Spa"}));
    // The eight entries of table 1 are split between the tabs. The sample fills entries 0 and 1
    // only, so the pool's half is empty and the spa's has two rows.
    EXPECT_TRUE(Controls().Texts(IDC_HIGH_SPEED_LIST).empty());  // entries 4 to 7
    view.Pick(*step, IDC_BODY_TABS, 1);
    EXPECT_EQ(Controls().Texts(IDC_HIGH_SPEED_LIST).size(), 2u);  // entries 0 to 3
    EXPECT_FALSE(Controls().IsChecked(IDC_SOLAR));
    view.Check(*step, IDC_SOLAR, true);  // the spa's solar takes valve B
    // 0x12 is 0x02 and 0x10 together: checking solar on the spa's tab may not clear the other bit
    // in the byte.
    EXPECT_EQ(OneTableWrite()[4][0], 0x12);
    EXPECT_EQ(Controls().Texts(IDC_VALVE_LIST)[1], "Load Center 1     Valve B:\tUSED BY SOLAR");
    Mark();
    sides.code = 11;
    view.Click(*step, IDC_ADD_CIRCUIT);
    view.Click(*step, IDC_ADD_CIRCUIT);
    // Both clicks add the same code, since a circuit may stand twice in the list. They fill
    // entries 2 and 3, and the search stops there although entries 4 to 7 are free, because those
    // belong to the pool.
    EXPECT_EQ(TableWrites().back().tables[1], (Bytes{1, 0x81, 11, 11, 0, 0, 0, 0}));
    EXPECT_FALSE(Controls().IsEnabled(IDC_ADD_CIRCUIT));  // the half is full
    view.Click(*step, IDC_ADD_CIRCUIT);
    // The third click reaches a disabled button, so the dialog is not even asked for a circuit.
    EXPECT_EQ(sides.runs, 2);
}

TEST_F(StepSession, SelectCircuitOffersHeatingCodesAndCircuitsSorted) {
    CSelectCircuitDlg select(view, model);
    select.OnInitDialog();
    const CDialogControls& controls = view.Shown();
    // This dialog offers six heating codes, while the valve box of step 3 has four.
    EXPECT_EQ(controls.Items(IDC_SELECT_LIST).size(), 6u + 8u);  // the codes and the named circuits
    EXPECT_EQ(controls.Texts(IDC_SELECT_LIST).front(), "Aux 1");
    EXPECT_FALSE(controls.IsEnabled(IDC_OK));
    view.Click(select, IDC_OK);
    // Nothing is selected yet, so OK must neither close the dialog nor report a circuit.
    EXPECT_TRUE(view.ended.empty());
    view.Pick(select, IDC_SELECT_LIST, Row(controls, IDC_SELECT_LIST, "Freeze Mode Active"));
    view.Click(select, IDC_OK);
    // The choice is read after the dialog has ended, which is when a caller needs it. 0x84 is the
    // code behind "Freeze Mode Active".
    EXPECT_EQ(select.Chosen(), 0x84);
    EXPECT_EQ(view.ended, std::vector<int>{kDialogOk});
}

// Fixture for step 4. Its tests read table 9, which holds 30 bytes for each pump.
class Step4 : public StepSession {
protected:
    using StepSession::StepSession;
    void Open() {
        step = std::make_unique<CStep4Dlg>(view, sides, model);
        step->OnInitDialog();
        // Counting starts once the step is open, so the writes a test sees come from its own
        // picks.
        Mark();
    }
    const CDialogControls& Controls() const { return view.Shown(); }
    // Cuts one pump's record out of a written set of tables: pump 2 is bytes 60 to 89 of table 9.
    // The set must contain table 9, which is not sent to an old adapter.
    Bytes Pump(const std::vector<Bytes>& tables, int pump) const {
        return Bytes(tables[9].begin() + 30 * pump, tables[9].begin() + 30 * pump + 30);
    }
    // Prepares a stored byte without a message to the gateway. It has to be called before Open()
    // for the step to load the value.
    void StoreWithoutWrite(int index, uint8_t value) { model->SetTableByte9(index, value, false); }

    NoFlows sides;
    std::unique_ptr<CStep4Dlg> step;
};

TEST_F(Step4, ShowsTheStoredPumps) {
    Open();
    EXPECT_EQ(Controls().Text(kTitleId), "Setup Vortana (Step 4 of 5)");
    EXPECT_EQ(Controls().Items(IDC_PUMP_TABS).size(), 8u);
    EXPECT_EQ(SelectedText(Controls(), IDC_PUMP_TYPE), "Vortana");
    EXPECT_EQ(SelectedText(Controls(), IDC_BACKGROUND), "Pool");
    EXPECT_TRUE(Controls().IsEnabled(IDC_BACKGROUND));
    EXPECT_EQ(SelectedText(Controls(), kPumpCircuitIds[0]), "Aux 1");
    EXPECT_EQ(SelectedText(Controls(), kPumpFlowIds[0]), "40 GPM");
    EXPECT_TRUE(Controls().IsShown(kPumpFlowIds[0]));
    EXPECT_EQ(SelectedText(Controls(), kPumpCircuitIds[1]), "Pool Heater");
    EXPECT_TRUE(Controls().IsShown(kPumpFlowIds[1]));  // any code but "None": as after a change
    EXPECT_EQ(SelectedText(Controls(), kPumpCircuitIds[2]), "None");
    // The length of the flow list depends on the pump's type: 116 rows of GPM here, 306 rows of
    // RPM for the VX900 on the next tab.
    EXPECT_EQ(Controls().Items(kPumpFlowIds[2]).size(), 116u);
    EXPECT_TRUE(Controls().IsEnabled(IDC_BACKGROUND_FILTERING));

    view.Pick(*step, IDC_PUMP_TABS, 1);
    EXPECT_EQ(SelectedText(Controls(), IDC_PUMP_TYPE), "Vortana VX900");
    // A speed-controlled pump has no background circuit, so both the box and the filtering button
    // are locked.
    EXPECT_FALSE(Controls().IsEnabled(IDC_BACKGROUND));
    EXPECT_EQ(Controls().Items(kPumpFlowIds[0]).size(), 306u);
    EXPECT_EQ(SelectedText(Controls(), kPumpFlowIds[0]), "3000 RPM");
    EXPECT_FALSE(Controls().IsEnabled(IDC_BACKGROUND_FILTERING));

    view.Pick(*step, IDC_PUMP_TABS, 2);  // an empty pump is shown, not written
    EXPECT_EQ(SelectedText(Controls(), IDC_PUMP_TYPE), "None");
    // The rows of an empty pump have no selection at all, which differs from an unused row of a
    // pump in use: that one shows "None".
    EXPECT_EQ(Controls().Selection(kPumpCircuitIds[0]), -1);
    EXPECT_FALSE(Controls().IsEnabled(kPumpCircuitIds[0]));
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());
}

TEST_F(Step4, ANewTypeStartsFromItsDefaults) {
    Open();
    view.Pick(*step, IDC_PUMP_TABS, 2);
    view.Pick(*step, IDC_PUMP_TYPE, Row(Controls(), IDC_PUMP_TYPE, "Vortana VX900"));
    auto writes = TableWrites();
    ASSERT_EQ(writes.size(), 2u);  // the defaults, then the rows
    // Byte 0 is 0x80 for this type. Row r keeps its circuit in byte 4 + 2r, and its speed is
    // split: the high byte in 5 + 2r and the low byte in 21 + r. The default of 3 and 232 is 3 *
    // 256 + 232 = 1000 RPM.
    EXPECT_EQ(Pump(writes[1].tables, 2), (Bytes{0x80, 15, 2, 0, 0, 3,  0,   3,   0,   3,   0,   3,   0,   3,   0,
                                                3,    0,  3, 0, 3, 30, 232, 232, 232, 232, 232, 232, 232, 232, 10}));
    EXPECT_EQ(SelectedText(Controls(), kPumpFlowIds[0]), "1000 RPM");

    Mark();
    view.Pick(*step, IDC_PUMP_TABS, 3);
    view.Pick(*step, IDC_PUMP_TYPE, Row(Controls(), IDC_PUMP_TYPE, "Vortana"));
    writes = TableWrites();
    ASSERT_EQ(writes.size(), 2u);
    // For a flow-controlled pump byte 0 is the background circuit itself, here 6 for Pool. The
    // flows fit in one byte each, 30 GPM in byte 5 + 2r, so the bytes from 21 on are free for the
    // filtering settings.
    EXPECT_EQ(Pump(writes[1].tables, 3), (Bytes{6,  15, 2,  0, 0,  30, 0,  30, 0,  30, 0, 30, 0,  30, 0,
                                                30, 0,  30, 0, 30, 30, 55, 5,  10, 60, 5, 1,  50, 0,  10}));
    EXPECT_EQ(SelectedText(Controls(), IDC_BACKGROUND), "Pool");

    Mark();
    view.Pick(*step, IDC_PUMP_TYPE, Row(Controls(), IDC_PUMP_TYPE, "None"));
    writes = TableWrites();
    ASSERT_EQ(writes.size(), 2u);
    // Pump 3 starts at 3 * 30 = 90, so this is its type and byte 95 is the flow of its first row.
    EXPECT_EQ(writes[1].tables[9][90], 0);
    EXPECT_EQ(writes[1].tables[9][95], 30);  // rows without a selection keep their bytes
}

TEST_F(Step4, OnlyFourSpeedControlledPumps) {
    // Together with the sample's second pump, which is a VX900 already, these three make the four
    // that are allowed.
    for (int pump : {2, 3, 4}) StoreWithoutWrite(30 * pump, 0x80);
    Open();
    view.Pick(*step, IDC_PUMP_TABS, 1);  // choosing the type a pump has keeps its settings
    view.Pick(*step, IDC_PUMP_TYPE, Row(Controls(), IDC_PUMP_TYPE, "Vortana VX900"));
    // The limit is reached, yet picking the same type again is no new pump: it must neither warn
    // nor reset the record to its defaults.
    EXPECT_TRUE(Sent(ZVM_POOL_SETEXTCONFIGQ).empty());
    EXPECT_TRUE(view.messages.empty());
    view.Pick(*step, IDC_PUMP_TABS, 5);
    view.Pick(*step, IDC_PUMP_TYPE, Row(Controls(), IDC_PUMP_TYPE, "Vortana VX900"));
    EXPECT_EQ(view.messages, std::vector<std::string>{"Only 4 VX900 are allowed."});
    EXPECT_EQ(SelectedText(Controls(), IDC_PUMP_TYPE), "None");
    // Byte 150 is the type of pump 5 (5 * 30). Whatever was written on the way, the last write has
    // to leave it at 0.
    EXPECT_EQ(TableWrites().back().tables[9][150], 0);
}

TEST_F(Step4, RowsWarnOnTheBackgroundCircuitAndKeepUnshownFlows) {
    // Byte 11 is the flow of row 3 of the first pump: 5 + 2 * 3.
    StoreWithoutWrite(11, 200);  // a flow no list offers
    Open();
    EXPECT_EQ(Controls().Selection(kPumpFlowIds[3]), -1);
    view.Pick(*step, kPumpCircuitIds[2], Row(Controls(), kPumpCircuitIds[2], "Pool"));
    // Pool is this pump's background circuit. The message only warns; the choice is stored all the
    // same, as byte 8 (4 + 2 * 2) shows.
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"WARNING: Selecting this circuit\nwill disable background\nfiltering."});
    const Bytes pump = Pump(OneTableWrite(), 0);
    EXPECT_EQ(pump[8], 6);
    EXPECT_EQ(pump[5], 40);
    // Row 3 has no selection in its flow box. A write that took the missing selection for a value
    // would destroy the 200.
    EXPECT_EQ(pump[11], 200);
    EXPECT_TRUE(Controls().IsShown(kPumpFlowIds[2]));
    view.Click(*step, IDC_BACKGROUND_FILTERING);
    // The filtering dialog is opened for the pump of the current tab, counted from 0.
    EXPECT_EQ(sides.pumps, std::vector<int>{0});
    view.Click(*step, IDC_CANCEL);
    EXPECT_EQ(view.ended, std::vector<int>{kStepCancel});
}

TEST_F(StepSession, FilteringShowsAndStoresTheTwelveSettings) {
    // Byte 23 of pump 0 is set before the dialog opens, so its list finds no matching row and
    // shows the empty text among the twelve below.
    model->SetTableByte9(23, 0, false);  // a pressure no list offers
    CFlowsDlg flows(view, model, 0);
    flows.OnInitDialog();
    const CDialogControls& controls = view.Shown();
    EXPECT_EQ(controls.Text(kTitleId), "Pump 1 Filtering");
    const std::vector<std::string> shown = {"15000 Gal.", "2 Times per day", "30 GPM", "50 GPM", "10 Min.", "55 GPM",
                                            "5 Min.",     "2 Min.",          "",       "60 GPM", "5 Min.",  "1 Min."};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(SelectedText(controls, kFlowListIds[i]), shown[i]) << kFlowListIds[i];
    EXPECT_EQ(controls.Items(1114).size(), 244u);
    EXPECT_EQ(controls.Texts(1115).front(), "Once per Day");
    view.Pick(flows, 1118, 299);  // 300 minutes of vacuum
    view.Pick(flows, 1121, 5);    // system maximum 5 minutes
    const auto writes = TableWrites();
    ASSERT_EQ(writes.size(), 2u);
    // The second write carries both changes, since the model keeps the first when the second is
    // sent.
    const Bytes& pump = writes[1].tables[9];
    EXPECT_EQ(pump[28], 1);
    // The minutes of vacuum need two bytes, the high one first: 300 = 1 * 256 + 44.
    EXPECT_EQ(pump[29], 44);
    // Two settings share this byte, four bits each. The new system maximum of 5 must leave the 5
    // in the other half alone.
    EXPECT_EQ(pump[22], 0x55);
    EXPECT_EQ(pump[23], 0);  // kept, not taken from an empty list
    EXPECT_EQ(pump[2], 2);
}

// Step 4 on an installation of type 13, which has one pump tab and no flow-controlled type to
// choose.
class CompactStep4 : public Step4 {
protected:
    CompactStep4() : Step4(bstest::SampleWithType(13)) {}
};

TEST_F(CompactStep4, OnePumpFourRowsNoFlowType) {
    Open();
    EXPECT_EQ(Controls().Texts(IDC_PUMP_TABS), std::vector<std::string>{"Pump 1"});
    EXPECT_EQ(Controls().Texts(IDC_PUMP_TYPE), (std::vector<std::string>{"None", "Vortana VX900"}));
    // The sample's first pump is still stored as a Vortana. The box shows no selection instead of
    // passing it off as one of the two types offered.
    EXPECT_EQ(Controls().Selection(IDC_PUMP_TYPE), -1);  // a flow-controlled pump has no entry here
    for (int row = 4; row < kPumpRows; ++row) EXPECT_FALSE(Controls().IsShown(kPumpCircuitIds[row]));
    EXPECT_TRUE(Controls().IsShown(kPumpCircuitIds[3]));
}

class Step5 : public StepSession {
protected:
    using StepSession::StepSession;
    void Open() {
        step = std::make_unique<CStep5Dlg>(view, model);
        step->OnInitDialog();
    }
    const CDialogControls& Controls() const { return view.Shown(); }
    // Lists the ten buttons in order with "-" for a hidden box, so that one comparison covers both
    // the texts and which boxes are visible.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (int id : kRemoteButtonIds) texts.push_back(Controls().IsShown(id) ? SelectedText(Controls(), id) : "-");
        return texts;
    }

    std::unique_ptr<CStep5Dlg> step;
};

TEST_F(Step5, EachRemoteShowsItsButtons) {
    Open();
    EXPECT_EQ(Controls().Text(kTitleId), "Configure Spa-Side Remotes (Step 5 of 5)");
    EXPECT_EQ(Controls().Texts(IDC_REMOTE_TABS),
              (std::vector<std::string>{"KP10 #1", "KP10 #2", "KP10 #3", "KP10 #4", "KP4 #1/#2", "Pivana"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Spa", "Pool", "Heat Boost", "None", "None", "None", "None", "None",
                                                 "None", "None"}));
    EXPECT_EQ(Controls().Text(IDC_TOP_CAPTION), "Top Row");
    EXPECT_FALSE(Controls().IsShown(IDC_SHARE_NOTE));
    // The three fixed entries come before the eight named circuits; a nameless slot would add a
    // second "None".
    EXPECT_EQ(Controls().Texts(kRemoteButtonIds[0]).size(), 3u + 8u);  // "None" is code 0 alone

    view.Pick(*step, IDC_REMOTE_TABS, 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aux 1", "None", "None", "None", "-", "Waterfall", "None", "None",
                                                 "None", "-"}));
    EXPECT_EQ(Controls().Text(IDC_TOP_CAPTION), "KP4 #1");
    EXPECT_EQ(Controls().Text(IDC_BOTTOM_CAPTION), "KP4 #2");
    EXPECT_TRUE(Controls().IsShown(IDC_SHARE_NOTE));
    EXPECT_TRUE(Controls().IsShown(kShareMarkerIds[7]));
    EXPECT_FALSE(Controls().IsShown(IDC_BUTTON5_CAPTION));

    view.Pick(*step, IDC_REMOTE_TABS, 5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Spa", "None", "None", "None", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Controls().Text(IDC_TOP_CAPTION), "Pivana");
    EXPECT_FALSE(Controls().IsShown(IDC_BOTTOM_CAPTION));
    // Row gives -1 for a text the list does not have: heating codes are not offered for this
    // remote.
    EXPECT_EQ(Row(Controls(), kRemoteButtonIds[0], "Heat Boost"), -1);
}

TEST_F(Step5, TheFourButtonRemotesShareTheFourthKp10sEntries) {
    Open();
    view.Pick(*step, IDC_REMOTE_TABS, 4);
    Mark();
    view.Pick(*step, kRemoteButtonIds[6], Row(Controls(), kRemoteButtonIds[6], "Heat Enable"));
    const Bytes remotes = OneTableWrite()[3];
    // Every KP10 has ten entries in table 3, so the fourth starts at 30. The KP4 tab uses the same
    // ten, and its box 6 is entry 36, which gets 0x86 for "Heat Enable". Entry 34 belongs to a box
    // hidden on this tab; its 4 has to stay, and the KP10 tab shows it as "Aux 3" below.
    EXPECT_EQ(Bytes(remotes.begin() + 30, remotes.begin() + 40), (Bytes{2, 0, 0, 0, 4, 5, 0x86, 0, 0, 0}));
    view.Pick(*step, IDC_REMOTE_TABS, 3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aux 1", "None", "None", "None", "Aux 3", "Waterfall", "Heat Enable",
                                                 "None", "None", "None"}));
}

// A button whose stored code the list no longer offers shows the code as
// unknown, and a change of another button keeps it: the user's stored
// set-up is never lost to a box that merely cannot name it.
TEST_F(Step5, ACodeNoLongerOfferedShowsAsUnknownAndStaysStored) {
    model->SetTableByte3(3, 42, false);  // the spillway's device
    Open();
    EXPECT_EQ(Shown()[3], "Unknown (42)");
    view.Pick(*step, kRemoteButtonIds[9], Row(Controls(), kRemoteButtonIds[9], "Pool"));
    const Bytes remotes = OneTableWrite()[3];
    // The pick changes entry 9 to 6 and nothing else. The unknown 42 in entry 3 goes out as it was
    // stored, not as 0.
    EXPECT_EQ(Bytes(remotes.begin(), remotes.begin() + 10), (Bytes{1, 6, 0x85, 42, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(Shown()[3], "Unknown (42)");
    view.Click(*step, IDC_OK);  // Enter
    view.Click(*step, 1064);
    EXPECT_EQ(view.ended, (std::vector<int>{kStepNext, kStepBack}));
}

// Step 5 on an installation of type 14, with a single KP4 and the Pivana remote.
class CompactStep5 : public Step5 {
protected:
    CompactStep5() : Step5(bstest::SampleWithType(14)) {}
};

TEST_F(CompactStep5, OneFourButtonRemoteAndPivana) {
    Open();
    EXPECT_EQ(Controls().Texts(IDC_REMOTE_TABS), (std::vector<std::string>{"KP4", "Pivana"}));
    EXPECT_EQ(Controls().Text(IDC_TOP_CAPTION), "KP4");
    // There is no KP10 tab here whose entries the KP4 could share, so the note about sharing has
    // no place.
    EXPECT_FALSE(Controls().IsShown(IDC_SHARE_NOTE));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aux 1", "None", "None", "None", "-", "-", "-", "-", "-", "-"}));
}

class OldAdapterStep : public StepSession {
protected:
    OldAdapterStep() : StepSession(Sample()) {}
    // Static because it runs before the base class is built; no member of the fixture exists at
    // that time.
    static testsupport::SampleInstallation Sample() {
        testsupport::SampleInstallation sample;
        sample.adapterVersion = "3.1 Build 200";
        sample.layout4 = false;
        return sample;
    }
};

TEST_F(OldAdapterStep, NoPumpTableIsShownOrSent) {
    NoFlows sides;
    CStep4Dlg pumps(view, sides, model);
    pumps.OnInitDialog();
    // Without a pump table the step still opens, with no type selected rather than a type read
    // from bytes that are not there.
    EXPECT_EQ(view.Shown().Selection(IDC_PUMP_TYPE), -1);
    CStep5Dlg remotes(view, model);
    remotes.OnInitDialog();
    view.Pick(remotes, kRemoteButtonIds[0], 0);
    const auto writes = TableWrites();
    // This one write belongs to the remote button. Opening the pump step has sent nothing.
    ASSERT_EQ(writes.size(), 1u);
    // Element 0 is a place holder, so that an index equals its table's number. Nine elements thus
    // end with table 8, and table 9, the pumps, is left out.
    EXPECT_EQ(writes[0].tables.size(), 1u + 8u);  // tables 1 to 8 only
    EXPECT_EQ(writes[0].tables[3][0], 0);
}

}  // namespace
