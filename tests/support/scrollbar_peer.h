#pragma once
// CZVScrollBarTestPeer: what the tests read of a scroll bar that the program never asks it.
#include "widgets/lists/scrollbar.h"

struct CZVScrollBarTestPeer {
    // The pixels an arrow scrolls by.
    static int Step(const CZVScrollBar& bar) { return bar.m_step; }
    static int ThumbTop(const CZVScrollBar& bar) { return bar.m_thumbTop; }
    static int ThumbBottom(const CZVScrollBar& bar) { return bar.m_thumbBottom; }
    static int TrackLength(const CZVScrollBar& bar) { return bar.m_trackLength; }
    // 0: none, 1: paging up, 2: paging down, 3: dragging the thumb.
    static int DragMode(const CZVScrollBar& bar) { return bar.m_dragMode; }
    static CZV3DButton* UpArrow(const CZVScrollBar& bar) { return bar.m_upArrow; }
    static CZV3DButton* DownArrow(const CZVScrollBar& bar) { return bar.m_downArrow; }
};
