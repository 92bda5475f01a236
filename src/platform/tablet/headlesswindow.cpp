/*
 * Keeps presented pixels in m_frame between calls, so that partial presents add up to a whole
 * picture, and hands queued events back from the front of m_events.
 */
#include "platform/tablet/headlesswindow.h"

#include <algorithm>
#include <cstring>

#include "platform/tablet/keys.h"

namespace platform {

void HeadlessWindow::PresentRects(const uint16_t* pixels, int width, int height, int stride,
                                  std::span<const ScreenRect> rects) {
    m_frame.resize(static_cast<size_t>(std::max(m_width, 0)) * std::max(m_height, 0), 0);
    ++m_framesShown;
    // Such a present is counted, but it copies nothing and does not call the watcher.
    if (!pixels || stride < width) return;
    // Where the surface does not reach, the window shows nothing.
    const ScreenRect covered = ClipToSurface({0, 0, width, height}, m_width, m_height);
    // A surface 100 wide in a window 120 wide has columns 100 to 119 zeroed in each row, whatever
    // rects holds.
    for (int y = 0; y < m_height; ++y) {
        const auto row = m_frame.begin() + static_cast<ptrdiff_t>(y) * m_width;
        if (y >= covered.h)
            std::fill(row, row + m_width, 0);
        else
            std::fill(row + covered.w, row + m_width, 0);
    }
    for (const ScreenRect& given : rects) {
        const ScreenRect rect = ClipToSurface(ClipToSurface(given, width, height), m_width, m_height);
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            std::memcpy(&m_frame[static_cast<size_t>(y) * m_width + rect.x],
                        pixels + static_cast<ptrdiff_t>(y) * stride + rect.x,
                        static_cast<size_t>(rect.w) * sizeof(uint16_t));
        // Counted after clipping; where rects overlap, the shared pixels count once for each.
        m_pixelsShown += static_cast<uint64_t>(rect.w) * rect.h;
    }
    if (m_presentWatcher) m_presentWatcher();
}

bool HeadlessWindow::PollEvent(WindowEvent* event) {
    if (m_events.empty()) return false;
    *event = m_events.front();
    m_events.pop_front();
    return true;
}

void HeadlessWindow::QueueMouse(int message, int x, int y, int keys) {
    WindowEvent event;
    event.message = message;
    event.x = x;
    event.y = y;
    event.keys = keys;
    Queue(event);
}

void HeadlessWindow::QueueKey(int virtualKey, int character) {
    WindowEvent event;
    event.message = kWmKeyDown;
    event.code = virtualKey;
    event.flags = 1;
    Queue(event);
    if (character) {
        event.message = kWmChar;
        event.code = character;
        Queue(event);
    }
    // The event is reused, so code must return to the virtual key after a character replaced it.
    event.message = kWmKeyUp;
    event.code = virtualKey;
    // Repeat count 1 with both top bits set gives 0xC0000001.
    event.flags = 1 | kKeyWasDown | kKeyReleased;
    Queue(event);
}

}  // namespace platform
