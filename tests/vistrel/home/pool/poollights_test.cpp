// The pool page's Lights tab: its layout by the controller's equipment, the
// colour-light commands and their progress, the level rows of the lights,
// and the colour set and swim delay set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cover_cases.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "support/zvchkbutton_peer.h"
#include "vistrel/home/pool/colorlightspage.h"
#include "vistrel/home/pool/colorlightspage_peer.h"
#include "vistrel/home/pool/poolcolorswatches.h"
#include "vistrel/home/pool/poolcolorswatches_peer.h"
#include "vistrel/home/pool/pooldimmerpopup.h"
#include "vistrel/home/pool/poollightlist.h"
#include "vistrel/home/pool/poollightlist_peer.h"
#include "vistrel/home/pool/poollightrow_peer.h"
#include "vistrel/home/pool/poolstagselwnd.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/rows/advlbitem.h"
#include "vistrel/rows/advlbitem_peer.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/lists/scrollpanel.h"
#include "widgets/lists/textlist.h"
#include "widgets/tabs/trregion.h"

namespace {

using pooltest::Circuit;

// Lights: a dimmer, a quarter dimmer and a switched light in group 4, colour lights in group 3.
ConfigFixture Lights(uint32_t equipment, int32_t features, int colourLights = 2) {
    // Builds the configuration the tests share. The three lights in group 4 have functions 8, 18
    // and 7, so they take the three kinds of level buttons; the colour lights get ids from 710 up
    // in group 3. A test picks the layout through the two flag arguments.
    ConfigFixture config;
    config.equipmentFlags = equipment;
    config.trailing = features;
    config.circuits = {Circuit(700, "Pool Dimmer", 8, 4), Circuit(701, "Step Lights", 18, 4),
                       Circuit(702, "Pool Light", 7, 4)};
    for (int i = 0; i < colourLights; ++i) {
        CircuitFixture light = Circuit(710 + i, "Colour " + std::to_string(i), 11, 3);
        // Positions run against the ids: with two lights, 710 gets position 2 and 711 gets 1. A
        // list that merely kept the order of the configuration would therefore differ from one
        // sorted by position.
        light.colorPosition = static_cast<uint8_t>(colourLights - i);
        config.circuits.push_back(light);
    }
    // The values are COLORREFs, with red in the low byte, so 0xFF0000 is blue. A light's colour
    // set is an index into this list.
    config.colors = {{"White", 0xFFFFFF}, {"Light Green", 0x00FF00}, {"Blue", 0xFF0000}, {"Deep Magenta", 0xC800C8}};
    return config;
}

// Builds the Lights tab on a model made from a test's configuration and finds its command buttons
// by command number. Expectations about what goes to the gateway read the recorded messages
// through Sent.
class LightsTest : public pooltest::PoolTest {
protected:
    CColorLightsPage* Page(CBasinSetup& model) {
        return Keep(new CColorLightsPage(window.get(), CZVRect(10, 10, 780, 560), &model));
    }
    // The button of a colour-light command in the page's lower part, found by the command it
    // sends; null where the page has none.
    static CZVCheckButton* CommandButton(CColorLightsPage* page, int command) {
        // The search covers the lower part alone. One layout below has no lower part, so the
        // search is then given null and has to find nothing.
        return testsupport::FindWindow<CZVCheckButton>(
            CColorLightsPageTestPeer::Lower(*page), [command](const CZVCheckButton* button) {
                return button->GetCommandId() == CColorLightsPage::kFirstCommandId + command;
            });
    }
    static int ShownCommands(CColorLightsPage& page) {
        int shown = 0;
        // A button can exist without being shown: the tabbed lower part makes 18 of them and hides
        // those of the page that is not in front. Counting the shown ones tells the two pages
        // apart.
        for (int i = 0; i < CColorLightsPage::kCommandCount; ++i)
            if (CZVCheckButton* button = CommandButton(&page, i)) shown += button->IsShown() ? 1 : 0;
        return shown;
    }
    testsupport::Image565 Screen() {
        // The whole window is painted before its surface is copied, so the picture does not depend
        // on what earlier steps left unpainted.
        window->PaintAll();
        return testsupport::ImageOf(*window->GetScreen());
    }
};

// Builds the page for three sets of flags and checks which parts it makes. The last case keeps its
// three upper tabs but has no lower part at all, so the number of tabs says nothing about whether
// commands exist.
TEST_F(LightsTest, TheLayoutFollowsTheEquipment) {
    struct Case {
        uint32_t equipment;
        int32_t features;
        int tabs;
        int lowerHeight;  // 0: none
        int commands;
        bool tabbedLower;
    };
    const Case cases[] = {
        {0x08, 0x02, 3, 157, 18, true},
        {0x00, 0x01, 1, 75, 5, false},
        {0x808, 0x03, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto model = Model(Lights(c.equipment, c.features));
        CColorLightsPage* page = Page(*model);
        EXPECT_EQ(CColorLightsPageTestPeer::Upper(*page)->GetTabs()->GetTabCount(), c.tabs) << c.equipment;
        EXPECT_EQ(CColorLightsPageTestPeer::Lower(*page) ? CColorLightsPageTestPeer::Lower(*page)->GetHeight() : 0,
                  c.lowerHeight)
            << c.equipment;
        EXPECT_EQ(dynamic_cast<CTRRegion*>(CColorLightsPageTestPeer::Lower(*page)) != nullptr, c.tabbedLower)
            << c.equipment;
        int commands = 0;
        for (int i = 0; i < CColorLightsPage::kCommandCount; ++i) commands += CommandButton(page, i) ? 1 : 0;
        EXPECT_EQ(commands, c.commands) << c.equipment;
        // Of the commands made, five at most are shown on opening: 18 give 5, 5 give 5 and 0 give
        // 0.
        EXPECT_EQ(ShownCommands(*page), std::min(c.commands, 5)) << c.equipment;
        EXPECT_NE(testsupport::FindWindow<CPoolDimmerPopup>(page), nullptr);
        // The model lives for one pass of the loop and the page was given a pointer to it, so the
        // page is dropped before the model goes.
        Drop(page);
    }
}

TEST_F(LightsTest, GlaviroShowsThirteenButtonsInTwoRowsInPlaceOfTheFirstFive) {
    auto model = Model(Lights(0x08, 0x02));
    CColorLightsPage* page = Page(*model);
    EXPECT_TRUE(page->OnCommand(CColorLightsPage::kGlaviroPage));
    // Commands 5 to 17 are shown, which makes 13. They stand as six in the upper row (5 to 10) and
    // seven in the lower (11 to 17); the checks below compare the ends of those rows.
    EXPECT_EQ(ShownCommands(*page), 13);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(CommandButton(page, i)->IsShown());
    EXPECT_EQ(CommandButton(page, 5)->GetY(), CommandButton(page, 10)->GetY());
    EXPECT_EQ(CommandButton(page, 11)->GetY(), CommandButton(page, 17)->GetY());
    EXPECT_GT(CommandButton(page, 11)->GetY(), CommandButton(page, 5)->GetY());
    EXPECT_EQ(std::string(CommandButton(page, 15)->GetText().GetAnsi()), "Red");
    EXPECT_EQ(CommandButton(page, 15)->GetTextColor(), 0x0A0A0Au);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "pool_lights"));
}

