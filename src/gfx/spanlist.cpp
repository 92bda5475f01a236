#include "gfx/spanlist.h"

#include <algorithm>

#include "gfx/pointlist.h"
#include "gfx/shadepoly.h"
#include "platform/report.h"

void CSpanList::Add(int x, int y, int length) {
    if (length <= 0) return;
    m_x.push_back(x);
    m_y.push_back(y);
    m_length.push_back(length);
}

void CSpanList::Reserve(int more) {
    const size_t spans = m_x.size() + static_cast<size_t>(more);
    m_x.reserve(spans);
    m_y.reserve(spans);
    m_length.reserve(spans);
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
        ReportAssert("shadepoly", 219, AssertReach::kGateway);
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
    Reserve(h - 2 * inset);
    const RoundCorners round(type);
    auto addRow = [&](int row, int m, bool roundLeft, bool roundRight) {
        const int left = roundLeft ? m : inset;
        const int right = roundRight ? m : inset;
        Add(left, row, w - left - right);
    };
    CPointList outline;
    BuildCircleOutline(&outline, r, true);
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
        ReportAssert("shadepoly", 117, AssertReach::kGateway);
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
        BuildCircleOutline(&outline, r, true);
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
