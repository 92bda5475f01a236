#pragma once
// What a tablet run's user sees: the headless window's frame as the program presented it, area by
// area, never a repaint made for the test; and a touch given to the native window, which the
// program's loop takes as it takes a user's.

#include "platform/tablet/headlesswindow.h"
#include "platform/tablet/keys.h"
#include "support/png_image.h"
#include "support/virtual_clock.h"
#include "widgets/window/zvwindow.h"

namespace testsupport {

inline Image565 PresentedFrame(const platform::HeadlessWindow& native) {
    return {native.GetWidth(), native.GetHeight(), native.GetFrame()};
}

// Whether a touched window's fade still runs at or below the window.
inline bool FadesRunning(CZVWindow& window) {
    bool running = window.IsHighlightRunning();
    ForEachChild(window.GetChildren(), [&](CZVWindow* child) { running = running || FadesRunning(*child); });
    return running;
}

// A condition seen on two passes in a row: what the tablet drew on the pass that made it hold is
// presented only at that pass's end, so the frame shows it from the next pass on.
class HeldSincePassBefore {
public:
    bool operator()(bool holds) {
        const bool before = m_held;
        m_held = holds;
        return holds && before;
    }

private:
    bool m_held = false;
};

// A press and a release at the screen's point (x, y), queued on the native window a second after
// the touch before, as a user's come: a button swallows a press that comes right after it was
// made or clicked.
inline void QueueTouchAt(VirtualClock& clock, platform::HeadlessWindow& native, int x, int y) {
    clock.Advance(1000);
    native.QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
    native.QueueMouse(platform::kWmLButtonUp, x, y, 0);
}

// The same at the middle of the window.
inline void QueueTouch(VirtualClock& clock, platform::HeadlessWindow& native, CZVWindow& window) {
    QueueTouchAt(clock, native, window.ToRootX(window.GetWidth() / 2), window.ToRootY(window.GetHeight() / 2));
}

}  // namespace testsupport
