// The audio page's current zone, chosen source and remembered zone tab are values of the whole
// program, set as the user chooses. A tablet starts without them, and so does every test of this
// program: left over from the tuner's run, they made the next run open the tuner's page in place of
// the source it chose.
#include <gtest/gtest.h>

#include "vistrel/media/audio/audiovalues.h"

namespace {

class ForgetAudioValuesBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { ResetAudioValues(); }
};

const bool kForgetsAudioValues = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetAudioValuesBeforeEachTest);
    return true;
}();

}  // namespace
