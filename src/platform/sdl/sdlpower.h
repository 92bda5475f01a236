#pragma once
// The machine's power as SDL reads it, with SDL's screen-saver inhibition and logind's suspend.
#include "platform/tablet/power.h"

namespace platform {

// The system's power source, made on first use.
PowerSource& SdlPowerSource();

}  // namespace platform
