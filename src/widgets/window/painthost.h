#pragma once
// CPaintHost: what a window asks of the host of its tree about getting its drawing onto the screen:
// the paint step run now, the gate of frames it shows itself, the screen given back behind a window
// that has gone, the slide that closes a panel. The host of the window's tree offers it
// (CWindowHost); a window reaches it through its tree (PaintHostOf).
#include "gfx/zvrect.h"

class CZVWindow;

class CPaintHost {
public:
    // Marks for the paint step what a window that has gone drew (`before`) where the window shown in
    // its place does not paint.
    virtual void RepaintLeftBehind(const CZVRect& before, CZVWindow& shown) = 0;
    // Closes a panel that slid the screen up from the bottom (CMainWndBase::SlideTreeBackDown).
    virtual void SlideTreeBackDown(int top, int height, int leftInset, unsigned ms) = 0;
    // Set while the tree paints into a picture made off the screen (a slide's): the buttons keep
    // drawing blended whatever the no-blend setting says.
    virtual void SetOffscreenPaint(bool on) = 0;
    // Runs the paint step now and presents what it showed. A blocking transition moves and presents
    // the screen's pixels itself, so it calls this before its first frame (ShowMarkedBeforeFrames):
    // what the tree marked since the last step (a button's released face) is on the screen first.
    virtual void PaintMarkedAndPresent() = 0;
    // Whether the window may show frames of its own now (a blocking slide, a blink, a frame it
    // presents while it holds the main thread), by the rule the paint step paints by: shown in the
    // root's tree, no modal view over it, under no overlay it is not on. Asks only.
    virtual bool MayPresentOwnFrames(CZVWindow& window) = 0;
    // The one gate of a window's frames of its own: whether it may show them now
    // (MayPresentOwnFrames). When it may, the paint step runs and what it showed is presented
    // first; when not, the window is marked, and the paint step shows its end state once it may
    // paint.
    virtual bool BeginOwnFrames(CZVWindow& window) = 0;

protected:
    ~CPaintHost() = default;
};

// The paint face of the host of the window's tree; null for a window outside a host's tree (or
// null).
CPaintHost* PaintHostOf(CZVWindow* window);
