// The whole tablet against the sample house: Climate, then the Living Room's
// schedule tab shows its weekday program; a cooling step and another day
// write the program back, and the gateway keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "support/golden.h"
#include "vistrel/home/climate/hvacschedule.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/zvchkbutton.h"

namespace {

using ClimateScheduleRun = climatetest::ClimateRun;

TEST_F(ClimateScheduleRun, TheScheduleTabEditsTheProgramTheGatewayKeeps) {
    testsupport::Image565 shown;
    const auto editor = [](const Pass& pass) {
        CHvacZonePage* zonePage = ShownZonePage(pass.window);
        return zonePage ? dynamic_cast<CHvacSchedulePage*>(zonePage->GetContent()) : nullptr;
    };
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            CZVButton* entry = MenuEntry(pass.window, "Climate");
            if (entry) Touch(entry);
            return entry != nullptr;
        },
        [&](const Pass& pass) {
            CHvacZonePage* zonePage = ShownZonePage(pass.window);
            auto* main = zonePage ? dynamic_cast<CHvacZoneMainPage*>(zonePage->GetContent()) : nullptr;
            if (!main || !main->HasStatus() || !answered(pass)) return false;
            // Temperature, History, then the program's schedule, named by its house modes.
            auto* tab = zonePage->GetTabs()->GetTabCount() > 2 ? static_cast<CZVButton*>(zonePage->GetTabs()->GetTab(2))
                                                               : nullptr;
            if (!tab) return false;
            EXPECT_EQ(std::string(tab->GetText().GetAnsi()).rfind("Schedule\n", 0), 0u);
            Touch(tab);
            return true;
        },
        [&](const Pass& pass) {
            CHvacSchedulePage* schedule = editor(pass);
            if (!schedule || !schedule->GetEditor() || !schedule->GetChooser() || !answered(pass)) return false;
            clock.Advance(1000);  // the tab's flash has faded
            shown = Picture(pass);
            // The morning's cooling up a degree, then Saturday: the program goes back.
            CRockerSwitch* cool = schedule->GetEditor()->GetPanels()[0]->GetRockers()[1];
            Touch(cool->GetSegment(1));
            Touch(schedule->GetDayButton(5));
            return true;
        },
        [&](const Pass& pass) {
            return RequestsOf(ZVM_HVAC_SETSCHEDULEQ) == 1 && editor(pass) && editor(pass)->GetDayButton(5)->GetCheck();
        },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 2000, steps));
    // {zone, programs, house modes, P, D, mask, time}, then the morning's cooling set point.
    constexpr size_t kFirstCool = 7 * 4;
    for (const testsupport::Bytes& payload : gateway.PayloadsOf(ZVM_HVAC_SETSCHEDULEQ)) {
        ASSERT_GT(payload.size(), kFirstCool);
        EXPECT_EQ(payload[kFirstCool], 79);
    }
    EXPECT_TRUE(testsupport::MatchesGolden(shown, "vistrel_climate_schedule"));
}

}  // namespace
