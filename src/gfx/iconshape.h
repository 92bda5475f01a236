#pragma once
// The filled shapes that a vector icon is drawn from.
#include <memory>

#include "gfx/colour.h"
#include "gfx/zvrect.h"

class CDibDC;

// One filled shape of a vector icon, in icon units.
struct CIconShape {
    // What a shape fills: a rectangle, a triangle pointing one way, an
    // ellipse, a band from corner to corner (down or up, along the box or
    // across it), nothing (the shape only widens the bounds), or everything
    // outside an ellipse (cleared).
    enum Shape : int {
        kRect,
        kTriangleLeft,
        kTriangleRight,
        kTriangleUp,
        kTriangleDown,
        kEllipse,
        kBandDown,
        kBandUp,
        kBandDownAcross,
        kBandUpAcross,
        kInvisible,
        kEllipseMask,
    };

    CZVRect rect;
    int type = kRect;
    int param = 0;        // thickness of a band, in icon units
    COLORREF colour = 0;  // 0 is a hole in the rendering

    // Draws the shape at (x, y) icon units, scaled, into the target.
    void Draw(CDibDC* target, int x, int y, float scale) const;
    std::unique_ptr<CIconShape> Clone() const { return std::make_unique<CIconShape>(*this); }
};
