// The SDL sound backend on SDL's dummy audio driver, which plays into nothing: the shapes of
// samples it opens an output for, and those it refuses.
#include "platform/sdl/sdlwave.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/pcm_format.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

void IgnoreHandedBack(void*, WaveHeader*) {}

class SdlWaveOutput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

private:
    // Never a real sound card, whatever the environment names.
    testsupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SdlWaveOutput, OpensTheShapesItPlaysAndRefusesTheOthers) {
    const struct {
        uint16_t bits;
        uint16_t channels;
        bool opens;
    } cases[] = {
        {16, 1, true},  {16, 2, true}, {8, 2, true},    {16, 8, true},  {8, 8, true},
        {16, 9, false}, {8, 9, false}, {16, 16, false}, {16, 0, false}, {24, 2, false},
    };
    WaveBackend& backend = SdlWaveBackend();
    ASSERT_TRUE(backend.HasDevice());
    for (const auto& c : cases) {
        const WaveHandle output =
            backend.OpenOutput(testsupport::Pcm(8000, c.bits, c.channels), IgnoreHandedBack, nullptr);
        EXPECT_EQ(output != 0, c.opens) << c.bits << " bits, " << c.channels << " channels";
        if (output) backend.CloseOutput(output);
    }
}

}  // namespace
}  // namespace platform
