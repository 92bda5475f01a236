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
inline constexpr std::string_view kCornersRedrawnAlone =
    "the bottom band's rounded panel, redrawn alone, draws its corners in its own colour where the page shows beneath";
inline constexpr std::string_view kHomeChecksBeforeFirstPaint =
    "the house mode and deck preset, checked before the home page's first paint, are presented unchecked";
inline constexpr std::string_view kScenesCheckedBeforeFirstPaint =
    "lighting scene buttons checked before the page's first paint are presented unchecked";
inline constexpr std::string_view kPoolBevelsRedrawnAlone =
    "the pool panel's bevel lines, redrawn alone, are not drawn as the tree draws them";
inline constexpr std::string_view kRemotesLineOffTheTree =
    "the remotes line is drawn on the screen but not by the home page's paint, so a repaint loses it";
inline constexpr std::string_view kTouchedCheckBox =
    "a check box touched is presented unchecked where a repaint shows it checked";
inline constexpr std::string_view kFirstZonePage =
    "the first zone page's rounded panels, redrawn alone, present their corner pixels unlike the tree draws them";

inline constexpr FrameDifference kFrameDifferences[] = {
    {"AudioRun.AStyleReloadKeepsTheZoneAndItsSubscription", kCornersRedrawnAlone},
    {"AudioRun.TheLivingRoomWithItsColumnSettingsAndShowcase", kCornersRedrawnAlone},
    {"AudioRun.StopShowsTheCurrentTrackEmptied", kCornersRedrawnAlone},
    {"MusicLibraryRun.PlaysFromEachTabAndFillsANewPlaylist", kCornersRedrawnAlone},
    {"MusicLibraryRun.TheGaragesGenresArePickedInTheirPopUp", kCornersRedrawnAlone},
    {"MusicRun.NowPlayingTransportAndTheMediaServer", kCornersRedrawnAlone},
    {"RadioRun.ThePatiosRadioAndListeningFromTheDirectory", kCornersRedrawnAlone},
    {"ShowcaseRun.", kCornersRedrawnAlone},
    {"TunerRun.AKeypadKeyTouchedOnTheScreenStartsAnEntry", kCornersRedrawnAlone},
    {"TunerRun.EachTunerTakesAFrequencyTunesAndAddsAFavourite", kCornersRedrawnAlone},
    {"ClimateModeRun.ModesChosenAndAPageLeftWithItsEditorOpen", kFirstZonePage},
    {"ClimateScheduleRun.TheScheduleTabEditsTheProgramTheGatewayKeeps", kFirstZonePage},
    {"CompactMenuTouchRun.AnEntryTouchedShowsAsARepaintDrawsIt",
     "the page opened from the compact menu is presented unlike its repaint; cause not found"},
    {"CompactMenuTouchRun.TheMenuAsItFirstAppearsShowsAsARepaintDrawsIt", kHomeChecksBeforeFirstPaint},
    {"PoolRun.PoolAndSpaShowsTheLivePoolAndSwitchesAFeature", kHomeChecksBeforeFirstPaint},
    {"Screens/HomeRun.", kHomeChecksBeforeFirstPaint},
    {"PlainStyle/SilentGatewayRun.", kHomeChecksBeforeFirstPaint},
    {"ThemedStyle/SilentGatewayRun.", kHomeChecksBeforeFirstPaint},
    {"UnansweredCheckRun.EveryPageBuiltAfterTheCheckWentUnansweredAsksForItsContent", kHomeChecksBeforeFirstPaint},
    {"LightingRun.TheHomePagesLightingControlsReachTheGatewayAndShowItsAnswers", kScenesCheckedBeforeFirstPaint},
    {"PoolLightsRun.TheLightsTabShowsTheLevelsAndSetsADimmer", kScenesCheckedBeforeFirstPaint},
    {"FontPageRun.EachFamilyIsDrawnInTheFaceItNames",
     "a full repaint of the font list draws every family in one face; cause not found"},
    {"HouseRun.AwaySetsTheHouseModeAndTheHomePageFollows", kRemotesLineOffTheTree},
    {"Styles/RemotesLineRun.", kRemotesLineOffTheTree},
    {"IrrigationRun.SystemThenHistoryShowsTheControllersModesAndTheZonesWatering",
     "one pixel of the panel's rounded corner (x 795, y 535) is presented in the page's face colour"},
    {"PoolEquipmentRun.EveryEquipmentTabOpensAndTheChlorinatorStarts", kPoolBevelsRedrawnAlone},
    {"PoolHistoryRun.TheHistoryTabShowsTheSampleHistory", kPoolBevelsRedrawnAlone},
    {"PoolScheduleRun.TheEditorOfATouchedProgramShowsWholeOnBothScreens", kPoolBevelsRedrawnAlone},
    {"PoolScheduleRun.TheScheduleTabShowsTheProgramsAndAddsOne", kPoolBevelsRedrawnAlone},
    {"SecurityRun.SecurityShowsTheHouseAndAwayWithTheCodeArmsIt", kTouchedCheckBox},
    {"TouchRun.WhatATouchLeavesShowsAsARepaintDrawsIt", kTouchedCheckBox},
    {"TouchRun.ADimmerSwitchedOffShowsAsARepaintDrawsIt",
     "a dimmer switched off is presented unlike its repaint (x 371-409); cause not found"},
};

// What differs in the run named `fullName`, or null when it must show as a repaint draws it.
inline const FrameDifference* KnownFrameDifference(const std::string& fullName) {
    for (const FrameDifference& d : kFrameDifferences)
        if (fullName.compare(0, d.run.size(), d.run) == 0) return &d;
    return nullptr;
}

}  // namespace vistreltest
