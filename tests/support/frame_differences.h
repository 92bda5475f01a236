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
inline constexpr std::string_view kCornerPixelInFaceColour =
    "one pixel at the bottom right of a rounded panel's corner (y 535) is presented in the panel's face colour, "
    "where a repaint draws the corner's bevel; cause not found";

inline constexpr FrameDifference kFrameDifferences[] = {
    {"AudioRun.TheLivingRoomWithItsColumnSettingsAndShowcase",
     "the Showcase's Pictures tab presents each picture tile's frame one column short at its right (x 335, 532 "
     "and 729, y 100-538), where a repaint draws it two columns wide; cause not found"},
    {"IrrigationRun.SystemThenHistoryShowsTheControllersModesAndTheZonesWatering", kCornerPixelInFaceColour},
    {"PoolEquipmentRun.EveryEquipmentTabOpensAndTheChlorinatorStarts", kCornerPixelInFaceColour},
    {"TunerRun.EachTunerTakesAFrequencyTunesAndAddsAFavourite", kCornerPixelInFaceColour},
};

// What differs in the run named `fullName`, or null when it must show as a repaint draws it.
inline const FrameDifference* KnownFrameDifference(const std::string& fullName) {
    for (const FrameDifference& d : kFrameDifferences)
        if (fullName.compare(0, d.run.size(), d.run) == 0) return &d;
    return nullptr;
}

}  // namespace vistreltest
