// Two tablets on one sample gateway: what one tablet sets, the other shows. Each is judged by the
// frame it presented, once both have come to rest.
#include <gtest/gtest.h>

#include <string>

#include "support/png_image.h"
#include "support/two_tablets_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/home/house/housemodebutton.h"
#include "vistrel/home/house/housemodebutton_peer.h"
#include "vistrel/pages/homepage.h"

namespace {

class HouseTwoTablets : public vistreltest::TwoTabletsRun {
protected:
    HouseTwoTablets() { RegisterHomePages(); }

    static constexpr int kModes = 3;  // Home, Away, Vacation
    static constexpr int kHome = 0;
    static constexpr int kVacation = 2;

    // The home page's button of the house mode, or null while the page is not shown.
    static CHouseModeButton* ModeButton(vistreltest::SampleTablet& tablet, int mode) {
        auto* page = dynamic_cast<CHomePage*>(tablet.window->GetCurrentPage());
        return page ? testsupport::FindWindow<CHouseModeButton>(
                          page, [mode](CHouseModeButton* b) { return CHouseModeButtonTestPeer::Mode(*b) == mode; })
                    : nullptr;
    }
    static bool ShowsModeButtons(vistreltest::SampleTablet& tablet) {
        for (int mode = 0; mode < kModes; ++mode)
            if (!ModeButton(tablet, mode)) return false;
        return true;
    }
    // Both tablets at rest with the mode checked on each.
    bool BothInModeAtRest(int mode) {
        return ModeButton(*first, mode)->GetCheck() && ModeButton(*second, mode)->GetCheck() &&
               first->AtRest(gateway) && second->AtRest(gateway);
    }
    // The mode button as the tablet's presented frame shows it.
    static testsupport::Image565 Shown(vistreltest::SampleTablet& tablet, int mode) {
        CHouseModeButton* button = ModeButton(tablet, mode);
        return testsupport::Cropped(vistreltest::PresentedFrame(tablet.host), button->ToRootX(0), button->ToRootY(0),
                                    button->GetWidth(), button->GetHeight());
    }
    // Both tablets show every mode button alike: the mode the gateway holds lit on both.
    ::testing::AssertionResult BothShowTheSameMode() {
        for (int mode = 0; mode < kModes; ++mode)
            if (!(Shown(*first, mode) == Shown(*second, mode)))
                return ::testing::AssertionFailure() << "the tablets show mode button " << mode << " differently";
        return ::testing::AssertionSuccess();
    }
};

// The first tablet sets Vacation; the second sets Home and then Vacation again. The first tablet
// shows Vacation lit, as the second does, on the frame it presented.
TEST_F(HouseTwoTablets, AModeSetAgainByTheOtherTabletShowsLit) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(RunUntil([this] {
        return ShowsModeButtons(*first) && ShowsModeButtons(*second) &&
               vistreltest::AnswersIn(gateway, first->server) && BothInModeAtRest(kHome);
    }));
    first->Touch(clock, *ModeButton(*first, kVacation));
    ASSERT_TRUE(RunUntil([this] { return BothInModeAtRest(kVacation); }));
    EXPECT_TRUE(BothShowTheSameMode()) << "after the first tablet set Vacation";
    second->Touch(clock, *ModeButton(*second, kHome));
    ASSERT_TRUE(RunUntil([this] { return BothInModeAtRest(kHome); }));
    EXPECT_TRUE(BothShowTheSameMode()) << "after the second tablet set Home";
    second->Touch(clock, *ModeButton(*second, kVacation));
    ASSERT_TRUE(RunUntil([this] { return BothInModeAtRest(kVacation); }));
    EXPECT_TRUE(BothShowTheSameMode()) << "after the second tablet set Vacation again";
    EXPECT_TRUE(PresentedIsRepaint(*first, "HouseTwoTablets-first"));
    EXPECT_TRUE(PresentedIsRepaint(*second, "HouseTwoTablets-second"));
}

}  // namespace
