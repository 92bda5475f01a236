// The joint between the main menu and a page's tab row: a page whose tab row joins the selected
// menu entry draws the joint into the menu's column, below its last entry when the entries leave
// room there. A page without that joint, chosen next, leaves nothing of it. A page change presents
// what a whole repaint draws. On this smallest screen every page gives each control it shows room
// within the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "gfx/cuttext.h"
#include "support/control_room.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/home/climate/humidistatlist.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/irrigation/irgroupwnd.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/poptabrow.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/window/styleclass.h"

namespace {

// The menu's entry types (page 5000 + type) the test shows: the climate and lighting pages join
// their tab rows to the menu; the sensors and schedule pages have none.
// More ticks than a touched button's flash takes to fade.
constexpr int kFlashTicks = 100;

enum : int32_t {
    kHome = 0,
    kSecurity = 1,
    kClimate = 2,
    kSensors = 3,
    kSchedules = 4,
    kLighting = 5,
    kIrrigation = 8,
    kPool = 10
};

class MenuJointTest : public vistreltest::ShellTest {
protected:
    // Each test starts as a tablet started anew: its pages open on their first tab, whatever ran
    // before.
    MenuJointTest() {
        RegisterHomePages();
        vistreltest::ForgetPageVariables();
    }

    // A menu whose last entry, not the web page's, leaves room below it.
    void ConnectWithRoomBelowTheMenu() {
        ASSERT_NO_FATAL_FAILURE(ConnectWithMenu({{kHome, "Home"},
                                                 {kClimate, "Climate"},
                                                 {kSensors, "Sensors"},
                                                 {kSchedules, "Schedules"},
                                                 {kLighting, "Lighting"}}));
        ASSERT_EQ(window->GetMenu()->FillsColumn(), 0);
    }
    // The sample house with the menu's entries, its pages started.
    void ConnectWithMenu(const testsupport::MenuEntries& entries) {
        testsupport::SampleInstallation sample;
        sample.menu = entries;
        testsupport::ServeSampleInstallation(gateway, sample);
        Connect();
        ASSERT_TRUE(SettleUntil(
            [&] { return window->GetMenu() && window->GetMenu()->GetTabCount() == static_cast<int>(entries.size()); }));
        window->StartPages();
        ASSERT_TRUE(Settle());
        window->PaintAll();
    }
    // A touch on the menu's entry of the type, and everything it asked for answered.
    void TouchEntry(int type) {
        CTabButton* entry = window->GetMenu()->FindEntry(CMainMenu::kFirstCommand + type);
        ASSERT_NE(entry, nullptr);
        ASSERT_NO_FATAL_FAILURE(Touch(*entry));
    }
    // A touch in the middle of the control, and everything it asked for answered.
    void Touch(CZVWindow& control) {
        const int x = control.ToRootX(control.GetWidth() / 2), y = control.ToRootY(control.GetHeight() / 2);
        clock.Advance(1000);  // not a double touch
        window->OnLButtonDown(x, y, 1);
        window->OnLButtonUp(x, y, 0);
        ASSERT_TRUE(Settle());
        window->PaintAndPresent();
    }
    // A touch on the current page's tab of the caption, and everything it asked for answered.
    void TouchTab(const std::string& caption) {
        auto* tab = testsupport::WindowCaptioned<CTabButton>(window->GetCurrentPage(), caption);
        ASSERT_NE(tab, nullptr) << caption;
        ASSERT_NO_FATAL_FAILURE(Touch(*tab));
    }
    // The tab row of the zone's options that the page shows, or null.
    CPopTabRow* ZoneOptionsRow() {
        auto* options = testsupport::FindWindow<CHvacOptionFrame>(window.get());
        return options ? dynamic_cast<CPopTabRow*>(options->GetTabs()) : nullptr;
    }
    // Touches the zone options' arrows until their tab of the index shows, then the tab.
    void TouchZoneOptionsTab(int index) {
        for (int touches = 0;; ++touches) {
            CPopTabRow* row = ZoneOptionsRow();
            ASSERT_NE(row, nullptr);
            ASSERT_LE(touches, row->GetTabCount());
            auto* tab = dynamic_cast<CTabButton*>(row->GetTab(index));
            ASSERT_NE(tab, nullptr);
            if (tab->GetPositionKind() == kTabVisible) {
                ASSERT_NO_FATAL_FAILURE(Touch(*tab));
                return;
            }
            const int toward = index < row->GetSelectedIndex() ? CPopTabRow::kPageLeft : CPopTabRow::kPageRight;
            auto* arrow =
                testsupport::ChildOf<CZVButton>(row, [toward](CZVButton* b) { return b->GetCommandId() == toward; });
            ASSERT_NE(arrow, nullptr);
            ASSERT_NO_FATAL_FAILURE(Touch(*arrow));
            // The strip slides to its next tab on the passes that follow.
            clock.Advance(1000);
            ASSERT_TRUE(Settle());
        }
    }
    // The texts of the action's drawing that do not show whole where they are meant to.
    static std::vector<CCutText> CutTextsWhile(const std::function<void()>& action) {
        std::vector<CCutText> cut;
        SetCutTextListener([&cut](const CCutText& text) {
            if (text.purpose == CCutText::Purpose::kNone) cut.push_back(text);
        });
        action();
        SetCutTextListener({});
        return cut;
    }
    static std::vector<std::string> TextsOf(const std::vector<CCutText>& cut) {
        std::vector<std::string> texts;
        for (const CCutText& text : cut) texts.push_back(text.text);
        return texts;
    }
    // The texts of the action's drawing that do not show whole where they are meant to, within the
    // zone's options as they stand after it.
    std::vector<std::string> OptionTextsCutWhile(const std::function<void()>& action) {
        const std::vector<CCutText> cut = CutTextsWhile(action);
        auto* options = testsupport::FindWindow<CHvacOptionFrame>(window.get());
        if (!options) return {"no options"};
        const CZVRect area = options->GetRootArea();
        std::vector<std::string> within;
        for (const CCutText& text : cut) {
            CZVRect overlap;
            area.Intersect(&overlap, text.rect);
            if (overlap.w > 0 && overlap.h > 0) within.push_back(text.text);
        }
        return within;
    }
    // The page the tablet shows, every control it shows that lacks room (ControlsWithoutRoom).
    std::vector<std::string> ShownControlsWithoutRoom() {
        CZVWindow* shown = window->GetCurrentPage();
        if (!shown) return {"no page"};
        CZVRect area = shown->GetRootArea();
        const int joint = CSetServer::CurrentStyle(kClassMainMenu, 5);
        area.x -= joint;
        area.w += joint;
        return vistreltest::ControlsWithoutRoom(shown, area);
    }
    // A page the menu's entry of the type opens, the tab of the page then touched, and the name of
    // its reviewed picture.
    struct SmallScreenPage {
        int type;
        const char* golden;         // null: the page's picture is reviewed elsewhere
        const char* tab = nullptr;  // null: the page as it opens
    };
    // Opens each page in turn through the menu: every control it shows lies within the page, and
    // the frame presented matches the page's picture.
    void ExpectEveryControlHasRoom(std::initializer_list<SmallScreenPage> pages) {
        for (const SmallScreenPage& page : pages) {
            SCOPED_TRACE(page.type);
            ASSERT_NO_FATAL_FAILURE(TouchEntry(page.type));
            if (page.tab) {
                ASSERT_NO_FATAL_FAILURE(TouchTab(page.tab));
            }
            ASSERT_NO_FATAL_FAILURE(ExpectShownPageHasRoom(page.golden));
        }
    }
    // Once a check button's change has run to its end, every control the page shown shows lies
    // within the page, and the frame presented matches the picture unless it is null.
    void ExpectShownPageHasRoom(const char* golden) {
        clock.Advance(CZVCheckButton::kAnimationMs);
        ASSERT_TRUE(Settle());
        window->PaintAndPresent();
        EXPECT_EQ(ShownControlsWithoutRoom(), std::vector<std::string>());
        if (golden) {
            EXPECT_TRUE(testsupport::MatchesGolden(testsupport::PresentedFrame(native), golden));
        }
    }
    // The menu's column as the frame the tablet presented shows it.
    testsupport::Image565 MenuShown() {
        return testsupport::AreaOf(testsupport::PresentedFrame(native), *window->GetMenu());
    }
};

TEST_F(MenuJointTest, APageWithoutTheJointLeavesNothingOfIt) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    // A page with the joint, then one without.
    const std::pair<int, int> changes[] = {{kLighting, kSensors}, {kLighting, kSchedules}, {kClimate, kSchedules}};
    for (const auto& [joined, next] : changes) {
        const std::string name = "menu_joint_" + std::to_string(joined) + "_" + std::to_string(next);
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(TouchEntry(joined));
        ASSERT_NO_FATAL_FAILURE(TouchEntry(next));
        const testsupport::Image565 shown = MenuShown();
        window->PaintAll();
        window->PaintAndPresent();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, MenuShown(), name));
    }
}