TEST_F(LightsTest, ACommandGoesToTheGatewayAndClearsEveryCheck) {
    auto model = Model(Lights(0x08, 0x02));
    CColorLightsPage* page = Page(*model);
    // A touch would leave the button checked, so the check is set by hand before the command runs.
    // The page has to take it off again, as only reported progress marks a command as running.
    CommandButton(page, 3)->SetCheck(true, false);
    EXPECT_TRUE(page->OnCommand(CColorLightsPage::kFirstCommandId + 3));
    // The number sent is the command id less kFirstCommandId, here 3.
    EXPECT_EQ(Sent(ZVM_POOL_LIGHTCOMMAND), (std::vector<std::vector<int32_t>>{{0, 3}}));
    EXPECT_EQ(CommandButton(page, 3)->GetCheck(), 0);
}

// Feeds one page a series of progress reports. Because the page is kept between cases, a case also
// shows that the blinking of the one before it has stopped.
TEST_F(LightsTest, ProgressBlinksTheRunningCommandAndFillsTheBar) {
    struct Case {
        int command, progress, total;
        int blinking;  // -1: none
        int level;
    };
    // The level is progress * 100 / total, so 5 of 20 gives 25. A total of 0 gives 0 instead of a
    // division, and a progress of -5 stays at 0. Commands outside 0 to 17 (40, 18, -3) blink no
    // button yet still fill the bar. Progress and total both 0 stop the blinking, while 7 of 0
    // leaves command 4 blinking.
    const Case cases[] = {
        {3, 5, 20, 3, 25}, {1, 0, 0, -1, 0},  {40, 1, 2, -1, 50},  {18, 1, 1, -1, 100},
        {4, 7, 0, 4, 0},   {2, -5, 20, 2, 0}, {-3, 5, 20, -1, 25},
    };
    auto model = Model(Lights(0x08, 0x02));
    CColorLightsPage* page = Page(*model);
    CZVLevelBar* bar = testsupport::FindWindow<CZVLevelBar>(page);
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        page->OnSubPageUpdate("Synchronizing...", c.command, c.progress, c.total);
        for (int i = 0; i < CColorLightsPage::kCommandCount; ++i)
            EXPECT_EQ(CZVCheckButtonTestPeer::IsBlinking(*CommandButton(page, i)), i == c.blinking)
                << c.command << " " << i;
        EXPECT_EQ(bar->GetLevel(), c.level) << c.command;
        EXPECT_EQ(std::string(bar->GetText().GetAnsi()), "Synchronizing...");
    }
    // These flags give a page without a lower part, hence without bar or buttons; a report must
    // pass through it harmlessly.
    auto plain = Model(Lights(0x800, 0x01));
    CColorLightsPage* bare = Page(*plain);
    bare->OnSubPageUpdate("Synchronizing...", 3, 5, 20);  // nothing to show
    EXPECT_EQ(testsupport::FindWindow<CZVLevelBar>(bare), nullptr);
}

