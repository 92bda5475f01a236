#pragma once
// The tablet's window on SDL's video driver.
#include <memory>

#include "platform/tablet/tabletwindow.h"

namespace platform {

// SDL's video subsystem, up while this lives, and the desktop's size. The
// program holds it from asking the screen's size until its window is closed:
// the window then opens on the same connection to the display, where
// starting the subsystem a second time would connect again and open the X
// input method again, parsing the locale's compose table anew.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    // The desktop's size; false when there is no video driver or it does not tell.
    bool GetDesktopSize(int* width, int* height) const;

private:
    bool m_up = false;
};

// The window on SDL's video driver; null, with the reason on standard error,
// when SDL cannot open one.
std::unique_ptr<TabletWindow> OpenSdlWindow(const WindowOptions& options);

}  // namespace platform
