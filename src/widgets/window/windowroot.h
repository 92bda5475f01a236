#pragma once
// CWindowRoot: what the window base asks of its tree's root, the main window, which implements it,
// beyond what the windows on its pages ask of it as their host (the overlay open over the tree, how
// far the tree shows moved on the screen, the root as a window): whether a window may take input
// and whether it may paint, and word of a window that is going.
#include "widgets/window/windowhost.h"

class CZVWindow;

class CWindowRoot : public CWindowHost {
public:
    // 1 while the window may take no input: it may paint nothing, or it lies outside an open
    // overlay.
    virtual bool IsInputBlocked(CZVWindow* window) = 0;
    // 1 while the window may paint nothing: the idle screen is up, it has left the tree, a modal
    // view is open and it is not on the overlay. A window beneath an open overlay paints: the root
    // paints the overlay again over what it drew before the screen is shown.
    virtual bool IsPaintBlocked(CZVWindow* window) = 0;
    // A window is being destroyed: nothing may keep pointing at it.
    virtual void ForgetWindow(CZVWindow* window) = 0;
    // The window was marked for repaint (CZVWindow::Redraw): the paint step shows it.
    virtual void QueueRepaint(CZVWindow& window) = 0;

    // Whether the root of the window's tree, if it has one, keeps the window from painting.
    static bool PaintBlockedFor(CZVWindow* window);

protected:
    ~CWindowRoot() = default;
};
