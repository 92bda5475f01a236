#include "gfx/iconshape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/dibdc.h"
#include "platform/report.h"

namespace {

// Pixel positions are kept far inside int, whatever the shapes say.
constexpr double kCoordinateLimit = 1 << 20;

int RoundCoordinate(double v) {
    v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
    return static_cast<int>(std::floor(v + 0.5));
}

struct Point {
    int x;
    int y;
};

void PutPixel(CDibDC* t, int x, int y, uint16_t c) {
    if (x < 0 || y < 0 || x >= t->GetRequestedWidth() || y >= t->GetHeight()) return;
    *t->GetPixelAddress(x, y) = c;
}

void FillRow(CDibDC* t, int x1, int x2, int y, uint16_t c) {
    if (y < 0 || y >= t->GetHeight()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, t->GetRequestedWidth() - 1);
    if (x1 > x2) return;
    uint16_t* row = t->GetPixelAddress(0, y);
    std::fill(row + x1, row + x2 + 1, c);
}

// The steps from a line's first pixel at `from` whose pixels lie in [0, size) along the axis the
// line steps along each time (a negative direction counts down), at most `steps`: the pixels off
// the surface are never walked, however far a damaged shape puts the line's ends.
std::pair<int64_t, int64_t> StepsWithin(int from, int direction, int64_t steps, int size) {
    const int64_t first = direction > 0 ? -int64_t{from} : int64_t{from} - (size - 1);
    const int64_t last = direction > 0 ? int64_t{size} - 1 - from : int64_t{from};
    return {std::max<int64_t>(first, 0), std::min(last, steps)};
}

// The line from a to b, both ends included, one pixel a column where it runs more across than
// down (else one a row), each at the row (column) that the midpoint rule picks: the pixel
// nearest the true line, of two equally near the one further along.
void DrawLine(CDibDC* t, Point a, Point b, uint16_t c) {
    const int64_t dx = std::abs(int64_t{b.x} - a.x), dy = std::abs(int64_t{b.y} - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    if (dx >= dy) {
        const auto [first, last] = StepsWithin(a.x, sx, dx, t->GetRequestedWidth());
        for (int64_t i = first; i <= last; ++i) {
            const int64_t j = dx == 0 ? 0 : (2 * dy * i + dx) / (2 * dx);
            PutPixel(t, static_cast<int>(a.x + sx * i), static_cast<int>(a.y + sy * j), c);
        }
        return;
    }
    const auto [first, last] = StepsWithin(a.y, sy, dy, t->GetHeight());
    for (int64_t j = first; j <= last; ++j) {
        const int64_t i = (2 * dx * j + dy) / (2 * dy);
        PutPixel(t, static_cast<int>(a.x + sx * i), static_cast<int>(a.y + sy * j), c);
    }
}

// A filled polygon with its outline, as a pen and brush of one colour draw it.
void FillPolygon(CDibDC* t, const std::vector<Point>& points, uint16_t c) {
    int top = INT32_MAX, bottom = INT32_MIN;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, t->GetHeight() - 1);
    const size_t n = points.size();
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % n];
            if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
            crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            FillRow(t, static_cast<int>(std::ceil(crossings[i])), static_cast<int>(std::floor(crossings[i + 1])), y, c);
    }
    for (size_t i = 0; i < n; ++i) DrawLine(t, points[i], points[(i + 1) % n], c);
}

// Calls inside(x1, x2, y) with the part of each row of the ellipse within l..r x t..b.
template <typename Row>
void EllipseRows(int l, int t, int r, int b, int height, Row row) {
    const double rx = (r - l + 1) / 2.0, ry = (b - t + 1) / 2.0;
    const double cx = l + rx, cy = t + ry;
    for (int y = std::max(t, 0); y <= std::min(b, height - 1); ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        row(static_cast<int>(std::ceil(cx - half - 0.5)), static_cast<int>(std::floor(cx + half - 0.5)), y);
    }
}

}  // namespace

void CIconShape::Draw(CDibDC* target, int x, int y, float scale) const {
    if (!target) return;
    int ox = 0, oy = 0;
    target->GetOrigin(&ox, &oy);
    const double s = scale;
    const int l = RoundCoordinate(s * (static_cast<double>(x) + rect.x)) + ox;
    const int r = RoundCoordinate(s * (static_cast<double>(x) + rect.x + rect.w - 1)) + ox;
    const int t = RoundCoordinate(s * (static_cast<double>(y) + rect.y)) + oy;
    const int b = RoundCoordinate(s * (static_cast<double>(y) + rect.y + rect.h - 1)) + oy;
    if (l < 2) ReportAssert("icon", 158, AssertReach::kGateway);
    if (t < 2) ReportAssert("icon", 159, AssertReach::kGateway);
    if (r < 2) ReportAssert("icon", 160, AssertReach::kGateway);
    if (b < 2) ReportAssert("icon", 161, AssertReach::kGateway);
    const int k = RoundCoordinate(param * s);
    const int mx = static_cast<int>((int64_t{l} + r) / 2), my = static_cast<int>((int64_t{t} + b) / 2);
    const uint16_t c = ToRgb565(colour);
    switch (type) {
    case kRect:
        for (int row = std::max(t, 0); row <= std::min(b, target->GetHeight() - 1); ++row)
            FillRow(target, l, r, row, c);
        break;
    case kTriangleLeft: FillPolygon(target, {{l, my}, {r, b}, {r, t}}, c); break;
    case kTriangleRight: FillPolygon(target, {{r, my}, {l, t}, {l, b}}, c); break;
    case kTriangleUp: FillPolygon(target, {{mx, t}, {l, b}, {r - 1, b}}, c); break;
    case kTriangleDown: FillPolygon(target, {{mx, b}, {r, t}, {l, t}}, c); break;
    case kEllipse:
        EllipseRows(l, t, r, b, target->GetHeight(), [&](int x1, int x2, int row) { FillRow(target, x1, x2, row, c); });
        break;
    case kBandDown: FillPolygon(target, {{l, t}, {l, t + k}, {r, b}, {r, b - k}}, c); break;
    case kBandUp: FillPolygon(target, {{l, b - k}, {l, b}, {r, t + k}, {r, t}}, c); break;
    case kBandDownAcross: FillPolygon(target, {{l, t}, {r - k, b}, {r, b}, {l + k, t}}, c); break;
    case kBandUpAcross: FillPolygon(target, {{r - k, t}, {l, b}, {l + k, b}, {r, t}}, c); break;
    case kEllipseMask: {
        // Everything outside the ellipse is cleared.
        std::vector<std::pair<int, int>> inside(static_cast<size_t>(target->GetHeight()), {1, 0});
        EllipseRows(l, t, r, b, target->GetHeight(), [&](int x1, int x2, int row) { inside[row] = {x1, x2}; });
        for (int row = 0; row < target->GetHeight(); ++row) {
            FillRow(target, 0, inside[row].first - 1, row, 0);
            FillRow(target, std::max(inside[row].second + 1, inside[row].first), target->GetRequestedWidth() - 1, row,
                    0);
        }
        break;
    }
    default: break;  // kInvisible and unknown types only count for the bounds
    }
}
