#include "widgets/window/repaintinplace.h"

#include <optional>

#include "gfx/cuttext.h"
#include "gfx/dibdc.h"
#include "widgets/window/mainwnd.h"

namespace {

// How many repaints in place are under way: one asked for while the tree is painted for another
// (a window's paint that redraws a child) does not paint the tree again.
int g_repaintsUnderWay = 0;
// The window the tree is painted to show in place, while it is.
const CZVWindow* g_shownInPlace = nullptr;

// Paints the window's tree into `surface`, which stands over the window's rectangle, as a whole
// repaint paints it there.
void PaintTreeOver(CZVWindow& window, CDibDC& surface) {
    CZVWindow* top = &window;
    while (top->GetParent()) top = top->GetParent();
    ++g_repaintsUnderWay;
    g_shownInPlace = &window;
    {
        std::optional<CQuietCutText> quiet;
        if (top != &window) quiet.emplace();
        top->Paint(&surface, 1);
        // An overlay's panel shows over the tree, so a window on it is painted again over what
        // lies beneath it.
        CMainWndBase* main = GetMainWnd();
        if (CZVWindow* panel = main == top ? main->GetOverlayWindow() : nullptr) {
            std::optional<CToldCutText> told;
            if (panel == &window) told.emplace();
            panel->Paint(&surface, 1);
        }
    }
    g_shownInPlace = nullptr;
    --g_repaintsUnderWay;
}

}  // namespace

bool IsRepaintingInPlace() { return g_repaintsUnderWay > 0; }

bool IsShownInPlace(const CZVWindow& window) { return g_shownInPlace == &window; }

void RepaintInPlace(CZVWindow& window) {
    // The window's rectangle with the scroll bar that stands beside it.
    CZVRect area = window.GetRootArea();
    if (window.GetScrollBar()) area.w += window.GetScrollBarWidth();
    if (!window.IsShown() || area.w <= 0 || area.h <= 0) return;
    // The tree is painted on a surface, as a whole repaint paints the screen, so that what a window
    // draws differently on one (an icon over its face, say) comes out the same; clipped to the
    // area, so that only the windows over it paint.
    CDibDC surface(area.w, area.h, area.x, area.y, 1);
    surface.SetOrigin(area.x, area.y);
    const CZVRect clip(0, 0, area.w, area.h);
    surface.PushClip(&clip);
    if (IsRepaintingInPlace())
        window.Paint(&surface, 1);
    else
        PaintTreeOver(window, surface);
    surface.PopClip();
    // Where the area is more than the window's rectangle (its scroll bar, or a bar its paint made
    // beside it), the parent, whose area holds it, shows it.
    CZVWindow* parent = window.GetParent();
    CZVWindow& shower = parent && window.GetRootArea() != area ? *parent : window;
    CZVDC dc(&shower);
    dc.BitBlt(area.x - shower.ToRootX(0), area.y - shower.ToRootY(0), &surface, 0, 0, area.w, area.h);
}
