#pragma once
// CRowHistoryViewTestPeer: the scroll bar and image of a row history, which the program never
// asks the view for; the tests check that rows beyond the graph scroll, and through what.
#include "vistrel/home/history/historyrows.h"

struct CRowHistoryViewTestPeer {
    static CZVScrollBar* ScrollBar(const CRowHistoryView& view) { return view.m_scrollBar; }
    static const CDibDC* ScrollImage(const CRowHistoryView& view) { return view.m_scrollImage.get(); }
    static int ScrollOffset(const CRowHistoryView& view) { return view.m_scrollOffset; }
};
