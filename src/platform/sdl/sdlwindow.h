#pragma once
// The tablet's window on SDL's video driver.
#include <memory>

#include "platform/tablet/tabletwindow.h"

namespace platform {

// The window on SDL's video driver; null, with the reason on standard error,
// when SDL cannot open one.
std::unique_ptr<TabletWindow> OpenSdlWindow(const WindowOptions& options);

}  // namespace platform
