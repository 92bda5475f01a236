#pragma once
// The program's choice of SDL for the machine's services that the tablet reads through an
// installed object: the sound system (platform/wave.h) and the power source
// (platform/tablet/power.h). Its window comes from OpenSdlWindow (platform/sdl/sdlwindow.h).

namespace platform {

// Makes SDL's sound backend and power source the ones in use.
void InstallSdlBackends();

}  // namespace platform
