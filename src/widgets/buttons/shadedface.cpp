/*
 * Draws bevelled frames and end shapes with the shading engine, straight onto the surface the
 * caller passes in.
 */
#include "widgets/buttons/shadedface.h"

#include "gfx/shadecolor.h"
#include "widgets/buttons/arrowbutton.h"
#include "widgets/shade/shadewnd.h"

void CShadedFaceRenderer::RenderShadedFrame(CZVWindow* window, COLORREF face, CDibDC* surface, int depth) {
    ::RenderShadedFrame(window, face, surface, depth, false, true);
}

void CShadedFaceRenderer::RenderEndShape(CZVWindow* window, int kind, COLORREF face, CDibDC* surface) {
    auto* button = dynamic_cast<CZV3DButton*>(window);
    // Other windows and a missing surface are left to the base renderer, since the shape is built
    // from a bevelled button's own data.
    if (!button || !surface) {
        CButtonFaceRenderer::RenderEndShape(window, kind, face, surface);
        return;
    }
    CShadeWnd shade(nullptr, CZVRect(0, 0, button->GetWidth(), button->GetHeight()), 0);
    shade.SetColors(face, button->GetBackColor());
    BuildEndShape(button, kind, &shade);
    shade.RenderShapes(surface);
    SetShadeDepth(25);
}
