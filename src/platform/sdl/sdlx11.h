#pragma once
// The X server connection under an SDL window, apart from the window code:
// X11's headers define names (Cursor, None) that clash with ours.
#include <SDL.h>

namespace platform {

// The descriptor of the X server connection that delivers the window's
// events; -1 when the window is not on X11.
int X11ConnectionOf(SDL_Window* window);

}  // namespace platform