// A page change presents what a whole repaint draws: a status list's column titles as its first
// answer laid them out, and a tab row's arrows as its first tab leaves them (the left one greyed).
TEST_F(MenuJointTest, APageChangePresentsWhatARepaintDraws) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    ASSERT_NO_FATAL_FAILURE(TouchEntry(kSensors));
    auto* humidistats = testsupport::FindWindow<CHumidistatList>(window.get());
    ASSERT_NE(humidistats, nullptr);
    // The titles above the header's lower edge, as far as the screen shows them.
    CStatusList* list = humidistats->GetList();
    CZVRect titles = list->GetRootArea();
    titles.w = std::min(titles.w, window->GetWidth() - titles.x);
    titles.h = CListWndTestPeer::HeaderHeight(*list) - list->GetBevel();
    const testsupport::Image565 shownTitles = testsupport::AreaOf(testsupport::PresentedFrame(native), titles);
    window->PaintAll();
    window->PaintAndPresent();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(
        shownTitles, testsupport::AreaOf(testsupport::PresentedFrame(native), titles), "page_change_titles"));
    for (int type : {kSchedules, kLighting}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(TouchEntry(type));
        const testsupport::Image565 shown = testsupport::PresentedFrame(native);
        window->PaintAll();
        window->PaintAndPresent();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(native),
                                                    "page_change_" + std::to_string(type)));
    }
}

