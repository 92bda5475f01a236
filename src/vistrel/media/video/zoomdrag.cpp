/*
 * Turns a press and the finger's moves into a 4:3 rectangle centred on the press, maps it from
 * view to picture coordinates, and brightens it in 16-bit pixels. Begin sets the centre, Move
 * replaces the half extents, and End closes the drag.
 */
#include "vistrel/media/video/zoomdrag.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

void CZoomDrag::Begin(int x, int y) {
    m_x = x;
    m_y = y;
    m_active = true;
    m_halfWidth = m_halfHeight = 0;
}

void CZoomDrag::Move(int x, int y) {
    int dx = x - m_x;
    int dy = y - m_y;
    // The axis that reaches further sets the size: a move of 40, 10 gives half extents 40 x 30,
    // and one of 40, 60 gives 80 x 60.
    const int q = dx * 3 / 4;
    if (std::abs(dy) > std::abs(q))
        dx = dy * 4 / 3;
    else
        dy = q;
    m_halfWidth = std::abs(dx);
    m_halfHeight = std::abs(dy);
}

bool CZoomDrag::End() {
    // Read before m_active is cleared, since IsSelecting is false without it.
    const bool selecting = IsSelecting();
    m_active = false;
    return selecting;
}

bool CZoomDrag::IsSelecting() const { return m_active && m_halfWidth > kMinExtent && m_halfHeight > kMinExtent; }

CZVRect CZoomDrag::GetSelectionRect(int w, int h, int viewWidth, int viewHeight) const {
    const int64_t ww = std::max(1, viewWidth);
    const int64_t wh = std::max(1, viewHeight);
    auto clampX = [w](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, w - 1)); };
    auto clampY = [h](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, h - 1)); };
    const int left = clampX(int64_t{m_x - m_halfWidth} * w / ww);
    const int top = clampY(int64_t{m_y - m_halfHeight} * h / wh);
    const int right = clampX(int64_t{w} * (m_x + m_halfWidth) / ww);
    const int bottom = clampY(int64_t{h} * (m_y + m_halfHeight) / wh);
    return RectFromCorners(left, top, right, bottom);
}

void CZoomDrag::Highlight(uint16_t* pixels, int w, int h, int stride, int viewWidth, int viewHeight) const {
    const CZVRect r = GetSelectionRect(w, h, viewWidth, viewHeight);
    for (int y = r.y; y < r.y + r.h - 1; ++y) {
        uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Green saturates at 63: 20 becomes 40, but 40 becomes 63.
            const int green = std::min(63, ((row[x] >> 5) & 0x3F) * 2);
            row[x] = static_cast<uint16_t>((row[x] & 0xF81F) | green << 5);
        }
    }
}
