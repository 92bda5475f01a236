#pragma once
// CZoomDrag: the rectangle a finger drags over a camera's picture to zoom into. It is centred on
// the press and keeps the picture's 4:3 shape; it counts as a selection once both of its half
// extents pass kMinExtent, and a selection is shown with its green brightened.
#include <cstdint>

#include "gfx/zvrect.h"

class CZoomDrag {
public:
    static constexpr int kMinExtent = 10;

    // A press at the centre point (in the picture area).
    void Begin(int x, int y);
    // The finger is at x, y of the picture area: the half extents follow it in the 4:3 shape.
    void Move(int x, int y);
    // The finger lifted: whether the drag was a selection.
    bool End();
    bool IsActive() const { return m_active; }
    bool IsSelecting() const;
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetHalfWidth() const { return m_halfWidth; }
    int GetHalfHeight() const { return m_halfHeight; }
    // The rectangle, dragged over a window of the view size, mapped onto a w x h picture.
    CZVRect GetSelectionRect(int w, int h, int viewWidth, int viewHeight) const;
    // Brightens the green of the selection in a w x h picture shown in the view.
    void Highlight(uint16_t* pixels, int w, int h, int stride, int viewWidth, int viewHeight) const;

private:
    bool m_active = false;
    int m_x = 0;
    int m_y = 0;
    int m_halfWidth = 0;
    int m_halfHeight = 0;
};
