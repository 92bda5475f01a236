#pragma once
// Showing a window as a whole repaint draws it, where drawing a part of it over what the screen
// shows (a caption, an icon, the end of a fade) would leave a trace that a repaint does not draw.
#include "widgets/window/zvwindow.h"

// Paints the window's rectangle anew as a whole repaint of its tree paints it there (what its
// ancestors draw under it and around its face, the window, and whatever its container draws over
// it, an overlay's panel over the tree among them), off the screen, and shows the result in one
// blit.
void RepaintInPlace(CZVWindow& window);
