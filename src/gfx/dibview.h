#pragma once
// A read/write window onto a rectangle of a surface.
#include <cstdint>

class CDibDC;

class CDibView {
public:
    CDibView(CDibDC* surface, int x, int y, int w, int h) : m_surface(surface), m_x(x), m_y(y), m_w(w), m_h(h) {}
    virtual ~CDibView() = default;

    // The pixel at (x, y) in surface coordinates; null outside the rectangle.
    uint16_t* PixelAt(int x, int y);

private:
    CDibDC* m_surface;
    int m_x, m_y, m_w, m_h;
};
