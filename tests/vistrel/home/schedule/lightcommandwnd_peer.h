#pragma once
// CLightCommandWndTestPeer: what the tests read of the window that the program never asks it.
#include "vistrel/home/schedule/lightcommandwnd.h"

struct CLightCommandWndTestPeer {
    static CTextList* LeftList(const CLightCommandWnd& x) { return x.m_left; }
    static CTextList* RightList(const CLightCommandWnd& x) { return x.m_right; }
};
