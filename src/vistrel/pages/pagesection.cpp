/*
 * Composes the band from a middle rectangle, four edges and four corners, sized by two style
 * values: the frame thickness f and the corner size r. A sunken style changes the finished shapes
 * at the end.
 */
#include "vistrel/pages/pagesection.h"

#include <algorithm>

#include "widgets/style/setserver.h"

namespace {

constexpr int kCornerFlags = 16;

}  // namespace

// Both rows belong to the band: 150 to 300 gives a height of 151.
CPageSection::CPageSection(CZVWindow* page, int top, int bottom, COLORREF colour)
    : CShadeWnd(page, CZVRect(0, top, page->GetWidth() - 4, bottom - top + 1), kClassDefault) {
    const int flags = CSetServer::CurrentFlags();
    const bool sunken = flags & kStyleSunkenSections;
    const int f = sunken ? CSetServer::CurrentStyle(kClassGroupPanel, 6) : CSetServer::CurrentStyle(kClassPanel, 5);
    // A corner is never smaller than the frame is thick.
    const int r = std::max(CSetServer::CurrentStyle(sunken ? kClassGroupPanel : kClassPanel, 3), f);
    SetFaceColor(colour);
    if (flags & kStyleTextures) SetTexture(true);
    const int w = m_width, h = m_height;
    AddRect(f, f, w - 1 - f, h - 1 - f);
    // With w 400 and r 8 this edge starts at 7 and is 386 wide, reaching one pixel into each
    // corner.
    AddEdge(0, r - 1, 0, w - 2 * r + 2, f);
    AddEdge(2, r - 1, h - f, w - 2 * r + 2, f);
    AddEdge(3, w - f, r, f, h - 2 * r);
    AddEdge(1, 0, r, f + 1, h - 2 * r);
    AddCorner(1, CZVRect(0, 0, r, r), kCornerFlags);
    AddCorner(2, CZVRect(w - r, 0, r, r), kCornerFlags);
    AddCorner(0, CZVRect(0, h - r, r, r), kCornerFlags);
    AddCorner(3, CZVRect(w - r, h - r, r, r), kCornerFlags);
    SetOutlines(true, true);
    SetOpaqueRect(CZVRect(r, 0, w - 2 * r, h));
    SetBevel(f);
    if (sunken) {
        SetPressed(false);
        SetTexture(false);
        ToggleRectShapes();
        SetOutlines(false, false);
    }
}
