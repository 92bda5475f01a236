#pragma once
// The tablet's one native window: it shows the RGB565 screen surface and
// delivers input as the window events of keys.h. The left mouse button and a
// touch (the first finger only) are one and the same: down, move and up.
// Two backends with one interface: SDL's for the program
// (platform/sdl/sdlwindow.h), and the headless one (headlesswindow.h), into
// which tests queue events and from which they read the frames shown.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct WindowEvent {
    int message = 0;  // kWm... of keys.h
    int x = 0;        // mouse: client coordinates
    int y = 0;
    int keys = 0;        // mouse: MK_... key state
    int code = 0;        // kWmChar: a Windows-1252 character; kWmKeyDown/Up: a virtual key
    uint32_t flags = 0;  // key data (keys.h)
};

// A rectangle of the screen surface, in pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// SizeWE: the horizontal resize arrows, shown while a divider is dragged;
// IBeam: the text cursor, shown while the pointer is over a text field.
enum class CursorShape { Arrow, Wait, Hand, SizeWE, IBeam, Hidden };

// Where a window's top-left corner goes on the screen, each axis on its own: an axis not given
// is centred.
struct WindowPlace {
    std::optional<int> x;
    std::optional<int> y;
    bool operator==(const WindowPlace&) const = default;
};

struct WindowOptions {
    std::string title = "Vistrel";
    bool fullScreen = false;
    int width = 800;  // client size when not full screen
    int height = 600;
    WindowPlace place;  // when not full screen
};

class TabletWindow {
public:
    // One refresh of the panel, which shows 60 pictures a second: a picture drawn sooner after
    // the one before than this never shows.
    static constexpr uint32_t kRefreshMs = 17;

    virtual ~TabletWindow() = default;

    // The client area, which the screen surface should match.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Shows a whole surface: width x height pixels, rows stride pixels apart.
    // A surface of another size is shown from the top-left corner, clipped.
    void Present(const uint16_t* pixels, int width, int height, int stride);
    // Shows only the given rectangles of the surface; the rest of the window
    // keeps what it showed. Rectangles are clipped to the surface.
    virtual void PresentRects(const uint16_t* pixels, int width, int height, int stride,
                              std::span<const ScreenRect> rects) = 0;
    // Takes the next event without waiting; false when none is pending.
    virtual bool PollEvent(WindowEvent* event) = 0;
    // Whether an event waits to be taken; looks for new ones without waiting.
    virtual bool HasPendingInput() = 0;
    // What the main loop's rest waits on for new input: a descriptor that
    // turns readable when input arrives, kNoInputSource when input only ever
    // comes through the queue (a headless window), or kInputUnwatchable when
    // it arrives some way that cannot be waited on.
    static constexpr int kNoInputSource = -1;
    static constexpr int kInputUnwatchable = -2;
    virtual int GetInputHandle() const { return kNoInputSource; }
    // Removes the first pending left-button press and answers true; every
    // other pending event stays queued in its order. False when none is pending.
    virtual bool TakePendingPress() = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    // While captured, a drag keeps reporting moves and the release even
    // outside the window.
    virtual void SetCapture(bool captured) = 0;
    // Brings the window to the front (a second copy of the program asked).
    virtual void Raise() = 0;
    // The window has the input focus: it is the one the user works with.
    virtual bool HasFocus() const = 0;
    // The title bar's text, in UTF-8.
    virtual void SetTitle(const std::string& title) = 0;
};

// Removes the first left-button press from a queue of events; the backends' common step.
bool TakePress(std::deque<WindowEvent>& events);
// The part of a rectangle that lies on a width x height surface; empty (w or h 0) when none.
ScreenRect ClipToSurface(const ScreenRect& rect, int width, int height);

}  // namespace platform
