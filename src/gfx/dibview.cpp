/*
 * Hands out pixel addresses, checked against the rectangle, then the surface.
 */
#include "gfx/dibview.h"

#include "gfx/dibdc.h"

uint16_t* CDibView::PixelAt(int x, int y) {
    if (!m_surface || x < m_x || y < m_y || x >= m_x + m_w || y >= m_y + m_h) return nullptr;
    // GetWidth counts the spare column of an odd width.
    if (x >= m_surface->GetWidth() || y >= m_surface->GetHeight()) return nullptr;
    return m_surface->GetPixelAddress(x, y);
}
