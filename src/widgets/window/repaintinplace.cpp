#include "widgets/window/repaintinplace.h"

#include <optional>

#include "gfx/dibdc.h"
#include "gfx/quietcuttext.h"
#include "gfx/toldcuttext.h"
#include "widgets/window/inplacepaint.h"
#include "widgets/window/windowroot.h"

namespace {

// The root of the window's tree.
CZVWindow& TopOf(CZVWindow& window) {
    CZVWindow* top = &window;
    while (top->GetParent()) top = top->GetParent();
    return *top;
}

// The window whose context shows `area`: the nearest from `window` up whose rectangle holds it. Where
// the area is more than the window's rectangle (its scroll bar, or a child reaching past it), an
// ancestor shows it.
CZVWindow& ShowerOf(CZVWindow& window, const CZVRect& area) {
    CZVWindow* shower = &window;
    for (CZVRect held = area; shower->GetParent(); shower = shower->GetParent()) {
        shower->GetRootArea().Intersect(&held, area);
        if (held == area) break;
    }
    return *shower;
}

// Paints the window's tree into `surface`, which stands over the window's rectangle or a part of
// it, as a whole repaint paints it there. Shown whole, the window tells its cut texts; shown in
// part, its texts are cut by the part's edge as well, and it tells none.
void PaintTreeOver(CZVWindow& window, CDibDC& surface, bool whole) {
    CZVWindow* top = &TopOf(window);
    const CInPlacePaint inPlace(whole ? &window : nullptr);
    std::optional<CQuietCutText> quiet;
    if (top != &window || !whole) quiet.emplace();
    top->Paint(&surface, CZVWindow::Backdrop::kFill);
    // An overlay's panel shows over the tree, so a window on it is painted again over what lies
    // beneath it.
    CWindowHost* host = top->GetHost();
    if (CZVWindow* panel = host ? host->GetOverlayWindow() : nullptr) {
        std::optional<CToldCutText> told;
        if (panel == &window && whole) told.emplace();
        panel->Paint(&surface, CZVWindow::Backdrop::kFill);
    }
}

}  // namespace

CZVRect InPlaceArea(CZVWindow& window) {
    CZVRect area = window.GetPaintedReach();
    if (window.GetScrollBar()) area.w += window.GetScrollBarWidth();
    CZVWindow& top = TopOf(window);
    CZVRect(0, 0, top.GetWidth(), top.GetHeight()).Intersect(&area, area);
    return area;
}

void RepaintInPlace(CZVWindow& window) { RepaintInPlace(window, InPlaceArea(window)); }

void RepaintInPlace(CZVWindow& window, const CZVRect& area) {
    if (!window.IsShown() || area.w <= 0 || area.h <= 0) return;
    // The tree is painted on a surface, as a whole repaint paints the screen, so that what a window
    // draws differently on one (an icon over its face, say) comes out the same; clipped to the
    // area, so that only the windows over it paint.
    CDibDC surface(area.w, area.h, area.x, area.y, true);
    surface.SetOrigin(area.x, area.y);
    const CZVRect clip(0, 0, area.w, area.h);
    surface.PushClip(&clip);
    if (IsRepaintingInPlace())
        window.Paint(&surface, CZVWindow::Backdrop::kFill);
    else
        PaintTreeOver(window, surface, area == InPlaceArea(window));
    surface.PopClip();
    // The surface holds the place finished, with what stands over it: it goes onto the screen
    // within the shower's clip, never to a context a parent lends, which would take it in as
    // drawing of its own and show its own picture of the place.
    CZVWindow& shower = ShowerOf(window, area);
    CZVDC dc(&shower, WindowTarget::kScreen);
    dc.BitBlt(area.x - shower.ToRootX(0), area.y - shower.ToRootY(0), &surface, 0, 0, area.w, area.h);
}

CZVRect OwedArea(CZVWindow& window) {
    const CZVRect area = InPlaceArea(window);
    const std::optional<CZVRect>& marked = window.GetRepaintPart();
    if (!marked) return area;
    CZVRect part = *marked;
    part.Offset(window.ToRootX(0), window.ToRootY(0));
    CZVRect owed;
    area.Intersect(&owed, part);
    return owed;
}

bool RepaintNow(CZVWindow& window) {
    if (!window.IsShownInRootTree()) return false;
    if (CWindowRoot::PaintBlockedFor(&window)) {
        // A part already owed stays the part.
        if (!window.IsRepaintOwed()) window.Redraw();
        return false;
    }
    const CZVRect area = OwedArea(window);
    window.DropRepaintMark();
    RepaintInPlace(window, area);
    return true;
}
