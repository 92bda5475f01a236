#pragma once
// Showing a window as a whole repaint draws it, where drawing a part of it over what the screen
// shows (a caption, an icon, the end of a fade) would leave a trace that a repaint does not draw;
// and so showing what a window marked for repaint owes (RepaintNow), as the paint step does.
#include "widgets/window/zvwindow.h"

// Paints the window's rectangle anew as a whole repaint of its tree paints it there (what its
// ancestors draw under it and around its face, the window, and whatever its container draws over
// it, an overlay's panel over the tree among them), off the screen, and shows the result in one
// blit. A window redrawn alone (CZVWindow::Redraw) is shown so: whatever its paint leaves
// uncovered (rounded corners, bevels drawn over its parent's face) shows what lies beneath it.
// Asked for while the tree is being painted for another window, it paints the window alone over
// its own background.
void RepaintInPlace(CZVWindow& window);
// The same for a part of the window's place: `area`, a root rectangle within InPlaceArea.
void RepaintInPlace(CZVWindow& window, const CZVRect& area);
// The root rectangle where RepaintInPlace shows the window: what its paint draws in
// (CZVWindow::GetPaintedReach) with the scroll bar beside it, cut to the screen.
CZVRect InPlaceArea(CZVWindow& window);
// The root rectangle the paint step shows for the window's mark: where the window is shown in
// place (InPlaceArea), cut to the part marked (CZVWindow::GetRepaintPart).
CZVRect OwedArea(CZVWindow& window);
// Shows the window now as the paint step shows a marked one, taking its mark off: for the paint
// step itself, and for a frame of a blocking animation, which presents its own frames. False,
// painting nothing, for a hidden window or one outside a root's tree, and for one the root keeps
// from painting, which stays marked for a later step.
bool RepaintNow(CZVWindow& window);
