// The whole tablet against the sample house: the home page's house-mode
// buttons follow the house, a touch on Away sets the mode through the
// gateway, the mode line names it, and the remotes' line slides in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/home/house/housemodecontrols.h"
#include "vistrel/home/house/remotestatuswnd.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/pages/homepage.h"

namespace {

class HouseRun : public vistreltest::SampleHouseRun {
protected:
    HouseRun() { RegisterHomePages(); }
    static testsupport::Image565 Frame(const vistreltest::TestHost& host) {
        return {host.native->GetWidth(), host.native->GetHeight(), host.native->GetFrame()};
    }
    static testsupport::Image565 Region(const testsupport::Image565& image, CZVRect area) {
        testsupport::Image565 part{area.w, area.h, {}};
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) part.pixels.push_back(image.At(x, y));
        return part;
    }
    // The menu, the mode line, the remotes' line and the mode buttons; not the analog clock,
    // whose second hand moves on.
    static inline const CZVRect kShownArea{0, 0, 540, 380};
};

TEST_F(HouseRun, AwaySetsTheHouseModeAndTheHomePageFollows) {
    testsupport::Image565 shown;
    CHouseModeButton* away = nullptr;
    CRemoteStatusWnd* remotes = nullptr;
    const auto line = [](const Pass& pass, const char* text) {
        return testsupport::FindWindow<CHouseModeWnd>(pass.window.GetCurrentPage(), [&](CHouseModeWnd* w) {
            return std::string(w->GetText().GetAnsi()) == text;
        });
    };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVWindow* page = pass.window.GetCurrentPage();
            if (!dynamic_cast<CHomePage*>(page) || !line(pass, "House is in Home Mode") ||
                !vistreltest::AnswersIn(gateway, pass.server))
                return false;
            away =
                testsupport::FindWindow<CHouseModeButton>(page, [](CHouseModeButton* b) { return b->GetMode() == 1; });
            remotes = testsupport::FindWindow<CRemoteStatusWnd>(page);
            if (!away || !remotes) return false;
            Touch(away);
            return true;
        },
        [&](const Pass& pass) {
            // The gateway's notice has come back, and the button's flash has faded.
            if (!line(pass, "House is in Away Mode") || away->GetCheck() != 1 || away->GetHighlightCountdown() >= 0)
                return false;
            pass.window.PaintAll();
            return true;
        },
        [&](const Pass& pass) {
            // The first remote's line has slid in over the repainted page.
            if (remotes->IsScrolling() || remotes->GetShownText() != "Remote 1/2: Spa Side") return false;
            pass.window.Present();
            shown = Region(Frame(pass.host), kShownArea);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 1000, steps));
    EXPECT_TRUE(GatewaySaw(ZVM_HOUSE_SETMODE));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_house_mode"));
}

}  // namespace
