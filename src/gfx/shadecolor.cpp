/*
 * Computes the colour of one pixel of a bevelled shape from its offset to the profile's centre.
 * Set stores the base colour and the rim's measures, then Shade adds one brightness amount to all
 * three channels. The rim lighting reads the global depth and curve at each call, so they must be
 * set before shading starts.
 */
#include "gfx/shadecolor.h"

#include <algorithm>
#include <cstdint>

#include "gfx/colour.h"
#include "gfx/speed.h"
#include "platform/report.h"

namespace {

int g_shadeDepth = 75;
int g_shadeCurve = 10000;

// num x 50 / den; a zero divisor (a point off its quadrant) is reported and
// gives 0, the slope of a diagonal.
int Slope50(int num, int den, int line) {
    if (den == 0) {
        ReportAssert("shadepoly", line, AssertReach::kGateway);
        return 0;
    }
    return static_cast<int>(int64_t{num} * 50 / den);
}

int64_t Square(int64_t v) { return v * v; }

}  // namespace

void SetShadeDepth(int depth) { g_shadeDepth = depth; }
int GetShadeDepth() { return g_shadeDepth; }
void SetShadeCurve(int curve) { g_shadeCurve = std::max(curve, 1); }
int GetShadeCurve() { return g_shadeCurve; }

void CShadeColor::Set(uint16_t colour565, int offset, int width, bool inverted) {
    m_colour = colour565;
    m_red = PixelRed(colour565);
    m_green = PixelGreen(colour565);
    m_blue = PixelBlue(colour565);
    m_offset = offset;
    m_inverted = inverted;
    m_widthSquared = Square(width);
}

uint16_t CShadeColor::Shade(int quadrant, int a, int b, int kind) const {
    // The centre has no slope, as both possible divisors are zero.
    if (a == 0 && b == 0) return m_colour;
    auto lit = [this](int64_t g) {
        auto channel = [g](int value) { return static_cast<int>(std::clamp<int64_t>(value + g, 0, 255)); };
        const uint16_t pixel = kRedTo565[channel(m_red)] | kGreenTo565[channel(m_green)] | kBlueTo565[channel(m_blue)];
        return KeepOpaque(pixel);  // shaded pixels never take the transparent key
    };
    // Flat lighting depends on direction alone: quadrant 4 with a = b gives v = 101 and adds 31,
    // while quadrant 2 keeps v = 1 and subtracts 69.
    if (kind == 2) {
        int v = 1;
        if (quadrant == 1 && a + b >= 0)
            v = Slope50(b, a, 680) + 51;
        else if (quadrant == 3 && a + b >= 0)
            v = Slope50(a, b, 690) + 51;
        else if (quadrant == 4)
            v = (b < a ? Slope50(b, a, 695) : Slope50(a, b, 706)) + 51;
        return lit(v - 70);
    }
    int c = m_offset - 1;
    if (m_inverted) {
        a = -a;
        b = -b;
        quadrant = (quadrant + 1) % 4 + 1;  // the opposite one: 1 <-> 3, 2 <-> 4
        c = m_offset + 1;
    }
    int d = 0;
    if (kind != 1) {
        const int64_t r = ISqrt(static_cast<int>(std::min<int64_t>(Square(a) + Square(b), INT32_MAX)));
        // The height is an arc around c: a width of 4 and r two pixels from c give t = 200, under
        // = 7500 and d = 86.
        const int64_t t = (r - c) * 100;
        int64_t under = 10000;
        if (m_widthSquared == 0)
            ReportAssert("shadepoly", 647, AssertReach::kGateway);
        else
            under = 10000 - Square(t) / m_widthSquared;
        d = ISqrt(static_cast<int>(std::max<int64_t>(under, -1)));
        if (kind == 0 && d <= 50) d = 50;
        d = std::min(d, 100);
    }
    // The slope's share of the light: 100 on the top-left diagonal, 50 straight up or left, 0 from
    // the next diagonals on.
    int e = 0;
    if (quadrant == 1)
        e = a + b < 1 ? Slope50(a, b, 747) + 50 : 0;
    else if (quadrant == 2)
        e = (a < b ? Slope50(b, a, 760) : Slope50(a, b, 770)) + 50;
    else if (quadrant == 3)
        e = a + b < 1 ? Slope50(b, a, 775) + 50 : 0;
    // With curve 10000 and depth 75, d = 50 and e = 100 give 100 + 75 - 100 = 75; d = 100 gives 0,
    // the base colour.
    const int64_t g = (2500 - Square(50 - d)) * e * 4 / g_shadeCurve + std::max(d, g_shadeDepth) - 100;
    return lit(g);
}
