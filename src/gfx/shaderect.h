#pragma once
// The flat rectangles among the shade shapes: filled in the face colour,
// leaving out the rectangles that other shapes cover.
#include <span>
#include <vector>

#include "gfx/shadeshape.h"
#include "gfx/zvrect.h"

// The pieces of rect that remain when every hole is cut out of it.
std::vector<CZVRect> SubtractRects(CZVRect rect, const std::vector<CZVRect>& holes);
// The same pieces into `pieces`, with `spare` for the work between two holes: once both have
// grown to their size, a cut allocates nothing.
void SubtractRectsInto(CZVRect rect, std::span<const CZVRect> holes, std::vector<CZVRect>& pieces,
                       std::vector<CZVRect>& spare);

class CShadeRect : public CShadeShape {
public:
    // Inclusive corners: the rectangle is x2 - x1 + 1 wide.
    CShadeRect(int x1, int y1, int x2, int y2) : CShadeShape(kRect), m_rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1) {}

    void Render(COLORREF face, COLORREF back, int rimWidth, bool raised, CDibDC* target) override;
    void Draw(CZVDC* dc, int mode, const std::vector<CZVRect>* clips) override;
    void Mirror(bool flipX, bool flipY, int width, int height) override { m_rect.Mirror(flipX, flipY, width, height); }
    void Offset(int dx, int dy) override { m_rect.Offset(dx, dy); }

private:
    CZVRect m_rect;
    COLORREF m_face = 0;
    COLORREF m_back = 0;
};
