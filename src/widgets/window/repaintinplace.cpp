#include "widgets/window/repaintinplace.h"

#include "gfx/dibdc.h"
#include "widgets/window/mainwnd.h"

void RepaintInPlace(CZVWindow& window) {
    const int width = window.GetWidth(), height = window.GetHeight();
    if (!window.IsShown() || width <= 0 || height <= 0) return;
    CZVWindow* top = &window;
    while (top->GetParent()) top = top->GetParent();
    const int x = window.ToRootX(0), y = window.ToRootY(0);
    // The tree is painted on a surface, as a whole repaint paints the screen, so that what a window
    // draws differently on one (an icon over its face, say) comes out the same; clipped to the
    // window's rectangle, so that only the windows over it paint.
    CDibDC surface(width, height, x, y, 1);
    surface.SetOrigin(x, y);
    const CZVRect area(0, 0, width, height);
    surface.PushClip(&area);
    top->Paint(&surface, 1);
    // An overlay's panel shows over the tree, so a window on it is painted again over what lies
    // beneath it.
    CMainWndBase* main = GetMainWnd();
    if (CZVWindow* panel = main == top ? main->GetOverlayWindow() : nullptr) panel->Paint(&surface, 1);
    surface.PopClip();
    CZVDC dc(&window);
    dc.BitBlt(0, 0, &surface, 0, 0, width, height);
}
