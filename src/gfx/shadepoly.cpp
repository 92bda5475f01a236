#include "gfx/shadepoly.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/colour.h"
#include "gfx/speed.h"

#include "platform/report.h"

bool CPointList::InRange(int i, int line) const {
    if (i >= 0 && i < GetCount()) return true;
    ReportAssert("shadepoly", line, 1);
    return false;
}

void CPointList::Add(int x, int y) {
    m_x.push_back(x);
    m_y.push_back(y);
}

int CPointList::GetX(int i) const { return InRange(i, 303) ? m_x[i] : 0; }

int CPointList::GetY(int i) const { return InRange(i, 314) ? m_y[i] : 0; }

void CPointList::SetX(int i, int v) {
    if (InRange(i, 324)) m_x[i] = v;
}

void CPointList::SetY(int i, int v) {
    if (InRange(i, 335)) m_y[i] = v;
}

void CPointList::RemoveAt(int i) {
    if (!InRange(i, 424)) return;
    m_x.erase(m_x.begin() + i);
    m_y.erase(m_y.begin() + i);
}

void CPointList::RemoveLast() {
    if (m_x.empty()) return;
    m_x.pop_back();
    m_y.pop_back();
}

void CPointList::Clear() {
    m_x.clear();
    m_y.clear();
}

void CPointList::RemoveDuplicates() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_x.size(); ++i) {
        if (kept > 0 && m_x[i] == m_x[kept - 1] && m_y[i] == m_y[kept - 1]) continue;
        m_x[kept] = m_x[i];
        m_y[kept] = m_y[i];
        ++kept;
    }
    m_x.resize(kept);
    m_y.resize(kept);
}

void BuildCircleOutline(CPointList* list, int radius, int trim) {
    if (!list) return;
    list->Clear();
    list->Add(0, radius);
    if (radius < 0) return;
    int x = 0, y = radius, d = 2 - 2 * radius, c = 2 * radius;
    while (true) {
        bool down = false, across = false;
        if (d > 0 && 2 * d - 2 * x - 1 >= 0) {
            down = true;
        } else if (d < 0 && 2 * y + 2 * d - 1 < 0) {
            across = true;
        } else {
            down = across = true;
        }
        if (down && y == 0) break;
        if (down && across)
            d += 2 * x - 2 * y + 6;
        else if (down)
            d += 3 - c;
        else
            d += 2 * x + 3;
        if (across) ++x;
        if (down) --y;
        c = 2 * y;
        if (trim && !down) list->RemoveLast();
        list->Add(x, y);
    }
}

void ShrinkOutline(CPointList* list) {
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->GetX(i) >= list->GetY(i))
            list->SetX(i, list->GetX(i) - 1);
        else
            list->SetY(i, list->GetY(i) - 1);
    }
    list->RemoveDuplicates();
}

void BuildCornerOutline(CPointList* list, int radius, int trim, int mode) {
    if (!list) return;
    switch (mode & 0x23) {
    case 0: BuildCircleOutline(list, radius, trim); return;
    case 1:
        BuildCircleOutline(list, radius + 1, trim);
        ShrinkOutline(list);
        return;
    case 2:
    case 0x20: break;
    default: return;
    }
    CPointList circle;
    BuildCircleOutline(&circle, (mode & 0x23) == 2 ? radius - 1 : radius, 0);
    list->Clear();
    bool belowSeen = false;
    int cornerX = 0, cornerY = 0;
    for (int i = 0; i < circle.GetCount(); ++i) {
        int x = circle.GetX(i), y = circle.GetY(i);
        if (y >= x) {
            ++y;
        } else {
            if (!belowSeen) {
                belowSeen = true;
                cornerX = x + (i == 0 || circle.GetX(i - 1) >= x ? 1 : 0);
                cornerY = y + 1;
            }
            ++x;
        }
        if (x <= radius && y <= radius) list->Add(x, y);
    }
    if (belowSeen && cornerX <= radius && cornerY <= radius) list->Add(cornerX, cornerY);
    if (!trim) return;
    for (int i = list->GetCount() - 2; i >= 0; --i)
        if (list->GetY(i) == list->GetY(i + 1)) list->RemoveAt(i);
}

void CSpanList::Add(int x, int y, int length) {
    if (length <= 0) return;
    m_x.push_back(x);
    m_y.push_back(y);
    m_length.push_back(length);
}

void CSpanList::Offset(int dx, int dy) {
    for (auto& x : m_x) x += dx;
    for (auto& y : m_y) y += dy;
}

namespace {

// Which corners a rounding type rounds: 0 the top two, 1 the bottom two, 2
// the left two, 3 the right two, any other all four.
struct RoundCorners {
    explicit RoundCorners(int type)
        : topLeft(type == 0 || type == 2 || type < 0 || type > 3),
          topRight(type == 0 || type == 3 || type < 0 || type > 3),
          bottomLeft(type == 1 || type == 2 || type < 0 || type > 3),
          bottomRight(type == 1 || type == 3 || type < 0 || type > 3) {}
    bool topLeft, topRight, bottomLeft, bottomRight;
};

// The largest radius of a frame's rounded hole: the arcs side by side must
// fit the hole's width (top or bottom corners), one above the other its
// height (left or right corners), and both ways for all four.
int FrameRadiusLimit(int w, int h, int border, int type) {
    if (type == 0 || type == 1) return (w - 2 * border) / 2 - 1;
    if (type == 2 || type == 3) return (h - 2 * border) / 2 - 1;
    return (std::min(w, h) - 2 * border - 1) / 2;
}

}  // namespace

