#pragma once
// The tablet's window without a display: tests queue its events and read the frames it was shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/tablet/tabletwindow.h"

namespace platform {

// A window on no display: it keeps the last frame presented to it and takes its events from a
// queue that the caller fills.
class HeadlessWindow : public TabletWindow {
public:
    HeadlessWindow(int width, int height) : m_width(width), m_height(height) {}
    // A window as a program asks for it: its size, place and title.
    explicit HeadlessWindow(const WindowOptions& options)
        : m_width(options.width), m_height(options.height), m_place(options.place), m_title(options.title) {}

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void PresentRects(const uint16_t* pixels, int width, int height, int stride,
                      std::span<const ScreenRect> rects) override;
    bool PollEvent(WindowEvent* event) override;
    bool TakePendingPress() override { return TakePress(m_events); }
    bool HasPendingInput() override { return !m_events.empty(); }
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    void SetCapture(bool captured) override { m_captured = captured; }
    void Raise() override { ++m_raised; }
    bool HasFocus() const override { return true; }
    void SetTitle(const std::string& title) override { m_title = title; }

    const std::string& GetTitle() const { return m_title; }
    // Where the window was asked to stand on the screen.
    const WindowPlace& GetPlace() const { return m_place; }
    void Queue(const WindowEvent& event) { m_events.push_back(event); }
    void QueueMouse(int message, int x, int y, int keys);
    // A key press as the SDL backend delivers it: key down, the character
    // when it has one, key up.
    void QueueKey(int virtualKey, int character);
    int PendingEvents() const { return static_cast<int>(m_events.size()); }

    // The last frame shown, width x height pixels, top row first (zero
    // where the surface did not reach).
    const std::vector<uint16_t>& GetFrame() const { return m_frame; }
    // Presents so far, whole or in part, and the pixels they sent.
    int GetFramesShown() const { return m_framesShown; }
    uint64_t GetPixelsShown() const { return m_pixelsShown; }
    // Called after every present (empty: none), to look at each frame shown, an animation's among
    // them.
    void WatchPresents(std::function<void()> watcher) { m_presentWatcher = std::move(watcher); }
    CursorShape GetCursor() const { return m_cursor; }
    bool IsCaptured() const { return m_captured; }
    int GetRaiseCount() const { return m_raised; }

private:
    int m_width;
    int m_height;
    WindowPlace m_place;
    std::deque<WindowEvent> m_events;
    std::vector<uint16_t> m_frame;
    int m_framesShown = 0;
    uint64_t m_pixelsShown = 0;
    std::function<void()> m_presentWatcher;
    CursorShape m_cursor = CursorShape::Arrow;
    bool m_captured = false;
    int m_raised = 0;
    std::string m_title;
};

}  // namespace platform
