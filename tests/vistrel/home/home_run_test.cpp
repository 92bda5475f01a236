// The whole tablet against the sample house on both screen sizes: the home page with its menu
// icons, the garden photo, the pool's controls and the alarm keypad once everything has
// arrived, and the same page, taken from the page cache without asking the gateway again,
// after a visit to the pool. On a 320 x 240 screen the house's page for small screens and its
// short menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "gfx/icon.h"
#include "support/control_room.h"
#include "support/golden.h"
#include "support/iconcache_peer.h"
#include "support/window_search.h"
#include "vistrel/home/lost_answer_fixture.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/home/security/securitykeypad.h"
#include "vistrel/home/security/securitypage.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/shell/gatewaycheckbutton.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/gauges/analogclock.h"

namespace {

struct ScreenSize {
    int width;
    int height;
    const char* golden;
};

class HomeRun : public vistreltest::SampleHouseRun, public ::testing::WithParamInterface<ScreenSize> {
protected:
    HomeRun() { RegisterHomePages(); }
    // Nothing is on its way, the home entry's icon has come, and so have the garden photo and
    // the logo button's picture.
    static bool PicturesArrived() {
        CIconCache* cache = CIconCache::Instance();
        if (CIconCacheTestPeer::IsLoading(*cache)) return false;
        const CZVIcon* home = CIconCacheTestPeer::FindIcon(*cache, CZVString("I_LOGO"));
        if (!home || home->GetState() != CZVIcon::kLoaded) return false;
        return Arrived(cache, "garden.png", 6) && Arrived(cache, "I_LOGO", 5);
    }
    // Where the page's clocks are, on the screen.
    static std::vector<CZVRect> ClockPlaces(CZVWindow* page) {
        std::vector<CZVRect> places;
        for (CAnalogClock* clock : testsupport::FindWindows<CAnalogClock>(page))
            places.emplace_back(clock->ToRootX(0), clock->ToRootY(0), clock->GetWidth(), clock->GetHeight());
        return places;
    }
    // The picture without those places, where the hands move on while the page is away.
    static testsupport::Image565 Without(testsupport::Image565 picture, const std::vector<CZVRect>& places) {
        for (const CZVRect& place : places)
            for (int y = std::max(place.y, 0); y < std::min(place.y + place.h, picture.height); ++y)
                for (int x = std::max(place.x, 0); x < std::min(place.x + place.w, picture.width); ++x)
                    picture.pixels[static_cast<size_t>(y) * picture.width + x] = 0;
        return picture;
    }
    static bool Arrived(CIconCache* cache, const char* name, int kind) {
        CZVImage* picture = cache->GetImage(CZVString(name), 0, 0, kind, 0, 0);
        const bool arrived = picture->GetWidth() > 0;
        cache->ReleaseImage(picture);
        return arrived;
    }
};

TEST_P(HomeRun, ShowsTheHomePageAndTheSamePageAgainAfterAVisit) {
    const ScreenSize screen = GetParam();
    testsupport::Image565 first, again;
    CZVWindow* home = nullptr;
    size_t controlsAsked = 0;
    std::vector<int> keypadPartitions;
    std::vector<CZVRect> clocks;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            // Once every answer is in, the clock's among them.
            CZVWindow* page = pass.window.GetCurrentPage();
            if (!dynamic_cast<CHomePage*>(page) || !pooltest::PoolControlsShowTheSampleStatus(page) ||
                !PicturesArrived() || !vistreltest::AnswersIn(gateway, pass.server))
                return false;
            first = Picture(pass);
            clocks = ClockPlaces(page);
            for (CSecurityPage* keypad : testsupport::FindWindows<CSecurityPage>(page))
                keypadPartitions.push_back(keypad->GetPartition()->GetPartitionId());
            home = page;
            controlsAsked = RequestsOf(ZVM_LAYOUT_GETCONTROLSQ);
            Touch(MenuEntry(pass.window, "Pool & Spa"));
            return true;
        },
        [&](const Pass& pass) {
            if (!dynamic_cast<CPoolControlPage*>(pass.window.GetCurrentPage())) return false;
            Touch(MenuEntry(pass.window, "Home"));
            return true;
        },
        [&](const Pass& pass) {
            // Once the entries' flashes have faded.
            if (pass.window.GetCurrentPage() != home || MenuEntry(pass.window, "Home")->IsHighlightRunning() ||
                MenuEntry(pass.window, "Pool & Spa")->IsHighlightRunning())
                return false;
            again = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(screen.width, screen.height, 400, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(first, screen.golden));
    // The garage's alarm keypad, a control of the gateway's home page.
    EXPECT_EQ(keypadPartitions, std::vector<int>{2});
    EXPECT_EQ(RequestsOf(ZVM_LAYOUT_GETCONTROLSQ), controlsAsked) << "the kept page needs no new layout";
    EXPECT_TRUE(Without(first, clocks).pixels == Without(again, clocks).pixels) << "the page came back as it was left";
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeRun,
                         ::testing::Values(ScreenSize{1024, 768, "vistrel_home"},
                                           ScreenSize{800, 480, "vistrel_home_480"}),
                         [](const auto& info) { return std::to_string(info.param.height); });

class SmallHomeRun : public vistreltest::SampleHouseRun {
protected:
    SmallHomeRun() { RegisterHomePages(); }
};

// A 320 x 240 tablet gets the short menu of the pages that suit it and a home page laid out for it:
// every control it shows lies within the page with room of its own, large enough to read and touch.
TEST_F(SmallHomeRun, ShowsTheSmallScreensHomePageAndShortMenu) {
    testsupport::Image565 shown;
    std::vector<std::string> withoutRoom{"not looked at"};
    std::vector<std::string> captions;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVWindow* page = pass.window.GetCurrentPage();
            if (!dynamic_cast<CHomePage*>(page) || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            CMainMenu* menu = pass.window.GetMenu();
            for (int i = 0; menu && i < menu->GetTabCount(); ++i)
                captions.push_back(
                    vistreltest::CaptionWords(static_cast<CZVButton*>(menu->GetTab(i))->GetText().GetAnsi()));
            withoutRoom = vistreltest::ControlsWithoutRoom(page, page->GetRootArea());
            shown = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(320, 240, 400, steps));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Home", "Pool & Spa", "Lighting", "Security", "Climate", "Irrigation"}));
    EXPECT_EQ(withoutRoom, std::vector<std::string>());
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_home_320"));
}

// The gateway took a touch on a check button of the home page and lost its word: once it speaks
// again, the button shows what the gateway took.
class CheckButtonLostAnswerRun : public vistreltest::LostAnswerRun {};

// The home page's "Porch Light", a check button that sets a check state of the gateway.
CGatewayCheckButton* SettingCheckButton(CZVWindow* page) {
    return testsupport::FindWindow<CGatewayCheckButton>(
        page, [](CGatewayCheckButton* b) { return std::string(b->GetText().GetAnsi()) == "Porch Light"; });
}

TEST_P(CheckButtonLostAnswerRun, TheButtonShowsWhatTheGatewayTookOnceItSpeaksAgain) {
    EXPECT_TRUE(RunLostAnswer(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(HomePage, CheckButtonLostAnswerRun,
                         ::testing::Values(vistreltest::LostAnswerCase{
                             "the check button",
                             {},
                             SettingCheckButton,
                             {vistreltest::MiddleOf(SettingCheckButton)},
                             [](CZVWindow* button) {
                                 return std::to_string(static_cast<CGatewayCheckButton*>(button)->GetCheck());
                             },
                             "1"}),
                         vistreltest::LostAnswerCaseName);

}  // namespace
