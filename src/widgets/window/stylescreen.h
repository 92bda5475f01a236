#pragma once
// CStyleScreen: the screen the style object serves, as the style reaches it. The main window
// implements it and attaches itself to the style while it stands (CWindowStyle::AttachScreen),
// handing the screen's size there, so that the style knows no window: it asks only how windows
// draw and where pictures that arrive go, and tells the screen when a change of the style empties
// what was built from it.
class CZVWindow;

class CStyleScreen {
public:
    // The style changed: the caches built from it empty, so that the next idle pass rebuilds the
    // pages in its new look.
    virtual void FlushCaches() = 0;
    // Whether windows draw blended onto what lies beneath them.
    virtual bool IsBlendedDrawing() const = 0;
    // The root of the tree that fills the screen, to whose windows pictures and icons that arrive
    // are handed.
    virtual CZVWindow& GetRootWindow() = 0;

protected:
    ~CStyleScreen() = default;
};
