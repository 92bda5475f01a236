#pragma once
// CPageBaseTestPeer: what the tests read of a page that the program never asks it.
#include "vistrel/shell/pbase.h"

struct CPageBaseTestPeer {
    // The colour the status box is tinted with.
    static COLORREF StatusColour(const CPageBase& page) { return page.m_statusColour; }
};
