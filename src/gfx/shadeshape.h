#pragma once
// The shapes of the bevelled, lit panels: each is rendered once into a small RGB565 surface and
// then drawn wherever it is needed (the corners, shadecorner.h, and the edges, shadeedge.h). This
// is what they share: the draw modes and the shape's face.
#include <vector>

#include "gfx/colour.h"
#include "gfx/zvrect.h"

class CDibDC;
class CZVDC;

// Draw modes.
enum : int { kShadePlain = 0, kShadeTextured = 1, kShadeSkinned = 2 };

class CShadeShape {
public:
    enum Kind : int { kRect = 0, kCorner = 1, kEdge = 2, kBase = 3 };

    explicit CShadeShape(int kind = kBase) : kind(kind) {}
    virtual ~CShadeShape() = default;
    CShadeShape(const CShadeShape&) = default;
    CShadeShape& operator=(const CShadeShape&) = delete;

    // Prepares the shape's picture; with a target it is also drawn there.
    virtual void Render(COLORREF /*face*/, COLORREF /*back*/, int /*rimWidth*/, bool /*raised*/, CDibDC* /*target*/) {}
    // clips: rectangles to leave out (rectangles only), or null.
    virtual void Draw(CZVDC* /*dc*/, int /*mode*/, const std::vector<CZVRect>* /*clips*/) {}
    // Mirrors the shape inside an area of width x height.
    virtual void Mirror(bool /*flipX*/, bool /*flipY*/, int /*width*/, int /*height*/) {}
    // Between the raised and the sunken look.
    virtual void Toggle(bool /*flipSwapped*/) { swapped = !swapped; }
    virtual void Offset(int /*dx*/, int /*dy*/) {}

    int swapped = 0;  // face and back exchanged
    int innerOutline = 0;
    int outerOutline = 0;
    int kind;
};
