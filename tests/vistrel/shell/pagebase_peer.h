#pragma once
// CPageBaseTestPeer: the menu command a page was made for, which the page only reports to the
// gateway as it is shown.
#include "vistrel/shell/pbase.h"

struct CPageBaseTestPeer {
    static int PageId(const CPageBase& page) { return page.m_pageId; }
};
