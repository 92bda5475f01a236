/*
 * Puts SDL's sound and power objects, both function-local statics, into use.
 */
#include "platform/sdl/sdlbackends.h"

#include "platform/sdl/sdlpower.h"
#include "platform/sdl/sdlwave.h"

namespace platform {

void InstallSdlBackends() {
    InstallWaveBackend(&SdlWaveBackend());
    InstallPowerSource(&SdlPowerSource());
}

}  // namespace platform