// Progress that comes while the page is covered (a pop-up open over it, the idle screen up) fills
// the bar, which shows it once uncovered.
TEST_F(LightsTest, ProgressThatComesWhileCoveredFillsTheBarOnceUncovered) {
    auto model = Model(Lights(0x08, 0x02));
    CColorLightsPage* page = Page(*model);
    CZVLevelBar* bar = testsupport::FindWindow<CZVLevelBar>(page);
    ASSERT_NE(bar, nullptr);
    window->PaintAll();
    int progress = 0;
    for (const vistreltest::CoverCase& c : vistreltest::kCoverCases) {
        SCOPED_TRACE(c.cover);
        // The progress grows with each kind of cover, so a bar still showing the previous value
        // would be noticed. Out of a total of 20, 5 gives level 25 and 10 gives 50, which is the
        // progress * 5 expected below.
        progress += 5;
        c.set(*window, true);
        page->OnSubPageUpdate("Synchronizing...", 3, progress, 20);
        RunLoopPass();  // the main loop's pass while covered
        c.set(*window, false);
        // The pass after uncovering is the one that has to bring the bar to the screen; no whole
        // repaint is asked for before the comparison.
        RunLoopPass();
        EXPECT_EQ(bar->GetLevel(), progress * 5);
        EXPECT_TRUE(vistreltest::ShowsAsRepainted(*window, *bar));
    }
}

// ---- the level rows

TEST(DimmerRowsTest, LevelsAndMarksFollowTheFunction) {
    struct Level {
        int id, level;
    };
    // From 1003 to 1010 the id less 1000 is the level in tens: 1006 is 60. 1001 stands for 1,
    // plain on, and the quarter levels 25 and 75 have ids of their own, 1011 and 1012. 1002 and
    // 1013 lie beside valid ids but name no level, so they give -1.
    for (const Level& l : {Level{1000, 0}, Level{1001, 1}, Level{1003, 30}, Level{1006, 60}, Level{1010, 100},
                           Level{1011, 25}, Level{1012, 75}, Level{1002, -1}, Level{1013, -1}})
        EXPECT_EQ(CPoolDimmerPopup::LevelOf(l.id), l.level) << l.id;
    struct Mark {
        int function, state, index;
    };
    // Function 8 has nine buttons, from 100% at index 0 down to 30% at 7, then Off at 8. A state
    // between two levels marks the higher one: 31 marks index 6, and 1 or 10 mark 7. States above
    // 100 mark the first button, and those of 0 or less mark Off. Function 18 rounds nothing: 40
    // is none of its quarter levels and marks Off at 4. Function 7 has On at 0 and Off at 1.
    for (const Mark& m : {Mark{8, 60, 4}, Mark{8, 100, 0}, Mark{8, 0, 8}, Mark{8, -5, 8}, Mark{8, 1, 7}, Mark{8, 10, 7},
                          Mark{8, 30, 7}, Mark{8, 31, 6}, Mark{8, 101, 0}, Mark{8, 255, 0}, Mark{18, 75, 1},
                          Mark{18, 40, 4}, Mark{18, 0, 4}, Mark{7, 1, 0}, Mark{7, 0, 1}})
        EXPECT_EQ(CPoolDimmerPopup::MarkedIndex(m.function, m.state), m.index) << m.function << " " << m.state;
}

