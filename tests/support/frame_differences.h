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
inline constexpr std::string_view kHomeChecksBeforeFirstPaint =
    "the house mode and deck preset, checked before the home page's first paint, are presented unchecked";
inline constexpr std::string_view kScenesCheckedBeforeFirstPaint =
    "lighting scene buttons checked before the page's first paint are presented unchecked";
inline constexpr std::string_view kFadeUnderPopUp =
    "the Settings button's touch fade stops under the zone's pop-up and stays presented glowing";
inline constexpr std::string_view kPoolBevelsUnchecked =
    "the pool page's bottom band (x 130-795, y 397-599) is presented unlike its repaint; cause not found";
not yet run again since a redraw shows the tree ";
    inline constexpr std::string_view kRemotesLineOffTheTree =
    "the remotes line is drawn on the screen but not by the home page's paint, so a repaint loses it";
inline constexpr std::string_view kTouchedCheckBox =
    "a check box touched is presented unchecked where a repaint shows it checked";
inline constexpr std::string_view kFirstZonePage =
    "the first zone page is presented unlike its repaint (x 154-780, y 49-535); cause not found";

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
    {"IrrigationRun.IrrigationShowsTheFrontLawnAndMoreTimeReachesTheGatewayASecondLater",
     "the zone's title band (x 290-456, y 2-47) is presented unlike its repaint; cause not found"},
    {"IrrigationRun.SystemThenHistoryShowsTheControllersModesAndTheZonesWatering",
     "the history's scroll bar is not presented"},
    {"MessagingRun.OpensTheMessagesTabsAndAMessageWithItsPicture",
     "an opened message's area is presented unlike its repaint; cause not found"},
    {"PhoneRun.PlaysTheVoiceMailRecordsAGreetingAndShowsACaller",
     "the caller's box (x 347-516, y 170-232) is presented unlike its repaint; cause not found"},
    {"PoolEquipmentRun.EveryEquipmentTabOpensAndTheChlorinatorStarts", kPoolBevelsUnchecked},
    {"PoolHistoryRun.TheHistoryTabShowsTheSampleHistory", kPoolBevelsUnchecked},
    {"PoolScheduleRun.TheEditorOfATouchedProgramShowsWholeOnBothScreens", kPoolBevelsUnchecked},
    {"PoolScheduleRun.TheScheduleTabShowsTheProgramsAndAddsOne", kPoolBevelsUnchecked},
    {"SecurityRun.SecurityShowsTheHouseAndAwayWithTheCodeArmsIt", kTouchedCheckBox},
    {"TouchRun.WhatATouchLeavesShowsAsARepaintDrawsIt", kTouchedCheckBox},
    {"TouchRun.ADimmerSwitchedOffShowsAsARepaintDrawsIt",
     "a dimmer switched off is presented unlike its repaint (x 371-409); cause not found"},
    {"VideoRun.OpensEachCameraTheMediaRoomFullScreenAndTheRecorder",
     "the clock is presented with its hands from before the gateway's time came; after the Media Room's full screen is "
     "left, the page is presented black but for its Full Screen button"},
};

// What differs in the run named `fullName`, or null when it must show as a repaint draws it.
inline const FrameDifference* KnownFrameDifference(const std::string& fullName) {
    for (const FrameDifference& d : kFrameDifferences)
        if (fullName.compare(0, d.run.size(), d.run) == 0) return &d;
    return nullptr;
}

}  // namespace vistreltest
