#pragma once
// The wave format of plain PCM samples, for the tests that open a sound device.
#include <cstdint>

#include "platform/wave.h"

namespace testsupport {

inline platform::WaveFormat Pcm(uint32_t rate, uint16_t bits = 16, uint16_t channels = 1) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return {.formatTag = platform::WaveFormat::kPcm,
            .channels = channels,
            .samplesPerSec = rate,
            .avgBytesPerSec = rate * align,
            .blockAlign = align,
            .bitsPerSample = bits};
}

}  // namespace testsupport