TEST_F(LightsTest, EachLightGetsTheButtonsOfItsFunctionAndALevelPressGoesOut) {
    StatusFixture status;
    status.circuits = {{700, 60, 0, 0, 0, 0}, {701, 40, 0, 0, 0, 0}, {702, 1, 0, 0, 0, 0}};
    auto model = Model(Lights(0x08, 0x02), &status);
    auto* popup = Keep(new CPoolDimmerPopup(window.get(), CZVRect(0, 0, 700, 400), model.get()));
    popup->OnStatusUpdate();
    ASSERT_EQ(popup->GetList()->GetCount(), 5);  // group 4, then group 3
    struct Row {
        int count, width;
        int marked;
    };
    // The buttons of a row share the same 360 pixels whatever their number: 9 * 40, 5 * 72 and 2 *
    // 180. The states 60, 40 and 1 from the status mark indexes 4, 4 and 0.
    const Row rows[] = {{9, 40, 4}, {5, 72, 4}, {2, 180, 0}};
    for (int i = 0; i < 3; ++i) {
        CAdvLBItem* row = popup->GetRow(i);
        ASSERT_EQ(row->GetSubItemCount(), rows[i].count) << i;
        EXPECT_EQ(CAdvLBItemTestPeer::SubItem(*row, 0).width, rows[i].width) << i;
        for (int k = 0; k < row->GetSubItemCount(); ++k)
            EXPECT_EQ(CAdvLBItemTestPeer::SubItem(*row, k).chosen, k == rows[i].marked);
    }
    EXPECT_EQ(std::string(CZVString(CAdvLBItemTestPeer::SubItem(*popup->GetRow(0), 4).caption).GetAnsi()), "60%");
    EXPECT_EQ(std::string(CZVString(CAdvLBItemTestPeer::SubItem(*popup->GetRow(1), 4).caption).GetAnsi()), "Off");

    // A level press names no light itself; the popup takes the light from the list's selected row.
    // Without a selection the command still counts as handled, but nothing is sent.
    EXPECT_TRUE(popup->OnCommand(1003));  // no row chosen: nothing
    EXPECT_TRUE(Sent(ZVM_POOL_SETCIRCUIT).empty());
    popup->GetList()->SelectIndex(0, false);
    EXPECT_TRUE(popup->OnCommand(1003));
    EXPECT_EQ(Sent(ZVM_POOL_SETCIRCUIT), (std::vector<std::vector<int32_t>>{{0, 700, 30}}));
    // The model and the mark change with the press itself, before any status comes back. Index 7
    // is the 30% button.
    EXPECT_EQ(model->FindCircuitById(700)->GetState(), 30);
    EXPECT_EQ(CAdvLBItemTestPeer::SubItem(*popup->GetRow(0), 7).chosen, 1);
}

TEST_F(LightsTest, ManyLightsTakeSmallerRows) {
    // The switch comes between 19 and 20 lights. The row height is not chosen to fit the popup: 19
    // rows of 40 take 760 and 20 rows of 28 take 560, both more than its 400.
    for (const auto& [count, height] : {std::pair{20, 28}, std::pair{19, 40}}) {
        ConfigFixture config = Lights(0x08, 0x02, 0);
        // The three lights in group 4 are removed as well, so the list holds exactly the number of
        // lights under test.
        config.circuits.clear();
        for (int i = 0; i < count; ++i) config.circuits.push_back(Circuit(800 + i, "L" + std::to_string(i), 7, 4));
        auto model = Model(config);
        CPoolDimmerPopup popup(window.get(), CZVRect(0, 0, 700, 400), model.get());
        EXPECT_EQ(popup.GetList()->GetRowHeight(), height) << count;
    }
}

// ---- the set-up

