// The whole tablet against the sample installation: "Pool & Spa" pressed
// in the menu shows the live pool page, and a feature pressed there is
// switched by the gateway and comes back checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/icon.h"
#include "support/golden.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolmainpage.h"
#include "vistrel/home/pool/poolmainpage_peer.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool_fixture.h"
#include "vistrel/shell/mainmenu.h"
#include "widgets/buttons/zvchkbutton.h"

namespace {

using PoolRun = pooltest::PoolPageRun;

TEST_F(PoolRun, PoolAndSpaShowsTheLivePoolAndSwitchesAFeature) {
    testsupport::Image565 home, shown;
    CPoolCircuit* jets = nullptr;
    CZVCheckButton* jetsButton = nullptr;
    bool pressed = false;
    const std::vector<Step> switchJets = {
        [&](const Pass& pass) {
            auto* main = PoolPage(pass)
                             ? dynamic_cast<CPoolMainPage*>(CPoolControlPageTestPeer::TabWindow(*PoolPage(pass)))
                             : nullptr;
            if (!main) return Missing(pass, "the pool page's main tab");
            const CCircuitButtons& features = CPoolMainPageTestPeer::FeaturePage(*main)->GetShown();
            for (int i = 0; i < features.GetCount(); ++i)
                if (std::string(features.GetButton(i)->GetText().GetAnsi()) == "Jets")
                    jetsButton = features.GetButton(i);
            if (!jetsButton) return false;
            jets = features.FindByCommand(jetsButton->GetCommandId());
            Touch(jetsButton);
            // Only the gateway's status can turn them back on.
            jets->SetState(0);
            jetsButton->SetCheck(0, 0, 0);
            pressed = true;
            return true;
        },
        [&](const Pass&) { return jets->GetState() == 1 && jetsButton->GetCheck(); },
    };
    // The home page of the sample house holds the pool's status table and circuit grid: its
    // picture once every answer is in, the clock's and the pictures among them; the pool page's
    // once the status is in and the entry's flash has faded.
    std::vector<Step> steps = OpenPoolPage(&home, &shown);
    steps.insert(steps.end(), switchJets.begin(), switchJets.end());
    ASSERT_TRUE(RunSteps(1024, 768, 400, steps));
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(GatewaySaw(ZVM_POOL_SETCIRCUIT));
    EXPECT_TRUE(testsupport::MatchesGolden(home, "vistrel_home_pool"));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_pool_main"));
}

}  // namespace
