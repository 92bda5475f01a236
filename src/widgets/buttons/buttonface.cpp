/*
 * Draws button faces without the shading engine and holds the slot through which that engine's
 * renderer takes over. Callers go through ButtonFaces, which falls back to the plain renderer
 * here. Both plain faces come from FillRings; an end shape differs only in having one side squared
 * off.
 */
#include "widgets/buttons/buttonface.h"

#include <algorithm>

#include "gfx/dibdc.h"
#include "platform/serviceslot.h"
#include "widgets/window/zvwindow.h"

namespace {

CButtonFaceRenderer g_plain;
platform::ServiceSlot<CButtonFaceRenderer> g_renderer;

// Nested rounded rectangles from a darkened rim to the face colour.
void FillRings(CZVWindow* window, COLORREF face, CDibDC* surface, int squareKind) {
    const int m = window->GetMargin();
    const int w = window->GetWidth() - 2 * m;
    const int h = window->GetHeight() - 2 * m;
    const int bevel = window->GetBevel();
    const COLORREF rim = ScaleColor(0.6, face);
    // Each ring covers all but a thin rim of the one before. With bevel 4 the colour goes from the
    // rim at i = 0 to the pure face at i = 4. Bevel 0 makes a single fill in the face colour and
    // avoids dividing by zero, and the size tests stop before a ring has no area.
    for (int i = 0; i <= bevel && 2 * i < w && 2 * i < h; ++i) {
        const COLORREF colour = bevel ? MixColors(rim, face, static_cast<double>(i) / bevel) : face;
        const int radius = std::max(window->GetCornerRadius() - i, 0);
        surface->FillRoundRect(colour, m + i, m + i, w - 2 * i, h - 2 * i, radius, 0);
        // Squared before the next ring is drawn, so that the smaller ring does not lose its edge
        // under this colour.
        if (squareKind >= 0) SquareEndSide(surface, squareKind, colour, m + i, window->GetCornerRadius());
    }
}

}  // namespace

void SquareEndSide(CDibDC* surface, int kind, COLORREF colour, int inset, int band) {
    const int w = surface->GetRequestedWidth() - 2 * inset;
    const int h = surface->GetHeight() - 2 * inset;
    if (w <= 0 || h <= 0 || band <= 0) return;
    switch (kind) {
    // With a surface 100 high, inset 10 and band 12, h is 80 and rows 78 to 89 are filled.
    case 0: surface->FillRect(colour, inset, inset + h - std::min(band, h), w, std::min(band, h), false); break;
    case 1: surface->FillRect(colour, inset, inset, w, std::min(band, h), false); break;
    case 2: surface->FillRect(colour, inset + w - std::min(band, w), inset, std::min(band, w), h, false); break;
    case 3: surface->FillRect(colour, inset, inset, std::min(band, w), h, false); break;
    default: break;
    }
}

void CButtonFaceRenderer::RenderShadedFrame(CZVWindow* window, COLORREF face, CDibDC* surface, int) {
    FillRings(window, face, surface, -1);
}

void CButtonFaceRenderer::RenderEndShape(CZVWindow* window, int kind, COLORREF face, CDibDC* surface) {
    FillRings(window, face, surface, kind);
}

CButtonFaceRenderer& ButtonFaces() { return g_renderer.InstalledOr(g_plain); }

CButtonFaceRenderer* InstallButtonFaceRenderer(CButtonFaceRenderer* renderer) { return g_renderer.Install(renderer); }

// Kind 0 at 60 x 40 with radius 50 gives 30, kind 2 gives 20; a negative radius becomes 0.
int EndShapeRadius(int kind, int width, int height, int radius) {
    return std::max(std::min(radius, (kind == 0 || kind == 1 ? width : height) / 2), 0);
}