// On the 320 x 240 screen each page gives every control it shows a place of its own within the page
// (its tab row reaching under the menu's edge where it joins the menu): the humidistats' column
// titles and a whole row under the thermostats, the zone's options between the dial and the page's
// foot, the lighting's side list above a tab row with room for one tab between its arrows, the
// outside temperature's caption beside its box, and a day's period panels above the day buttons
// (the program graph left out where they take the editor's height). The pages show so.
TEST_F(MenuJointTest, TheSmallScreensPagesGiveEveryControlItsRoom) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    ExpectEveryControlHasRoom({{kHome, nullptr},
                               {kClimate, "menu_joint_climate_320"},
                               {kSensors, "menu_joint_sensors_320"},
                               {kLighting, "menu_joint_lighting_320"},
                               {kSchedules, "menu_joint_schedules_320"}});
}

// On the 320 x 240 screen a narrow page shows every caption whole, as many as it has room for:
// the sensors page's thermostats and humidistats their most important columns (the name, the
// temperature or humidity, then the status), the others left out.
TEST_F(MenuJointTest, TheSmallScreensNarrowPagesShowTheirCaptionsWhole) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    const auto open = [this](int type) {
        return [this, type] {
            ASSERT_NO_FATAL_FAILURE(TouchEntry(type));
            clock.Advance(CZVCheckButton::kAnimationMs);
            ASSERT_TRUE(Settle());
            window->PaintAndPresent();
        };
    };
    EXPECT_EQ(TextsOf(CutTextsWhile(open(kSensors))), std::vector<std::string>());
}

// On the 320 x 240 screen, too low for the zone's dial above its options, the dial is the options'
// first tab. Each tab, reached by touching the row's arrows and then the tab, shows every control
// within the page and every caption whole: the hold options and the modes in a column beside the
// hold time, each caption on one line.
TEST_F(MenuJointTest, TheSmallScreensZoneOptionsShowEachTabWhole) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    ASSERT_NO_FATAL_FAILURE(TouchEntry(kClimate));
    const struct {
        const char* caption;
        const char* golden;
    } tabs[] = {{"Set Points", "menu_joint_climate_320_set_points"},
                {"Schedule", "menu_joint_climate_320_schedule"},
                {"Fan", "menu_joint_climate_320_fan"},
                {"Mode", "menu_joint_climate_320_mode"}};
    ASSERT_NE(ZoneOptionsRow(), nullptr);
    ASSERT_EQ(ZoneOptionsRow()->GetTabCount(), static_cast<int>(std::size(tabs)));
    for (int index = 0; index < static_cast<int>(std::size(tabs)); ++index) {
        SCOPED_TRACE(tabs[index].caption);
        EXPECT_EQ(ZoneOptionsRow()->GetTab(index)->GetText().GetAnsi(), std::string(tabs[index].caption));
        EXPECT_EQ(OptionTextsCutWhile([&] {
                      ASSERT_NO_FATAL_FAILURE(TouchZoneOptionsTab(index));
                      clock.Advance(CZVCheckButton::kAnimationMs);
                      ASSERT_TRUE(Settle());
                      window->PaintAndPresent();
                  }),
                  std::vector<std::string>());
        ASSERT_NE(ZoneOptionsRow(), nullptr);
        EXPECT_EQ(ZoneOptionsRow()->GetSelectedIndex(), index);
        EXPECT_EQ(ShownControlsWithoutRoom(), std::vector<std::string>());
        EXPECT_TRUE(testsupport::MatchesGolden(testsupport::PresentedFrame(native), tabs[index].golden));
    }
}

