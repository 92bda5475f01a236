// The whole tablet against the sample house with its climate home page: the
// hosted view names its zone, asks for the extended zone's history and shows
// the graph over the page's width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "support/golden.h"
#include "support/timeview_peer.h"
#include "support/window_search.h"
#include "vistrel/home/climate/hostedviewwnd.h"
#include "vistrel/home/climate/hostedviewwnd_peer.h"
#include "vistrel/home/climate_fixture.h"

namespace {

testsupport::SampleInstallation ClimateHome() {
    testsupport::SampleInstallation sample;
    sample.climateHome = true;
    return sample;
}

class ClimateHomeRun : public climatetest::ClimateRun {
protected:
    ClimateHomeRun() : ClimateRun(ClimateHome()) {
        // The sample gateway's clock, so that the graph's days are fixed.
        SetClockToTheGateways();
    }
};

TEST_F(ClimateHomeRun, TheHomePageShowsTheGuestSuitesHistory) {
    testsupport::Image565 shown;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            const std::vector<CHostedViewWnd*> hosted =
                testsupport::FindWindows<CHostedViewWnd>(pass.window.GetCurrentPage());
            if (hosted.size() != 1 || CTimeViewTestPeer::IsLoading(*CHostedViewWndTestPeer::Graph(*hosted[0])) ||
                !Quiet(pass))
                return false;
            EXPECT_EQ(std::string(hosted[0]->GetZone().GetName().GetAnsi()), "Guest Suite");
            shown = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 600, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_HVAC_GETHISTORYEXTQ));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_climate_home"));
}

}  // namespace
