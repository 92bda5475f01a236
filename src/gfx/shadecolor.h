#pragma once
// The lighting of the bevelled shapes: a base colour brightened or darkened
// by the height of a rounded rim profile and the slope of that profile
// against a light from the top left.
#include <cstdint>

class CShadeColor {
public:
    // offset: distance from the profile's centre to the rim's inner radius
    // plus one; width: the rim's width; inverted: the sunken look.
    void Set(uint16_t colour565, int offset, int width, bool inverted);
    // Quadrant 1 top-right, 2 top-left, 3 bottom-left, 4 bottom-right; (a, b)
    // the pixel's offset from the profile's centre, y downwards. Kind 0 rim,
    // 1 dark crest line, 2 flat. Never gives the transparent 0.
    uint16_t Shade(int quadrant, int a, int b, int kind) const;

private:
    uint16_t m_colour = 0;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_offset = 0;
    bool m_inverted = false;
    int64_t m_widthSquared = 0;
};

// The floor of the lit height (75 while shaded windows paint, 25 for button frames).
void SetShadeDepth(int depth);
int GetShadeDepth();
// The divisor of the highlight (2500, 5000 or 10000 by the style's flags);
// values below 1 count as 1.
void SetShadeCurve(int curve);
int GetShadeCurve();