void CSpanList::AddRoundRect(int w, int h, int inset, int radius, int type) {
    if (m_vertical) {
        ReportAssert("shadepoly", __LINE__, 1);
        return;
    }
    const int inner = w - 2 * inset;
    if (inner <= 0 || h - 2 * inset <= 0) return;
    const int r = std::min(radius, (std::min(w, h) - 2 * inset) / 2 - 1);
    if (r < 0) {
        // Too small to round: a plain rectangle.
        for (int row = inset; row < h - inset; ++row) Add(inset, row, inner);
        return;
    }
    const RoundCorners round(type);
    auto addRow = [&](int row, int m, bool roundLeft, bool roundRight) {
        const int left = roundLeft ? m : inset;
        const int right = roundRight ? m : inset;
        Add(left, row, w - left - right);
    };
    CPointList outline;
    BuildCircleOutline(&outline, r, 1);
    // The outline runs from the widest row (y = r) to the narrowest (y = 0).
    for (int i = outline.GetCount() - 1; i >= 0; --i) {
        const int m = inset + r - outline.GetX(i);
        addRow(inset + r - outline.GetY(i), m, round.topLeft, round.topRight);
    }
    for (int row = inset + r + 1; row < h - inset - r - 1; ++row) Add(inset, row, inner);
    for (int i = 0; i < outline.GetCount(); ++i) {
        const int m = inset + r - outline.GetX(i);
        addRow(h - inset - r - 1 + outline.GetY(i), m, round.bottomLeft, round.bottomRight);
    }
}

void CSpanList::AddRoundFrame(int w, int h, int border, int radius, int type) {
    if (m_vertical) {
        ReportAssert("shadepoly", 117, 1);
        return;
    }
    if (w <= 0 || h <= 0) return;
    border = std::max(border, 0);
    // Per row of the area, how far the hole's left and right edges stand in
    // from the border: the rounded corners' arcs; rows outside the hole keep
    // no hole at all.
    std::vector<int> left(static_cast<size_t>(h), 0), right(static_cast<size_t>(h), 0);
    const int r = std::min(radius, FrameRadiusLimit(w, h, border, type));
    if (r >= 0) {
        const RoundCorners round(type);
        CPointList outline;
        BuildCircleOutline(&outline, r, 1);
        auto indent = [&](int row, int by, bool roundLeft, bool roundRight) {
            if (row < border || row >= h - border) return;
            if (roundLeft) left[static_cast<size_t>(row)] = by;
            if (roundRight) right[static_cast<size_t>(row)] = by;
        };
        for (int i = 0; i < outline.GetCount(); ++i) {
            const int by = r - outline.GetX(i);
            indent(border + r - outline.GetY(i), by, round.topLeft, round.topRight);
            indent(h - border - r - 1 + outline.GetY(i), by, round.bottomLeft, round.bottomRight);
        }
    }
    for (int row = 0; row < h; ++row) {
        const int holeStart = border + left[static_cast<size_t>(row)];
        const int holeEnd = w - border - right[static_cast<size_t>(row)];
        if (row < border || row >= h - border || holeStart >= holeEnd) {
            Add(0, row, w);
            continue;
        }
        Add(0, row, holeStart);
        Add(holeEnd, row, w - holeEnd);
    }
}

// ---- lighting

namespace {

int g_shadeDepth = 75;
int g_shadeCurve = 10000;

// num x 50 / den; a zero divisor (a point off its quadrant) is reported and
// gives 0, the slope of a diagonal.
int Slope50(int num, int den, int line) {
    if (den == 0) {
        ReportAssert("shadepoly", line, 1);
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

void CShadeColor::Set(uint16_t colour565, int offset, int width, int inverted) {
    m_colour = colour565;
    m_red = PixelRed(colour565);
    m_green = PixelGreen(colour565);
    m_blue = PixelBlue(colour565);
    m_offset = offset;
    m_inverted = inverted;
    m_widthSquared = Square(width);
}

uint16_t CShadeColor::Shade(int quadrant, int a, int b, int kind) const {
    if (a == 0 && b == 0) return m_colour;
    auto lit = [this](int64_t g) {
        auto channel = [g](int value) { return static_cast<int>(std::clamp<int64_t>(value + g, 0, 255)); };
        const uint16_t pixel = kRedTo565[channel(m_red)] | kGreenTo565[channel(m_green)] | kBlueTo565[channel(m_blue)];
        return KeepOpaque(pixel);  // shaded pixels never take the transparent key
    };
    if (kind == 2) {
        int v = 1;
        if (quadrant == 1 && a + b >= 0)
            v = Slope50(b, a, __LINE__) + 51;
        else if (quadrant == 3 && a + b >= 0)
            v = Slope50(a, b, __LINE__) + 51;
        else if (quadrant == 4)
            v = (b < a ? Slope50(b, a, __LINE__) : Slope50(a, b, __LINE__)) + 51;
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
        const int64_t t = (r - c) * 100;
        int64_t under = 10000;
        if (m_widthSquared == 0)
            ReportAssert("shadepoly", __LINE__, 1);
        else
            under = 10000 - Square(t) / m_widthSquared;
        d = ISqrt(static_cast<int>(std::max<int64_t>(under, -1)));
        if (kind == 0 && d <= 50) d = 50;
        d = std::min(d, 100);
    }
    int e = 0;
    if (quadrant == 1)
        e = a + b < 1 ? Slope50(a, b, __LINE__) + 50 : 0;
    else if (quadrant == 2)
        e = (a < b ? Slope50(b, a, __LINE__) : Slope50(a, b, __LINE__)) + 50;
    else if (quadrant == 3)
        e = a + b < 1 ? Slope50(b, a, __LINE__) + 50 : 0;
    const int64_t g = (2500 - Square(50 - d)) * e * 4 / g_shadeCurve + std::max(d, g_shadeDepth) - 100;
    return lit(g);
}
