/*
 * Steps shared by window backends: showing a whole surface as one rectangle, clipping rectangles,
 * and taking a queued press.
 */
#include "platform/tablet/tabletwindow.h"

#include <algorithm>

#include "platform/tablet/keys.h"

namespace platform {

void TabletWindow::Present(const uint16_t* pixels, int width, int height, int stride) {
    const ScreenRect whole{0, 0, width, height};
    PresentRects(pixels, width, height, stride, {&whole, 1});
}

ScreenRect ClipToSurface(const ScreenRect& rect, int width, int height) {
    // Edges are clipped, not sizes: x -5 with w 20 gives left 0 and right 15, so 15 columns
    // remain. A negative w or h counts as 0, which yields the empty rectangle.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + std::max(rect.w, 0), width);
    const int bottom = std::min(rect.y + std::max(rect.h, 0), height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool TakePress(std::deque<WindowEvent>& events) {
    const auto press =
        std::find_if(events.begin(), events.end(), [](const WindowEvent& e) { return e.message == kWmLButtonDown; });
    if (press == events.end()) return false;
    events.erase(press);
    return true;
}

}  // namespace platform
