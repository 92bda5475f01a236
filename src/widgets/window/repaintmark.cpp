/*
 * Merges repaint marks so that the marked area only grows until Drop.
 */
#include "widgets/window/repaintmark.h"

#include <algorithm>

namespace {

// The smallest rectangle that holds both.
CZVRect Enclosing(const CZVRect& a, const CZVRect& b) {
    // The corners are inclusive, hence the - 1: x 0, w 10 with x 20, w 5 ends at 24.
    return RectFromCorners(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x + a.w, b.x + b.w) - 1,
                           std::max(a.y + a.h, b.y + b.h) - 1);
}

}  // namespace

void CRepaintMark::Mark(const std::optional<CZVRect>& part) {
    if (!m_marked) {
        m_marked = true;
        m_part = part;
    } else if (m_part && part) {
        m_part = Enclosing(*m_part, *part);
    } else {
        // No part while marked means the whole window, so later parts cannot narrow it.
        m_part.reset();
    }
}
