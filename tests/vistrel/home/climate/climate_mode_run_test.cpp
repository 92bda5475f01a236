// The whole tablet against the sample house: Climate, the Living Room's "Mode" tab, then
// "Automatic" and "Cool": the dial shows the set-point panels of each mode the gateway confirms,
// and the heating panel that Cool hides leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"

namespace {

using ClimateModeRun = climatetest::ClimateRun;

TEST_F(ClimateModeRun, CoolAfterAutomaticHidesTheHeatingPanelWithNothingLeft) {
    testsupport::Image565 cooling;
    const auto mainPage = [](const Pass& pass) {
        CHvacZonePage* zonePage = ShownZonePage(pass.window);
        auto* main = zonePage ? dynamic_cast<CHvacZoneMainPage*>(zonePage->GetContent()) : nullptr;
        return main && main->HasStatus() ? main : nullptr;
    };
    const auto modes = [&](const Pass& pass) {
        CHvacZoneMainPage* main = mainPage(pass);
        return main ? dynamic_cast<CHvacModePage*>(main->GetOptions()->GetOptionPage()) : nullptr;
    };
    // Touches the mode's option once the gateway has answered all that was sent before.
    const auto touchMode = [&](int mode, size_t sent) {
        return On("the mode tab", modes, [this, mode, sent](const Pass& pass, CHvacModePage& page) {
            if (RequestsOf(ZVM_HVAC_SETMODE) != sent || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            const std::vector<CHvacOption>& entries = page.GetEntries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].value == mode) Touch(page.GetRadio()->GetOption(static_cast<int>(i)));
            return true;
        });
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Climate"),
        [&](const Pass& pass) {
            CHvacZoneMainPage* main = mainPage(pass);
            if (!main || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            Touch(testsupport::FindWindow<CZVButton>(
                main->GetOptions(), [](CZVButton* b) { return std::string(b->GetText().GetAnsi()) == "Mode"; }));
            return true;
        },
        touchMode(kModeAuto, 0),
        touchMode(kModeCool, 1),
        [&](const Pass& pass) {
            if (RequestsOf(ZVM_HVAC_SETMODE) != 2 || !vistreltest::AnswersIn(gateway, pass.server)) return false;
            cooling = Picture(pass);
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 2000, steps));
    EXPECT_TRUE(testsupport::MatchesGolden(cooling, "vistrel_climate_mode_cool"));
}

}  // namespace
