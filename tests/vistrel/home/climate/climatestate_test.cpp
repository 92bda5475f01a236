// The zone options' last tab is a value of the whole program, set as the user chooses, and every
// zone page opens its options on it. A tablet starts on the Schedule tab, and so does every test of
// this program: left over from a run that chose the Mode tab, it made the next test's zone page
// open on the modes.
#include <gtest/gtest.h>

#include "vistrel/home/climate/hvacoptionframe_peer.h"

namespace {

class ForgetClimateStateBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { CHvacOptionFrameTestPeer::ForgetTheLastTab(); }
};

const bool kForgetsClimateState = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetClimateStateBeforeEachTest);
    return true;
}();

}  // namespace
