#pragma once
// SoundFirst: a test's sound system, installed before the tablet's main window is made and gone
// after it. A fixture names it as its first base, so that the audio player the window makes finds
// the device present.
#include "support/null_wave.h"

namespace testsupport {

struct SoundFirst {
    NullWaveBackend backend;
};

}  // namespace testsupport
