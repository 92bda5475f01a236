#pragma once
// The sound system on SDL's audio devices, which the program installs
// (platform/wave.h).
#include "platform/wave.h"

namespace platform {

// The backend on SDL's audio devices, made on first use.
WaveBackend& SdlWaveBackend();

}  // namespace platform
