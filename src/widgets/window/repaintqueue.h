#pragma once
// The windows marked for repaint since the last paint step of the main loop. A window marks itself
// (CZVWindow::Redraw) instead of painting at once; the root's paint step, once at the end
// of each pass, shows each marked window as a whole repaint of the tree draws it there, once, in
// tree order. The step alone asks whether a window may paint now: one that may not stays marked.
#include <vector>

#include "gfx/zvrect.h"

class CZVWindow;

class CRepaintQueue {
public:
    // Notes a window that has just been marked; each is noted once while it stays marked.
    void Add(CZVWindow& window) { m_marked.push_back(&window); }
    // A window is being destroyed.
    void Forget(const CZVWindow* window);
    bool IsEmpty() const { return m_marked.empty(); }
    // Repaints the marked windows that may paint now, each in place and once: one whose ancestor's
    // repaint in the same step showed all it owes goes with it. A window marked while the step
    // paints is repainted in the same step. Returns the root rectangles it showed.
    std::vector<CZVRect> PaintStep();

private:
    // One round over the windows marked so far; adds the root rectangles it showed to `shown` and
    // answers true when it repainted any.
    bool PaintRound(std::vector<CZVRect>& shown);

    std::vector<CZVWindow*> m_marked;
};
