#pragma once
// A panel shape drawn at a place of its own.
#include "gfx/shadeshape.h"

class CZVDC;

// A shape drawn at a place of its own, which an offset moves: the corners and the edges.
class CPlacedShade : public CShadeShape {
public:
    void Offset(int dx, int dy) override {
        m_x += dx;
        m_y += dy;
    }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }

protected:
    CPlacedShade(int kind, int x, int y) : CShadeShape(kind), m_x(x), m_y(y) {}
    // The shape's place in the device pixels of the context: x returned, y in *outY.
    int DevicePosition(CZVDC* dc, int* outY) const;

    int m_x;
    int m_y;
};
