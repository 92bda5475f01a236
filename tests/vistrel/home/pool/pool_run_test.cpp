// The whole tablet against the sample installation: "Pool & Spa" pressed
// in the menu shows the live pool page, and a feature pressed there is
// switched by the gateway and comes back checked; the home page's pool
// controls show a configuration that the gateway answers late; the open
// page follows the configuration program's switch to Celsius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/basinsetup.h"
#include "core/serverlink.h"
#include "core/zvserver.h"
#include "gfx/icon.h"
#include "support/gateway_session.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/home/pool/poolcontrolpage_peer.h"
#include "vistrel/home/pool/poolmainpage.h"
#include "vistrel/home/pool/poolmainpage_peer.h"
#include "vistrel/home/pool/poolpage.h"
#include "vistrel/home/pool/poolstatuscontrol.h"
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
            jetsButton->SetCheck(false, false);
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

// A gateway that gathers the pool's configuration for longer than a question's time-out: the home
// page's two pool controls are built without it, each with its question out. Each answer, the one
// 5 s and the other 20 s after the home page stood, loads its control as it comes: in the frame
// presented, the controls show the pool as they do when the answers come at once, and nothing was
// asked again.
TEST_F(PoolRun, TheHomePoolControlsShowAConfigurationThatComesLate) {
    const auto controls = [](const Pass& pass) {
        return testsupport::FindWindows<CPoolStatusControl>(pass.window.GetCurrentPage());
    };
    const auto loaded = [&](const Pass& pass) {
        const std::vector<CPoolStatusControl*> found = controls(pass);
        return std::count_if(found.begin(), found.end(),
                             [](CPoolStatusControl* c) { return c->GetModel().IsLoaded(); });
    };
    // Once both controls show the pool and every answer is in: each control as presented.
    const auto pictures = [&](const Pass& pass, std::vector<testsupport::Image565>* shown) {
        if (loaded(pass) != 2 || !pooltest::PoolControlsShowTheSampleStatus(pass.window.GetCurrentPage()) ||
            !vistreltest::AnswersIn(gateway, pass.server))
            return false;
        const testsupport::Image565 screen = Picture(pass);
        for (CPoolStatusControl* control : controls(pass)) shown->push_back(testsupport::AreaOf(screen, *control));
        return true;
    };
    std::vector<testsupport::Image565> atOnce, late;
    ASSERT_TRUE(RunSteps(1024, 768, 400, {[&](const Pass& pass) { return pictures(pass, &atOnce); }}));
    ASSERT_EQ(atOnce.size(), 2u);

    gateway.On(ZVM_POOL_GETCONFIGQ, [](const testsupport::Frame&) { return std::vector<testsupport::Frame>{}; });
    testsupport::SampleInstallation sample;
    sample.equipment = samplegateway::kSampleEquipment;
    const samplegateway::House house = testsupport::SampleHouse(sample);
    const size_t asked = RequestsOf(ZVM_POOL_GETCONFIGQ);
    std::vector<testsupport::Frame> asks;
    // The gateway's answer to the ask, late.
    const auto answer = [&](const testsupport::Frame& ask) {
        const std::vector<testsupport::Frame> frames = house.Respond(ask);
        return !frames.empty() && gateway.Push(frames.front().id, frames.front().payload, ask.sender);
    };
    const std::vector<Step> steps = {
        // The home page stands with both controls empty, both questions out.
        [&](const Pass& pass) {
            asks = gateway.RequestsOf(ZVM_POOL_GETCONFIGQ);
            asks.erase(asks.begin(), asks.begin() + static_cast<std::ptrdiff_t>(asked));
            if (!pass.window.IsHomePageShown() || controls(pass).size() != 2 || asks.size() != 2 ||
                !vistreltest::AnswersIn(gateway, pass.server))
                return false;
            EXPECT_EQ(loaded(pass), 0);
            clock.Advance(5000);
            return answer(asks[0]);
        },
        [&](const Pass& pass) {
            if (loaded(pass) != 1 || !Quiet(pass)) return false;
            clock.Advance(15000);
            return answer(asks[1]);
        },
        [&](const Pass& pass) { return pictures(pass, &late); },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 400, steps));
    EXPECT_EQ(RequestsOf(ZVM_POOL_GETCONFIGQ), asked + 2);
    ASSERT_EQ(late.size(), atOnce.size());
    for (size_t i = 0; i < late.size(); ++i)
        EXPECT_TRUE(testsupport::PresentedIsRepaint(late[i], atOnce[i], "pool_late_control" + std::to_string(i)));
}

// The configuration program, on a connection of its own, switches the pool to Celsius while the
// tablet shows the pool page: the open page shows the pool in Celsius, its temperatures turned, in
// the frame the tablet presented.
TEST_F(PoolRun, TheOpenPoolPageFollowsASwitchToCelsius) {
    constexpr int kOptionsTable = 5;
    constexpr int kScaleEntry = 2;
    constexpr int kPoolCelsius = 27;  // 81 F
    // The sample adapter's version, which lays out its configuration.
    constexpr uint16_t kAdapterMajor = 4;
    constexpr uint16_t kAdapterMinor = 1;
    CZVServer configurator(ZVVariant::Config);
    testsupport::Image565 shown;
    std::vector<Step> steps = OpenPoolPage();
    steps.push_back([&](const Pass& pass) {
        if (!testsupport::ConnectToGateway(configurator, gateway, clock)) return Missing(pass, "the second connection");
        CServerLink link(configurator);
        CBasinSetup model(link, ZVVariant::Config, 0, kAdapterMajor, kAdapterMinor);
        if (!model.IsLoaded()) return Missing(pass, "the configuration program's model");
        const uint8_t scale = model.GetTable(kOptionsTable)[kScaleEntry];
        EXPECT_EQ(model.SetTableByte4(kScaleEntry, scale | 1, true), 1);
        return true;
    });
    steps.push_back([&](const Pass& pass) {
        CPoolControlPage* page = PoolPage(pass);
        if (!page || !page->GetModel()->IsCelsius() || !page->GetModel()->IsReady() ||
            page->GetModel()->GetBody(0)->temperature != kPoolCelsius || !vistreltest::AnswersIn(gateway, pass.server))
            return false;
        shown = Picture(pass);
        return true;
    });
    ASSERT_TRUE(RunSteps(1024, 768, 400, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_pool_main_celsius"));
}

}  // namespace
