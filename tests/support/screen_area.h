#pragma once
// A part of a picture of the whole screen: what a rectangle of it, or a window, shows.
#include <algorithm>

#include "gfx/zvrect.h"
#include "support/png_image.h"
#include "widgets/window/zvwindow.h"

namespace testsupport {

// The pixels of the screen's picture inside the area, as far as the picture reaches.
inline Image565 AreaOf(const Image565& screen, const CZVRect& area) {
    // Only what the picture holds: a window reaching past the screen shows no more of itself, and
    // a pixel read past the picture would be whatever memory lies there.
    CZVRect held;
    area.Intersect(&held, CZVRect(0, 0, screen.width, screen.height));
    const int w = std::max(held.w, 0), h = std::max(held.h, 0);
    Image565 shown{w, h, {}};
    shown.pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = held.y; y < held.y + h; ++y)
        for (int x = held.x; x < held.x + w; ++x) shown.pixels.push_back(screen.At(x, y));
    return shown;
}

// The part of the screen's picture that the window covers.
inline Image565 AreaOf(const Image565& screen, CZVWindow& window) { return AreaOf(screen, window.GetRootArea()); }

// Where the window stands on the screen, measured from the top left corner of `container`.
inline CZVRect AreaWithin(CZVWindow& container, CZVWindow& window) {
    CZVRect area = window.GetRootArea();
    area.Offset(-container.ToRootX(0), -container.ToRootY(0));
    return area;
}

}  // namespace testsupport
