/*
 * Holds the clock, sound output and format that wave tests share, and turns 16-bit samples into
 * the bytes a device plays.
 */
#pragma once
// A wave device on the null sound system and the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "av/wavdevice.h"
#include "support/null_wave.h"
#include "support/pcm_format.h"
#include "support/virtual_clock.h"

using testsupport::Pcm;

inline std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        // Low byte first, as in PCM wave data: -2 becomes FE FF.
        bytes.push_back(static_cast<uint8_t>(s));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return bytes;
}

class WaveFixture : public ::testing::Test {
protected:
    testsupport::VirtualClock clock;
    testsupport::NullWaveBackend backend;
    platform::WaveFormat format = Pcm(11025);
};
