#pragma once
// CWindowRoot: what the windows of the tablet's tree ask of the tree's root, the main window,
// which implements it: the overlay open over the tree, whether a window may take input and whether
// it may paint, how far the tree shows moved on the screen, and word of a window that is going.
class CZVWindow;

class CWindowRoot {
public:
    // The open overlay's window, or null.
    virtual CZVWindow* GetOverlayWindow() = 0;
    // 1 while the window may take no input: it may paint nothing, or it lies outside an open
    // overlay.
    virtual int IsInputBlocked(CZVWindow* window) = 0;
    // 1 while the window may paint nothing: the idle screen is up, it has left the tree, a modal
    // view is open and it is not on the overlay. A window beneath an open overlay paints: the root
    // paints the overlay again over what it drew before the screen is shown.
    virtual int IsPaintBlocked(CZVWindow* window) = 0;
    // How far down (negative: up) the windows below the root show on the screen: a panel that
    // slid the screen up to make room leaves the tree there while it is open. Every root
    // coordinate of a window below the root counts it; the root's own stay where they are.
    virtual int GetViewShift() = 0;
    // A window is being destroyed: nothing may keep pointing at it.
    virtual void ForgetWindow(CZVWindow* window) = 0;
    // The root as the window it is.
    virtual CZVWindow& GetRootWindow() = 0;

    // Whether the root, if there is one, keeps the window from painting.
    static bool PaintBlockedFor(CZVWindow* window);

protected:
    ~CWindowRoot() = default;
};

// The root of the tablet's tree, or null early at start-up and late at shut-down. The main window
// is the root: it is registered and defined with it.
CWindowRoot* GetWindowRoot();

inline bool CWindowRoot::PaintBlockedFor(CZVWindow* window) {
    CWindowRoot* root = GetWindowRoot();
    return root && root->IsPaintBlocked(window);
}
