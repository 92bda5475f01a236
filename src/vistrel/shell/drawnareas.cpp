#include "vistrel/shell/drawnareas.h"

#include <algorithm>

namespace {

using platform::ScreenRect;

// Whether the two share a pixel or an edge.
bool Touch(const ScreenRect& a, const ScreenRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

ScreenRect Hull(const ScreenRect& a, const ScreenRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

void CDrawnAreas::Add(ScreenRect area, int width, int height) {
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, width), bottom = std::min(area.y + area.h, height);
    if (right <= left || bottom <= top) return;
    ScreenRect merged{left, top, right - left, bottom - top};
    // A merged area may now touch areas it did not before: look again until none does.
    for (;;) {
        const auto touching =
            std::find_if(m_areas.begin(), m_areas.end(), [&](const ScreenRect& r) { return Touch(r, merged); });
        if (touching == m_areas.end()) break;
        merged = Hull(*touching, merged);
        m_areas.erase(touching);
    }
    m_areas.push_back(merged);
    if (static_cast<int>(m_areas.size()) <= kMaxAreas) return;
    ScreenRect all = m_areas.front();
    for (const ScreenRect& r : m_areas) all = Hull(all, r);
    m_areas.assign(1, all);
}
