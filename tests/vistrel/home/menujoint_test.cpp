// The joint between the main menu and a page's tab row: a page whose tab row joins the selected
// menu entry draws the joint into the menu's column, below its last entry when the entries leave
// room there. A page without that joint, chosen next, leaves nothing of it. A page change presents
// what a whole repaint draws. On this smallest screen every page gives each control it shows room
// within the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/control_room.h"
#include "support/golden.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/surface_image.h"
#include "support/window_search.h"
#include "vistrel/home/climate/humidistatlist.h"
#include "vistrel/home/homepages.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/window/styleclass.h"

namespace {

// The menu's entry types (page 5000 + type) the test shows: the climate and lighting pages join
// their tab rows to the menu; the sensors and schedule pages have none.
enum : int32_t { kHome = 0, kSecurity = 1, kClimate = 2, kSensors = 3, kSchedules = 4, kLighting = 5 };

class MenuJointTest : public vistreltest::ShellTest {
protected:
    MenuJointTest() { RegisterHomePages(); }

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
        const int x = entry->ToRootX(entry->GetWidth() / 2), y = entry->ToRootY(entry->GetHeight() / 2);
        clock.Advance(1000);  // not a double touch
        window->OnLButtonDown(x, y, 1);
        window->OnLButtonUp(x, y, 0);
        ASSERT_TRUE(Settle());
        window->PresentChanges();
    }
    // A page the menu's entry of the type opens, and the name of its reviewed picture.
    struct SmallScreenPage {
        int type;
        const char* golden;  // null: the page's picture is reviewed elsewhere
    };
    // Opens each page in turn through the menu: every control it shows lies within the page, and
    // the frame presented matches the page's picture.
    void ExpectEveryControlHasRoom(std::initializer_list<SmallScreenPage> pages) {
        for (const SmallScreenPage& page : pages) {
            SCOPED_TRACE(page.type);
            ASSERT_NO_FATAL_FAILURE(TouchEntry(page.type));
            clock.Advance(CZVCheckButton::kAnimationMs);
            ASSERT_TRUE(Settle());
            window->PresentChanges();
            CZVWindow* shown = window->GetCurrentPage();
            ASSERT_NE(shown, nullptr);
            CZVRect area = shown->GetRootArea();
            const int joint = CSetServer::CurrentStyle(kClassMainMenu, 5);
            area.x -= joint;
            area.w += joint;
            EXPECT_EQ(vistreltest::ControlsWithoutRoom(shown, area), std::vector<std::string>());
            if (page.golden) {
                EXPECT_TRUE(testsupport::MatchesGolden(testsupport::PresentedFrame(native), page.golden));
            }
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
        window->PresentChanges();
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
    titles.h = list->GetHeaderHeight() - list->GetBevel();
    const testsupport::Image565 shownTitles = testsupport::AreaOf(testsupport::PresentedFrame(native), titles);
    window->PaintAll();
    window->PresentChanges();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(
        shownTitles, testsupport::AreaOf(testsupport::PresentedFrame(native), titles), "page_change_titles"));
    for (int type : {kSchedules, kLighting}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(TouchEntry(type));
        const testsupport::Image565 shown = testsupport::PresentedFrame(native);
        window->PaintAll();
        window->PresentChanges();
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
    vistreltest::ForgetPageVariables();  // each page opens on its first tab, whatever ran before
    ASSERT_NO_FATAL_FAILURE(ConnectWithRoomBelowTheMenu());
    ExpectEveryControlHasRoom({{kHome, nullptr},
                               {kClimate, "menu_joint_climate_320"},
                               {kSensors, "menu_joint_sensors_320"},
                               {kLighting, "menu_joint_lighting_320"},
                               {kSchedules, "menu_joint_schedules_320"}});
}

// The same for the pages of a menu of their own: the security page's zone faults, with a caption
// of the font's height, beside the keypad where the page has no room for all three lists.
TEST_F(MenuJointTest, TheSmallScreensOtherPagesGiveEveryControlItsRoom) {
    vistreltest::ForgetPageVariables();
    ASSERT_NO_FATAL_FAILURE(ConnectWithMenu({{kHome, "Home"}, {kSecurity, "Security"}}));
    ExpectEveryControlHasRoom({{kSecurity, "menu_joint_security_320"}});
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
            window->PresentChanges();
            const testsupport::Image565 screen = testsupport::ImageOf(*window->GetScreen());
            const testsupport::Image565 repaint = vistreltest::RepaintedOffScreen(*window);
            EXPECT_TRUE(testsupport::ImageOf(*window->GetScreen()) == screen)
                << "painting the tree off the screen drew on the screen";
            EXPECT_TRUE(testsupport::PresentedIsRepaint(testsupport::PresentedFrame(native), repaint, name));
        }
    }
}

}  // namespace
