#pragma once
// CPageBaseTestPeer: what the tests read of a page that the program never asks it: the colour of
// its status box, and the menu command it was made for, which it only reports to the gateway as
// it is shown.
#include "vistrel/shell/pbase.h"

struct CPageBaseTestPeer {
    // The colour the status box is tinted with.
    static COLORREF StatusColour(const CPageBase& page) { return page.m_statusColour; }
    static int PageId(const CPageBase& page) { return page.m_pageId; }
    // Whether the page asked the main window to build it again; the window does so on its next
    // rebuild check, once an unanswered request's pause is over.
    static bool IsRebuildRequested(const CPageBase& page) { return page.m_rebuild; }
};
