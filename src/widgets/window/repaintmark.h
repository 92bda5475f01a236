#pragma once
// CRepaintMark: what of a window is marked for repaint and not yet shown: nothing, a part (the
// rectangle that holds every part marked since the last show), or the whole window.
#include <optional>

#include "gfx/zvrect.h"

class CRepaintMark {
public:
    // Whether anything is marked.
    bool IsMarked() const { return m_marked; }
    // The part marked; none while the whole window is marked, or nothing is.
    const std::optional<CZVRect>& Part() const { return m_part; }
    // Marks `part`, or the whole window without one. A part added to a part marks the rectangle
    // that holds both; the whole, once marked, stays marked whole.
    void Mark(const std::optional<CZVRect>& part);
    // Takes the mark off: the window has been shown.
    void Drop() {
        m_marked = false;
        m_part.reset();
    }

private:
    bool m_marked = false;
    std::optional<CZVRect> m_part;
};
