// The panels of the pool page's Main tab: the feature page's pages of
// twenty, the heat panel's set-point steps, heat modes and indicators, and
// the circuit buttons of both.
#include <gtest/gtest.h>

#include "vistrel/home/pool/poolcircuitpage.h"
#include "vistrel/home/pool/poolcircuitpage_peer.h"
#include "vistrel/home/pool/poolheat.h"
#include "vistrel/home/pool/poolheatpage_peer.h"
#include "vistrel/home/pool/poolmainpage.h"
#include "vistrel/home/pool/poolmainpage_peer.h"
#include "vistrel/home/pool_fixture.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/text/zvlabel.h"

namespace {

using pooltest::Circuit;

// Builds count circuits with ids from 600 and names from F0, so Features(3) gives 600, 601 and
// 602. The last argument of Circuit is the interface; it has to stay 2, because that is the
// interface FeaturePageTest::Build asks the model for.
ConfigFixture Features(int count) {
    ConfigFixture config;
    config.circuits.clear();
    for (int i = 0; i < count; ++i) config.circuits.push_back(Circuit(600 + i, "F" + std::to_string(i), 0, 2));
    return config;
}

class FeaturePageTest : public pooltest::PoolTest {
protected:
    // The page works on the caller's model through its address, so a test can change the model
    // afterwards and let the page pick the change up with UpdateButtons.
    CPoolCircuitPage* Build(CBasinSetup& model) {
        CPoolCircuitList features;
        model.GetCircuitsByInterface(features, 2);
        return Keep(new CPoolCircuitPage(window.get(), CZVRect(0, 0, 700, 200), &model, features));
    }
    // Command ids in the order the buttons are shown, which lets a test compare a whole page of
    // buttons at once.
    static std::vector<int> Ids(const CPoolCircuitPage& page) {
        std::vector<int> ids;
        for (int i = 0; i < page.GetShown().GetCount(); ++i)
            ids.push_back(page.GetShown().GetButton(i)->GetCommandId());
        return ids;
    }
};

TEST_F(FeaturePageTest, TwentyToAPageWithArrowsToTheOthers) {
    auto model = Model(Features(23));
    CPoolCircuitPage* page = Build(*model);
    ASSERT_EQ(page->GetShown().GetCount(), 20);
    CZVCheckButton* first = page->GetShown().GetButton(0);
    CZVCheckButton* sixth = page->GetShown().GetButton(5);
    // With five to a row, index 5 is the first button of the second row: same x as index 0, larger
    // y. Indexes 15 and 19 are both in row 3 counted from 0 (15 / 5 and 19 / 5), the last row of a
    // full page.
    EXPECT_EQ(sixth->GetX(), first->GetX());  // 5 columns
    EXPECT_GT(sixth->GetY(), first->GetY());
    EXPECT_EQ(page->GetShown().GetButton(19)->GetY(), page->GetShown().GetButton(15)->GetY());  // 4 rows
    EXPECT_TRUE(page->GetNext()->IsShown());
    EXPECT_FALSE(CPoolCircuitPageTestPeer::Previous(*page)->IsShown());

    page->GetNext()->OnCommand(CPoolCircuitPage::kNextId);
    EXPECT_EQ(CPoolCircuitPageTestPeer::FirstIndex(*page), 20);
    // Command ids number the places on the page, not the circuits: the second page starts at 1400
    // again although its first circuit has index 20. A handler must therefore add the first index
    // to find the circuit. Of 23 features, 23 - 20 = 3 are left here.
    EXPECT_EQ(Ids(*page), (std::vector<int>{1400, 1401, 1402}));
    EXPECT_EQ(page->GetShown().GetButton(2)->GetY(), page->GetShown().GetButton(0)->GetY());  // one row
    EXPECT_FALSE(page->GetNext()->IsShown());
    EXPECT_TRUE(CPoolCircuitPageTestPeer::Previous(*page)->IsShown());
    // Showing the page as a whole must not bring back an arrow that has no page to lead to.
    page->Show(true, false);  // the hidden arrow stays hidden
    EXPECT_FALSE(page->GetNext()->IsShown());

    CPoolCircuitPageTestPeer::Previous(*page)->OnCommand(CPoolCircuitPage::kPreviousId);
    EXPECT_EQ(page->GetShown().GetCount(), 20);
    EXPECT_TRUE(page->GetNext()->IsShown());
}

TEST_F(FeaturePageTest, FewFeaturesKeepTheirButtonsNarrow) {
    auto model = Model(Features(3));
    CPoolCircuitPage* page = Build(*model);
    ASSERT_EQ(page->GetShown().GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_LE(page->GetShown().GetButton(i)->GetWidth(), 223);
    EXPECT_FALSE(page->GetNext()->IsShown());
    EXPECT_FALSE(CPoolCircuitPageTestPeer::Previous(*page)->IsShown());
}

TEST_F(FeaturePageTest, AButtonSwitchesItsCircuitAndFollowsTheStatus) {
    auto model = Model(Features(3));
    CPoolCircuitPage* page = Build(*model);
    CZVCheckButton* button = page->GetShown().GetButton(1);
    button->SetCheck(true, false);  // as a touch leaves it
    button->OnCommand(button->GetCommandId());
    // Button 1 stands for the second feature, id 601, and the trailing 1 switches it on.
    EXPECT_EQ(Sent(ZVM_POOL_SETCIRCUIT), (std::vector<std::vector<int32_t>>{{0, 601, 1}}));
    // No status has been read yet, so the model takes the new state from the command itself,
    // without waiting for an answer.
    EXPECT_EQ(model->FindCircuitById(601)->GetState(), 1);

    StatusFixture status;
    // The status reverses what the touch left: 600 goes on and 601 off. Both buttons have to
    // change, so neither check can pass on a value left over from before. Each row starts with the
    // circuit's id and state.
    status.circuits = {{600, 1, 0, 0, 0, 0}, {601, 0, 0, 0, 0, 0}};
    model->ReadStatus(*StatusMessage(status));
    page->UpdateButtons(false);
    EXPECT_TRUE(page->GetShown().GetButton(0)->GetCheck());
    EXPECT_FALSE(button->GetCheck());
}

TEST_F(FeaturePageTest, ACircuitWithItsDelayBlinks) {
    StatusFixture status;
    // Both circuits are on and differ only in the last value of the row, the delay, so any
    // difference in blinking comes from that alone.
    status.circuits = {{600, 1, 0, 0, 0, 1}, {601, 1, 0, 0, 0, 0}};
    auto model = Model(Features(2), &status);
    CPoolCircuitPage* page = Build(*model);
    page->UpdateButtons(false);
    std::vector<int> delayed, steady;
    for (int step = 0; step < 4; ++step) {
        // Each tick flips the button of the delayed circuit. It starts checked because its circuit
        // is on, so the four ticks read 0, 1, 0, 1, while the other button stays at 1.
        page->OnTimer();
        delayed.push_back(page->GetShown().GetButton(0)->GetCheck());
        steady.push_back(page->GetShown().GetButton(1)->GetCheck());
    }
    EXPECT_EQ(delayed, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(steady, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(FeaturePageTest, ABodyWithOnlyItsOwnCircuitGetsNoPanel) {
    ConfigFixture config;
    // The pool side (interface 0) has nothing but the pool's own circuit, so body 0 gets no panel.
    // The spa side (interface 1) has a light besides the spa, so body 1 gets one. Jets, on
    // interface 2, is the single button of the feature page.
    config.circuits = {Circuit(501, "Pool", 2, 0), Circuit(500, "Spa", 1, 1), Circuit(502, "Spa Light", 7, 1),
                       Circuit(503, "Jets", 0, 2)};
    auto model = Model(config);
    auto* main = Keep(new CPoolMainPage(window.get(), CZVRect(100, 0, 700, 550), model.get()));
    EXPECT_EQ(CPoolMainPageTestPeer::HeatPanel(*main, 0), nullptr);
    ASSERT_NE(CPoolMainPageTestPeer::HeatPanel(*main, 1), nullptr);
    EXPECT_EQ(CPoolMainPageTestPeer::HeatPanel(*main, 1)->GetY(), 0);  // the spa's panel at the top
    ASSERT_NE(CPoolMainPageTestPeer::FeaturePage(*main), nullptr);
    EXPECT_EQ(CPoolMainPageTestPeer::FeaturePage(*main)->GetShown().GetCount(), 1);
    // The feature page reaches down to the end of the main page whatever stands above it; its
    // lower edge comes to 551 for a height of 550.
    EXPECT_EQ(
        CPoolMainPageTestPeer::FeaturePage(*main)->GetY() + CPoolMainPageTestPeer::FeaturePage(*main)->GetHeight(),
        551);
}

class HeatPanelTest : public pooltest::PoolTest {
protected:
    // Body 0 of a configuration with count pool-side circuits besides the pool.
    CPoolHeatPage* Build(CBasinSetup& model, int larger = 0) {
        CPoolCircuitList side;
        model.GetCircuitsByInterface(side, 0);
        // Takes out the pool's own circuit, which has function 2, so the panel gets buttons for
        // the others only: Pool(0, 6) has seven circuits and leaves six here.
        CBasinSetup::RemoveByFunction(side, 2);
        return Keep(new CPoolHeatPage(window.get(), CZVRect(0, 0, 750, 200), &model, 0, model.GetBody0Name(), side,
                                      larger ? larger : side.GetCount()));
    }
    // The first two set points, 40 and 90, are the limits of body 0 that the arrow tests run into.
    // Side circuits get ids from 510, clear of the pool's 501.
    static ConfigFixture Pool(uint32_t equipment, int sideCircuits = 1) {
        ConfigFixture config;
        config.equipmentFlags = equipment;
        config.setPoints = {40, 90, 50, 104};
        config.circuits = {Circuit(501, "Pool", 2, 0)};
        for (int i = 0; i < sideCircuits; ++i)
            config.circuits.push_back(Circuit(510 + i, "S" + std::to_string(i), 0, 0));
        return config;
    }
    // A status of body 0 alone, at 80 degrees.
    static StatusFixture At(int32_t setPoint, int32_t heatStatus = 0, int32_t mode = 0) {
        StatusFixture status;
        status.bodies = {{0, 80, heatStatus, setPoint, 0, mode}};
        return status;
    }
    static std::string Text(CZVLabel* label) { return label->GetText().GetAnsi(); }
    // The button takes root coordinates, so a point 5 in from its corner is converted first. There
    // is no release: the button stays held, which is what starts the repeat.
    void Press(CZVButton* button) {
        clock.Advance(1000);  // no click just before
        button->OnLButtonDown(button->ToRootX(5), button->ToRootY(5), 0);
    }
};

TEST_F(HeatPanelTest, ArrowsStepWithinTheLimitsAndSendEachStep) {
    auto model = Model(Pool(0));
    CPoolHeatPage* panel = Build(*model);
    panel->GetArrow(CPoolHeatPage::kUpId)->OnCommand(CPoolHeatPage::kUpId);
    EXPECT_TRUE(Sent(ZVM_POOL_SETSETPOINT).empty());  // no status yet: no set point to step

    struct Case {
        int32_t start;
        int id;
        std::vector<std::vector<int32_t>> sent;
        const char* shown;
    } cases[] = {
        {90, CPoolHeatPage::kUpId, {}, "90 F"},  // at the maximum
        {90, CPoolHeatPage::kDownId, {{0, 0, 89}}, "89 F"},
        {40, CPoolHeatPage::kDownId, {}, "40 F"},  // at the minimum
        {40, CPoolHeatPage::kUpId, {{0, 0, 41}}, "41 F"},
    };
    for (const Case& c : cases) {
        // All cases share one panel and one link. Clearing what was sent and setting the start
        // value anew keeps a case from seeing the step of the one before.
        link.sent.clear();
        panel->UpdateFromStatus(80, 0, c.start, 0);
        panel->GetArrow(c.id)->OnCommand(c.id);
        // A sent step carries the body in its second value and the new set point in its third:
        // down from 90 gives 0, 0, 89. At a limit nothing is sent and the label keeps its value.
        EXPECT_EQ(Sent(ZVM_POOL_SETSETPOINT), c.sent) << c.start << " " << c.id;
        EXPECT_EQ(Text(CPoolHeatPageTestPeer::SetPointLabel(*panel)), c.shown) << c.start << " " << c.id;
    }
}

TEST_F(HeatPanelTest, AHeldArrowSendsOneStepPerRepeatAndAStatusKeepsTheLabels) {
    auto model = Model(Pool(0));
    CPoolHeatPage* panel = Build(*model);
    panel->UpdateFromStatus(80, 0, 60, 0);
    CZV3DButton* down = panel->GetArrow(CPoolHeatPage::kDownId);
    Press(down);
    ASSERT_TRUE(down->IsPressed());
    // Holds the arrow for 40 * 50 = 2000 ms of the test's clock; the idle calls give the repeat
    // its chance to run.
    for (int i = 0; i < 40; ++i) {
        clock.Advance(50);
        window->OnIdle(false);
    }
    const size_t steps = Sent(ZVM_POOL_SETSETPOINT).size();
    EXPECT_GE(steps, 3u);
    // Every step sent must lower the set point by exactly one, whatever the repeat rate: after 3
    // steps the last one sent is 57. Starting at 60 leaves 20 steps before the minimum of 40.
    EXPECT_EQ(Sent(ZVM_POOL_SETSETPOINT).back()[2], 60 - static_cast<int32_t>(steps));
    const std::string shown = Text(CPoolHeatPageTestPeer::SetPointLabel(*panel));
    // The arguments are temperature, heat status, set point and heat mode. While the arrow is
    // held, both labels keep their text, so the display doesn't jump under the finger, but the set
    // point of 70 is stored and the mode button follows at once.
    panel->UpdateFromStatus(77, 0, 70, 3);  // while held
    EXPECT_EQ(Text(CPoolHeatPageTestPeer::SetPointLabel(*panel)), shown);
    EXPECT_EQ(Text(CPoolHeatPageTestPeer::TemperatureLabel(*panel)), "80 F");
    EXPECT_EQ(CPoolHeatPageTestPeer::SetPoint(*panel), 70);
    EXPECT_TRUE(panel->GetModeButton(CPoolHeatPage::kModeHeat)->GetCheck());
}

TEST_F(HeatPanelTest, ModeButtonsAndIndicatorsFollowTheEquipment) {
    struct Case {
        uint32_t equipment;
        std::vector<const char*> modes;  // in the row's order
        const char* third;
    } cases[] = {
        {0x0, {"Off", "Heat"}, nullptr},
        {0x1, {"Off", "Heat", "Solar Pref.", "Solar"}, "Solar"},
        {0x2, {"Off", "Heat", "H.Pump Pref", "H.Pump"}, "H.Pump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipment);
        link = FakeLink();
        auto model = Model(Pool(c.equipment));
        CPoolHeatPage* panel = Build(*model);
        std::vector<CZVCheckButton*> row;
        // A mode the equipment doesn't offer has no button and is skipped, so the row holds two
        // buttons without solar or heat pump and four with either.
        for (int mode : {CPoolHeatPage::kModeOff, CPoolHeatPage::kModeHeat, CPoolHeatPage::kModeSolarPreferred,
                         CPoolHeatPage::kModeSolar})
            if (CZVCheckButton* button = panel->GetModeButton(mode)) row.push_back(button);
        ASSERT_EQ(row.size(), c.modes.size());
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(std::string(row[i]->GetText().GetAnsi()), c.modes[i]);
            if (i > 0) {
                EXPECT_GT(row[i]->GetX(), row[i - 1]->GetX());
            }
        }
        // A missing indicator is compared as an empty text, which lets one check cover the case
        // without a third indicator too.
        EXPECT_EQ(CPoolHeatPageTestPeer::Indicator(*panel, 2) ? Text(CPoolHeatPageTestPeer::Indicator(*panel, 2))
                                                              : std::string(),
                  c.third ? c.third : "");
        // The panel has to go while this round's model, which it points to, still exists; the
        // model ends with the loop body.
        Drop(panel);
    }
}

TEST_F(HeatPanelTest, AModeIsSentAndShown) {
    auto model = Model(Pool(0x1));
    CPoolHeatPage* panel = Build(*model);
    CZVCheckButton* solar = panel->GetModeButton(CPoolHeatPage::kModeSolar);
    solar->OnCommand(solar->GetCommandId());
    // The third value is the mode, 1 for solar, after body 0. The buttons change right after the
    // command, with no status in between.
    EXPECT_EQ(Sent(ZVM_POOL_SETHEATMODE), (std::vector<std::vector<int32_t>>{{0, 0, 1}}));
    EXPECT_TRUE(solar->GetCheck());
    EXPECT_FALSE(panel->GetModeButton(CPoolHeatPage::kModeOff)->GetCheck());
}

TEST_F(HeatPanelTest, StatusTintsItsIndicators) {
    auto model = Model(Pool(0x1));
    CPoolHeatPage* panel = Build(*model);
    // An indicator that isn't lit has the panel's own face color, so the expected values are
    // worked out from it and not written as constants.
    const COLORREF face = panel->GetFaceColor();
    // Status 0 lights only the off indicator, 1 only solar, and 3 heater and solar together. A
    // COLORREF has red in its low byte, so 0xFF0000 is blue and 0x0000FF red.
    struct Case {
        int status;
        COLORREF off, heater, solar;
    } cases[] = {
        {0, MixColors(0xFF0000, face, 0.75), face, face},
        {3, face, MixColors(0x0000FF, face, 0.75), MixColors(0x0064C8, face, 0.75)},
        {1, face, face, MixColors(0x0064C8, face, 0.75)},
    };
    // The same panel goes through all statuses, so each one must also clear the tints of the one
    // before.
    for (const Case& c : cases) {
        panel->ShowHeatStatus(c.status, false);
        EXPECT_EQ(CPoolHeatPageTestPeer::Indicator(*panel, 0)->GetFaceColor(), c.off) << c.status;
        EXPECT_EQ(CPoolHeatPageTestPeer::Indicator(*panel, 1)->GetFaceColor(), c.heater) << c.status;
        EXPECT_EQ(CPoolHeatPageTestPeer::Indicator(*panel, 2)->GetFaceColor(), c.solar) << c.status;
    }
}

TEST_F(HeatPanelTest, SixCircuitsFormTwoColumnsOfThreeWithoutGaps) {
    StatusFixture status = At(80);
    status.circuits = {{512, 0, 0, 0, 0, 0}};
    auto model = Model(Pool(0, 6), &status);
    CPoolHeatPage* panel = Build(*model);
    const CCircuitButtons& buttons = CPoolHeatPageTestPeer::CircuitButtons(*panel);
    ASSERT_EQ(buttons.GetCount(), 6);
    // Buttons fill a column downwards before the next begins: 0 to 2 in the first, 3 to 5 in the
    // second.
    EXPECT_EQ(buttons.GetButton(3)->GetY(), buttons.GetButton(0)->GetY());  // second column
    EXPECT_GT(buttons.GetButton(3)->GetX(), buttons.GetButton(0)->GetX());
    // The second button starts exactly where the first ends, so there is no gap between them.
    EXPECT_EQ(buttons.GetButton(1)->GetY(), buttons.GetButton(0)->GetY() + buttons.GetButton(0)->GetHeight());
    EXPECT_EQ(buttons.GetButton(2)->GetCommandId(), 1402);

    // Command 1402 is index 2, circuit 510 + 2 = 512. The status gave it as off, so the command
    // switches it on.
    buttons.GetButton(2)->OnCommand(1402);  // switched to the opposite of its state
    EXPECT_EQ(Sent(ZVM_POOL_SETCIRCUIT), (std::vector<std::vector<int32_t>>{{0, 512, 1}}));
}

}  // namespace
