// The whole tablet against the sample house: Climate, then the Living Room's
// schedule tab shows its weekday program; a cooling step and another day
// write the program back, and the gateway keeps it. The modes chosen on the
// Mode tab show their panels, and the page can be left with the editor open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/climatemessages.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/home/climate/daypartselector_peer.h"
#include "vistrel/home/climate/hvacmodepage.h"
#include "vistrel/home/climate/hvacoptionframe_peer.h"
#include "vistrel/home/climate/hvacoptionpage.h"
#include "vistrel/home/climate/hvacoptionpage_peer.h"
#include "vistrel/home/climate/hvacoptions.h"
#include "vistrel/home/climate/hvacschedulepage.h"
#include "vistrel/home/climate/hvacschedulepage_peer.h"
#include "vistrel/home/climate/hvaczonemainpage_peer.h"
#include "vistrel/home/climate/thermostatpage_peer.h"
#include "vistrel/home/climate_fixture.h"
#include "widgets/buttons/rockerswitch.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/buttons/zvradio.h"

namespace {

using ClimateScheduleRun = climatetest::ClimateRun;

TEST_F(ClimateScheduleRun, TheScheduleTabEditsTheProgramTheGatewayKeeps) {
    testsupport::Image565 shown;
    const auto editor = [](const Pass& pass) {
        CHvacZonePage* zonePage = ShownZonePage(pass.window);
        return testsupport::FindWindow<CHvacSchedulePage>(zonePage);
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
            auto* main = testsupport::FindWindow<CHvacZoneMainPage>(zonePage);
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
            if (!schedule || !climatetest::DayEditor(schedule) || !CHvacSchedulePageTestPeer::Chooser(*schedule) ||
                !answered(pass))
                return false;
            clock.Advance(1000);  // the tab's flash has faded
            shown = Picture(pass);
            // The morning's cooling up a degree, then Saturday: the program goes back.
            CRockerSwitch* cool = testsupport::FindWindows<CRockerSwitch>(
                CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(schedule))[0])[1];
            Touch(cool->GetSegment(1));
            Touch(climatetest::DayButton(schedule, 5));
            return true;
        },
        [&](const Pass& pass) {
            return RequestsOf(ZVM_HVAC_SETSCHEDULEQ) == 1 && editor(pass) &&
                   climatetest::DayButton(editor(pass), 5)->GetCheck();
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

// The option of the climate options' page whose caption reads `caption`, or null.
CZVButton* OptionNamed(CHvacOptionFrame* options, const std::string& caption) {
    CHvacOptionPage* page = options ? CHvacOptionFrameTestPeer::OptionPage(*options) : nullptr;
    CZVRadio* radio = page ? CHvacOptionPageTestPeer::Radio(*page) : nullptr;
    for (int i = 0; radio && i < radio->GetOptionCount(); ++i)
        if (vistreltest::CaptionWords(radio->GetOption(i)->GetText().GetAnsi()) == caption) return radio->GetOption(i);
    return nullptr;
}

using ClimateModeRun = climatetest::ClimateRun;

// The Mode tab of the zone's options: Automatic and then Cool chosen, each shown once the gateway
// reports it, the panels of the mode left hidden; then the schedule tab's editor, a set point
// changed in it, and Home touched while it is open. The frame presented after each step is what a
// full repaint draws.
TEST_F(ClimateModeRun, ModesChosenAndAPageLeftWithItsEditorOpen) {
    CHvacOptionFrame* options = nullptr;
    const auto answered = [this](const Pass& pass) { return vistreltest::AnswersIn(gateway, pass.server); };
    const auto modeShown = [&](const Pass& pass, int mode) {
        CHvacZonePage* zonePage = ShownZonePage(pass.window);
        return zonePage && zonePage->GetZone() && zonePage->GetZone()->GetStatus().systemMode == mode && answered(pass);
    };
    const auto editor = [](const Pass& pass) {
        CHvacZonePage* zonePage = ShownZonePage(pass.window);
        return testsupport::FindWindow<CHvacSchedulePage>(zonePage);
    };
    const std::vector<Step> steps = {
        TouchEntryStep("Climate"),
        [&](const Pass& pass) {
            CHvacZonePage* zonePage = ShownZonePage(pass.window);
            auto* main = testsupport::FindWindow<CHvacZoneMainPage>(zonePage);
            if (!main || !main->HasStatus() || !CHvacZoneMainPageTestPeer::Options(*main) || !answered(pass))
                return false;
            options = CHvacZoneMainPageTestPeer::Options(*main);
            Touch(TabNamed(options->GetTabs(), "Mode"));
            return true;
        },
        [&](const Pass& pass) {
            if (!dynamic_cast<CHvacModePage*>(CHvacOptionFrameTestPeer::OptionPage(*options)) || !answered(pass))
                return false;
            Touch(OptionNamed(options, "Automatic Heat/Cool"));
            return true;
        },
        [&](const Pass& pass) {
            if (!modeShown(pass, kModeAuto)) return false;
            Touch(OptionNamed(options, "Cool"));
            return true;
        },
        [&](const Pass& pass) {
            if (!modeShown(pass, kModeCool)) return false;
            CHvacZonePage* zonePage = ShownZonePage(pass.window);
            Touch(zonePage->GetTabs()->GetTabCount() > 2 ? static_cast<CZVButton*>(zonePage->GetTabs()->GetTab(2))
                                                         : nullptr);
            return true;
        },
        [&](const Pass& pass) {
            CHvacSchedulePage* schedule = editor(pass);
            if (!schedule || !climatetest::DayEditor(schedule) || !answered(pass)) return false;
            Touch(testsupport::FindWindows<CRockerSwitch>(
                      CDayPartSelectorTestPeer::Panels(*climatetest::DayEditor(schedule))[0])[1]
                      ->GetSegment(1));
            return true;
        },
        [&](const Pass& pass) {
            if (!answered(pass)) return false;
            Touch(MenuEntry(pass.window, "Home"));
            return true;
        },
        [&](const Pass& pass) { return pass.window.IsHomePageShown() && answered(pass); },
    };
    ASSERT_TRUE(RunSteps(1024, 768, 2000, steps));
}

}  // namespace
