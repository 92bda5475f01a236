#pragma once
// A part of a picture of the whole screen: what a rectangle of it, or a window, shows.
#include "gfx/zvrect.h"
#include "support/png_image.h"
#include "widgets/window/zvwindow.h"

namespace testsupport {

// The pixels of the screen's picture inside the area, which lies inside the screen.
inline Image565 AreaOf(const Image565& screen, const CZVRect& area) {
    Image565 shown{area.w, area.h, {}};
    shown.pixels.reserve(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) shown.pixels.push_back(screen.At(x, y));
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
