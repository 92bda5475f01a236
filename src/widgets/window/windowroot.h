#pragma once
// CWindowRoot: what the windows of the tablet's tree ask of the tree's root, the main window,
// which implements it: the overlay open over the tree, whether a window may take input and paint,
// and word of a window that is going.
class CZVWindow;

class CWindowRoot {
public:
    // The open overlay's window, or null.
    virtual CZVWindow* GetOverlayWindow() = 0;
    // 1 while the window may take no input and paint nothing (the idle screen is up, it has left
    // the tree or lies outside an open overlay, a modal view is open).
    virtual int IsInputBlocked(CZVWindow* window) = 0;
    // A window is being destroyed: nothing may keep pointing at it.
    virtual void ForgetWindow(CZVWindow* window) = 0;
    // The root as the window it is.
    virtual CZVWindow& GetRootWindow() = 0;

    // Whether the root, if there is one, blocks input to the window.
    static bool InputBlockedFor(CZVWindow* window);

protected:
    ~CWindowRoot() = default;
};

// The root of the tablet's tree, or null early at start-up and late at shut-down. The main window
// is the root: it is registered and defined with it.
CWindowRoot* GetWindowRoot();

inline bool CWindowRoot::InputBlockedFor(CZVWindow* window) {
    CWindowRoot* root = GetWindowRoot();
    return root && root->IsInputBlocked(window);
}