TEST_F(LightsTest, LoadDefaultsSetsTheDelaysAndSendsEachLight) {
    auto model = Model(Lights(0x08, 0x02, 4));
    auto* list = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 700, 400), model.get(), 0));
    ASSERT_EQ(list->GetRowCount(), 4);
    EXPECT_TRUE(list->OnCommand(CPoolLightList::kLoadDefaultsId));
    std::vector<int> delays, starts;
    for (int i = 0; i < 4; ++i) {
        delays.push_back(list->GetRow(i)->GetCircuit()->GetColorStagger());
        starts.push_back(CPoolLightRowTestPeer::Selector(*list->GetRow(i))->GetStart());
    }
    EXPECT_EQ(delays, (std::vector<int>{0, 10, 10, 10}));
    // A light's start is the sum of the delays of the rows above it. With delays of 0, 10, 10 and
    // 10 the second row still starts at 0, the third at 10 and the fourth at 20.
    EXPECT_EQ(starts, (std::vector<int>{0, 0, 10, 20}));
    EXPECT_EQ(Sent(ZVM_POOL_SETLIGHTCOLOR).size(), 4u);
}

TEST_F(LightsTest, TheArrowsStepTheDelayWrappingAndSendItOnRelease) {
    // A step is 2 units, and a unit is half a second. Results below 0 or above 120 wrap by 120: 0
    // - 2 becomes 118, 120 + 2 becomes 2, and 10 - 80 = -70 becomes 50. 120 itself is kept and
    // does not turn into 0.
    for (const auto& [delay, steps, expected] :
         {std::tuple{0, -1, 118}, std::tuple{118, 1, 120}, std::tuple{120, 1, 2}, std::tuple{10, -40, 50}})
        EXPECT_EQ(CPoolStagSelWnd::StepDelay(delay, steps), expected) << delay << " " << steps;
    auto model = Model(Lights(0x08, 0x02, 2));
    auto* list = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 700, 400), model.get(), 0));
    CPoolStagSelWnd* first = CPoolLightRowTestPeer::Selector(*list->GetRow(0));
    // One step left from a delay of 0 wraps to 118 half seconds, shown as 59 seconds.
    first->OnChildCommand(CPoolStagSelWnd::kLeftId, 1);
    EXPECT_EQ(std::string(first->GetDelayText().GetAnsi()), "Delay 59 Seconds");
    EXPECT_EQ(CPoolLightRowTestPeer::Selector(*list->GetRow(1))->GetStart(), 118);  // the row below follows
    // Stepping changes only what the tablet shows. The write waits for the release, so holding an
    // arrow does not send a message for each step.
    EXPECT_TRUE(Sent(ZVM_POOL_SETLIGHTCOLOR).empty());
    first->OnChildCommand(CPoolStagSelWnd::kReleaseId, 1);
    // The rows follow the model's sort, so the id is read from the row instead of being written
    // out here. The last value sent is the new delay, in half seconds.
    const int32_t id = list->GetRow(0)->GetCircuit()->GetCircuitId();
    EXPECT_EQ(Sent(ZVM_POOL_SETLIGHTCOLOR), (std::vector<std::vector<int32_t>>{{0, id, 0, 1, 118}}));
}

// A delay stepped shows in its strip, and in the strips of the rows below that follow it, at the
// pass's paint step as a whole repaint draws them.
TEST_F(LightsTest, ASteppedDelayShowsInTheStripsAsARepaintDrawsThem) {
    auto model = Model(Lights(0x08, 0x02, 2));
    auto* list = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 320, 240), model.get(), 0));
    window->PaintAll();
    // The frame before the step is kept so that the test can prove something changed. Without it,
    // strips that ignored the step would match a repaint too.
    const testsupport::Image565 before = testsupport::PresentedFrame(*largerScreen);
    CPoolLightRowTestPeer::Selector(*list->GetRow(0))->OnChildCommand(CPoolStagSelWnd::kLeftId, 1);
    window->PaintAndPresent();
    const testsupport::Image565 shown = testsupport::PresentedFrame(*largerScreen);
    EXPECT_FALSE(shown == before) << "the strips show the delay they showed";
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, vistreltest::RepaintedOffScreen(*window), "a delay stepped"));
}

TEST_F(LightsTest, TheSetUpPanelsLookRight) {
    auto model = Model(Lights(0x08, 0x02, 3));
    CColorLightsPage* page = Page(*model);
    // One light gets another colour set and one a delay of 5 seconds before the panels open, so
    // the pictures show more than default values.
    model->FindCircuitById(711)->SetColorSet(1);
    model->FindCircuitById(710)->SetColorStagger(10);
    page->OnCommand(CColorLightsPage::kColorSetPanel);
    ASSERT_NE(testsupport::FindWindow<CPoolLightList>(page), nullptr);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "pool_color_set"));
    page->OnCommand(CColorLightsPage::kSwimPanel);
    EXPECT_TRUE(testsupport::MatchesGolden(Screen(), "pool_swim_colors"));
}

