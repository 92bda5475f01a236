/*
 * Asks SDL for the window's native handle and takes the socket descriptor from its X display, or
 * gives -1 without one.
 */
#include "platform/sdl/sdlx11.h"

#include <SDL_syswm.h>

namespace platform {

int X11ConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace platform
