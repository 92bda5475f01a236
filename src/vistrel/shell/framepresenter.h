#pragma once
// Shows the tablet's screen surface on its native window. It keeps a copy of
// the frame last shown, so that a present sends only the rectangles whose
// pixels changed since, and nothing when none did: however a redraw reached
// the screen (a window's paint, an effect, a video frame), the window shows
// exactly the screen, at the cost of one comparison of the two frames.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/tabletwindow.h"

// The bands of rows in which now differs from shown, each as wide as its
// changes; shown takes the new pixels. Both are width x height, rows stride
// (now) and width (shown) pixels apart. More than kMaxBands bands become one
// rectangle around them all.
void FindChangedRects(const uint16_t* now, int stride, uint16_t* shown, int width, int height,
                      std::vector<platform::ScreenRect>& out);

class CFramePresenter {
public:
    static constexpr int kMaxBands = 16;

    // Sends the whole surface, and remembers it.
    void PresentAll(platform::TabletWindow& window, const uint16_t* pixels, int width, int height, int stride);
    // Sends what changed since the last present; false when nothing did.
    bool PresentChanges(platform::TabletWindow& window, const uint16_t* pixels, int width, int height, int stride);

private:
    std::vector<uint16_t> m_shown;
    int m_width = 0;
    int m_height = 0;
    std::vector<platform::ScreenRect> m_changed;
};