// The same for the pages of a menu of their own: the security page's zone faults, with a caption
// of the font's height, where the page has no room for all three lists, and its keypad on a tab of
// its own, its keys across the tab (pictured by the keypad tab's own test).
TEST_F(MenuJointTest, TheSmallScreensOtherPagesGiveEveryControlItsRoom) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithMenu({{kHome, "Home"}, {kSecurity, "Security"}}));
    ExpectEveryControlHasRoom({{kSecurity, "menu_joint_security_320"}, {kSecurity, nullptr, "Keypad"}});
}

// The irrigation page: the controller's modes and status above the plant group's tabs of its
// programs' run times and of its watering days, one shown at a time, and the System tab last in
// the plant groups' row.
TEST_F(MenuJointTest, TheSmallScreensIrrigationPagesGiveEveryControlItsRoom) {
    SetLastIrrigationProgram(0);
    ASSERT_NO_FATAL_FAILURE(ConnectWithMenu({{kHome, "Home"}, {kIrrigation, "Irrigation"}}));
    ExpectEveryControlHasRoom({{kIrrigation, "menu_joint_irrigation_320"}});
    struct TabShown {
        const char* caption;
        const char* golden;
    };
    for (const TabShown& tab : {TabShown{"Days", "menu_joint_irrigation_days_320"},
                                TabShown{"Evening", "menu_joint_irrigation_evening_320"}}) {
        SCOPED_TRACE(tab.caption);
        ASSERT_NO_FATAL_FAILURE(TouchTab(tab.caption));
        ExpectShownPageHasRoom(tab.golden);
    }
}

// The Pool & Spa page's Main tab on the smallest screen shows one panel at a time under a row of
// buttons that choose it: each body's heat, its circuits below, and the features; each chosen by
// a touch gives its controls room, shows so, and presents what a whole repaint draws.
TEST_F(MenuJointTest, ThePoolTabShowsEachPanelWithRoomOnTheSmallScreen) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithMenu({{kHome, "Home"}, {kPool, "Pool & Spa"}}));
    ExpectEveryControlHasRoom({{kPool, "menu_joint_pool_320"}});
    const std::pair<const char*, const char*> views[] = {{"Spa", "menu_joint_pool_spa_320"},
                                                         {"Features", "menu_joint_pool_features_320"}};
    for (const auto& [caption, golden] : views) {
        SCOPED_TRACE(caption);
        auto* choice = testsupport::WindowCaptioned<CZVCheckButton>(window->GetCurrentPage(), caption);
        ASSERT_NE(choice, nullptr);
        ASSERT_NO_FATAL_FAILURE(Touch(*choice));
        // The touched button's flash fades a step a tick.
        for (int tick = 0; tick < kFlashTicks && choice->IsHighlightRunning(); ++tick) {
            clock.Advance(1);
            ASSERT_TRUE(Settle());
        }
        EXPECT_FALSE(choice->IsHighlightRunning());
        ASSERT_NO_FATAL_FAILURE(ExpectShownPageHasRoom(golden));
        const testsupport::Image565 shown = testsupport::PresentedFrame(native);
        window->PaintAll();
        window->PaintAndPresent();
        EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(native),
                                                    std::string("pool_view_") + caption));
    }
}

// Every page change, pages with and without the joint in turn, presents what a whole repaint draws
// once the change has settled (a check button's change run to its end), and painting the tree off
// the screen leaves the screen as it was. A list's titles and scroll bar reaching past it, a tab
// row's arrow over a caption, a set point over its caption and a row of day buttons over the
// spinners beside them each showed otherwise.
TEST_F(MenuJointTest, EveryPageChangeSettlesOnWhatARepaintDraws) {
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    const int pages[] = {kSensors, kClimate, kSensors, kSchedules, kLighting};
    for (int round = 0; round < 2; ++round) {
        for (const int page : pages) {
            const std::string name = "page_change_" + std::to_string(round) + "_" + std::to_string(page);
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(TouchEntry(page));
            clock.Advance(CZVCheckButton::kAnimationMs);
            ASSERT_TRUE(Settle());
            window->PaintAndPresent();
            const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
            const testsupport::Image565 repaint = vistreltest::RepaintedOffScreen(*window);
            EXPECT_TRUE(testsupport::ImageOf(*window->GetScreen()) == screen)
                << "painting the tree off the screen drew on the screen";
            EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(native), repaint, name));
        }
    }
}

}  // namespace
