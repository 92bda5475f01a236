#pragma once
// The sound system in use: the backend a test installed (platform/wave.h),
// else the one on SDL's audio devices.
#include "platform/wave.h"

namespace platform {

// The backend on SDL's audio devices, made on first use.
WaveBackend& SdlWaveBackend();
// The installed backend, else the SDL backend.
WaveBackend& Wave();

}  // namespace platform
