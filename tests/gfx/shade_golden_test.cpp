/*
 * Paints six bevelled panels into one surface and compares the whole picture with a stored one.
 * Panel assembles a panel from a face rectangle, four corners and four edges, which must meet
 * without gaps at any rim width. The style flag, shading depth and curve are set before the first
 * panel, since the shapes take their light from them. A change to the shading or to the joints
 * between shapes therefore shows as a difference from the stored picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/bitmapcache.h"
#include "gfx/dibdc.h"
#include "gfx/effects_fixture.h"
#include "gfx/shadecolor.h"
#include "gfx/shadecorner.h"
#include "gfx/shadeedge.h"
#include "gfx/shaderect.h"
#include "gfx/shadeshape.h"
#include "support/golden.h"
#include "support/surface_image.h"

namespace {

constexpr COLORREF kBackground = MakeColor(120, 120, 128);

// A bevelled panel of four corners, four edges and a face, as the shaded
// windows assemble them; a sunken panel has its shapes toggled, so that its
// rim takes the colour around it.
void Panel(CDibDC* target, CZVRect area, int size, int rim, int raised, bool sunken, COLORREF face) {
    // The face rectangle takes inclusive ends, hence the - 1: a panel at x = 8, 108 wide with rim
    // 5, has its face from 13 to 110.
    const int x = area.x, y = area.y, w = area.w, h = area.h;
    // The face leaves the corners' squares to them.
    CShadeRect inside(x + rim, y + rim, x + w - rim - 1, y + h - rim - 1);
    // Without a target, Render paints nothing yet; the Draw below does, with the corner squares as
    // holes.
    inside.Render(face, kBackground, rim, raised, nullptr);
    const std::vector<CZVRect> corners{{x, y, size, size},
                                       {x + w - size, y, size, size},
                                       {x, y + h - size, size, size},
                                       {x + w - size, y + h - size, size, size}};
    inside.Draw(target, kShadePlain, &corners);
    // Corner types are 1 top left, 2 top right, 3 bottom right and 0 bottom left; edge sides are 0
    // top, 1 left, 2 bottom and 3 right.
    std::vector<std::unique_ptr<CShadeShape>> shapes;
    shapes.push_back(std::make_unique<CShadeCorner>(1, size, x, y, 0));
    shapes.push_back(std::make_unique<CShadeCorner>(2, size, x + w - size, y, 0));
    shapes.push_back(std::make_unique<CShadeCorner>(0, size, x, y + h - size, 0));
    shapes.push_back(std::make_unique<CShadeCorner>(3, size, x + w - size, y + h - size, 0));
    shapes.push_back(std::make_unique<CShadeEdge>(0, x + size, y, w - 2 * size, rim));
    shapes.push_back(std::make_unique<CShadeEdge>(2, x + size, y + h - rim, w - 2 * size, rim));
    shapes.push_back(std::make_unique<CShadeEdge>(1, x, y + size, rim, h - 2 * size));
    shapes.push_back(std::make_unique<CShadeEdge>(3, x + w - rim, y + size, rim, h - 2 * size));
    for (auto& shape : shapes) {
        // Toggling and outlines must come before Render, which draws the shape straight onto the
        // target.
        if (sunken) shape->Toggle(true);
        if (!raised) shape->innerOutline = shape->outerOutline = 1;
        shape->Render(face, kBackground, rim, raised, target);
    }
}

class ShadeGolden : public fxtest::EffectsTest {};

TEST_F(ShadeGolden, LitCornersAndEdgesInEveryVariant) {
    CBitmapCache cache;
    m_style.flags = kStyleOutlines;
    SetShadeDepth(75);
    SetShadeCurve(10000);
    CDibDC scene(240, 164, 0, 0, false);
    scene.FillRect(kBackground, 0, 0, 240, 164, false);
    const COLORREF face = MakeColor(70, 110, 170);
    Panel(&scene, {8, 8, 108, 64}, 16, 5, 1, false, face);    // raised
    Panel(&scene, {124, 8, 108, 64}, 16, 5, 1, true, face);   // sunken
    Panel(&scene, {8, 80, 108, 64}, 16, 5, 0, true, face);    // pressed, with outlines
    Panel(&scene, {124, 80, 52, 36}, 10, 1, 1, false, face);  // rim 1
    // The edges are 0 thick here, so the face reaches the panel's bounds, 180 to 231 across.
    Panel(&scene, {180, 80, 52, 36}, 10, 0, 1, false, face);  // no rim
    Panel(&scene, {124, 120, 108, 40}, 12, 3, 1, false, MakeColor(200, 200, 200));

    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ImageOf(scene), "shade_panels"));
}

}  // namespace
