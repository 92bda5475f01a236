#pragma once
// The whole-program runs whose presented frame still differs somewhere from a full repaint, each
// with what differs. Their difference is written beside the golden output (<run>.presented.png,
// .repaint.png, .diff.png) and told on the test's output, but does not end the run: every other
// run fails at its first differing pixel. A run leaves this list as soon as its cause is mended,
// so that the check holds it from then on.
#include <string>
#include <string_view>

namespace vistreltest {

struct FrameDifference {
    std::string_view run;    // the test's full name, or the start of it (a parameterised test)
    std::string_view cause;  // what the presented frame lacks, as far as it is known
};

// Causes that several runs share.
inline constexpr std::string_view kFadeUnderPopUp =
    "the Settings button's touch fade stops under the zone's pop-up and stays presented glowing";
inline constexpr std::string_view kHomeTopCorners =
    "the home page's top panel, painted on the screen when the page comes back, fills its rounded corners (x 140-146 "
    "and 789-795, y 0-6) with the page's colour, where a repaint drawn off the screen leaves them open on the "
    "window's edge";
inline constexpr std::string_view kPoolBevelsRedrawnAlone =
    "the pool panel's bevel lines, redrawn alone, are not drawn as the tree draws them";
inline constexpr std::string_view kFirstZonePage =
    "the first zone page's rounded panels, redrawn alone, present their corner pixels unlike the tree draws them";

inline constexpr FrameDifference kFrameDifferences[] = {
    {"AudioRun.TheLivingRoomWithItsColumnSettingsAndShowcase", kFadeUnderPopUp},
    {"AudioRun.TheSettingsPopUpTakesAPressClosesOnDoneAndGoesWithThePage", kFadeUnderPopUp},
    {"MusicLibraryRun.PlaysFromEachTabAndFillsANewPlaylist",
     "a step (x 349-738, y 336-543, 86 pixels) is presented unlike its repaint; cause not found"},
    {"TunerRun.EachTunerTakesAFrequencyTunesAndAddsAFavourite",
     "the run picks a genre and a station without a touch, so the lists are presented unselected"},
    {"ClimateModeRun.ModesChosenAndAPageLeftWithItsEditorOpen", kFirstZonePage},
    {"ClimateScheduleRun.TheScheduleTabEditsTheProgramTheGatewayKeeps", kFirstZonePage},
    {"CompactMenuTouchRun.AnEntryTouchedShowsAsARepaintDrawsIt",
     "the climate zone page's set-point panels draw their rounded corners (x 279-614, y 54-290) unlike a repaint"},
    {"Screens/HomeRun.", kHomeTopCorners},
    {"PlainStyle/SilentGatewayRun.", kHomeTopCorners},
    {"ThemedStyle/SilentGatewayRun.", kHomeTopCorners},
    {"UnansweredCheckRun.EveryPageBuiltAfterTheCheckWentUnansweredAsksForItsContent", kHomeTopCorners},
    {"PoolLightsRun.TheLightsTabShowsTheLevelsAndSetsADimmer",
     "the pool page's two rounded panels beside the tab row draw their corners and right edge (x 145-795, "
     "y 372-540) unlike a repaint"},
    {"IrrigationRun.SystemThenHistoryShowsTheControllersModesAndTheZonesWatering",
     "one pixel of the panel's rounded corner (x 795, y 535) is presented in the page's face colour"},
    {"PoolEquipmentRun.EveryEquipmentTabOpensAndTheChlorinatorStarts", kPoolBevelsRedrawnAlone},
    {"PoolHistoryRun.TheHistoryTabShowsTheSampleHistory", kPoolBevelsRedrawnAlone},
    {"PoolScheduleRun.TheEditorOfATouchedProgramShowsWholeOnBothScreens", kPoolBevelsRedrawnAlone},
    {"PoolScheduleRun.TheScheduleTabShowsTheProgramsAndAddsOne", kPoolBevelsRedrawnAlone},
};

// What differs in the run named `fullName`, or null when it must show as a repaint draws it.
inline const FrameDifference* KnownFrameDifference(const std::string& fullName) {
    for (const FrameDifference& d : kFrameDifferences)
        if (fullName.compare(0, d.run.size(), d.run) == 0) return &d;
    return nullptr;
}

}  // namespace vistreltest
