#include "vistrel/shell/framepresenter.h"

#include <algorithm>
#include <cstring>

namespace {

// The first and one past the last column where the rows differ; equal when they do not.
std::pair<int, int> DifferingColumns(const uint16_t* a, const uint16_t* b, int width) {
    int left = 0;
    while (left < width && a[left] == b[left]) ++left;
    int right = width;
    while (right > left && a[right - 1] == b[right - 1]) --right;
    return {left, right};
}

void MergeIntoOne(std::vector<platform::ScreenRect>& rects) {
    int left = rects.front().x, top = rects.front().y, right = left, bottom = top;
    for (const platform::ScreenRect& r : rects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    rects.assign(1, {left, top, right - left, bottom - top});
}

}  // namespace

void FindChangedRects(const uint16_t* now, int stride, uint16_t* shown, int width, int height,
                      std::vector<platform::ScreenRect>& out) {
    out.clear();
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    bool inBand = false;
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = now + static_cast<ptrdiff_t>(y) * stride;
        uint16_t* kept = shown + static_cast<ptrdiff_t>(y) * width;
        if (std::memcmp(row, kept, rowBytes) == 0) {
            inBand = false;
            continue;
        }
        const auto [left, right] = DifferingColumns(row, kept, width);
        std::memcpy(kept + left, row + left, static_cast<size_t>(right - left) * sizeof(uint16_t));
        if (!inBand) {
            out.push_back({left, y, right - left, 1});
            inBand = true;
            continue;
        }
        platform::ScreenRect& band = out.back();
        const int bandRight = std::max(band.x + band.w, right);
        band.x = std::min(band.x, left);
        band.w = bandRight - band.x;
        ++band.h;
    }
    if (static_cast<int>(out.size()) > CFramePresenter::kMaxBands) MergeIntoOne(out);
}

void CFramePresenter::PresentAll(platform::TabletWindow& window, const uint16_t* pixels, int width, int height,
                                 int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) return;
    m_width = width;
    m_height = height;
    m_shown.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&m_shown[static_cast<size_t>(y) * width], pixels + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(width) * sizeof(uint16_t));
    window.Present(pixels, width, height, stride);
}

bool CFramePresenter::PresentChanges(platform::TabletWindow& window, const uint16_t* pixels, int width, int height,
                                     int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
    if (width != m_width || height != m_height) {
        PresentAll(window, pixels, width, height, stride);
        return true;
    }
    FindChangedRects(pixels, stride, m_shown.data(), width, height, m_changed);
    if (m_changed.empty()) return false;
    window.PresentRects(pixels, width, height, stride, m_changed);
    return true;
}