TEST_F(LightsTest, ManyLightsScrollAndRowsFollowTheModelsSort) {
    // Nine lights need the scroll panel, while the three further down do without it in a rectangle
    // of the same size.
    auto many = Model(Lights(0x08, 0x02, 9));
    auto* scrolling = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 700, 500), many.get(), 1));
    EXPECT_NE(CPoolLightListTestPeer::ScrollPanel(*scrolling), nullptr);  // pitch 52
    Drop(scrolling);

    ConfigFixture config = Lights(0x08, 0x02, 3);
    // Light 712 alone is put first; 710 and 711 tie at position 4. The expected order is therefore
    // taken from the model's own sort, so that the rows must settle the tie as it does.
    for (CircuitFixture& c : config.circuits) c.colorPosition = c.id == 712 ? 0 : 4;
    auto model = Model(config);
    CPoolCircuitList sorted;
    model->GetCircuitsByInterface(sorted, 3);
    CBasinSetup::SortCircuits(sorted);
    auto* list = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 700, 500), model.get(), 1));
    EXPECT_EQ(CPoolLightListTestPeer::ScrollPanel(*list), nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    int i = 0;
    // GetNext hands back the circuit and moves the position on, so the loop's header advances only
    // the row index.
    for (ZVPOSITION pos = sorted.GetHeadPosition(); pos; ++i)
        EXPECT_EQ(list->GetRow(i)->GetCircuit(), sorted.GetNext(pos)) << i;
    EXPECT_EQ(list->GetRow(0)->GetCircuit()->GetCircuitId(), 712);
}

TEST_F(LightsTest, SwatchesChooseTheColourSet) {
    auto model = Model(Lights(0x08, 0x02, 2));
    auto* list = Keep(new CPoolLightList(window.get(), CZVRect(0, 0, 760, 400), model.get(), 1));
    CPoolColorSwatches* swatches = CPoolLightRowTestPeer::Swatches(*list->GetRow(0));
    // One swatch is made for each of the four configured colours, and its command is kFirstId plus
    // the colour's index.
    ASSERT_EQ(CPoolColorSwatchesTestPeer::Buttons(*swatches).GetCount(), 4);
    auto* deep = static_cast<CZVCheckButton*>(CPoolColorSwatchesTestPeer::Buttons(*swatches).GetAt(
        CPoolColorSwatchesTestPeer::Buttons(*swatches).FindIndex(3)));
    // The space in the configured name becomes a line break in the caption.
    EXPECT_EQ(std::string(deep->GetText().GetAnsi()), "Deep\nMagenta");
    EXPECT_TRUE(swatches->OnCommand(CPoolColorSwatches::kFirstId + 3));
    EXPECT_EQ(list->GetRow(0)->GetCircuit()->GetColorSet(), 3);
    EXPECT_EQ(deep->GetCheck(), 1);
    // A swatch sends its choice at once, unlike the delay arrows, which wait for the release.
    EXPECT_EQ(Sent(ZVM_POOL_SETLIGHTCOLOR).size(), 1u);
}

// Checks the colour of a single column x in a strip w wide, including strips with fewer columns
// than colours.
TEST(GradientColorTest, BlendsAlongTheStripAndTakesColoursAsTheyAreWhenNarrow) {
    const std::vector<COLORREF> two = {0x000000, 0xFFFFFF};
    struct Case {
        int x, w;
        std::vector<COLORREF> colors;
        COLORREF expected;
    };
    // The colours are spread evenly and the last blends back into the first: with two colours over
    // 100, white stands at 50, and 75 is halfway back to black. With more colours than columns
    // nothing is blended, and the index is x * count / w: for five colours in three columns,
    // column 1 takes index 1 and column 2 takes index 3. A width of 0 or an empty list gives 0.
    const Case cases[] = {
        {0, 100, two, 0x000000},
        {25, 100, two, MixColors(0x000000, 0xFFFFFF, 0.5)},
        {50, 100, two, 0xFFFFFF},
        {75, 100, two, MixColors(0xFFFFFF, 0x000000, 0.5)},
        {0, 1, two, 0x000000},
        {1, 3, {1, 2, 3, 4, 5}, 2},
        {2, 3, {1, 2, 3, 4, 5}, 4},
        {5, 0, two, 0},
        {3, 10, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPoolStagSelWnd::GradientColor(c.x, c.w, c.colors), c.expected) << c.x << " " << c.w;
}

}  // namespace
